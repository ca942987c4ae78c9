#pragma once
// The command line of kavelo-db, taken apart:
//   kavelo-db create DIR
//   kavelo-db demo DIR [N]
//   kavelo-db check DIR
//   kavelo-db reindex DIR
//   kavelo-db read-cd DIR [DEVICE] [--dry-run] [--cddb-dir FOLDER] [--online] [--pick N]
//   kavelo-db discid [DEVICE]
//   kavelo-db import-cue DIR FILE.cue... [--dry-run]
//   kavelo-db import-cddb DIR FILE... [--dry-run]
//   kavelo-db import-files DIR FOLDER... [--dry-run]
//   kavelo-db import-csv DIR FILE [--dry-run]
//   kavelo-db stats DIR [--json]
//   kavelo-db export DIR [--csv FILE] [--html FILE] [--sep ;]
//                      (at least one file; "-": standard output; --sep: the CSV separator,
//                      ',' ';' or "tab")
// Every import takes --allow-duplicates too. Paths other than DIR are made absolute here, since the
// tool works in DIR.

#include <string>
#include <vector>

namespace kavelo {

// A file named on the command line: its absolute path, and the name as given (for messages).
struct InputFile {
  std::string path;
  std::string name;
};

struct ToolCall {
  std::string command;
  std::string folder;
  int demoCds = 60;
  std::vector<InputFile> files;  // import-cue, import-cddb, import-files, import-csv
  InputFile device;              // read-cd, discid; empty: the drive of the settings
  std::string cddbDir;           // read-cd; empty: the folder of the settings
  bool online = false;           // read-cd: the online services allowed
  int pick = 0;                  // read-cd: the match to take (from 1; 0: ask or refuse)
  std::string csvPath;           // export
  std::string htmlPath;
  char csvSeparator = ',';
  bool json = false;  // stats
  bool dryRun = false;
  bool allowDuplicates = false;  // the imports: store a CD that doubles a stored one
};

// The call, or false when the command line is none of the above.
bool ParseToolCall(int argc, char** argv, ToolCall* call);

}  // namespace kavelo

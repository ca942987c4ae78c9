#pragma once
// The commit file of a write group (engine/write_group.h): "KAVELO.GRP" beside the group's
// tables, present while a group's table headers are being written. The group's new records
// are on the disk before the file is; they stand past the tables' header counts, where no one
// reads them. The file says which counts make them part of the tables, so that a stop while
// the headers are written (the CD's header written, its songs' not yet) is finished by
// whoever opens the catalogue next instead of leaving a CD without its songs.
//
// The format: ASCII text, each line ending in CR LF, at most kMaxCommitFileBytes.
//
//   KAVELO-GRP 1                   signature and version
//   CD1.DBF 41 42                  per table of the group: its file name (beside the commit
//   CD2.DBF 230 236                file, no blanks), its record count before the group and
//                                  after it, in decimal
//   CRC32 1C291CA3                 CRC-32 (the IEEE polynomial, as zip uses) of every byte
//                                  before this line, 8 upper-case hex digits
//
// It is written as "KAVELO.GRP.$$$", flushed, renamed to its name and the folder flushed, so
// that under its name it is always whole.

#include <cstdint>
#include <string>
#include <vector>

namespace kavelo {

inline constexpr char kCommitFileName[] = "KAVELO.GRP";
inline constexpr std::size_t kMaxCommitFileBytes = 4096;

struct CommittedTable {
  std::string file;  // the table's file name, without a folder
  int32_t before = 0;
  int32_t after = 0;
};

// The commit file's text for tables, and the tables read back from such a text (false when
// the text is not a whole commit file: signature, syntax, checksum).
std::string EncodeCommitFile(const std::vector<CommittedTable>& tables);
bool DecodeCommitFile(const std::string& text, std::vector<CommittedTable>* tables);

// Writes the commit file into folder ("" is the current folder) as described above. Failures
// are engine errors with the tag COMMIT.
void WriteCommitFile(const std::string& folder, const std::vector<CommittedTable>& tables);
// Removes it once every header it names is on the disk.
void RemoveCommitFile(const std::string& folder);

// What whoever opens the catalogue for writing does first, before any of its tables is opened
// (an open for writing drops the group's records past the count, engine/unfinished_append.h). A
// commit file left beside the tables is rolled forward: each table whose count is still its
// "before" count gets its "after" count (its records are on the disk); a table at its "after" count
// is left. Any other state (a count that is neither, a file that does not hold the records) means
// the file does not belong to these tables any more: they are left as they are. Either way the file
// is removed then. A commit file that cannot be read whole (a wrong checksum) is the engine error
// 202 naming it; it is kept, and nothing is changed. A "KAVELO.GRP.$$$" left over belonged to a
// group whose commit never began and is removed.
void FinishWriteGroup(const std::string& folder = "");

}  // namespace kavelo

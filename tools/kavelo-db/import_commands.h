#pragma once
// The import and export commands of kavelo-db. Paths are absolute (the tool works in the
// catalogue's folder); each command returns the tool's exit code.

#include <string>
#include <vector>

#include "tools/kavelo-db/tool_call.h"

namespace kavelo {

// The audio CD in call.device (empty: the drive of the user's settings, else the default
// drive) or a cue/BIN image: its identifiers said, looked up (disc/disc_lookup.h with
// call.cddbDir and call.online), a match chosen (match_choice.h) and stored.
int ReadCdCommand(const ToolCall& call);
// The identifiers of the disc in device (as read-cd), without a catalogue.
int DiscIdCommand(const InputFile& device);
// One CD per cue sheet.
int ImportCueCommand(const std::vector<InputFile>& files, bool dryRun, bool allowDuplicates);
// One CD per xmcd file.
int ImportCddbCommand(const std::vector<InputFile>& files, bool dryRun, bool allowDuplicates);
// One CD per folder of tagged audio files and disc number (audio_folder.h).
int ImportFilesCommand(const std::vector<InputFile>& folders, bool dryRun, bool allowDuplicates);
// The CDs of a CSV file as the CSV export or a spreadsheet writes it.
int ImportCsvCommand(const InputFile& file, bool dryRun, bool allowDuplicates);
// The catalogue as CSV (fields separated by csvSeparator) and/or HTML (empty: not wanted;
// "-": standard output).
int ExportCommand(const std::string& csvPath, const std::string& htmlPath, char csvSeparator);

// The statistics of the catalogue (store/catalogue_statistics.h) as text with bars, or with
// json as one JSON object.
int StatsCommand(bool json);

}  // namespace kavelo

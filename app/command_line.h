#pragma once
// The program's command line: `kavelo [DIR]`, `kavelo --help`, `kavelo --version`.

#include <string>
#include <vector>

namespace kavelo {

struct ProgramCall {
  enum class Kind { kRun, kHelp, kVersion, kUsageError } kind = Kind::kRun;
  std::string folder;  // kRun: the catalogue's folder; empty: the current folder
};

// What the arguments (without the program's name) ask for.
ProgramCall ParseProgramCall(const std::vector<std::string>& args);

// The texts --help and --version print (UTF-8, each line ending in a line feed).
std::string ProgramHelpText();
std::string ProgramVersionText();
// The line a usage error prints to standard error (UTF-8, with its line feed).
std::string ProgramUsageError(const std::vector<std::string>& args);

// Exit status of a usage error and of a folder without a catalogue.
inline constexpr int kUsageExitCode = 2;

// The names of the catalogue's three tables that are missing in the current folder.
std::vector<std::string> MissingTables();
// The message for a folder holding none of the three tables (UTF-8, with its line feed).
std::string NoCatalogueText();

}  // namespace kavelo

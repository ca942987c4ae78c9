#pragma once
// Texts the terminal tests expect on the screen or read from files, built the way the
// program builds them, and the small file and tool helpers they share.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kavelo::e2e {

// The whole content of a file ("" when it cannot be read).
std::string ReadAll(const std::string& path);

// text (or value) right-aligned in width columns; a longer text stays whole.
std::string RightAligned(const std::string& text, std::size_t width);
std::string RightAligned(int value, std::size_t width);

// The record window's header line from its start: "Datensatz #     n von     m".
std::string RecordHeader(int recNo, int recCount);
// The whole header line of a table written today ("… Letzte Änderung: dd.mm.yy").
std::string RecordHeaderWrittenToday(int recNo, int recCount);

// What a command run by the shell left: its exit code and its two outputs.
struct ToolRun {
  int code = -1;
  std::string out;
  std::string err;
};

// One call of a command line program and what it must give: its exit code, and a text its
// standard output and its standard error each hold (empty: the stream stays empty).
struct CallCase {
  std::string args;
  int code;
  std::string out;
  std::string err;
};

// Runs each case through run and checks its exit code and both streams.
void ExpectCalls(const std::vector<CallCase>& cases,
                 const std::function<ToolRun(const std::string&)>& run);

// Runs command in the shell with its outputs caught in outBase.out and outBase.err.
ToolRun RunCaught(const std::string& command, const std::string& outBase);

// The standard output of command run by the shell; exitCode (if given) receives its exit
// code, -1 when it did not end normally.
std::string CommandOutput(const std::string& command, int* exitCode = nullptr);

}  // namespace kavelo::e2e

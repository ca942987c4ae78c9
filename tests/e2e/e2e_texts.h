#pragma once
// Texts the terminal tests expect on the screen or read from files, built the way the
// program builds them, and the small file and tool helpers they share.

#include <gtest/gtest.h>

#include <string>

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

// A stream caught from a run holds wanted; an empty wanted: the stream is empty.
::testing::AssertionResult StreamHolds(const std::string& stream, const std::string& wanted);

// Runs command in the shell with its outputs caught in outBase.out and outBase.err.
ToolRun RunCaught(const std::string& command, const std::string& outBase);

// The standard output of command run by the shell; exitCode (if given) receives its exit
// code, -1 when it did not end normally.
std::string CommandOutput(const std::string& command, int* exitCode = nullptr);

}  // namespace kavelo::e2e

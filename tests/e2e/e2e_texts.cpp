/*
 * Builds the exact texts the terminal tests look for and runs shell commands for them, handing
 * back exit codes and outputs. ExpectCalls passes each case's arguments to a runner from the
 * caller, which can use RunCaught, and compares the ToolRun it gets with the case. RunCaught goes
 * through two files to keep the streams apart, while CommandOutput reads one pipe. Both turn an
 * abnormal end into exit code -1.
 */
#include "e2e_texts.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>

namespace kavelo::e2e {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string RightAligned(const std::string& text, std::size_t width) {
  // The sizes are compared before subtracting because std::size_t is unsigned and a longer text
  // would wrap around. "61" in width 6 gets four blanks.
  return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

std::string RightAligned(int value, std::size_t width) {
  return RightAligned(std::to_string(value), width);
}

std::string RecordHeader(int recNo, int recCount) {
  return "Datensatz #" + RightAligned(recNo, 6) + " von" + RightAligned(recCount, 6);
}

std::string RecordHeaderWrittenToday(int recNo, int recCount) {
  std::time_t now = std::time(nullptr);
  char today[16];
  std::strftime(today, sizeof today, "%d.%m.%y", std::localtime(&now));
  return RecordHeader(recNo, recCount) + std::string(17, ' ') + "Letzte Änderung: " + today;
}

namespace {

// A stream caught from a run holds wanted; an empty wanted: the stream is empty.
::testing::AssertionResult StreamHolds(const std::string& stream, const std::string& wanted) {
  // An empty wanted needs its own branch, since find("") succeeds on any stream.
  if (wanted.empty() ? stream.empty() : stream.find(wanted) != std::string::npos) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "expected " << (wanted.empty() ? "nothing" : wanted) << ", got: " << stream;
}

}  // namespace

void ExpectCalls(const std::vector<CallCase>& cases,
                 const std::function<ToolRun(const std::string&)>& run) {
  for (const CallCase& c : cases) {
    ToolRun result = run(c.args);
    EXPECT_EQ(result.code, c.code) << c.args << "\n" << result.err;
    EXPECT_TRUE(StreamHolds(result.out, c.out)) << c.args << " (standard output)";
    EXPECT_TRUE(StreamHolds(result.err, c.err)) << c.args << " (standard error)";
  }
}

ToolRun RunCaught(const std::string& command, const std::string& outBase) {
  const std::string out = outBase + ".out";
  const std::string err = outBase + ".err";
  int status = std::system((command + " >" + out + " 2>" + err).c_str());
  ToolRun run;
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = ReadAll(out);
  run.err = ReadAll(err);
  return run;
}

std::string CommandOutput(const std::string& command, int* exitCode) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char chunk[4096];
  while (std::size_t n = std::fread(chunk, 1, sizeof chunk, pipe)) out.append(chunk, n);
  // The pipe is read to its end first; pclose then waits for the command and yields its status.
  const int status = ::pclose(pipe);
  if (exitCode != nullptr) *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

}  // namespace kavelo::e2e

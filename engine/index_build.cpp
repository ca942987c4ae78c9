/*
 * Builds index files from the records of a table, either one after the other or a batch at a time
 * side by side. For a single file, each record's key goes into an IndexFileBuild, Finish turns the
 * keys into nodes, and Commit follows once the host is back on its old record. BuildsSideBySide
 * decides the way and also shapes the step count, so the two agree on the rule.
 */
#include "engine/index_build.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "engine/build_errors.h"
#include "engine/build_work_file.h"
#include "engine/console_prompt.h"
#include "engine/engine_settings.h"
#include "engine/index_build_side_by_side.h"
#include "engine/index_file_build.h"
#include "engine/read_progress.h"
#include "platform/cp437.h"
#include "platform/file_system.h"

namespace kavelo {

namespace {

void Call(const std::function<void()>& f) {
  if (f) f();
}

// The text console's line as DOS writes build it: "\r" goes back to the line's start, other
// characters overwrite from there. Each write shows the whole line.
class ConsoleLine {
 public:
  // The position outlives the call: after "Schlüsselerstellung...", writing "\r1" shows
  // "1chlüsselerstellung...", and a next text without "\r" goes on from the second character.
  void Write(const std::string& text) {
    for (char c : text) {
      if (c == '\r') {
        at_ = 0;
        continue;
      }
      if (at_ < line_.size()) {
        line_[at_] = c;
      } else {
        line_ += c;
      }
      ++at_;
    }
    ShowProgressText(line_);
  }

 private:
  std::string line_;
  std::size_t at_ = 0;
};

std::string Number(int32_t value, const char* format) {
  // The longest int32_t takes 11 characters and the terminator, so 16 is enough for "%d" and
  // "%5d".
  char text[16];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// Feeds the keys of records 1..count to build and finishes it, with the console texts while
// the engine's switch is on.
void ReadAndFinish(IndexHost& host, IndexFileBuild& build, const BuildOptions& options) {
  int32_t count = host.RecCount();
  ConsoleLine line;
  ConsoleText console;
  // With the switch off console stays empty, which is why each use below tests it first.
  if (Settings().consoleProgress) {
    console = options.console ? options.console
                              : ConsoleText([&line](const std::string& t) { line.Write(t); });
  }
  const ReadProgressCallback& progress = InstalledReadProgress();
  if (console) console("Schlüsselerstellung..."_cp);
  KeyText room;
  for (int32_t r = 1; r <= count; ++r) {
    host.GoRecord(r);
    Call(options.activity);
    if (console) console("\r" + Number(r, "%d"));
    // Key is given no record number, so GoRecord(r) must come first for the key to belong to r.
    build.Add(r, build.Key(room).data());
  }
  int32_t written = 0;
  FinishSteps steps;
  steps.activity = options.activity;
  if (console) {
    steps.sorting = [&console] { console("Sortiere Schlüssel...   "_cp); };
    steps.writing = [&console] { console("Erstelle Indexdatei..."); };
  }
  // Runs per node and captures locals by reference, which works because Finish is called while
  // they are alive. The installed progress callback is called even when the console texts are off.
  steps.node = [&] {
    Call(progress);
    if (console) console("\r" + Number(++written, "%5d"));
  };
  build.Finish(steps);
  // Clears the line only when the texts went to the local ConsoleLine, not to the caller's own
  // console.
  if (console && !options.console) ShowProgressText(std::string());
}

void BuildOne(IndexHost& host, const IndexFileJob& job, const BuildOptions& options) {
  try {
    int32_t remembered = host.RecNo();
    IndexFileBuild build(host, job.keyFunction, job.name, options.sortMemory, 0, options.activity);
    if (build.TakesKeys()) ReadAndFinish(host, build, options);
    host.GoRecord(remembered);
    build.Commit();
  } catch (const std::bad_alloc&) {
    RaiseBuildMemoryError(job.name.path);
  }
}

}  // namespace

bool BuildsSideBySide(std::size_t files, int32_t count) {
  return files >= 2 && count >= 2 && Settings().sideBySideBuilds && !Settings().consoleProgress &&
         &Files() == &DefaultFileSystem();
}

int64_t IndexBuildSteps(std::size_t files, int32_t count) {
  auto n = static_cast<int64_t>(files);
  // For 3 files and 1000 records, side by side counts one shared reading and three writings, 4000
  // steps; one after the other counts three of both, 6000.
  int64_t reads = BuildsSideBySide(files, count) ? 1 : n;
  return (reads + n) * int64_t{count};
}

void BuildIndexFile(IndexHost& host, const KeyFunction& keyFunction, const IndexName& name,
                    const BuildOptions& options) {
  BuildOne(host, IndexFileJob{keyFunction, name}, options);
}

void BuildIndexFiles(IndexHost& host, const std::vector<IndexFileJob>& jobs,
                     const BuildOptions& options) {
  // At most as many side by side as there are work file names.
  for (std::size_t at = 0; at < jobs.size(); at += kMaxWorkFiles) {
    std::size_t n = std::min<std::size_t>(kMaxWorkFiles, jobs.size() - at);
    // A false result from BuildSideBySide falls through to the loop below, which builds the same
    // batch file by file.
    if (BuildsSideBySide(n, host.RecCount()) &&
        BuildSideBySide(host, jobs.data() + at, n, options)) {
      continue;
    }
    for (std::size_t i = at; i < at + n; ++i) BuildOne(host, jobs[i], options);
  }
}

}  // namespace kavelo

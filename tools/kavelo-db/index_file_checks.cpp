#include "tools/kavelo-db/index_file_checks.h"

#include <future>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/error_codes.h"
#include "engine/ind_check_table.h"
#include "engine/index_key.h"
#include "engine/index_on.h"
#include "engine/index_operations.h"
#include "engine/navigation.h"
#include "engine/table_files.h"
#include "engine/work_area.h"
#include "engine/work_area_registry.h"
#include "platform/cp437.h"
#include "store/catalog_tables.h"
#include "tools/kavelo-db/tool_commands.h"

namespace kavelo {

namespace {

// The numbers of the index component's errors: an index file that does not open or does not
// fit its table is a finding of the check, not a failure of the tool.
bool IsIndexError(int code) {
  return code >= kErrKeyNotInIndex && code <= kErrInternal;
}

// A file of fewer keys is walked when its lines are due, on the engine's thread: its walk
// takes less than starting a thread costs.
constexpr int32_t kWalkAloneBelow = 4096;

// The lines of one index file's check, said once the check of the file before is said, so
// that the output keeps the order of the files while two are checked at once.
struct IndexLines {
  struct Line {
    bool complaint;  // standard error, else standard output
    std::string text;
  };
  std::vector<Line> lines;
  std::size_t problems = 0;

  void Problem(std::string text) {
    lines.push_back({true, std::move(text)});
    ++problems;
  }
  void SayAll() const {
    for (const Line& line : lines) line.complaint ? Complain(line.text) : Say(line.text);
  }
};

// Opens the index file as the program does and closes it again; the error it raises, if any,
// is the finding.
void CheckOpens(const CatalogIndex& index, IndexLines& out) {
  try {
    Set_Index_To(index.key, index.nameText, 1);
    Set_Index_To(index.key, "", 1);
  } catch (const EngineError& e) {
    if (!IsIndexError(e.Code())) throw;
    out.Problem(std::string(index.fileName) + ": " + EngineErrorLine(e));
  }
}

// The check of one index file against its table, which is open in its area without
// indexes: Start reads what it needs of the engine and leaves the walk of the file to a
// thread of its own; Finish waits for it and says every problem. Returns how many there were.
class IndexFileCheck {
 public:
  explicit IndexFileCheck(const CatalogIndex& index) : index_(index) {}

  void Start() {
    Select(index_.area);
    if (!FileExists(index_.fileName)) {
      out_.Problem(std::string(index_.fileName) + ": fehlt.");
      return;
    }
    CheckOpens(index_, out_);
    keys_ = RecCount();
    check_ = std::make_unique<IndTableCheck>(*AreaHost(index_.area), index_.key,
                                             ParseIndexName(index_.nameText));
    IndTableCheck* check = check_.get();
    auto walk = [check] { return check->Finish(); };
    if (keys_ < kWalkAloneBelow) {
      walk_ = std::async(std::launch::deferred, walk);
      return;
    }
    try {
      walk_ = std::async(std::launch::async, walk);
    } catch (const std::system_error&) {
      // No thread to be had: the file is walked when its lines are due, as one after the other.
      walk_ = std::async(std::launch::deferred, walk);
    }
  }

  std::size_t Finish() {
    if (!walk_.valid()) {
      out_.SayAll();
      return out_.problems;
    }
    IndCheckReport report;
    try {
      report = walk_.get();
    } catch (...) {
      out_.SayAll();
      throw;
    }
    if (report.Sound() && out_.problems == 0) {
      out_.lines.push_back({false, std::string(index_.fileName) + ": in Ordnung (" +
                                       std::to_string(keys_) + " Schlüssel)"_cp});
    }
    for (const std::string& problem : report.problems) {
      out_.Problem(std::string(index_.fileName) + ": " + problem);
    }
    out_.SayAll();
    return out_.problems;
  }

 private:
  const CatalogIndex& index_;
  IndexLines out_;
  int32_t keys_ = 0;
  std::unique_ptr<IndTableCheck> check_;
  std::future<IndCheckReport> walk_;  // ends before check_ goes
};

}  // namespace

std::size_t CheckIndexFiles() {
  std::size_t problems = 0;
  std::unique_ptr<IndexFileCheck> running;
  for (const CatalogIndex& index : CatalogIndexes()) {
    auto next = std::make_unique<IndexFileCheck>(index);
    try {
      next->Start();
    } catch (...) {
      if (running) running->Finish();
      next->Finish();
      throw;
    }
    if (running) problems += running->Finish();
    running = std::move(next);
  }
  if (running) problems += running->Finish();
  return problems;
}

}  // namespace kavelo

// A stop at every kind of write: a child process carries out a reproducible workload of
// catalogue changes and is killed (SIGKILL) at write number k, or meets a full disk there.
// Afterwards kavelo-db check runs on the folder as the stop left it, writable and
// write-protected, and must not change a byte of it; then the catalogue is opened as the
// program opens it at start: the tables must open,
// a change that the journal holds is completed, every operation that was done must be there
// whole and the one that was cut whole or not at all, and kavelo-db check must pass.
// KAVELO_CRASH_POINTS sets how many points are tried, spread evenly over the writes (default
// 300 of the workload's 961; `all` tries every write, 37 s instead of 12 s here),
// KAVELO_CRASH_SEED the workload (default 1).

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "crash_workload.h"
#include "engine/engine_error.h"
#include "engine/work_area.h"
#include "platform/file_system.h"
#include "store/journal_roll_forward.h"
#include "store/store_state.h"
#include "store_fixture.h"

namespace kavelo {
namespace {

namespace fs = std::filesystem;
using crash::Catalogue;
using crash::Op;

constexpr uint32_t kSeed = 7;  // a workload with every kind of operation
constexpr int kOps = 40;
constexpr std::size_t kRoomBatch = 3;  // records a batch of making room
constexpr char kSetpriv[] = "/usr/bin/setpriv";

// The kinds of write the sweep tells apart, by file and place.
std::string KindOf(const std::string& path, uint64_t offset, const char* call) {
  std::string name = fs::path(path).filename().string();
  std::string what = call;
  if (what != "write") return what + " " + name;
  if (name.find(".UPD") != std::string::npos) return "upkeep marker";
  if (name.find("KAVELO.JN") != std::string::npos) return "journal";
  if (name.find("CDP.INI") != std::string::npos) return "settings file";
  if (name.find(".IND") != std::string::npos) return offset == 0 ? "index header" : "index node";
  if (name.find("CDGAD") != std::string::npos) return offset == 0 ? "pool header" : "pool record";
  return offset == 0 ? "table header" : "table record";
}

// Passes every call on, counting the calls that change a file; at the chosen one it either
// kills the process (for a write of several bytes, an odd point writes half of them first)
// or fails it and every later one with ENOSPC. Each counted call's kind goes to the report
// pipe just before the stop.
class StoppingFileSystem : public FileSystem {
 public:
  enum class Stop { kNone, kKill, kDiskFull };
  StoppingFileSystem(FileSystem& base, int reportFd) : base_(base), reportFd_(reportFd) {}

  // Counting starts anew; the stop strikes at counted call at.
  void Arm(Stop stop, int at) {
    stop_ = stop;
    at_ = at;
    count_ = 0;
  }

  // True when this call is to fail; kills the process when the stop is a kill.
  bool Counted(const std::string& kind, const std::function<void()>& half = {}) {
    ++count_;
    if (stop_ == Stop::kNone || count_ < at_) return false;
    if (count_ == at_) Report(kind);
    if (stop_ == Stop::kDiskFull) return true;
    if (half && at_ % 2 == 1) half();
    ::raise(SIGKILL);
    return true;
  }
  int Count() const { return count_; }

  std::unique_ptr<File> Open(const std::string& path, OpenMode mode, int* error) override;
  bool Exists(const std::string& path) override { return base_.Exists(path); }
  bool Rename(const std::string& from, const std::string& to, int* error) override {
    if (Counted(KindOf(to, 0, "rename"))) return Fail(error);
    return base_.Rename(from, to, error);
  }
  bool Remove(const std::string& path, int* error) override {
    if (Counted(KindOf(path, 0, "remove"))) return Fail(error);
    return base_.Remove(path, error);
  }
  std::string Resolve(const std::string& path) override { return base_.Resolve(path); }
  FileAttributes AttributesOf(const std::string& path) override { return base_.AttributesOf(path); }
  bool SetAttributes(const std::string& path, const FileAttributes& attributes,
                     int* error) override {
    return base_.SetAttributes(path, attributes, error);
  }

 private:
  static bool Fail(int* error) {
    *error = ENOSPC;
    return false;
  }
  void Report(const std::string& kind) {
    std::string line = "K" + kind + "\n";
    [[maybe_unused]] ssize_t n = ::write(reportFd_, line.data(), line.size());
  }
  FileSystem& base_;
  int reportFd_;
  Stop stop_ = Stop::kNone;
  int at_ = 0;
  int count_ = 0;
};

class StoppingFile : public File {
 public:
  StoppingFile(std::unique_ptr<File> base, StoppingFileSystem& fs, std::string path)
      : base_(std::move(base)), fs_(fs), path_(std::move(path)) {}
  bool ReadAt(uint64_t offset, void* data, std::size_t n, std::size_t* got) override {
    return base_->ReadAt(offset, data, n, got);
  }
  bool WriteAt(uint64_t offset, const void* data, std::size_t n) override {
    auto half = [&] { base_->WriteAt(offset, data, n / 2); };
    if (fs_.Counted(KindOf(path_, offset, "write"), n > 1 ? half : std::function<void()>{})) {
      error_ = ENOSPC;
      return false;
    }
    return base_->WriteAt(offset, data, n);
  }
  bool Size(uint64_t* size) override { return base_->Size(size); }
  bool Truncate(uint64_t size) override {
    if (fs_.Counted(KindOf(path_, 0, "truncate"))) {
      error_ = ENOSPC;
      return false;
    }
    return base_->Truncate(size);
  }
  bool Sync() override { return base_->Sync(); }
  int LastError() const override { return error_ != 0 ? error_ : base_->LastError(); }

 private:
  std::unique_ptr<File> base_;
  StoppingFileSystem& fs_;
  std::string path_;
  int error_ = 0;
};

std::unique_ptr<File> StoppingFileSystem::Open(const std::string& path, OpenMode mode, int* error) {
  if (CreatesFile(mode) && Counted(KindOf(path, 0, "create"))) {
    Fail(error);
    return nullptr;
  }
  std::unique_ptr<File> file = base_.Open(path, mode, error);
  if (!file) return file;
  return std::make_unique<StoppingFile>(std::move(file), *this, path);
}

std::string Describe(const Catalogue& c) {
  std::string text;
  for (const std::string& row : c.cds) text += "  CD " + row + "\n";
  for (const std::string& row : c.songs) text += "  Song " + row + "\n";
  for (const std::string& nr : c.pool) text += "  Pool " + nr + "\n";
  return text + "  Settings " + std::to_string(c.savedRecNo) + "\n";
}

// What a child run told through its pipe.
struct RunReport {
  int done = 0;      // operations completed
  std::string kind;  // the kind of the write it stopped at
  int writes = 0;    // counted writes of a run without a stop
  bool killed = false;
};

class CrashSweepTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    const char* shm = "/dev/shm";
    root_ = fs::path(fs::exists(shm) ? shm : fs::temp_directory_path().c_str()) /
            ("kavelo-crash-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "base");
    // The base catalogue: three empty tables with their index files and CDP.INI. The tables
    // get the mode kavelo-db create gives them (the fixture makes its own 0600), so that the
    // write-protected check can read them as another user.
    for (const char* file : {"CD1.DBF", "CD2.DBF", "CDGAD.DBF"}) {
      fs::copy_file(file, root_ / "base" / file);
      fs::permissions(root_ / "base" / file, fs::perms(0644));
    }
    fs::current_path(root_ / "base");
    OpenAll();
    SettingsFile(true);
    SettingsFile(false);
    CloseAllAreas();
    const char* seed = std::getenv("KAVELO_CRASH_SEED");
    ops_ =
        crash::MakeWorkload(seed != nullptr ? static_cast<uint32_t>(std::atoi(seed)) : kSeed, kOps);
  }
  void TearDown() override {
    fs::current_path(folder_.Path());
    fs::remove_all(root_);
    StoreTest::TearDown();
  }

  // Runs the workload in a child process in a fresh copy of the base, stopped at write at.
  RunReport RunChild(StoppingFileSystem::Stop stop, int at, const fs::path& dir) {
    fs::remove_all(dir);
    fs::copy(root_ / "base", dir);
    int fds[2];
    EXPECT_EQ(::pipe(fds), 0);
    pid_t pid = ::fork();
    if (pid == 0) {
      ::close(fds[0]);
      int code = 0;
      try {
        fs::current_path(dir);
        StoppingFileSystem files(DefaultFileSystem(), fds[1]);
        SetFileSystem(&files);
        OpenAll();
        SettingsFile(true);
        // Small batches, so that making room runs in several and a stop falls between them.
        StoreGlobals().roomBatchRecords = kRoomBatch;
        files.Arm(stop, at);
        for (int i = 0; i < static_cast<int>(ops_.size()); ++i) {
          crash::Apply(ops_[static_cast<std::size_t>(i)]);
          std::string line = "D" + std::to_string(i + 1) + "\n";
          [[maybe_unused]] ssize_t n = ::write(fds[1], line.data(), line.size());
        }
        std::string line = "W" + std::to_string(files.Count()) + "\n";
        [[maybe_unused]] ssize_t n = ::write(fds[1], line.data(), line.size());
      } catch (const EngineError&) {
        code = 2;
      }
      // The exit handler's part: every table closed, the first error not over the others.
      try {
        CloseAllAreas();
      } catch (const EngineError&) {
      }
      SetFileSystem(nullptr);
      ::_exit(code);
    }
    ::close(fds[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    RunReport report;
    report.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    std::size_t at_ = 0;
    while (at_ < text.size()) {
      std::size_t end = text.find('\n', at_);
      std::string line = text.substr(at_, end - at_);
      if (line[0] == 'D') report.done = std::stoi(line.substr(1));
      if (line[0] == 'K') report.kind = line.substr(1);
      if (line[0] == 'W') report.writes = std::stoi(line.substr(1));
      at_ = end + 1;
    }
    return report;
  }

  // Every file of dir with its bytes.
  static std::map<std::string, std::string> Files(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
      std::ifstream in(entry.path(), std::ios::binary);
      files[entry.path().filename().string()] =
          std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    return files;
  }

  // kavelo-db check on the folder as the stop left it, writable and write-protected: it
  // reads only, so no file of the folder changes, none comes or goes. Permissions do not
  // hold root back, so a test running as root runs the write-protected check as the user
  // nobody, for whom the folder is not writable.
  static void CheckOnlyReads(const fs::path& dir, const std::string& where) {
    const std::map<std::string, std::string> before = Files(dir);
    const std::string check =
        std::string(KAVELO_BUILD_DIR) + "/kavelo-db check " + dir.string() + " >/dev/null 2>&1";
    const bool asNobody = ::geteuid() == 0 && fs::exists(kSetpriv);
    for (bool writeProtected : {false, true}) {
      std::string command = check;
      if (writeProtected && asNobody) {
        command = std::string(kSetpriv) + " --reuid=65534 --regid=65534 --clear-groups " + check;
      } else if (writeProtected) {
        fs::permissions(dir,
                        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
      }
      const int status = std::system(command.c_str());
      fs::permissions(dir, fs::perms::owner_write, fs::perm_options::add);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) <= 1)
          << where << ": kavelo-db check ended with " << status
          << (writeProtected ? " (write-protected)" : "");
      EXPECT_TRUE(Files(dir) == before) << where << ": kavelo-db check changed the folder"
                                        << (writeProtected ? " (write-protected)" : "");
    }
  }

  // Runs kavelo-db check on dir as the stop left it (it must change nothing), then opens dir
  // as the program starts and checks it against the model; then kavelo-db check again.
  void Verify(const fs::path& dir, int done, const std::string& where) {
    CheckOnlyReads(dir, where);
    ResetProgramState();
    EngineDefaults();
    fs::current_path(dir);
    Catalogue found;
    try {
      OpenCatalogueTables(UnfitIndex::kRebuild);
      RollForwardJournal();
      found = crash::ReadCatalogue();
      CloseAllAreas();
    } catch (const EngineError& e) {
      ADD_FAILURE() << where << ": the start failed with " << e.Code() << " " << e.Text();
      CloseAllAreas();
      return;
    }
    bool allowed = false;
    for (const Catalogue& c : crash::Allowed(ops_, done)) allowed |= c == found;
    EXPECT_TRUE(allowed) << where << ": after " << done << " operations the catalogue is\n"
                         << Describe(found) << "where the model allows\n"
                         << Describe(crash::Allowed(ops_, done).back());
    std::string check =
        std::string(KAVELO_BUILD_DIR) + "/kavelo-db check " + dir.string() + " >/dev/null 2>&1";
    EXPECT_EQ(std::system(check.c_str()), 0) << where << ": kavelo-db check";
  }

  // The points to try among writes counted writes.
  static std::vector<int> Points(int writes) {
    const char* setting = std::getenv("KAVELO_CRASH_POINTS");
    int wanted = setting == nullptr              ? 300
                 : std::string(setting) == "all" ? writes
                                                 : std::atoi(setting);
    std::vector<int> points;
    for (int i = 0; i < wanted && i < writes; ++i) {
      points.push_back(1 + static_cast<int>(static_cast<int64_t>(i) * writes / wanted));
    }
    return points;
  }

  void Sweep(StoppingFileSystem::Stop stop) {
    RunReport whole = RunChild(StoppingFileSystem::Stop::kNone, 0, root_ / "whole");
    ASSERT_EQ(whole.done, kOps);
    ASSERT_GT(whole.writes, 0);
    Verify(root_ / "whole", kOps, "no stop");
    std::map<std::string, int> kinds;
    std::map<std::string, int> opKinds;
    for (int at : Points(whole.writes)) {
      fs::path dir = root_ / "point";
      RunReport run = RunChild(stop, at, dir);
      if (stop == StoppingFileSystem::Stop::kKill) {
        EXPECT_TRUE(run.killed) << "write " << at;
      }
      ++kinds[run.kind];
      ++opKinds[run.done < kOps ? crash::KindName(ops_[static_cast<std::size_t>(run.done)].kind)
                                : "after the last operation"];
      Verify(dir, run.done, "stop at write " + std::to_string(at) + " (" + run.kind + ")");
      if (HasFailure()) break;
    }
    std::string summary;
    for (const auto& [kind, n] : kinds) summary += "  " + kind + ": " + std::to_string(n) + "\n";
    std::string byOp;
    for (const auto& [kind, n] : opKinds) byOp += "  op " + kind + ": " + std::to_string(n) + "\n";
    std::printf("%zu points over %d writes, by kind of write:\n%sby operation:\n%s",
                Points(whole.writes).size(), whole.writes, summary.c_str(), byOp.c_str());
  }

  fs::path root_;
  std::vector<Op> ops_;
};

TEST_F(CrashSweepTest, TheWorkloadHoldsEveryKindOfOperation) {
  std::set<crash::OpKind> kinds;
  for (const Op& op : ops_) kinds.insert(op.kind);
  EXPECT_EQ(kinds.size(), static_cast<std::size_t>(crash::OpKind::kRemoveSong) + 1);
}

// 300 points spread evenly over the workload's writes (KAVELO_CRASH_POINTS=all: every write).
TEST_F(CrashSweepTest, AKillAtEvenlySpreadWritesLosesNoOperationAndCutsNoneInHalf) {
  Sweep(StoppingFileSystem::Stop::kKill);
}

TEST_F(CrashSweepTest, AFullDiskAtEvenlySpreadWritesLosesNoOperationAndCutsNoneInHalf) {
  Sweep(StoppingFileSystem::Stop::kDiskFull);
}

}  // namespace
}  // namespace kavelo

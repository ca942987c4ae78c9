// The reorganisation ended at a spread of points: killed with SIGKILL before a write, a
// removal or a rename of a file, or stopped by a full disk. Afterwards each table file is
// either the old one or the new one, byte for byte, the next start opens the catalogue with
// index files that fit, and every record not marked as deleted is there.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "engine/engine_error.h"
#include "platform/cp437.h"
#include "platform/fault_file_system.h"
#include "reorganise_fixture.h"
#include "store/cd_journal.h"
#include "store/reorganise.h"

namespace kavelo {
namespace {

// A file system that counts the steps that change files (writes, truncations, removals,
// renames) and the bytes written, and kills the process just before step killAt (0: never).
class StepCounter : public FileSystem {
 public:
  explicit StepCounter(int killAt) : killAt_(killAt) {}

  int Steps() const { return steps_; }
  uint64_t BytesWritten() const { return bytes_; }

  void Step() {
    if (++steps_ == killAt_) ::kill(::getpid(), SIGKILL);
  }

  std::unique_ptr<File> Open(const std::string& path, OpenMode mode, int* error) override;
  bool Exists(const std::string& path) override { return base_.Exists(path); }
  bool Rename(const std::string& from, const std::string& to, int* error) override {
    Step();
    return base_.Rename(from, to, error);
  }
  bool Remove(const std::string& path, int* error) override {
    Step();
    return base_.Remove(path, error);
  }
  std::string Resolve(const std::string& path) override { return base_.Resolve(path); }

 private:
  friend class CountedFile;
  FileSystem& base_ = DefaultFileSystem();
  int killAt_;
  int steps_ = 0;
  uint64_t bytes_ = 0;
};

class CountedFile : public File {
 public:
  CountedFile(StepCounter& fs, std::unique_ptr<File> base) : fs_(fs), base_(std::move(base)) {}
  bool ReadAt(uint64_t offset, void* data, std::size_t n, std::size_t* got) override {
    return base_->ReadAt(offset, data, n, got);
  }
  bool WriteAt(uint64_t offset, const void* data, std::size_t n) override {
    fs_.Step();
    fs_.bytes_ += n;
    return base_->WriteAt(offset, data, n);
  }
  bool Size(uint64_t* size) override { return base_->Size(size); }
  bool Truncate(uint64_t size) override {
    fs_.Step();
    return base_->Truncate(size);
  }
  bool Sync() override { return base_->Sync(); }
  int LastError() const override { return base_->LastError(); }

 private:
  StepCounter& fs_;
  std::unique_ptr<File> base_;
};

std::unique_ptr<File> StepCounter::Open(const std::string& path, OpenMode mode, int* error) {
  if (CreatesFile(mode)) Step();
  std::unique_ptr<File> file = base_.Open(path, mode, error);
  if (!file) return nullptr;
  return std::make_unique<CountedFile>(*this, std::move(file));
}

// A file system whose renames fail.
// Refuses to rename the tables' copies over the tables (the journal is still written).
class NoRenames : public FaultFileSystem {
 public:
  NoRenames() : FaultFileSystem(DefaultFileSystem()) {}
  bool Rename(const std::string& from, const std::string& to, int* error) override {
    if (to == kJournalFileName) return FaultFileSystem::Rename(from, to, error);
    *error = EACCES;
    return false;
  }
};

class ReorganiseFaultTest : public ReorganiseTest {
 protected:
  void SetUp() override {
    ReorganiseTest::SetUp();
    ShuffledCatalogue();
    original_ = CatalogueBytes();
    cds_ = Kept("CD1.DBF");
    songs_ = Kept("CD2.DBF");
    StepCounter counter(0);
    SetFileSystem(&counter);
    OpenAll();
    Reorganise();
    CloseAllAreas();
    SetFileSystem(nullptr);
    steps_ = counter.Steps();
    bytes_ = counter.BytesWritten();
    sorted_ = CatalogueBytes();
  }
  void TearDown() override {
    SetFileSystem(nullptr);
    ReorganiseTest::TearDown();
  }

  // Puts the catalogue back as it was before the reorganisation, leftovers removed.
  void Restore() {
    for (const std::string& name : folder_.Files()) std::filesystem::remove(name);
    const char* names[] = {"CD1.DBF", "CD2.DBF", "CDGAD.DBF"};
    for (std::size_t i = 0; i < original_.size(); ++i) {
      std::string name = i < 3 ? names[i] : CatalogIndexes()[i - 3].fileName;
      std::ofstream(name, std::ios::binary) << original_[i];
    }
  }

  // The next start: each table old or new as a whole, the catalogue opens, the index files
  // fit, nothing kept is lost.
  void ExpectCompleteCatalogue() {
    for (std::size_t i = 0; i < 3; ++i) {
      std::string now = CatalogueBytes()[i];
      EXPECT_TRUE(now == original_[i] || now == sorted_[i]) << "table " << i;
    }
    ASSERT_NO_THROW(OpenAll());
    ExpectIndexesFit();
    CloseAllAreas();
    EXPECT_EQ(Kept("CD1.DBF"), cds_);
    EXPECT_EQ(Kept("CD2.DBF"), songs_);
  }

  std::vector<std::string> original_;
  std::vector<std::string> sorted_;
  std::vector<std::string> cds_;
  std::vector<std::string> songs_;
  int steps_ = 0;
  uint64_t bytes_ = 0;
};

TEST_F(ReorganiseFaultTest, AKillAtAnyStepLeavesCompleteTables) {
  ASSERT_GT(steps_, 20);
  for (int killAt = 1; killAt <= steps_; ++killAt) {
    SCOPED_TRACE("killed before step " + std::to_string(killAt) + " of " + std::to_string(steps_));
    Restore();
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      StepCounter counter(killAt);
      SetFileSystem(&counter);
      try {
        OpenAll();
        Reorganise();
      } catch (...) {
      }
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    ExpectCompleteCatalogue();
  }
}

TEST_F(ReorganiseFaultTest, AFullDiskStopsWithTheEngineErrorAndKeepsTheTables) {
  constexpr int kPoints = 12;
  for (int point = 0; point < kPoints; ++point) {
    uint64_t budget = bytes_ * point / kPoints;
    SCOPED_TRACE("disk full after " + std::to_string(budget) + " of " + std::to_string(bytes_));
    Restore();
    OpenAll();
    FaultFileSystem full(DefaultFileSystem());
    full.FailWritesAfterBytes(budget);
    SetFileSystem(&full);
    EXPECT_THROW(Reorganise(), EngineError);
    SetFileSystem(nullptr);
    try {
      CloseAllAreas();
    } catch (const EngineError&) {
    }
    EXPECT_FALSE(FileExists("CDTSORT.DBF") && FileExists("CDSORT.DBF"));
    ExpectCompleteCatalogue();
  }
}

TEST_F(ReorganiseFaultTest, AFailedRenameIsTheEngineErrorAndKeepsTheOldTable) {
  Restore();
  OpenAll();
  NoRenames noRenames;
  SetFileSystem(&noRenames);
  try {
    Reorganise();
    ADD_FAILURE() << "no error";
  } catch (const EngineError& e) {
    EXPECT_EQ(e.Text(),
              "Fehler beim Umbenennen von CDTSORT.DBF in CD1.DBF: Zugriff verweigert; bitte die "
              "Lese- und Schreibrechte auf den Ordner und seine Dateien prüfen"_cp);
  }
  SetFileSystem(nullptr);
  CloseAllAreas();
  EXPECT_EQ(Bytes("CD1.DBF"), original_[0]);
  ExpectCompleteCatalogue();
}

}  // namespace
}  // namespace kavelo

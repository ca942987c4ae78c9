// The companion tool as a user runs it: create, demo, check, reindex, its German messages and
// exit codes.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_texts.h"
#include "tmux_session.h"

namespace kavelo::e2e {
namespace {

namespace fs = std::filesystem;

// Runs the kavelo-db binary on catalogues in the temp directory and judges it by exit code,
// stdout, stderr and the files it leaves. Run appends its arguments to the tool's path and hands
// back what RunCaught collected. The damage tests share one path: build a catalogue with create or
// demo, load a file with ReadAll, change bytes, write it back and run check or reindex. Each
// rewrite uses an unnamed ofstream, which closes at the end of its statement, so the tool that
// starts next reads the finished file.
class KaveloDbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps parallel test processes apart, the test name keeps the tests of one
    // process apart. The folder is only named and cleared here, never created, so create and demo
    // have to make it themselves.
    folder_ = fs::temp_directory_path() /
              ("kavelo-db-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
  }
  void TearDown() override {
    fs::remove_all(folder_);
    // The captured output lies beside the folder, not in it, so remove_all does not reach it. For
    // a missing file, remove returns false instead of throwing.
    fs::remove(folder_.string() + ".out");
    fs::remove(folder_.string() + ".err");
  }

  ToolRun Run(const std::string& args) {
    return RunCaught(TmuxSession::BuildPath("kavelo-db") + " " + args, folder_.string());
  }
  std::string Dir() const { return folder_.string(); }
  std::string File(const std::string& name) const { return (folder_ / name).string(); }

  fs::path folder_;
};

TEST_F(KaveloDbTest, CreateMakesThreeEmptyTablesAndNeverWritesOverThem) {
  ToolRun created = Run("create " + Dir());
  EXPECT_EQ(created.code, 0) << created.err;
  for (const char* table : {"CD1.DBF", "CD2.DBF", "CDGAD.DBF"}) {
    EXPECT_TRUE(fs::exists(File(table))) << table;
  }
  EXPECT_TRUE(fs::exists(File("CDNR.IND")));
  EXPECT_EQ(Run("check " + Dir()).code, 0);
  ToolRun again = Run("create " + Dir());
  EXPECT_EQ(again.code, 1);
  EXPECT_NE(again.err.find("schon ein Katalog"), std::string::npos) << again.err;
  ToolRun demo = Run("demo " + Dir() + " 5");
  EXPECT_EQ(demo.code, 1);
}

TEST_F(KaveloDbTest, DemoCheckAndReindex) {
  ToolRun demo = Run("demo " + Dir() + " 25");
  ASSERT_EQ(demo.code, 0) << demo.err;
  EXPECT_NE(demo.out.find("25 CDs"), std::string::npos) << demo.out;
  EXPECT_NE(demo.out.find("1 freie Nummern"), std::string::npos) << demo.out;
  ToolRun sound = Run("check " + Dir());
  EXPECT_EQ(sound.code, 0) << sound.err;
  EXPECT_NE(sound.out.find("CDSINTER.IND: in Ordnung"), std::string::npos) << sound.out;

  // Flipping bits in place keeps the file length, so only the content of the index can give the
  // damage away.
  std::string bytes = ReadAll(File("CDTITEL.IND"));
  bytes[bytes.size() - 20] ^= 0x55;  // a key byte of the last node
  std::ofstream(File("CDTITEL.IND"), std::ios::binary) << bytes;
  ToolRun damaged = Run("check " + Dir());
  EXPECT_EQ(damaged.code, 1);
  EXPECT_NE(damaged.err.find("CDTITEL.IND: "), std::string::npos) << damaged.err;
  EXPECT_NE(damaged.err.find("kavelo-db reindex"), std::string::npos) << damaged.err;

  EXPECT_EQ(Run("reindex " + Dir()).code, 0);
  EXPECT_EQ(Run("check " + Dir()).code, 0);
}

TEST_F(KaveloDbTest, AnIndexThatDoesNotOpenIsAFindingOfTheCheck) {
  ASSERT_EQ(Run("demo " + Dir() + " 5").code, 0);
  std::string bytes = ReadAll(File("CDNR.IND"));
  bytes[13] ^= 0x01;  // the record count of the header no longer fits the table
  std::ofstream(File("CDNR.IND"), std::ios::binary) << bytes;
  ToolRun damaged = Run("check " + Dir());
  // The message carries engine error 222, yet the exit code is 1: for check, an index that will
  // not open is a finding, and 1 is the code for findings.
  EXPECT_EQ(damaged.code, 1);
  EXPECT_NE(damaged.err.find("kavelo-db: Fehler 222: "), std::string::npos) << damaged.err;
  EXPECT_NE(damaged.err.find("kavelo-db reindex"), std::string::npos) << damaged.err;
  // Check builds index files that are absent, but one that is present and damaged has to stay byte
  // for byte the same until reindex is called.
  EXPECT_EQ(ReadAll(File("CDNR.IND")), bytes);  // the check changes nothing
  EXPECT_EQ(Run("reindex " + Dir()).code, 0);
  EXPECT_EQ(Run("check " + Dir()).code, 0);
}

// Damage in an index that orders its table is a finding like any other: the check reads the
// tables in record order, reports the damaged file and checks the rest.
TEST_F(KaveloDbTest, DamageInAnOrderingIndexIsAFindingAndTheOtherFilesAreChecked) {
  ASSERT_EQ(Run("demo " + Dir() + " 25").code, 0);
  const std::string pristine = ReadAll(File("CDNR.IND"));
  std::string bytes = pristine;
  // Node 4 starts at byte 4 * 32 = 128, so this changes byte 149 of the file.
  bytes[4 * 32 + 21] ^= 0x01;  // a key byte of node 4 (node size 11 + 21)
  std::ofstream(File("CDNR.IND"), std::ios::binary) << bytes;
  ToolRun keyByte = Run("check " + Dir());
  EXPECT_EQ(keyByte.code, 1) << keyByte.err;
  EXPECT_NE(keyByte.err.find("CDNR.IND: "), std::string::npos) << keyByte.err;
  EXPECT_NE(keyByte.err.find("kavelo-db reindex"), std::string::npos) << keyByte.err;
  for (const char* sound :
       {"CDTITEL.IND: in Ordnung", "CDSNR.IND: in Ordnung", "CDGADNR.IND: in Ordnung"}) {
    EXPECT_NE(keyByte.out.find(sound), std::string::npos) << sound << keyByte.out;
  }

  // The index goes back to its sound state first, so the table is the only changed file in the
  // second half.
  std::ofstream(File("CDNR.IND"), std::ios::binary) << pristine;
  std::string table = ReadAll(File("CD1.DBF"));
  // 321 + 3 * 141 = 744 is the start of record 4, and the extra 1 skips the deletion flag. Five
  // characters replace five, so later records keep their places and only the number disagrees with
  // its key in CDNR.IND.
  table.replace(321 + 3 * 141 + 1, 5, "99999");  // NR of record 4 (header 321, record 141)
  std::ofstream(File("CD1.DBF"), std::ios::binary) << table;
  ToolRun number = Run("check " + Dir());
  EXPECT_EQ(number.code, 1) << number.err;
  EXPECT_NE(number.err.find("CDNR.IND: Datensatz 4 "), std::string::npos) << number.err;
  EXPECT_NE(number.out.find("CDSINTER.IND: in Ordnung"), std::string::npos) << number.out;
}

// The index files are checked two at a time, and still said one after the other in their
// order: each stream names the files in that order, the lines of one file together.
// 400 CDs: the song table's 4,800 keys are enough for its files to be walked on threads.
TEST_F(KaveloDbTest, TheFilesAreSaidInTheirOrderWhileCheckedSideBySide) {
  ASSERT_EQ(Run("demo " + Dir() + " 400").code, 0);
  for (const char* damaged : {"CDTITEL.IND", "CDSNR.IND"}) {
    std::string bytes = ReadAll(File(damaged));
    bytes[bytes.size() - 20] ^= 0x55;  // a key byte of the last node
    std::ofstream(File(damaged), std::ios::binary) << bytes;
  }
  fs::remove(File("CDINTER.IND"));
  ToolRun run = Run("check " + Dir());
  EXPECT_EQ(run.code, 1) << run.err;
  // The file each line of text names, one entry for each run of lines naming the same file.
  auto filesNamed = [](const std::string& text) {
    std::vector<std::string> files;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
      const std::size_t end = line.find(".IND: ");
      if (end == std::string::npos) continue;
      const std::string file = line.substr(0, end + 4);
      if (files.empty() || files.back() != file) files.push_back(file);
    }
    return files;
  };
  EXPECT_EQ(filesNamed(run.err),
            (std::vector<std::string>{"CDTITEL.IND", "CDINTER.IND", "CDSNR.IND"}))
      << run.err;
  EXPECT_EQ(filesNamed(run.out),
            (std::vector<std::string>{"CDNR.IND", "CDSTITEL.IND", "CDSINTER.IND", "CDGADNR.IND"}))
      << run.out;
  EXPECT_NE(run.err.find("CDINTER.IND: fehlt."), std::string::npos) << run.err;
}

// Where no thread can be had (here: its stack would pass the limit of the address space),
// the files are walked one after the other, with the same lines.
TEST_F(KaveloDbTest, WithoutAThreadTheCheckSaysTheSame) {
  ASSERT_EQ(Run("demo " + Dir() + " 400").code, 0);
  std::string bytes = ReadAll(File("CDSTITEL.IND"));
  bytes[bytes.size() - 20] ^= 0x55;
  std::ofstream(File("CDSTITEL.IND"), std::ios::binary) << bytes;
  const ToolRun threads = Run("check " + Dir());
  const ToolRun single = RunCaught("ulimit -s 4000000 && ulimit -v 2000000 && " +
                                       TmuxSession::BuildPath("kavelo-db") + " check " + Dir(),
                                   Dir());
  EXPECT_EQ(threads.code, 1);
  EXPECT_EQ(single.code, threads.code);
  EXPECT_EQ(single.out, threads.out);
  EXPECT_EQ(single.err, threads.err);
}

// An index file of a huge size costs what its tree costs: a sparse file of 16 GB is checked
// by what its nodes reach.
TEST_F(KaveloDbTest, ASparseHugeIndexFileIsCheckedByWhatItsTreeReaches) {
  ASSERT_EQ(Run("demo " + Dir() + " 5").code, 0);
  // 16 << 30 is 2^34 bytes, too much for a 32-bit int, hence the uintmax_t. The added range reads
  // as zeros.
  fs::resize_file(File("CDGADNR.IND"), uintmax_t{16} << 30);
  ToolRun run = Run("check " + Dir());
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find("CDGADNR.IND: in Ordnung"), std::string::npos) << run.out;
}

TEST_F(KaveloDbTest, ReindexOnADamagedTableLeavesEveryIndexFileAsItWas) {
  ASSERT_EQ(Run("demo " + Dir() + " 5").code, 0);
  // Both index files are kept from before the damage. CDNR.IND does not belong to the cut table,
  // so comparing it too shows that reindex replaces nothing at all when one table fails.
  const std::string songIndex = ReadAll(File("CDSNR.IND"));
  const std::string cdIndex = ReadAll(File("CDNR.IND"));
  std::string songs = ReadAll(File("CD2.DBF"));
  songs.resize(songs.size() / 2);  // cut inside the records: error 202
  std::ofstream(File("CD2.DBF"), std::ios::binary | std::ios::trunc) << songs;
  ToolRun run = Run("reindex " + Dir());
  EXPECT_EQ(run.code, 202) << run.err;
  EXPECT_EQ(ReadAll(File("CDSNR.IND")), songIndex);
  EXPECT_EQ(ReadAll(File("CDNR.IND")), cdIndex);
}

TEST_F(KaveloDbTest, AnEngineErrorIsOneLineWithItsNumberAndTheExitCode) {
  ASSERT_EQ(Run("create " + Dir()).code, 0);
  std::ofstream(File("CD2.DBF"), std::ios::binary | std::ios::trunc) << "kaputt";
  ToolRun run = Run("check " + Dir());
  // Exit code 1 stands for findings, refusals and wrong calls, so an engine error must come out
  // above it.
  EXPECT_GT(run.code, 1);
  std::string expected = "kavelo-db: Fehler " + std::to_string(run.code) + ": ";
  // rfind with position 0 can only match at the very start, which makes it a prefix test.
  EXPECT_EQ(run.err.rfind(expected, 0), 0u) << run.err;
  // The first line feed must also be the last character, so the message is exactly one line.
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
  EXPECT_EQ(run.err.find('\r'), std::string::npos) << run.err;
}

TEST_F(KaveloDbTest, TheFolderLockKeepsASecondWriterOutButNotAReader) {
  ASSERT_EQ(Run("demo " + Dir() + " 5").code, 0);
  int fd = ::open(Dir().c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  ToolRun writer = Run("reindex " + Dir());
  ToolRun reader = Run("check " + Dir());
  ToolRun exported = Run("export " + Dir() + " --csv -");
  ::close(fd);
  EXPECT_EQ(writer.code, 1);
  EXPECT_NE(writer.err.find("arbeitet schon"), std::string::npos) << writer.err;
  EXPECT_EQ(reader.code, 0) << reader.err;
  EXPECT_EQ(exported.code, 0) << exported.err;
  EXPECT_NE(exported.out.find("CD-Titel"), std::string::npos);
}

// A reader waits for a change in progress (the change lock held exclusively), reads once it
// ends, and gives up with a message when it does not end within its bound.
TEST_F(KaveloDbTest, AReaderWaitsForAChangeAndGivesUpAfterItsBound) {
  ASSERT_EQ(Run("demo " + Dir() + " 5").code, 0);
  int fd = ::open(File("KAVELO.LCK").c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  // The change ends once the export has opened the lock's file and so waits for it.
  const std::string out = File("out.csv");
  const std::string tool = TmuxSession::BuildPath("kavelo-db");
  pid_t reader = ::fork();
  ASSERT_GE(reader, 0);
  if (reader == 0) {
    ::execl(tool.c_str(), tool.c_str(), "export", Dir().c_str(), "--csv", out.c_str(), nullptr);
    ::_exit(127);
  }
  const bool waits = PollUntil(5000, [&] {
    std::error_code ec;
    for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(reader) + "/fd", ec)) {
      if (fs::read_symlink(fd.path(), ec).filename() == "KAVELO.LCK") return true;
    }
    return false;
  });
  EXPECT_FALSE(fs::exists(out)) << "the export read during the change";
  ::flock(fd, LOCK_UN);
  int status = 0;
  ASSERT_EQ(::waitpid(reader, &status, 0), reader);
  EXPECT_TRUE(waits) << "the export never opened KAVELO.LCK";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_NE(ReadAll(out).find("CD-Titel"), std::string::npos);
  ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  ToolRun refused = Run("check " + Dir());
  ::close(fd);
  EXPECT_EQ(refused.code, 1);
  EXPECT_NE(refused.err.find("Bitte sp\xC3\xA4ter noch einmal versuchen"), std::string::npos)
      << refused.err;
}

// The calls that explain and the wrong ones: what goes to which stream, with which status.
TEST_F(KaveloDbTest, HelpVersionAndWrongCallsUseTheirStreamsAndExitCodes) {
  const std::vector<CallCase> cases = {
      {"--help", 0, "Aufruf: kavelo-db BEFEHL ORDNER", ""},
      {"help", 0, "kavelo-db import-csv ORDNER", ""},
      {"help export", 0, "Aufruf: kavelo-db export ORDNER", ""},
      {"--version", 0, "kavelo-db 1.", ""},
      {"help packen", 2, "", "unbekannter Befehl packen"},
      {"", 2, "", "Aufruf: kavelo-db BEFEHL"},
      {"demo", 2, "", "Aufruf: kavelo-db demo ORDNER"},
      {"demo x 0", 2, "", "Aufruf: kavelo-db demo"},
      {"demo x abc", 2, "", "Aufruf: kavelo-db demo"},
      {"packen x", 2, "", "Aufruf: kavelo-db BEFEHL"},
      {"check a b", 2, "", "Aufruf: kavelo-db check"},
      {"import-csv " + Dir() + " /nirgends/keine.csv", 1, "", "kavelo-db: "},
  };
  ASSERT_EQ(Run("create " + Dir()).code, 0);
  ExpectCalls(cases, [this](const std::string& args) { return Run(args); });
  // The help fits 80 columns.
  std::string help = Run("--help").out;
  for (std::size_t at = 0, end; (end = help.find('\n', at)) != std::string::npos; at = end + 1) {
    EXPECT_LE(end - at, 80u) << help.substr(at, end - at);
  }
}

TEST_F(KaveloDbTest, ControlBytesFromTheTablesReachTheTerminalEscaped) {
  ASSERT_EQ(Run("demo " + Dir() + " 5").code, 0);
  std::string bytes = ReadAll(File("CD1.DBF"));
  // The lengths are stored low byte first: 321 is 0x41 0x01, that is 65 + 256. The casts matter
  // for bytes from 0x80 on: 141 is 0x8D, which a signed char would extend to a negative number and
  // spoil the result.
  const std::size_t headerLength =
      static_cast<unsigned char>(bytes[8]) | static_cast<unsigned char>(bytes[9]) << 8;
  const std::size_t recordLength =
      static_cast<unsigned char>(bytes[10]) | static_cast<unsigned char>(bytes[11]) << 8;
  bytes.replace(headerLength + 3 * recordLength + 1, 5, "\x1b[2J");  // NR of record 4
  std::ofstream(File("CD1.DBF"), std::ios::binary) << bytes;
  ToolRun run = Run("check " + Dir());
  EXPECT_NE(run.code, 0);
  for (const std::string* text : {&run.out, &run.err}) {
    for (char c : *text) {
      // Line feeds are allowed, other bytes below 0x20 are not. Without the cast, the bytes of
      // UTF-8 umlauts would count as negative where char is signed and fail the test.
      EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20) << *text;
    }
  }
  EXPECT_NE((run.out + run.err).find("\\x1B"), std::string::npos) << run.out << run.err;
}

}  // namespace
}  // namespace kavelo::e2e

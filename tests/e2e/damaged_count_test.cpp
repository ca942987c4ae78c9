// A CD table whose header counts other records than its file holds, met by every way into the
// catalogue: the program's start, reindex, export, check, import-csv and recover. Only what is
// provably an unfinished append (part of one record past the count) is dropped, and only by
// those that write; everything else is damage that stops each of them unchanged with a message
// naming the table, until recover brings the records back.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "e2e_texts.h"
#include "tmux_session.h"

namespace kavelo::e2e {
namespace {

namespace fs = std::filesystem;

constexpr int kCds = 60;
constexpr std::size_t kCountAt = 4;
constexpr std::size_t kHeaderLengthAt = 8;
constexpr std::size_t kRecordLengthAt = 10;
constexpr char kEofMark = 0x1A;

uint32_t Get(const std::string& bytes, std::size_t at, int width) {
  uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i) {
    value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  }
  return value;
}

void SetCount(std::string& bytes, uint32_t count) {
  for (int i = 0; i < 4; ++i) bytes[kCountAt + i] = static_cast<char>((count >> (8 * i)) & 0xFF);
}

void WriteAll(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// How the case damages CD1.DBF (its bytes, 60 records and the end mark), and what it expects.
struct Damage {
  const char* name;
  std::function<void(std::string&, const fs::path&)> apply;
  // Part of a record past the count: the commands that write drop it (the file then holds the
  // counted records and the end mark), those that read leave it.
  bool dropped;
  int recoveredCds;
};

class DamagedCountTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("kavelo-count-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_);
    ASSERT_EQ(Run("demo " + Base().string(), root_).code, 0);
    good_ = ReadAll((Base() / "CD1.DBF").string());
    ASSERT_EQ(Get(good_, kCountAt, 4), static_cast<uint32_t>(kCds));
    header_ = Get(good_, kHeaderLengthAt, 2);
    length_ = Get(good_, kRecordLengthAt, 2);
    // A CSV of the header row only: an import that stores nothing.
    csv_ = (root_ / "none.csv").string();
    std::ofstream(csv_) << "Nummer,CD-Titel,Interpret(en),Dauer ges.,Erscheinungsjahr,Art,"
                           "Anzahl Titel,Stil,Sonst.,Titel-Nr.,Titel,Titel-Interpret,"
                           "Titel-Dauer\n";
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path Base() const { return root_ / "base"; }

  static ToolRun Run(const std::string& args, const fs::path& outBase) {
    return RunCaught(TmuxSession::BuildPath("kavelo-db") + " " + args,
                     (outBase.parent_path() / (outBase.filename().string() + "-out")).string());
  }

  // The three tables' bytes.
  static std::map<std::string, std::string> Tables(const fs::path& dir) {
    std::map<std::string, std::string> tables;
    for (const char* name : {"CD1.DBF", "CD2.DBF", "CDGAD.DBF"}) {
      tables[name] = ReadAll((dir / name).string());
    }
    return tables;
  }

  // The good catalogue copied to dir with the damage applied.
  void Damaged(const Damage& damage, const fs::path& dir) const {
    fs::remove_all(dir);
    fs::copy(Base(), dir);
    std::string bytes = good_;
    damage.apply(bytes, dir / "CD1.DBF");
    if (!bytes.empty()) WriteAll(dir / "CD1.DBF", bytes);
  }

  // The program started on dir: the damage's message on the error screen and exit code 202,
  // or, for a dropped part of a record, its one line in a box and a normal start.
  static void Start(const Damage& damage, const fs::path& dir) {
    TmuxOptions o;
    o.binary = TmuxSession::BuildPath("kavelo");
    o.workDir = dir.string();
    o.height = 40;
    TmuxSession s(o);
    if (damage.dropped) {
      ASSERT_TRUE(s.WaitForText("entfernt.")) << s.Screen();
      EXPECT_NE(s.Screen().find("CD1.DBF"), std::string::npos) << s.Screen();
      s.SendKeys({"Enter"});
      ASSERT_TRUE(s.WaitForText("Kavelo V.1.21")) << s.Screen();
      s.SendKeys({"Enter"});
      ASSERT_TRUE(s.WaitForTextGone("Kavelo V.1.21")) << s.Screen();
      s.SendKeys({"M-x"});
      EXPECT_EQ(s.WaitExit(), 0);
      return;
    }
    ASSERT_TRUE(s.WaitForText("recover")) << s.Screen();
    EXPECT_NE(s.Screen().find("CD1.DBF ist beschädigt"), std::string::npos) << s.Screen();
    s.SendKeys({"Enter"});
    EXPECT_EQ(s.WaitExit(), 202);
  }

  fs::path root_;
  std::string good_;
  std::size_t header_ = 0;
  std::size_t length_ = 0;
  std::string csv_;
};

TEST_F(DamagedCountTest, EveryCommandStopsUnchangedOrDropsOnlyAPartRecordAndRecoverMends) {
  const std::size_t records = header_ + kCds * length_;
  const Damage damages[] = {
      {"count one too low", [](std::string& b, const fs::path&) { SetCount(b, kCds - 1); }, false,
       kCds},
      {"count 58 too low", [](std::string& b, const fs::path&) { SetCount(b, 2); }, false, kCds},
      {"extra bytes", [](std::string& b, const fs::path&) { b += std::string(1000, 'Z'); }, false,
       kCds},
      {"sparse extension",
       [&](std::string& b, const fs::path& path) {
         WriteAll(path, b);
         b.clear();
         fs::resize_file(path, records + 1 + (1u << 20));
       },
       false, kCds},
      {"part of a record past the count",
       [&](std::string& b, const fs::path& path) {
         // The catalogue of 59 CDs with its index files, then an append cut in its record.
         const std::string record60 = b.substr(records - length_, length_);
         SetCount(b, kCds - 1);
         b.resize(records - length_);
         WriteAll(path, b + kEofMark);
         ASSERT_EQ(Run("reindex " + path.parent_path().string(), path.parent_path()).code, 0);
         b = ReadAll(path.string());
         b.pop_back();
         b += record60.substr(0, 50);
       },
       true, kCds - 1},
      {"the last counted record cut",
       [&](std::string& b, const fs::path&) { b.resize(records - length_ + 50); }, false, kCds - 1},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.name);
    const fs::path dir = root_ / "run";
    Damaged(damage, dir);
    const std::map<std::string, std::string> before = Tables(dir);
    std::map<std::string, std::string> afterDrop = before;
    afterDrop["CD1.DBF"] = before.at("CD1.DBF").substr(0, records - length_) + kEofMark;

    const std::pair<const char*, std::string> commands[] = {
        {"start", ""},
        {"reindex", "reindex " + dir.string()},
        {"export", "export " + dir.string() + " --csv " + (root_ / "out.csv").string()},
        {"check", "check " + dir.string()},
        {"import-csv", "import-csv " + dir.string() + " " + csv_},
    };
    for (const auto& [command, args] : commands) {
      SCOPED_TRACE(command);
      Damaged(damage, dir);
      const std::string name = command;
      const bool writes = name == "start" || name == "reindex" || name == "import-csv";
      if (name == "start") {
        Start(damage, dir);
      } else {
        const ToolRun run = Run(args, dir);
        const std::string said = run.out + run.err;
        if (damage.dropped) {
          EXPECT_EQ(run.code, 0) << said;
          if (writes) {
            EXPECT_NE(said.find("CD1.DBF: ein Datensatz, dessen Speichern nicht zu Ende kam"),
                      std::string::npos)
                << said;
          }
        } else {
          EXPECT_NE(run.code, 0) << said;
          EXPECT_NE(said.find("CD1.DBF"), std::string::npos) << said;
          EXPECT_NE(said.find("kavelo-db recover ORDNER"), std::string::npos) << said;
        }
      }
      EXPECT_TRUE(Tables(dir) == (damage.dropped && writes ? afterDrop : before))
          << "the tables changed";
    }

    Damaged(damage, dir);
    const ToolRun recovered = Run("recover " + dir.string(), dir);
    EXPECT_EQ(recovered.code, 0) << recovered.out << recovered.err;
    if (damage.dropped) {
      // An unfinished append: dropped as by every command that writes, no copy needed.
      EXPECT_NE(recovered.err.find("CD1.DBF: ein Datensatz, dessen Speichern nicht zu Ende kam"),
                std::string::npos)
          << recovered.err;
      EXPECT_FALSE(fs::exists(dir / "CD1.DBF.BAK"));
    } else {
      EXPECT_NE(recovered.out.find("CD1.DBF: der Kopf zählte"), std::string::npos) << recovered.out;
      EXPECT_NE(recovered.out.find("(nach der Länge der Datei)"), std::string::npos)
          << recovered.out;
      EXPECT_TRUE(ReadAll((dir / "CD1.DBF.BAK").string()) == before.at("CD1.DBF"));
    }
    const std::string mended = ReadAll((dir / "CD1.DBF").string());
    EXPECT_EQ(Get(mended, kCountAt, 4), static_cast<uint32_t>(damage.recoveredCds));
    EXPECT_EQ(mended.size(), header_ + damage.recoveredCds * length_ + 1);
    EXPECT_TRUE(mended.substr(header_, (kCds - 1) * length_) ==
                good_.substr(header_, (kCds - 1) * length_));
    const ToolRun check = Run("check " + dir.string(), dir);
    EXPECT_EQ(check.code, 0) << check.out << check.err;
    if (damage.recoveredCds == kCds) {
      EXPECT_TRUE(ReadAll((dir / "CD1.DBF").string()).substr(header_) == good_.substr(header_));
      EXPECT_NE(check.out.find("Katalog: keine doppelten Nummern, keine Titel ohne CD, alle "
                               "Titelzahlen stimmen, alle Dauern und Jahre sind gültig."),
                std::string::npos)
          << check.out;
    }
    const ToolRun again = Run("recover " + dir.string(), dir);
    EXPECT_EQ(again.code, 0) << again.err;
    EXPECT_NE(again.out.find("passen zu ihren Dateien"), std::string::npos) << again.out;
  }
}

}  // namespace
}  // namespace kavelo::e2e

// Damaged and foreign tables: every one is refused with an engine error, never a crash or a
// wrong record.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/editing.h"
#include "engine/engine_error.h"
#include "engine/engine_settings.h"
#include "engine/error_codes.h"
#include "engine/navigation.h"
#include "engine/unfinished_append.h"
#include "platform/cp437.h"
#include "table_fixture.h"

namespace kavelo {
namespace {

// Each test takes the bytes of a sound table, changes them, stores them as CD2.DBF and opens that
// file through UseCode. The offsets used in the tests depend on the layout from GoodBytes: a
// header of 193 bytes, two records of 76 bytes and the end mark, 346 bytes in all.
class BadTable : public TableTest {
 protected:
  // A valid song table of two records as bytes.
  std::vector<uint8_t> GoodBytes() {
    DbfHeader h = MakeHeader(SongFields(), kDbfCodePage437);
    h.recordCount = 2;
    std::vector<uint8_t> bytes = EncodeHeader(h);
    for (int r = 1; r <= 2; ++r) {
      // One record is 76 bytes: the deletion flag (blank), the number in 3, a number in 5, texts
      // of 30 and 32 and the time in 5. Another width here would no longer fit the record length
      // in the header.
      std::string record = " " + std::string("  ") + std::to_string(r) + "   12" +
                           std::string(30, 'P') + std::string(32, 'T') + "03:00";
      bytes.insert(bytes.end(), record.begin(), record.end());
    }
    bytes.push_back(kDbfEofMark);
    return bytes;
  }
  void Write(const std::vector<uint8_t>& bytes) {
    // The stream closes when the function returns, so the whole file is written before a test
    // opens it.
    std::ofstream out(Path("CD2.DBF"), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  // The engine error of USE on the file, or 0 when it opened.
  int UseCode() {
    // On failure the message is kept in text_ for the caller; a successful open leaves text_ as it
    // was, so a loop over several cases has to clear it if it wants no older text.
    try {
      USE(Path("CD2"), &song_, sizeof song_);
      return 0;
    } catch (const EngineError& e) {
      text_ = e.Text();
      return e.Code();
    }
  }
  std::string text_;
};

TEST_F(BadTable, TheGoodTableOpens) {
  Write(GoodBytes());
  ASSERT_EQ(UseCode(), 0);
  EXPECT_EQ(RecCount(), 2);
  GO(2);
  EXPECT_EQ(int32_t{song_.SongNr}, 2);
}

TEST_F(BadTable, DamagedTablesAreRefused) {
  // The prefix, five field descriptors of 32 bytes and the terminator make 193, so the terminator
  // is the byte at 192 and the first record starts at 193.
  const std::size_t headerLength = 32 + 5 * 32 + 1;
  // The offsets follow the DBF header, low byte first: record count at 4 to 7, header length at 8,
  // record length at 10. Within a descriptor the type is at 11 and the width at 16. Setting byte 7
  // to 0x7F turns the count 2 into 0x7F000002, and the record lengths 77 and 75 are one off the
  // true 76.
  struct Case {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> damage;
  } cases[] = {
      {"empty file", [](auto& b) { b.clear(); }},
      {"cut in the prefix", [](auto& b) { b.resize(20); }},
      {"cut in the field list", [](auto& b) { b.resize(100); }},
      {"cut in the records", [&](auto& b) { b.resize(headerLength + 81 + 10); }},
      {"count beyond the file", [](auto& b) { b[4] = 3; }},
      {"huge count", [](auto& b) { b[7] = 0x7F; }},
      {"unknown version", [](auto& b) { b[0] = 0x42; }},
      {"header length too small", [](auto& b) { b[8] = 64; }},
      {"header length below one field", [](auto& b) { b[8] = 40; }},
      {"terminator missing", [&](auto& b) { b[headerLength - 1] = 'X'; }},
      {"record length too long", [](auto& b) { b[10] = 77; }},
      {"record length too short", [](auto& b) { b[10] = 75; }},
      {"unknown field type", [](auto& b) { b[32 + 11] = 'Q'; }},
      {"zero width", [](auto& b) { b[32 + 32 + 16] = 0; }},
      {"numeric too wide", [](auto& b) { b[32 + 16] = 200; }},
      {"logical of width 2", [](auto& b) { b[32 + 11] = 'L'; }},
  };
  for (const auto& c : cases) {
    // Fresh bytes for each case, so that one damage never hides behind another.
    std::vector<uint8_t> bytes = GoodBytes();
    c.damage(bytes);
    Write(bytes);
    int code = UseCode();
    EXPECT_EQ(code, kErrBadTable) << c.what << ": " << text_;
    // A refused open must not leave a work area behind.
    EXPECT_EQ(AreaHost(1), nullptr) << c.what;
  }
}

TEST_F(BadTable, MissingFileIsFileNotFound) {
  EXPECT_EQ(UseCode(), kErrFileNotFound);
  // USE was given the name without an extension, yet the message must name the file with .DBF.
  EXPECT_EQ(text_, "Fehler beim Öffnen der Datei "_cp + Path("CD2.DBF") +
                       ": Datei oder Ordner nicht gefunden; bitte Ordner und Dateinamen "
                       "prüfen [USE]"_cp);
}

TEST_F(BadTable, ForeignPaddingNamesAndWidthsOpen) {
  std::vector<uint8_t> bytes = GoodBytes();
  // Another tool's header: odd field names, one padding byte after the terminator.
  const char* names[] = {"nr", "\xE4x", "ZZZZZZZZZZZ", "t", "_"};
  for (int f = 0; f < 5; ++f) {
    // The whole 11-byte name is zeroed first, otherwise the rest of a longer old name would remain
    // behind a short new one.
    for (int i = 0; i < 11; ++i) bytes[32 + 32 * f + i] = 0;
    for (std::size_t i = 0; names[f][i] && i < 11; ++i)
      bytes[32 + 32 * f + i] = static_cast<uint8_t>(names[f][i]);
  }
  // The extra byte goes in at 193, so the records now start at 194 and the header length has to
  // grow by one with it. A reader that worked out the start from the field count would see every
  // field shifted by one byte.
  bytes.insert(bytes.begin() + 32 + 5 * 32 + 1, 0);
  bytes[8] = static_cast<uint8_t>(bytes[8] + 1);
  Write(bytes);
  ASSERT_EQ(UseCode(), 0) << text_;
  GO(1);
  EXPECT_EQ(int32_t{song_.SongNr}, 1);
  EXPECT_EQ(song_.Dauer.Str(), "03:00");
}

// What lies past the header's count: only what the engine can prove to be an unfinished append
// is dropped, and only by an opening that may write; anything else is refused unchanged.
TEST_F(BadTable, WhatLiesPastTheCountIsDroppedOnlyWhenProvenAndOtherwiseRefused) {
  const std::vector<uint8_t> good = GoodBytes();
  const std::string third = "   3   12" + std::string(30, 'X') + std::string(32, 'Y') + "04:00";
  // The end mark is left off first, so that the third record starts exactly where the second one
  // ends.
  std::vector<uint8_t> wholeRecord(good.begin(), good.end() - 1);
  wholeRecord.insert(wholeRecord.end(), third.begin(), third.end());
  wholeRecord.push_back(kDbfEofMark);
  std::vector<uint8_t> partRecord(good.begin(), good.end() - 1);
  // 40 of the 76 bytes, as if writing had stopped in the middle of the record.
  partRecord.insert(partRecord.end(), third.begin(), third.begin() + 40);
  std::vector<uint8_t> noMark(good.begin(), good.end() - 1);
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    bool marker;
    bool readOnly;
    bool openPastCount;
    int code;
    bool dropped;
  };
  // A whole extra record counts as proven only with the upkeep marker, while a part of a record
  // needs none. Read-only openings never change the file: with proof they open it at the header's
  // count, without proof they refuse it unless openPastCount is set.
  const Case cases[] = {
      {"end mark only", good, false, false, false, 0, false},
      {"no end mark", noMark, false, false, false, 0, false},
      {"a record, unproven", wholeRecord, false, false, false, kErrBadTable, false},
      {"a record, unproven, reading", wholeRecord, false, true, false, kErrBadTable, false},
      {"a record, upkeep marker", wholeRecord, true, false, false, 0, true},
      {"a record, upkeep marker, reading", wholeRecord, true, true, false, 0, false},
      {"a record, opened for a check", wholeRecord, false, true, true, 0, false},
      {"part of a record", partRecord, false, false, false, 0, true},
      {"part of a record, reading", partRecord, false, true, false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write(c.bytes);
    // The temporary stream closes at the end of the statement, so the marker file exists before
    // the table is opened.
    if (c.marker) std::ofstream(Path("CD2.DBF.UPD")).put('\n');
    Settings().readOnly = c.readOnly;
    Settings().openPastCount = c.openPastCount;
    text_.clear();
    ASSERT_EQ(UseCode(), c.code) << text_;
    if (c.code == 0) {
      EXPECT_EQ(RecCount(), 2);
      CloseDbf();
    } else {
      // The 3 comes from the file length: 422 bytes less the header's 193 leave 229, which holds
      // three records of 76.
      EXPECT_NE(text_.find(Path("CD2.DBF") + " ist beschädigt: ihr Kopf zählt 2 Datensätze, die "
                                             "Länge der Datei ergibt 3"_cp),
                std::string::npos)
          << text_;
      EXPECT_NE(text_.find("kavelo-db recover ORDNER"), std::string::npos) << text_;
    }
    const std::vector<std::string> notices = TakeOpenNotices();
    EXPECT_EQ(notices.size(), c.dropped ? 1u : 0u);
    std::ifstream in(Path("CD2.DBF"), std::ios::binary);
    std::vector<uint8_t> after((std::istreambuf_iterator<char>(in)), {});
    // After a drop the file must equal the good table to the last byte, so a cut-off record is
    // also replaced by the end mark. A mark that is merely missing is not added.
    EXPECT_EQ(after, c.dropped ? good : c.bytes);
    // The marker must go before the next case, where it would prove a record that is meant to be
    // unproven.
    std::filesystem::remove(Path("CD2.DBF.UPD"));
    Settings().readOnly = false;
    Settings().openPastCount = false;
  }
}

TEST_F(BadTable, ACountBeyondTheFileNamesBothCountsAndTheRecovery) {
  std::vector<uint8_t> bytes = GoodBytes();
  // The 20 bytes are the end mark and 19 bytes of the second record. Of the 326 left, 133 follow
  // the header, enough for one whole record of 76.
  bytes.resize(bytes.size() - 20);  // the second record cut
  Write(bytes);
  ASSERT_EQ(UseCode(), kErrBadTable);
  EXPECT_NE(text_.find("ihr Kopf zählt 2 Datensätze, die Länge der Datei ergibt 1"_cp),
            std::string::npos)
      << text_;
  EXPECT_NE(text_.find("kavelo-db recover ORDNER"), std::string::npos) << text_;
}

}  // namespace
}  // namespace kavelo

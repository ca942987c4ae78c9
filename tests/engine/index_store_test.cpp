// The node store behind an open index: opening costs the same for a million keys as for one,
// a tree grown in ascending order (a list a million deep) is walked a block at a time, and a
// file larger than node numbers reach is error 217, not an abort.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/dbf_table.h"
#include "engine/error_codes.h"
#include "engine/ind_check.h"
#include "engine/index_node_store.h"
#include "engine/index_operations.h"
#include "engine/navigation.h"
#include "index_fixture.h"
#include "platform/cp437.h"
#include "platform/fault_file_system.h"

namespace kavelo {
namespace {

constexpr int32_t kMillion = 1000000;  // keys of 7 characters: up to 9,999,999
constexpr int kKeyLength = 7;

#pragma pack(push, 1)
struct KeyBuffer {
  bool Deleted;
  PStr<kKeyLength> Key;
};
#pragma pack(pop)

std::string Number(int32_t n) {
  std::string t = std::to_string(n);
  return std::string(kKeyLength - t.size(), ' ') + t;
}

class IndexStore : public IndexTest {
 protected:
  // Table BIG of count records whose field KEY holds the record number in 7, and BIG.IND as
  // appending them in number order grows it: node n holds record n, its right child is node
  // n + 1.
  void MakeList(int32_t count) {
    std::string table = TableFileName(Path("BIG"));
    DbfTable::Create(table, {{"KEY", 'C', kKeyLength, 0}}, kDbfCodePage437, "TEST");
    std::string bytes = Bytes(table);
    auto headerLength = static_cast<std::size_t>(static_cast<unsigned char>(bytes[8]) |
                                                 static_cast<unsigned char>(bytes[9]) << 8);
    bytes.resize(headerLength);
    for (int i = 0; i < 4; ++i) bytes[4 + i] = static_cast<char>(count >> (8 * i) & 0xFF);
    std::ofstream dbf(table, std::ios::binary | std::ios::trunc);
    dbf << bytes;
    for (int32_t r = 1; r <= count; ++r) dbf << ' ' << Number(r);
    dbf << '\x1A';
    dbf.close();

    ind::Header h;
    h.keyLength = kKeyLength;
    h.firstRecNo = 1;
    h.lastRecNo = count;
    h.recordCount = count;
    std::ofstream ind("BIG.IND", std::ios::binary | std::ios::trunc);
    ind << ind::EncodeHeader(h);
    for (int32_t n = 1; n <= count; ++n) {
      ind << ind::EncodeNode({n, n, n < count ? n + 1 : 0, 0, n - 1, Number(n)}, kKeyLength);
    }
  }
  KeyFunction Key() {
    return [this] { return buffer_.Key.Str(); };
  }
  const IndexStoreCounters& Counters() { return Slots().Slot(1)->store->Counters(); }

  KeyBuffer buffer_{};
};

TEST_F(IndexStore, OpeningAMillionKeysReadsAFewBlocksAndAListIsWalkedByBlocks) {
  MakeList(kMillion);
  USE(Path("BIG"), &buffer_, sizeof buffer_);
  Set_Index_To(Key(), "big nocache", 1);
  EXPECT_LE(Counters().blockReads, 2);
  EXPECT_EQ(RecNo(), 1);

  FIND(Number(kMillion - 5));
  ASSERT_TRUE(IndexFound());
  EXPECT_EQ(RecNo(), kMillion - 5);
  // The descent passes a million nodes; they lie one after the other in the file.
  int64_t perBlock = Slots().Slot(1)->store->RecordsPerBlock();
  EXPECT_LE(Counters().blockReads, kMillion / perBlock + 4);

  // Appending in number order onto the list walks it once to find its last node, then no
  // more.
  int64_t before = Counters().blockReads;
  buffer_.Key = Number(kMillion + 1);
  Append();
  EXPECT_LE(Counters().blockReads - before, kMillion / perBlock + 4);
  before = Counters().blockReads;
  buffer_.Key = Number(kMillion + 2);
  Append();
  EXPECT_LE(Counters().blockReads - before, 1);
  CloseDbf();
  EXPECT_TRUE(CheckIndFile("BIG.IND", IndCheckOptions{kMillion + 2, nullptr, false}).Sound());
}

TEST_F(IndexStore, AFileOfMoreNodesThanNodeNumbersReachIsError217) {
  MakeList(3);
  std::filesystem::resize_file("BIG.IND",
                               (static_cast<uint64_t>(INT32_MAX) + 2) * ind::NodeSize(kKeyLength));
  USE(Path("BIG"), &buffer_, sizeof buffer_);
  EngineError e = ErrorOf([&] { Set_Index_To(Key(), "big nocache", 1); });
  EXPECT_EQ(e.Code(), 217);
  EXPECT_EQ(e.Text(),
            "Zu wenig Speicher zum Öffnen der Indexdatei: "_cp + ParseIndexName("big").path +
                "; sie ist größer, als eine Indexdatei sein kann, und wohl beschädigt."_cp +
                kReindexAdvice);
  EXPECT_EQ(Slots().Slot(1), nullptr);
  EXPECT_FALSE(CheckIndFile("BIG.IND", IndCheckOptions{3, nullptr, false}).Sound());
}

TEST_F(IndexStore, ASparseHugeFileOpensAndChecksByWhatIsReachable) {
  MakeList(3);
  std::filesystem::resize_file("BIG.IND", uint64_t{16} << 30);
  USE(Path("BIG"), &buffer_, sizeof buffer_);
  Set_Index_To(Key(), "big nocache", 1);
  EXPECT_LE(Counters().blockReads, 1);
  GoBottom();
  EXPECT_EQ(RecNo(), 3);
  CloseDbf();
  EXPECT_TRUE(CheckIndFile("BIG.IND", IndCheckOptions{3, nullptr, false}).Sound());
}

TEST_F(IndexStore, AHeldBackWriteThatMeetsAFullDiskSaysSo) {
  MakeList(3);
  FaultFileSystem faults(DefaultFileSystem());
  int error = 0;
  std::unique_ptr<File> file = faults.Open("BIG.IND", OpenMode::kReadWrite, &error);
  ASSERT_NE(file, nullptr);
  IndexNodeStore store(std::move(file), kKeyLength, 4 * ind::NodeSize(kKeyLength), "BIG.IND");
  store.DeferWrites(true);
  ind::Node node = store.Get(2);
  store.Put(node);
  faults.FailWritesAfterBytes(0);
  EngineError e = ErrorOf([&] { store.WritePending(); });
  EXPECT_EQ(e.SystemError(), ENOSPC);
  EXPECT_NE(e.Text().find("Fehler beim Schreiben der Indexdatei: BIG.IND"), std::string::npos)
      << e.Text();
  EXPECT_NE(e.Text().find("der Datenträger ist voll"_cp), std::string::npos) << e.Text();
}

}  // namespace
}  // namespace kavelo

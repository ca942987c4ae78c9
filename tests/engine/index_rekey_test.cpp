// Keys renamed in their nodes for a run of rewritten records (IndexSlots::RekeyInPlace): the
// tree keeps its shape and each renamed node is written once; keys in the range of records
// outside the run go out and back in; a run that would leave the order changes nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/error_codes.h"
#include "engine/ind_check.h"
#include "engine/index_operations.h"
#include "engine/navigation.h"
#include "engine/work_area.h"
#include "index_fixture.h"

namespace kavelo {
namespace {

class IndexRekey : public IndexTest {
 protected:
  // The CD number and the record number: the key of the number indexes.
  KeyFunction NumberKey() {
    return [this] {
      std::string recNo = std::to_string(RecNo());
      return song_.CdNr.Str() + std::string(3 - recNo.size(), ' ') + recNo;
    };
  }
  static std::string Nr(int value) {
    std::string text = std::to_string(value);
    return std::string(5 - text.size(), ' ') + text;
  }
  // Songs with these CD numbers (record n has numbers[n - 1]), indexed by NumberKey in N.IND.
  void Songs(const std::vector<int>& numbers) {
    MakeSongs("CD2", {});
    WriteEmptyInd("N.IND", 8);
    Set_Index_To(NumberKey(), "n nocache", 1);
    for (int number : numbers) {
      SetSong(1, Nr(number), "P", "T");
      Append();
    }
  }
  // Gives record recNo the number in the table alone, as a run of making room writes it.
  void Renumber(int32_t recNo, int number) {
    GO(recNo);
    song_.CdNr = Nr(number);
    WorkArea& area = CurrentTable("TEST");
    std::vector<uint8_t> raw(area.Table().RecordLength());
    area.Mapping().ToRecord(area.Buffer(), raw.data());
    area.Table().WriteRecord(recNo, raw.data(), "TEST");
  }
  // The keys of N.IND in key order, each with its node number.
  std::vector<std::pair<int32_t, std::string>> NodesInOrder() {
    std::vector<std::pair<int32_t, std::string>> nodes;
    const std::string bytes = Bytes("N.IND");
    for (int32_t recNo : WalkForward()) {
      for (int32_t n = 1; static_cast<std::size_t>(n + 1) * 29 <= bytes.size(); ++n) {
        const ind::Node node = NodeOf("N.IND", n);
        if (node.keyRecNo == recNo) nodes.emplace_back(n, node.key);
      }
    }
    return nodes;
  }
  int64_t NodeWrites() { return Slots().Slot(1)->store->Counters().nodeWrites; }
};

TEST_F(IndexRekey, ARunIsRenamedInItsNodesEachWrittenOnce) {
  // Numbers 3 1 5 2 6 in records 1..5; 1, 2 and 3 move up by one (4 is free).
  Songs({3, 1, 5, 2, 6});
  Slots().Flush();
  const auto before = NodesInOrder();
  for (auto [recNo, number] : std::vector<std::pair<int32_t, int>>{{1, 4}, {2, 2}, {4, 3}}) {
    Renumber(recNo, number);
  }
  const int64_t writes = NodeWrites();
  Slots().RekeyInPlace(1, Nr(1), Nr(4), {1, 2, 4});
  EXPECT_EQ(NodeWrites() - writes, 3);
  Slots().Flush();
  const auto after = NodesInOrder();
  ASSERT_EQ(after.size(), before.size());
  const std::vector<std::string> keys = {"    2  2", "    3  4", "    4  1", "    5  3",
                                         "    6  5"};
  for (std::size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].first, before[i].first) << "the key " << i << " left its node";
    EXPECT_EQ(after[i].second, keys[i]);
  }
  EXPECT_EQ(WalkForward(), (std::vector<int32_t>{2, 4, 1, 3, 5}));
  FIND(Nr(4));
  EXPECT_TRUE(IndexFound());
  EXPECT_EQ(RecNo(), 1);
  EXPECT_TRUE(CheckIndFile("N.IND", 5, nullptr).Sound());
}

TEST_F(IndexRekey, KeysInTheRangeOutsideTheRunGoOutAndBackIn) {
  // Records 1 and 3 have number 1, record 2 number 2 (the target of 1); only record 1 moves
  // to 2, so the keys of records 2 and 3 stay but would no longer fit where they stood.
  Songs({1, 2, 1, 7});
  Renumber(1, 2);
  Slots().RekeyInPlace(1, Nr(1), Nr(2), {1});
  EXPECT_EQ(WalkForward(), (std::vector<int32_t>{3, 1, 2, 4}));
  EXPECT_EQ(WalkBackward(), (std::vector<int32_t>{4, 2, 1, 3}));
  for (auto [number, recNo] : std::vector<std::pair<int, int32_t>>{{1, 3}, {2, 1}, {7, 4}}) {
    FIND(Nr(number));
    EXPECT_TRUE(IndexFound()) << number;
    EXPECT_EQ(RecNo(), recNo) << number;
  }
  CloseDbf();
  EXPECT_TRUE(CheckIndFile("N.IND", 4, nullptr).Sound());
}

TEST_F(IndexRekey, ARunThatWouldLeaveTheOrderChangesNothing) {
  // Record 1 goes from 1 to 5, past record 2's 3, which is outside the range renamed.
  Songs({1, 3, 6});
  Slots().Flush();
  const std::string bytes = Bytes("N.IND");
  Renumber(1, 5);
  const EngineError error = ErrorOf([&] { Slots().RekeyInPlace(1, Nr(1), Nr(1), {1}); });
  EXPECT_EQ(error.Code(), kErrBadIndex);
  Slots().Flush();
  EXPECT_EQ(Bytes("N.IND"), bytes);
}

}  // namespace
}  // namespace kavelo

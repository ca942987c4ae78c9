// Thousands of random Append, REPLACE, DeleteRec, GO, SKIP, GoTop, GoBottom, FIND and
// SET_ORDER_TO steps on a table with three indexes, each step checked against a model of the
// expected order and every index against the tree invariants; with and without the node cache
// of slot 1, and with the default block cache or one of two tiny blocks, so small that nearly
// every node access reads the file again.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "engine/editing.h"
#include "engine/engine_settings.h"
#include "engine/ind_check.h"
#include "engine/index_block_cache.h"
#include "engine/index_key.h"
#include "engine/index_operations.h"
#include "engine/navigation.h"
#include "index_fixture.h"

namespace kavelo {
namespace {

// Runs random editing and navigation steps on an engine table and mirrors each one in memory, so
// that the engine's position and its trees can be compared with a simple sort. Records are kept as
// plain texts; an index model turns such a record into its key and gives it a sequence number that
// settles equal keys. After each engine call the test makes the same change to the records,
// models, controlling order and expected position, then compares. The model must be changed before
// the indexes are checked, because the check computes its expected keys from it.
struct ModelRecord {
  std::string title, cd, performer;
  bool deleted = false;
};

struct IndexModel {
  std::function<std::string(const ModelRecord&)> key;  // transformed key
  // Among equal keys the lower number comes first. A record gets a higher number whenever its key
  // is inserted anew.
  std::vector<int64_t> seq;                            // by record number - 1
};

// The first parameter turns on the node cache of slot 1, the second the tiny block cache.
class IndexRandom : public IndexTest, public ::testing::WithParamInterface<std::tuple<bool, bool>> {
 protected:
  void SetUp() override {
    IndexTest::SetUp();
    if (std::get<1>(GetParam())) {
      IndexBlockCache::Shared().Configure(2 * IndexBlockCache::kMinBlockBytes,
                                          IndexBlockCache::kMinBlockBytes);
    }
  }
  void TearDown() override {
    IndexTest::TearDown();
    // The block cache is shared, so without this reset later tests would run with the tiny size
    // left by this one.
    IndexBlockCache::Shared().Configure(IndexBlockCache::kDefaultBytes);
  }

  // Lengths run from 1 to maxLength and letters must not be empty. Three letters and up to four
  // places give 3 + 9 + 27 + 81 = 120 texts, so equal keys are frequent.
  std::string RandomText(const char* letters, int maxLength) {
    std::uniform_int_distribution<int> length(1, maxLength);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(std::strlen(letters)) - 1);
    std::string t;
    for (int i = length(rng_); i > 0; --i) t += letters[pick(rng_)];
    return t;
  }
  // Right-aligned in five places, 7 becomes "    7", which makes text order the same as number
  // order.
  std::string RandomCd() {
    std::string n = std::to_string(std::uniform_int_distribution<int>(1, 60)(rng_));
    return std::string(5 - n.size(), ' ') + n;
  }
  // Both bounds are included, and lo must not exceed hi.
  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

  // Takes the index by its number of opening, not by slot. Deleted records are included, because
  // their keys stay in the index.
  std::vector<int32_t> Order(int opened) const {
    const IndexModel& m = models_[opened - 1];
    std::vector<int32_t> order;
    for (int32_t r = 1; r <= static_cast<int32_t>(records_.size()); ++r) order.push_back(r);
    std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
      std::string ka = m.key(records_[a - 1]), kb = m.key(records_[b - 1]);
      if (ka != kb) return ka < kb;
      // If records 1 and 2 share a key and record 1 is changed away and back, it has the higher
      // number and now sorts after record 2.
      return m.seq[a - 1] < m.seq[b - 1];
    });
    return order;
  }
  bool Visible(int32_t r) const { return !records_[r - 1].deleted; }
  // The end position is one past the last record number, so it is 1 for an empty table.
  int32_t End() const { return static_cast<int32_t>(records_.size()) + 1; }

  int32_t FirstVisible(const std::vector<int32_t>& order) const {
    for (int32_t r : order)
      if (Visible(r)) return r;
    return End();
  }

  // The model of SKIP(count) from pos in the controlling order.
  int32_t Skipped(int32_t pos, int count) const {
    std::vector<int32_t> order = Order(order_);
    // The end position counts as the place after the last key, so a step back from it reaches the
    // last visible record.
    int64_t i = pos == End() ? static_cast<int64_t>(order.size())
                             : std::find(order.begin(), order.end(), pos) - order.begin();
    for (; count > 0; --count) {
      if (i >= static_cast<int64_t>(order.size())) return End();
      do {
        ++i;
      } while (i < static_cast<int64_t>(order.size()) && !Visible(order[i]));
      if (i >= static_cast<int64_t>(order.size())) return End();
    }
    for (; count < 0; ++count) {
      do {
        --i;
      } while (i >= 0 && !Visible(order[i]));
      // Stepping back past the first key stays on the first visible record. With order 2, 1, 3 and
      // record 1 deleted, -1 from 3 gives 2, and -1 from 2 gives 2 again.
      if (i < 0) return FirstVisible(order);
    }
    return order[i];
  }

  // Gives record r a fresh place behind its equals in every index; for a new record it also makes
  // room in seq.
  void Touch(int32_t r) {
    for (IndexModel& m : models_) {
      if (static_cast<int32_t>(m.seq.size()) < r) m.seq.resize(r);
      m.seq[r - 1] = ++counter_;
    }
  }

  void CheckIndexes() {
    for (int opened = 1; opened <= 3; ++opened) {
      // The controlling index stands in slot 1 and has changed places with the first one opened.
      // With order_ 3, index 3 is in slot 1, index 1 in slot 3, and index 2 stays in slot 2.
      int slot = opened == order_ ? 1 : (opened == 1 ? order_ : opened);
      std::vector<IndExpectedKey> expected;
      for (int32_t r = 1; r <= static_cast<int32_t>(records_.size()); ++r) {
        expected.push_back({r, models_[opened - 1].key(records_[r - 1])});
      }
      IndCheckReport report =
          CheckOpenIndex(Slots(), slot, static_cast<int32_t>(records_.size()), &expected);
      ASSERT_TRUE(report.Sound()) << "index " << opened << ": " << report.problems.front();
      ASSERT_EQ(report.order, Order(opened)) << "index " << opened;
    }
  }

  // The fixed seed repeats the same steps on each run with the same standard library, so a
  // reported step number can be reached again.
  std::mt19937 rng_{20261222};
  std::vector<ModelRecord> records_;
  std::vector<IndexModel> models_;
  int order_ = 1;
  int64_t counter_ = 0;
};

TEST_P(IndexRandom, ThousandsOfStepsKeepEveryIndexInStep) {
  bool nodeCache = std::get<0>(GetParam());
  bool tinyCache = std::get<1>(GetParam());
  Settings().hideDeleted = true;
  MakeSongs("CD2", {});
  WriteEmptyInd("A.IND", 4);
  WriteEmptyInd("B.IND", 5);
  WriteEmptyInd("C.IND", 3);
  Set_Index_To(TitleKey(4), nodeCache ? "a" : "a nocache", 1);
  Set_Index_To(CdKey(), "b nocache", 2);
  Set_Index_To(
      [this] {
        std::string p = song_.Interpret.Str();
        p.resize(3, ' ');
        return p;
      },
      "c descending nocache", 3);
  ASSERT_EQ(Slots().HasNodeCache(), nodeCache);
  auto pad = [](std::string s, std::size_t n) {
    s.resize(n, ' ');
    return s;
  };
  models_ = {
      {[pad](const ModelRecord& r) { return pad(r.title, 4); }, {}},
      {[](const ModelRecord& r) { return r.cd; }, {}},
      {[pad](const ModelRecord& r) { return TransformKey(pad(r.performer, 3), false, true); }, {}},
  };
  int32_t pos = End();
  const int steps = 3000;
  for (int step = 0; step < steps; ++step) {
    int op = Pick(0, 99);
    bool onRecord = pos >= 1 && pos < End();
    std::string what;
    // An empty table forces an Append, which also keeps the range 1 to End() - 1 valid for GO
    // below. Off a record, draws meant for REPLACE and DeleteRec fall through to GO.
    if (op < 25 || records_.empty()) {
      ModelRecord rec{RandomText("ABC", 4), RandomCd(), RandomText("XYZ", 3)};
      SetSong(1, rec.cd, rec.performer, rec.title);
      Append();
      records_.push_back(rec);
      Touch(End() - 1);
      pos = End() - 1;
      what = "Append";
    } else if (op < 40 && onRecord) {
      ModelRecord& rec = records_[pos - 1];
      ModelRecord before = rec;
      // Values 0 to 2 change one field, 3 changes all of them.
      int field = Pick(0, 3);
      if (field == 0 || field == 3) rec.title = RandomText("ABC", 4);
      if (field == 1 || field == 3) rec.cd = RandomCd();
      if (field == 2 || field == 3) rec.performer = RandomText("XYZ", 3);
      song_.Titel = rec.title;
      song_.CdNr = rec.cd;
      song_.Interpret = rec.performer;
      REPLACE();
      for (IndexModel& m : models_) {
        // Only an index whose key differs moves the record behind its equals; in the others it
        // keeps its place.
        if (m.key(before) != m.key(rec)) m.seq[pos - 1] = ++counter_;
      }
      what = "REPLACE";
    } else if (op < 45 && onRecord) {
      DeleteRec();
      records_[pos - 1].deleted = true;
      what = "DeleteRec";
    } else if (op < 55) {
      pos = Pick(1, End() - 1);
      GO(pos);
      what = "GO";
    } else if (op < 75) {
      int count = Pick(-3, 3);
      SKIP(count);
      // A count of 0 must not reach Skipped, which at the end position would read past the order.
      pos = count == 0 ? pos : Skipped(pos, count);
      what = "SKIP " + std::to_string(count);
    } else if (op < 80) {
      GoTop();
      pos = FirstVisible(Order(order_));
      what = "GoTop";
    } else if (op < 85) {
      GoBottom();
      std::vector<int32_t> order = Order(order_);
      std::reverse(order.begin(), order.end());
      pos = FirstVisible(order);
      what = "GoBottom";
    } else if (op < 95) {
      std::string text = order_ == 2   ? std::string(4, ' ') + std::to_string(Pick(1, 6))
                         : order_ == 1 ? RandomText("ABC", 3)
                                       : RandomText("XYZ", 3);
      FIND(text);
      // The search text as the index compares it: transformed, cut to the key length.
      static constexpr std::size_t kKeyLengths[] = {4, 5, 3};
      // The key is not padded, so the comparison below covers only the characters searched for:
      // "AB" matches "ABC ".
      std::string key = TransformKey(text, false, order_ == 3).substr(0, kKeyLengths[order_ - 1]);
      int32_t expected = End();
      for (int32_t r : Order(order_)) {
        if (Visible(r) &&
            models_[order_ - 1].key(records_[r - 1]).compare(0, key.size(), key) == 0) {
          expected = r;
          break;
        }
      }
      EXPECT_EQ(IndexFound(), expected != End()) << "step " << step << " FIND " << text;
      pos = expected;
      what = "FIND " + text;
    } else {
      // Changing the order leaves the record position alone, so pos is kept.
      order_ = Pick(1, 3);
      SET_ORDER_TO(order_);
      what = "SET_ORDER_TO " + std::to_string(order_);
    }
    ASSERT_EQ(RecNo(), pos) << "step " << step << ": " << what;
    ASSERT_EQ(CurrentOrder(), order_);
    CheckIndexes();
    // A failed ASSERT inside CheckIndexes returns only from that method; this stops the test
    // itself.
    if (HasFatalFailure()) FAIL() << "step " << step << ": " << what;
  }
  int64_t blockReads = 0;
  for (int slot = 1; slot <= 3; ++slot)
    blockReads += Slots().Slot(slot)->store->Counters().blockReads;
  if (tinyCache) {
    // With 3000 steps this asks for more than 9000 block reads, summed over the three indexes.
    EXPECT_GT(blockReads, steps * 3) << "the tiny cache evicts on nearly every step";
  } else {
    EXPECT_LT(blockReads, 30) << "the default cache holds these small files whole";
  }
  // The files are checked once more after closing, this time by name, so slots no longer matter.
  CloseDbf();
  const char* files[] = {"A.IND", "B.IND", "C.IND"};
  for (int opened = 1; opened <= 3; ++opened) {
    std::vector<IndExpectedKey> expected;
    for (int32_t r = 1; r <= static_cast<int32_t>(records_.size()); ++r) {
      expected.push_back({r, models_[opened - 1].key(records_[r - 1])});
    }
    IndCheckReport report =
        CheckIndFile(files[opened - 1], static_cast<int32_t>(records_.size()), &expected);
    EXPECT_TRUE(report.Sound()) << files[opened - 1];
    EXPECT_EQ(report.order, Order(opened));
  }
}

INSTANTIATE_TEST_SUITE_P(NodeCacheAndBlockCache, IndexRandom,
                         ::testing::Combine(::testing::Bool(), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<bool, bool>>& info) {
                           return std::string(std::get<0>(info.param) ? "NodeCache" : "NoCache") +
                                  (std::get<1>(info.param) ? "TinyBlocks" : "DefaultBlocks");
                         });

}  // namespace
}  // namespace kavelo

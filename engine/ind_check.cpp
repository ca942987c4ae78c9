/*
 * Checks an index file against its own header and, when asked, against the keys the table should
 * have, and gathers what it finds as German texts in a report. CheckThroughFile opens the file,
 * judges the header and hands a node store to a Checker, which walks the tree once in key order.
 * During that walk each visited node is tested for order and record number, marked in a bit map
 * and merged with the expected keys, which must arrive sorted the same way. What the walk alone
 * cannot show, such as records without a node, is settled after it ends.
 */
#include "engine/ind_check.h"

#include <algorithm>
#include <memory>

#include "engine/engine_error.h"
#include "engine/ind_format.h"
#include "engine/index_node_store.h"
#include "engine/index_slots.h"
#include "engine/index_tree.h"
#include "platform/cp437.h"
#include "platform/file_system.h"

namespace kavelo {

namespace {

// Also bounds the list of records already reported, and lets a walk that needs neither a
// comparison nor the record order end early.
constexpr std::size_t kMaxProblems = 20;
// The block cache of a walk, a quarter of the default: the walk in key order of a file of a
// million keys takes no longer with it than with the default (a cache of a sixteenth reads
// blocks again), and the check runs two walks at once.
constexpr std::size_t kWalkCacheBytes = IndexBlockCache::kDefaultBytes / 4;

std::string Text(std::string_view cp437) {
  return std::string(cp437);
}

// One bit per table record.
class RecordBits {
 public:
  // The extra word gives the highest record its bit: with 64 records, r = 64 lies in word 1, bit
  // 0. Callers keep r between 0 and records, as the index is not checked here.
  explicit RecordBits(int64_t records) : bits_(static_cast<std::size_t>(records / 64 + 1), 0) {}
  // Sets the bit of r and says whether it was set before.
  bool TestAndSet(int64_t r) {
    uint64_t& word = bits_[static_cast<std::size_t>(r / 64)];
    uint64_t bit = uint64_t{1} << (r % 64);
    bool was = (word & bit) != 0;
    word |= bit;
    return was;
  }
  bool Test(int64_t r) const {
    return (bits_[static_cast<std::size_t>(r / 64)] >> (r % 64) & 1) != 0;
  }

 private:
  std::vector<uint64_t> bits_;
};

// The keys of a vector, sorted by key and record number.
class VectorKeys : public IndExpectedKeys {
 public:
  // Sorts pointers rather than copies of the keys, so the caller's vector must outlive this object
  // and stay unchanged. Equal keys are ordered by record number.
  explicit VectorKeys(const std::vector<IndExpectedKey>& keys) {
    for (const IndExpectedKey& k : keys) sorted_.push_back(&k);
    std::sort(sorted_.begin(), sorted_.end(), [](const IndExpectedKey* a, const IndExpectedKey* b) {
      int c = CompareKeys(a->key, b->key);
      return c != 0 ? c < 0 : a->recNo < b->recNo;
    });
  }
  int64_t Count() const override { return static_cast<int64_t>(sorted_.size()); }
  bool Next(int32_t& recNo, std::string_view& key) override {
    if (next_ >= sorted_.size()) return false;
    recNo = sorted_[next_]->recNo;
    key = sorted_[next_]->key;
    ++next_;
    return true;
  }

 private:
  std::vector<const IndExpectedKey*> sorted_;
  std::size_t next_ = 0;
};

// One check of one file. The walk's state is not reset, so Run is meant for a single call on a
// fresh object; header, store, options and report are held by reference and must outlive it.
class Checker {
 public:
  Checker(const ind::Header& header, IndexNodeStore& store, const IndCheckOptions& options,
          IndCheckReport& report)
      : header_(header), store_(store), options_(options), report_(report) {}

  // The order matters: the root must load before anything else can be judged, the bit map must
  // exist before Walk marks records in it, and the checks for missing nodes and for the first and
  // last record use what Walk has left behind.
  void Run() {
    int32_t count = header_.recordCount;
    if (options_.tableRecCount >= 0 && count != options_.tableRecCount) {
      Problem("RecordCount " + std::to_string(count) + " statt " +
              std::to_string(options_.tableRecCount));
    }
    records_ = store_.RecordsInFile();
    // Record 0 of the file is no node, so a file that holds node 1 counts at least two records.
    if (records_ < 2) {
      Problem("Knoten 1 fehlt");
      return;
    }
    if (!Load(1)) return;
    if (node_.parentNode != 0) Problem("Knoten 1: ParentNode " + std::to_string(node_.parentNode));
    if (count <= 0) {
      CheckEmptyRoot();
      return;
    }
    if (count >= records_) {
      Problem("RecordCount " + std::to_string(count) + Text(" größer als die Knoten der Datei"_cp));
    }
    // Sized by the smaller of the two counts, so that a damaged, huge record count in the header
    // does not decide how much memory is taken.
    bits_ = std::make_unique<RecordBits>(std::min<int64_t>(count, records_));
    if (options_.expected != nullptr) {
      if (options_.expected->Count() != count) {
        Problem(std::to_string(options_.expected->Count()) + Text(" Schlüssel erwartet, "_cp) +
                std::to_string(count) + " im Index");
      }
      // Fetches the first expected key in advance; from here on expectedRecNo_ and expectedKey_
      // are the next key not yet compared, as long as haveExpected_ is true.
      AdvanceExpected();
    }
    Walk();
    if (options_.expected != nullptr && !unsorted_) {
      // A group is compared only when the next key begins, so the last one is still open here.
      // Expected keys left after it are greater than every key compared and therefore missing from
      // the index.
      FlushGroup();
      while (haveExpected_) {
        Missing(expectedRecNo_, expectedKey_);
        AdvanceExpected();
      }
    }
    int64_t limit = std::min<int64_t>(count, records_);
    for (int64_t r = 1; r <= limit; ++r) {
      if (!bits_->Test(r)) {
        Problem("Datensatz " + std::to_string(r) + " hat keinen Knoten");
        if (report_.problems.size() >= kMaxProblems) break;
      }
    }
    // Without a visited node there is no first or last record to hold against the header.
    if (visited_ > 0) {
      if (header_.firstRecNo != firstRecNo_) {
        Problem("FirstRecNo " + std::to_string(header_.firstRecNo) + " statt " +
                std::to_string(firstRecNo_));
      }
      if (header_.lastRecNo != lastRecNo_) {
        Problem("LastRecNo " + std::to_string(header_.lastRecNo) + " statt " +
                std::to_string(lastRecNo_));
      }
    }
  }

 private:
  // Texts past the limit are dropped silently, so callers need not count before they report.
  void Problem(const std::string& text) {
    if (report_.problems.size() < kMaxProblems) report_.problems.push_back(text);
  }

  static std::string Where(int32_t n) { return "Knoten " + std::to_string(n); }

  // Reads node n (inside the file) into into; false when it cannot be used.
  bool Load(int32_t n, ind::Node& into, int& storedLength) {
    const char* record = store_.Record(n);
    if (record == nullptr) {
      Problem(Where(n) + " nicht lesbar");
      return false;
    }
    ind::DecodeNodeInto(record, header_.keyLength, into);
    // A node carries its own number; one that names another is not used, since its links cannot be
    // relied on to belong to this place in the tree.
    if (into.nodeNo != n) {
      Problem(Where(n) + Text(" trägt NodeNo "_cp) + std::to_string(into.nodeNo));
      return false;
    }
    storedLength = ind::StoredKeyLength(record);
    // For an empty table CheckEmptyRoot judges the links and the key length itself, with texts of
    // its own.
    if (header_.recordCount > 0) CheckFields(into, storedLength);
    return true;
  }
  bool Load(int32_t n) { return Load(n, node_, storedLength_); }

  void CheckFields(const ind::Node& node, int storedLength) {
    if (storedLength != header_.keyLength) {
      Problem(Where(node.nodeNo) + Text(": Schlüssellänge "_cp) + std::to_string(storedLength));
    }
    if (node.leftNode < 0) {
      Problem(Where(node.nodeNo) + ": negativer LeftNode " + std::to_string(node.leftNode));
    }
    if (node.rightNode < 0) {
      Problem(Where(node.nodeNo) + ": negativer RightNode " + std::to_string(node.rightNode));
    }
    if (node.leftNode > 0 && node.leftNode == node.rightNode) {
      Problem(Where(node.nodeNo) + ": LeftNode und RightNode gleich");
    }
  }

  // The child of node_ on that side, checked and made node_; 0 (node_ unchanged) when there
  // is none or it cannot be entered (the problem said).
  int32_t ChildOf(bool left) {
    int32_t child = left ? node_.leftNode : node_.rightNode;
    // When both links name the same node, it is entered as the left child and passed over as the
    // right one; otherwise its subtree would be visited twice and its records reported as having
    // several nodes.
    if (child <= 0 || (!left && child == node_.leftNode)) return 0;
    int32_t parent = node_.nodeNo;
    if (child >= records_) {
      Problem(Where(child) + Text(" außerhalb der Datei"_cp));
      return 0;
    }
    int length = 0;
    if (!Load(child, next_, length)) return 0;
    // Walk climbs back by ParentNode, so a child that names another parent must not be entered:
    // the climb would come out somewhere else in the tree.
    if (child == 1 || next_.parentNode != parent) {  // the root is nobody's child
      Problem(Where(child) + ": ParentNode " + std::to_string(next_.parentNode) + " statt " +
              std::to_string(parent));
      return 0;
    }
    // The child was read into next_, so node_ still held the parent through every failing return
    // above.
    std::swap(node_, next_);
    storedLength_ = length;
    return child;
  }

  // In-order walk: down the left children, the node, then its right subtree; when none is
  // left, up by the parent pointers to the first node reached from its left.
  void Walk() {
    bool descend = true;
    bool strict = false;
    for (;;) {
      if (descend) {
        while (ChildOf(true) != 0) {
        }
      }
      if (!Visit(strict)) return;
      // With the report full, going on pays only if the caller wants the record order or a
      // comparison.
      if (report_.problems.size() >= kMaxProblems && options_.expected == nullptr &&
          !options_.keepOrder) {
        return;
      }
      if (ChildOf(false) != 0) {
        descend = true;
        strict = false;
        continue;
      }
      bool found = false;
      while (node_.nodeNo != 1) {
        // Coming up from the right means the parent was visited already, so the climb goes on;
        // coming up from the left makes the parent the next node in key order.
        int32_t child = node_.nodeNo;
        if (!Load(node_.parentNode)) return;
        if (node_.leftNode == child) {
          found = true;
          break;
        }
      }
      if (!found) return;
      descend = false;
      strict = true;
    }
  }

  // Takes node_ in key order; false when the walk has met more nodes than the file holds.
  bool Visit(bool strict) {
    // Bounds the walk even when damaged links lead round in a ring: with 5 records in the file,
    // the sixth visit ends it.
    if (++visited_ > records_) {
      Problem("Kreis im Baum");
      return false;
    }
    if (visited_ > 1) {
      int c = CompareKeys(node_.key, previous_);
      if (c < 0) {
        Problem(Where(node_.nodeNo) +
                Text(": Schlüssel kleiner als der vorige in Schlüsselfolge"_cp));
        if (options_.expected != nullptr && !unsorted_) {
          // The comparison with the table needs the keys in order; past here it would only
          // repeat this one damage for every record.
          unsorted_ = true;
          Problem(Text("Vergleich mit der Tabelle hier abgebrochen"_cp));
        }
      } else if (c == 0 && strict) {
        Problem(Where(node_.nodeNo) +
                Text(": Schlüssel gleich einem Schlüssel seines linken Teilbaums"_cp));
      }
    }
    // Copied, because node_ is overwritten as soon as the walk moves on.
    previous_.assign(node_.key);
    int32_t r = node_.keyRecNo;
    if (visited_ == 1) firstRecNo_ = r;
    lastRecNo_ = r;
    if (options_.keepOrder) report_.order.push_back(r);
    int64_t limit = std::min<int64_t>(header_.recordCount, records_);
    // A number can lie within the header's count and still have no bit. With a count of 1000 and
    // 11 records in the file, limit is 11, so record 500 passes the range test but is not marked.
    if (r < 1 || r > header_.recordCount) {
      Problem("Datensatznummer " + std::to_string(r) + Text(" außerhalb 1.."_cp) +
              std::to_string(header_.recordCount));
    } else if (r <= limit && bits_->TestAndSet(r)) {
      Problem("Datensatz " + std::to_string(r) + " hat mehrere Knoten");
    }
    if (options_.expected != nullptr && !unsorted_) Group(r);
    return true;
  }

  // The root of an empty table must be a blank node: no record, no links, a key of zero bytes, but
  // still the header's key length.
  void CheckEmptyRoot() {
    if (node_.keyRecNo != 0) Problem("Knoten 1 einer leeren Tabelle hat einen Datensatz");
    if (node_.leftNode != 0 || node_.rightNode != 0 || node_.parentNode != 0) {
      Problem("Knoten 1 einer leeren Tabelle hat Verweise auf andere Knoten");
    }
    if (storedLength_ != header_.keyLength) {
      Problem(Text("Knoten 1 einer leeren Tabelle: Schlüssellänge "_cp) +
              std::to_string(storedLength_));
    }
    if (std::any_of(node_.key.begin(), node_.key.end(), [](char c) { return c != '\0'; })) {
      Problem(Text("Knoten 1 einer leeren Tabelle hat Schlüsselbytes"_cp));
    }
    if (header_.firstRecNo != 0 || header_.lastRecNo != 0) {
      Problem("FirstRecNo/LastRecNo einer leeren Tabelle nicht 0");
    }
  }

  // The comparison with the expected keys, one group of equal keys at a time.
  void AdvanceExpected() { haveExpected_ = options_.expected->Next(expectedRecNo_, expectedKey_); }

  // Collects the record numbers of successive nodes with the same key; a different key first
  // settles the group before it.
  void Group(int32_t r) {
    if (inGroup_ && node_.key == groupKey_) {
      groupRecNos_.push_back(r);
      return;
    }
    FlushGroup();
    inGroup_ = true;
    groupKey_.assign(node_.key);
    groupRecNos_.assign(1, r);
  }

  // Merges one group of the index with the expected keys. Expected keys below the group's key were
  // passed by the walk and are missing. Those equal to it are compared by record number after
  // sorting both lists, so the order of records within equal keys is not judged. Index records {7,
  // 3} against expected {3, 5} become {3, 7} and {3, 5}: 3 matches, 5 is missing, 7 has a
  // different key.
  void FlushGroup() {
    if (!inGroup_) return;
    inGroup_ = false;
    while (haveExpected_ && CompareKeys(expectedKey_, groupKey_) < 0) {
      Missing(expectedRecNo_, expectedKey_);
      AdvanceExpected();
    }
    expectedRecNos_.clear();
    while (haveExpected_ && expectedKey_ == groupKey_) {
      expectedRecNos_.push_back(expectedRecNo_);
      AdvanceExpected();
    }
    std::sort(groupRecNos_.begin(), groupRecNos_.end());
    std::sort(expectedRecNos_.begin(), expectedRecNos_.end());
    std::size_t i = 0, e = 0;
    while (i < groupRecNos_.size() || e < expectedRecNos_.size()) {
      if (e == expectedRecNos_.size() ||
          (i < groupRecNos_.size() && groupRecNos_[i] < expectedRecNos_[e])) {
        Differs(groupRecNos_[i++], groupKey_);
      } else if (i == groupRecNos_.size() || expectedRecNos_[e] < groupRecNos_[i]) {
        Missing(expectedRecNos_[e++], groupKey_);
      } else {
        ++i;
        ++e;
      }
    }
  }

  // A record is reported once, although its wrong key and its missing key are met apart.
  bool FirstReport(int32_t r) {
    if (std::find(reported_.begin(), reported_.end(), r) != reported_.end()) return false;
    // The list may stop growing at the limit: each entry has also led to a call of Problem, so by
    // then the report is full and a repeated record adds nothing.
    if (reported_.size() < kMaxProblems) reported_.push_back(r);
    return true;
  }
  static std::string Quoted(std::string_view key) {
    while (!key.empty() && key.back() == ' ') key.remove_suffix(1);
    return "\"" + std::string(key) + "\"";
  }
  void Differs(int32_t r, std::string_view indexKey) {
    if (FirstReport(r)) {
      Problem("Datensatz " + std::to_string(r) +
              Text(" hat einen anderen Schlüssel, im Index: "_cp) + Quoted(indexKey));
    }
  }
  void Missing(int32_t r, std::string_view tableKey) {
    if (FirstReport(r)) {
      Problem("Datensatz " + std::to_string(r) + Text(": sein Schlüssel "_cp) + Quoted(tableKey) +
              " fehlt im Index");
    }
  }

  const ind::Header& header_;
  IndexNodeStore& store_;
  const IndCheckOptions& options_;
  IndCheckReport& report_;
  // Records in the file, record 0 included; valid node numbers are therefore 1 to records_ - 1.
  int32_t records_ = 0;
  // The walk's current node, and the buffer into which a child is read before it is accepted.
  ind::Node node_, next_;
  int storedLength_ = 0;
  int64_t visited_ = 0;
  std::string previous_;
  int32_t firstRecNo_ = 0, lastRecNo_ = 0;
  std::unique_ptr<RecordBits> bits_;
  bool haveExpected_ = false;
  int32_t expectedRecNo_ = 0;
  // Only a view: the source of the expected keys must keep the bytes valid until its Next is
  // called again.
  std::string_view expectedKey_;
  // Set at the first key out of order; it ends the comparison for good, including the final pass
  // in Run.
  bool unsorted_ = false;
  bool inGroup_ = false;
  std::string groupKey_;
  std::vector<int32_t> groupRecNos_, expectedRecNos_;
  std::vector<int32_t> reported_;
};

// Failures to open or read are returned as problems in the report. A null header means the one on
// the disk is judged; otherwise the given one is, while the store still takes its key length from
// the disk.
IndCheckReport CheckThroughFile(const ind::Header* header, const std::string& path,
                                const IndCheckOptions& options) {
  IndCheckReport report;
  int error = 0;
  std::unique_ptr<File> file = Files().Open(path, OpenMode::kRead, &error);
  if (!file) {
    report.problems.push_back(Text("Datei nicht zu öffnen: "_cp) + path);
    return report;
  }
  char head[ind::kHeaderBytes];
  std::size_t got = 0;
  if (!file->ReadAt(0, head, sizeof head, &got) || got < sizeof head) {
    report.problems.push_back("Kopf nicht lesbar");
    return report;
  }
  ind::Header onDisk = ind::DecodeHeader(head);
  ind::Header used = header != nullptr ? *header : onDisk;
  if (used.signature[0] != ind::kSignature0 || used.signature[1] != ind::kSignature1) {
    report.problems.push_back("Signatur ist nicht 1T");
    return report;
  }
  if (onDisk.keyLength > ind::kMaxKeyLength) {
    report.problems.push_back("KeyLength " + std::to_string(onDisk.keyLength) + " > 100");
    return report;
  }
  uint64_t size = 0;
  if (!file->Size(&size)) {
    report.problems.push_back(Text("Größe nicht lesbar"_cp));
    return report;
  }
  try {
    // A pool of its own, so that a check leaves the blocks of the open indexes where they are.
    IndexBlockCache cache;
    cache.Configure(kWalkCacheBytes);
    // Declared after the pool it uses, so that it is destroyed before the pool.
    IndexNodeStore store(std::move(file), onDisk.keyLength, size, path, cache);
    Checker(used, store, options, report).Run();
  } catch (const EngineError& e) {
    // An engine error during the walk ends it, but the problems found up to then stay in the
    // report.
    report.problems.push_back(e.Text());
  }
  return report;
}

}  // namespace

IndCheckReport CheckIndFile(const std::string& path, const IndCheckOptions& options) {
  return CheckThroughFile(nullptr, path, options);
}

IndCheckReport CheckIndFile(const std::string& path, int32_t tableRecCount,
                            const std::vector<IndExpectedKey>* expected) {
  // The options hold a plain pointer to these keys, so they have to live until the check returns.
  // Without expected keys the pointer is null and the comparison is left out.
  std::unique_ptr<VectorKeys> keys;
  if (expected != nullptr) keys = std::make_unique<VectorKeys>(*expected);
  return CheckThroughFile(nullptr, path, IndCheckOptions{tableRecCount, keys.get(), true});
}

// Holds the header in memory against the nodes in the file, which is opened a second time by name;
// node changes that have not reached the file are not seen. An empty slot is reported as a
// problem, not raised.
IndCheckReport CheckOpenIndex(const IndexSlots& slots, int slot, int32_t tableRecCount,
                              const std::vector<IndExpectedKey>* expected) {
  const IndexState* index = slots.Slot(slot);
  if (index == nullptr) {
    IndCheckReport failed;
    failed.problems.push_back("Slot " + std::to_string(slot) + " leer");
    return failed;
  }
  std::unique_ptr<VectorKeys> keys;
  if (expected != nullptr) keys = std::make_unique<VectorKeys>(*expected);
  return CheckThroughFile(&index->header, index->fileName,
                          IndCheckOptions{tableRecCount, keys.get(), true});
}

}  // namespace kavelo

/*
 * Collects the key of every table record into a sort and then hands the sorted keys to the walk of
 * the index file. The constructor does all the work that needs the host; Finish sorts, walks and
 * releases the sort. A null sorter_ or a filled problem_ makes Finish walk the file without
 * comparing keys.
 */
#include "engine/ind_check_table.h"

#include <memory>

#include "engine/ind_format.h"
#include "engine/sort_pair.h"
#include "platform/cp437.h"
#include "platform/file_system.h"

namespace kavelo {

namespace {

// The sorted pairs handed out one after the other.
class SortedKeys : public IndExpectedKeys {
 public:
  SortedKeys(SortedPairs& pairs, int keyLength) : pairs_(pairs), keyLength_(keyLength) {}
  int64_t Count() const override { return pairs_.Count(); }
  bool Next(int32_t& recNo, std::string_view& key) override {
    if (position_ >= pairs_.Count()) return false;
    // The next range is fetched only when the last one is used up, and it is cut to what remains:
    // 10 pairs with a capacity of 4 come as 4, 4 and 2. Range counts from 1 and includes both
    // ends, hence position_ + 1.
    if (inWindow_ == 0) {
      int32_t n = std::min(pairs_.RangeCapacity(), pairs_.Count() - position_);
      window_ =
          pairs_.Streamed() ? pairs_.NextRange(n) : pairs_.Range(position_ + 1, position_ + n);
      inWindow_ = n;
    }
    recNo = sortpair::RecNoOf(window_, keyLength_);
    key = std::string_view(window_, static_cast<std::size_t>(keyLength_));
    window_ += sortpair::PairSize(keyLength_);
    --inWindow_;
    ++position_;
    return true;
  }

 private:
  SortedPairs& pairs_;
  int keyLength_;
  int32_t position_ = 0;
  int32_t inWindow_ = 0;
  const char* window_ = nullptr;
};

// The key length the file's header gives, or -1 when the header cannot be read.
int FileKeyLength(const std::string& path) {
  int error = 0;
  std::unique_ptr<File> file = Files().Open(path, OpenMode::kRead, &error);
  char head[ind::kHeaderBytes];
  std::size_t got = 0;
  if (!file || !file->ReadAt(0, head, sizeof head, &got) || got < sizeof head) return -1;
  int length = ind::DecodeHeader(head).keyLength;
  return length <= ind::kMaxKeyLength ? length : -1;
}

}  // namespace

IndTableCheck::IndTableCheck(IndexHost& host, const KeyFunction& keyFunction, const IndexName& name,
                             std::size_t sortMemory)
    : path_(name.path) {
  const int32_t count = host.RecCount();
  options_.tableRecCount = count;
  keyLength_ = FileKeyLength(name.path);
  // Both cases leave sorter_ null, by which Finish knows that it has no keys to compare.
  if (keyLength_ < 0 || count == 0) return;

  const int32_t remembered = host.RecNo();
  workFile_ = std::make_unique<BuildWorkFile>(name.path);
  sorter_ = std::make_unique<PairSorter>(keyLength_, count, sortMemory, ind::NodeSize(keyLength_),
                                         *workFile_);
  KeyText room;
  for (int32_t r = 1; r <= count; ++r) {
    host.GoRecord(r);
    std::string_view key =
        TransformKeyInto(keyFunction.Into(room), name.soundex, name.descending, room);
    // Add gets a bare pointer without a length, so a key of another length must not reach it. The
    // first one ends the reading, and the table still returns to its record below.
    if (key.size() != static_cast<std::size_t>(keyLength_)) {
      problem_ = "Datensatz " + std::to_string(r) + ": Schlüssel der Länge "_cp +
                 std::to_string(key.size()) + " statt " + std::to_string(keyLength_);
      break;
    }
    sorter_->Add(r, key.data());
  }
  host.GoRecord(remembered);
}

IndTableCheck::~IndTableCheck() = default;

IndCheckReport IndTableCheck::Finish() {
  IndCheckReport report;
  if (sorter_ == nullptr) {
    report = CheckIndFile(path_, options_);
  } else if (!problem_.empty()) {
    report = CheckIndFile(path_, options_);
    report.problems.insert(report.problems.begin(), problem_);
  } else {
    SortedKeys keys(sorter_->Sort({}), keyLength_);
    IndCheckOptions options = options_;
    // keys lives on this stack frame, so its address goes into a copy and options_ never keeps a
    // pointer to it.
    options.expected = &keys;
    report = CheckIndFile(path_, options);
  }
  // The sort's memory and work file go with the walk, not with this object.
  sorter_.reset();
  // The sorter was built on a reference to the work file, so it has to go first.
  workFile_.reset();
  return report;
}

IndCheckReport CheckIndexAgainstTable(IndexHost& host, const KeyFunction& keyFunction,
                                      const IndexName& name, std::size_t sortMemory) {
  return IndTableCheck(host, keyFunction, name, sortMemory).Finish();
}

}  // namespace kavelo

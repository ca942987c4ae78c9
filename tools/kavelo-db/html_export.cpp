#include "tools/kavelo-db/html_export.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/build_errors.h"
#include "engine/build_work_file.h"
#include "engine/ind_format.h"
#include "engine/pair_sorter.h"
#include "engine/sort_pair.h"
#include "engine/text_routines.h"
#include "platform/cp437.h"
#include "store/records.h"
#include "tools/kavelo-db/catalogue_walk.h"
#include "tools/kavelo-db/html_page.h"
#include "tools/kavelo-db/record_walk.h"

namespace kavelo {

namespace {

// An entry of the contents as its slot holds it. The sort key first, as the sorter takes it:
//   0            kSortKeyRoom  the performer's sort key, padded with zero bytes
//   kSortKeyRoom 1             its length (so that a key ending in zero bytes stays apart,
//                              and a shorter key still comes before a longer one it begins)
//   kPlaceAt     4             the CD's place in the walk, high byte first
// then the texts the entry shows, each a length byte and its room: the performer and the
// CD's number and title as the walk gives them, and the CD's record number.
constexpr std::size_t kInterpretChars =
    std::max(decltype(CdRecord::Interpret)::kCapacity, decltype(SongRecord::Interpret)::kCapacity);
// The folding and upper-casing never lengthen a text by more than one byte a character.
constexpr std::size_t kSortKeyRoom = 2 * kInterpretChars;
constexpr std::size_t kPlaceAt = kSortKeyRoom + 1;
constexpr int kKeyBytes = static_cast<int>(kPlaceAt + 4);
static_assert(kKeyBytes <= ind::kMaxKeyLength);

// A character of code page 437 takes at most three bytes of UTF-8.
constexpr std::size_t kInterpretRoom = 3 * kInterpretChars;
constexpr std::size_t kNrRoom = decltype(CdRecord::Nr)::kCapacity;
constexpr std::size_t kTitelRoom = 3 * decltype(CdRecord::Titel)::kCapacity;
static_assert(kInterpretRoom < 256 && kNrRoom < 256 && kTitelRoom < 256);
constexpr std::size_t kInterpretAt = 0;
constexpr std::size_t kNrAt = kInterpretAt + 1 + kInterpretRoom;
constexpr std::size_t kTitelAt = kNrAt + 1 + kNrRoom;
constexpr std::size_t kRecNoAt = kTitelAt + 1 + kTitelRoom;
constexpr std::size_t kTextBytes = kRecNoAt + 4;
constexpr std::size_t kSlotBytes = static_cast<std::size_t>(kKeyBytes) + kTextBytes;

// The slots read at once when they are handed to the sorter.
constexpr std::size_t kSlotsPerRead = 256;
// The contents are handed to the output in pieces of about this size.
constexpr std::size_t kContentsPieceBytes = 64 * 1024;

const std::string kSortName = "HTML-Inhalt";

// Calls visit for every CD of WalkCatalogueRecords, with its songs, as ForEachCd gives it.
template <typename Visit>
CatalogueCounts ForEachCdRead(Visit visit) {
  class Collect : public RecordVisitor {
   public:
    explicit Collect(Visit& visit) : visit_(visit) {}
    bool Cd(const CdRecord& cd, int32_t recNo) override {
      cd_ = CdOfRecord(cd);
      recNo_ = recNo;
      return true;
    }
    bool Song(const SongRecord& song) override {
      cd_.songs.push_back(SongOfRecord(song));
      return true;
    }
    bool CdEnd(std::size_t) override {
      visit_(static_cast<const ImportCd&>(cd_), recNo_);
      return true;
    }

   private:
    Visit& visit_;
    ImportCd cd_;
    int32_t recNo_ = 0;
  };
  Collect collect(visit);
  return WalkCatalogueRecords(&collect);
}

void PutUint32(char* at, uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<char>(value >> (24 - 8 * i));
}

uint32_t GetUint32(const char* at) {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(at[i]);
  return value;
}

// Puts text with its length byte at at; a text longer than room (which the record's field
// widths rule out) is a fault of the caller.
void PutText(char* at, std::size_t room, std::string_view text) {
  if (text.size() > room) RaiseKeyLengthError();
  at[0] = static_cast<char>(text.size());
  std::memcpy(at + 1, text.data(), text.size());
}

std::string_view GetText(const char* at) {
  return {at + 1, static_cast<unsigned char>(at[0])};
}

// The slots of the entries, in an unnamed temporary file that goes with its last handle.
// A failure of the file raises the sort's error.
class EntryFile {
 public:
  EntryFile() : file_(std::tmpfile()) {
    if (file_ == nullptr) RaiseSortError(SortFailure::kCreate, kSortName);
  }
  EntryFile(const EntryFile&) = delete;
  EntryFile& operator=(const EntryFile&) = delete;
  ~EntryFile() { std::fclose(file_); }

  int32_t Count() const { return count_; }

  void Append(const char* slot) {
    if (std::fwrite(slot, kSlotBytes, 1, file_) != 1)
      RaiseSortError(SortFailure::kWrite, kSortName);
    ++count_;
  }

  // Makes what was appended readable; before the first Read.
  void Finish() {
    if (std::fflush(file_) != 0) RaiseSortError(SortFailure::kWrite, kSortName);
  }

  // n bytes at offset.
  void Read(uint64_t offset, char* data, std::size_t n) const {
    const ssize_t got = pread(fileno(file_), data, n, static_cast<off_t>(offset));
    if (got < 0 || static_cast<std::size_t>(got) != n)
      RaiseSortError(SortFailure::kRead, kSortName);
  }

  // The texts of slot number (from 1) into texts (kTextBytes).
  void ReadTexts(int32_t number, char* texts) const {
    Read(static_cast<uint64_t>(number - 1) * kSlotBytes + kKeyBytes, texts, kTextBytes);
  }

 private:
  std::FILE* file_;
  int32_t count_ = 0;
};

// The first walk: every CD's entries into entries; the CDs and songs counted.
CsvExportCounts CollectEntries(EntryFile* entries) {
  std::vector<std::string> keys;  // those of the CD at hand
  std::array<char, kSlotBytes> slot{};
  std::size_t place = 0;
  const CatalogueCounts counts = ForEachCdRead([&](const ImportCd& cd, int32_t recNo) {
    // The CD under its performer, and under each other performer of its songs (the artists
    // of a compilation), once each.
    keys.clear();
    auto add = [&](const std::string& interpret) {
      std::string key = Upper(Fold(Utf8ToCp437(interpret)));
      if (std::find(keys.begin(), keys.end(), key) != keys.end()) return;
      if (key.size() > kSortKeyRoom) RaiseKeyLengthError();
      slot.fill(0);
      std::memcpy(slot.data(), key.data(), key.size());
      slot[kSortKeyRoom] = static_cast<char>(key.size());
      PutUint32(slot.data() + kPlaceAt, static_cast<uint32_t>(place));
      char* texts = slot.data() + kKeyBytes;
      PutText(texts + kInterpretAt, kInterpretRoom, interpret);
      PutText(texts + kNrAt, kNrRoom, cd.nr);
      PutText(texts + kTitelAt, kTitelRoom, cd.titel);
      PutUint32(texts + kRecNoAt, static_cast<uint32_t>(recNo));
      entries->Append(slot.data());
      keys.push_back(std::move(key));
    };
    add(cd.interpret);
    for (const ImportSong& song : cd.songs) {
      if (!song.interpret.empty()) add(song.interpret);
    }
    ++place;
  });
  entries->Finish();
  return counts;
}

// The table of contents from the sorted entries, written to out after page (the page's
// start).
void WriteContents(const EntryFile& entries, std::size_t sortMemory, std::string page,
                   OutputFile* out) {
  HtmlContents contents;
  const int32_t count = entries.Count();
  BuildWorkFile workFile(kSortName);
  if (count > 0) {
    PairSorter sorter(kKeyBytes, count, sortMemory, 0, workFile);
    std::vector<char> slots(kSlotsPerRead * kSlotBytes);
    for (int32_t first = 1; first <= count;) {
      const auto n =
          static_cast<int32_t>(std::min<int64_t>(kSlotsPerRead, int64_t{count} - first + 1));
      entries.Read(static_cast<uint64_t>(first - 1) * kSlotBytes, slots.data(),
                   static_cast<std::size_t>(n) * kSlotBytes);
      for (int32_t i = 0; i < n; ++i) sorter.Add(first + i, slots.data() + i * kSlotBytes);
      first += n;
    }
    SortedPairs& sorted = sorter.Sort(nullptr);
    const auto pairSize = static_cast<std::size_t>(sortpair::PairSize(kKeyBytes));
    std::array<char, kTextBytes> texts{};
    for (int32_t lo = 1; lo <= count;) {
      const int32_t n = std::min(sorted.RangeCapacity(), count - lo + 1);
      const char* pairs = sorted.Streamed() ? sorted.NextRange(n) : sorted.Range(lo, lo + n - 1);
      for (int32_t i = 0; i < n; ++i) {
        const char* pair = pairs + static_cast<std::size_t>(i) * pairSize;
        entries.ReadTexts(sortpair::RecNoOf(pair, kKeyBytes), texts.data());
        contents.Add(std::string_view(pair, kPlaceAt), GetText(texts.data() + kInterpretAt),
                     GetText(texts.data() + kNrAt), GetText(texts.data() + kTitelAt),
                     static_cast<int32_t>(GetUint32(texts.data() + kRecNoAt)), &page);
        if (page.size() >= kContentsPieceBytes) {
          out->Write(page);
          page.clear();
        }
      }
      lo += n;
    }
  }
  contents.Finish(&page);
  out->Write(page);
}

}  // namespace

CsvExportCounts WriteCatalogueHtml(OutputFile* out, std::size_t sortMemory) {
  CsvExportCounts counts;
  {
    EntryFile entries;
    counts = CollectEntries(&entries);
    WriteContents(entries, sortMemory, HtmlPageStart(counts.cds, counts.songs), out);
  }
  ForEachCdRead([&](const ImportCd& cd, int32_t recNo) { out->Write(HtmlCdSection(cd, recNo)); });
  out->Write(HtmlPageEnd());
  return counts;
}

}  // namespace kavelo

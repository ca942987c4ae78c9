#include "tools/kavelo-db/catalogue_findings.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/text_routines.h"
#include "engine/work_area.h"
#include "platform/cp437.h"
#include "store/catalog_tables.h"
#include "store/double_cds.h"
#include "store/field_rules.h"
#include "store/records.h"
#include "store/table_scan.h"
#include "tools/kavelo-db/tool_commands.h"

namespace kavelo {

namespace {

// "Datensatz 4" or "Datensätze 1, 3, ...".
std::string RecNos(const std::vector<int32_t>& recNos) {
  std::string text = recNos.size() == 1 ? std::string("Datensatz ") : "Datensätze "_cp;
  for (std::size_t i = 0; i < recNos.size() && i < kFindingsShown; ++i) {
    if (i > 0) text += ", ";
    text += std::to_string(recNos[i]);
  }
  if (recNos.size() > kFindingsShown) text += ", ...";
  return text;
}

// Says a finding unless kFindingsShown of its kind were said already.
class Findings {
 public:
  void Add(int kind, const std::string& cp437Line) {
    ++total_;
    if (++shown_[kind] <= kFindingsShown) Say("Katalog: " + cp437Line);
  }
  void SayHidden(int kind, const std::string& what) {
    if (shown_[kind] > kFindingsShown) {
      Complain("Katalog: ... und " + std::to_string(shown_[kind] - kFindingsShown) + " weitere " +
               what);
    }
  }
  std::size_t Total() const { return total_; }

 private:
  std::map<int, std::size_t> shown_;
  std::size_t total_ = 0;
};

enum Kind { kDuplicate, kOrphan, kCount, kBadValue, kDouble };

// A finding of a stored value the program would refuse.
std::string BadValue(std::string_view where, int32_t recNo, std::string_view field,
                     std::string_view value, std::string_view rule) {
  return std::string(where) + " (Datensatz " + std::to_string(recNo) + "): " + std::string(field) +
         " \"" + RTrim(value) + "\" ist " + std::string(rule) + ".";
}

}  // namespace

std::size_t CheckCatalogue() {
  // One entry per CD, sorted by number and then record number: what the findings need of
  // the CD table. The songs are only counted against it; the numbers no CD has are kept with
  // their count and the record numbers a finding shows.
  struct Cd {
    PStr<5> nr;
    int32_t recNo = 0;
    int32_t count = 0;   // AnzahlTitel
    int32_t stored = 0;  // songs with the number, on the first CD of the number
  };
  struct Orphans {
    std::size_t count = 0;
    std::vector<int32_t> recNos;  // the first kFindingsShown + 1
  };
  const WorkArea* cdArea = AreaTable(kCdArea);
  const std::size_t cdCount = cdArea != nullptr ? static_cast<std::size_t>(cdArea->RecCount()) : 0;
  std::vector<Cd> cds;
  cds.reserve(cdCount);
  Findings findings;
  DoubleCdSetFinder doubles(cdCount);
  ScanTable<CdRecord>(kCdArea, [&](const CdRecord& cd, int32_t recNo) {
    cds.push_back({cd.Nr, recNo, cd.AnzahlTitel, 0});
    if (!CdDurationAccepted(cd.Dauer.View())) {
      findings.Add(kBadValue,
                   BadValue("CD " + LTrim(cd.Nr.View()), recNo, "Dauer ges.", cd.Dauer.View(),
                            "keine Dauer Minuten:ss mit Sekunden unter 60"));
    }
    if (!YearAccepted(cd.Jahr.View())) {
      findings.Add(kBadValue, BadValue("CD " + LTrim(cd.Nr.View()), recNo, "Erscheinungsjahr",
                                       cd.Jahr.View(), "kein Jahr aus vier Ziffern"));
    }
    doubles.Add(cd, recNo);
  });
  std::sort(cds.begin(), cds.end(), [](const Cd& a, const Cd& b) {
    return a.nr.View() != b.nr.View() ? a.nr.View() < b.nr.View() : a.recNo < b.recNo;
  });
  std::map<std::string, Orphans> orphans;
  // The songs of a CD stand one after the other in the table as a rule: the CD found for the
  // number of the song before is looked up again only when the number changes.
  PStr<5> lastNr;
  Cd* lastCd = nullptr;
  ScanTable<SongRecord>(kSongArea, [&](const SongRecord& song, int32_t recNo) {
    const std::string_view nr = song.CdNr.View();
    if (!SongDurationAccepted(song.Dauer.View())) {
      findings.Add(
          kBadValue,
          BadValue("Titel " + std::to_string(song.SongNr) + " der CD " + LTrim(nr), recNo, "Dauer",
                   song.Dauer.View(), "keine Dauer m:ss oder mm:ss mit Sekunden unter 60"));
    }
    if (lastCd == nullptr || nr != lastNr.View()) {
      auto first =
          std::lower_bound(cds.begin(), cds.end(), nr,
                           [](const Cd& cd, std::string_view n) { return cd.nr.View() < n; });
      lastCd = first != cds.end() && first->nr.View() == nr ? &*first : nullptr;
      lastNr = nr;
    }
    if (lastCd != nullptr) {
      ++lastCd->stored;
      return;
    }
    Orphans& o = orphans[std::string(nr)];
    if (++o.count <= kFindingsShown + 1) o.recNos.push_back(recNo);
  });
  // The CDs of one number: [begin, end) of cds.
  auto groupEnd = [&](std::size_t begin) {
    std::size_t end = begin + 1;
    while (end < cds.size() && cds[end].nr == cds[begin].nr) ++end;
    return end;
  };
  findings.SayHidden(kBadValue, "ungültige Dauern oder Jahre"_cp);
  for (std::size_t begin = 0, end = 0; begin < cds.size(); begin = end) {
    end = groupEnd(begin);
    if (end - begin < 2) continue;
    std::vector<int32_t> recNos;
    for (std::size_t i = begin; i < end && recNos.size() <= kFindingsShown; ++i) {
      recNos.push_back(cds[i].recNo);
    }
    findings.Add(kDuplicate, "Die Nummer " + LTrim(cds[begin].nr.View()) + " haben " +
                                 std::to_string(end - begin) + " CDs (" + RecNos(recNos) + ").");
  }
  findings.SayHidden(kDuplicate, "doppelte Nummern");
  for (const auto& [nr, o] : orphans) {
    findings.Add(kOrphan, std::to_string(o.count) + " Titel mit der CD-Nummer \"" + LTrim(nr) +
                              "\", die keine CD hat (" + RecNos(o.recNos) + ").");
  }
  findings.SayHidden(kOrphan, "Nummern ohne CD");
  for (std::size_t begin = 0, end = 0; begin < cds.size(); begin = end) {
    end = groupEnd(begin);
    const int32_t stored = cds[begin].stored;
    for (std::size_t i = begin; i < end; ++i) {
      if (cds[i].count == stored) continue;
      findings.Add(kCount, "CD " + LTrim(cds[i].nr.View()) + " (Datensatz " +
                               std::to_string(cds[i].recNo) + "): Anzahl Titel " +
                               std::to_string(cds[i].count) + ", gespeichert sind " +
                               std::to_string(stored) + " Titel.");
    }
  }
  findings.SayHidden(kCount, "abweichende Titelzahlen");
  for (const std::vector<StoredCd>& set : doubles.Sets()) {
    std::string nrs;
    for (std::size_t i = 0; i < set.size() && i < kFindingsShown; ++i) {
      nrs += (i > 0 ? ", " : "") + LTrim(set[i].nr);
    }
    if (set.size() > kFindingsShown) nrs += ", ...";
    findings.Add(kDouble, "Wohl doppelt: \"" + RTrim(set[0].titel) + "\" / \"" +
                              RTrim(set[0].interpret) + "\" als CDs " + nrs + ".");
  }
  findings.SayHidden(kDouble, "doppelte CDs");
  return findings.Total();
}

}  // namespace kavelo

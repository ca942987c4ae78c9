#include "tools/kavelo-db/catalogue_findings.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text_routines.h"
#include "engine/work_area.h"
#include "platform/cp437.h"
#include "store/catalog_tables.h"
#include "store/double_key.h"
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
    std::string nr;
    int32_t recNo = 0;
    int32_t count = 0;   // AnzahlTitel
    int32_t stored = 0;  // songs with the number, on the first CD of the number
  };
  struct Orphans {
    std::size_t count = 0;
    std::vector<int32_t> recNos;  // the first kFindingsShown + 1
  };
  // The CDs that look like one CD stored twice: their numbers by double key, in record
  // order, with the title and performer of the first.
  struct Doubles {
    std::string titel, interpret;
    std::vector<std::string> nrs;
  };
  // The double key of each CD as a hash, with the CD's place in the table: a few bytes a CD,
  // where the keys would hold a copy of every title and performer. Only the CDs whose hash
  // another one shares get their key again, in a second pass, and are compared by it.
  struct KeyHash {
    std::size_t hash;
    int32_t place;
  };
  std::vector<Cd> cds;
  Findings findings;
  std::vector<KeyHash> keyHashes;
  std::string key;
  int32_t place = 0;
  ScanTable<CdRecord>(kCdArea, [&](const CdRecord& cd, int32_t recNo) {
    cds.push_back({cd.Nr.Str(), recNo, cd.AnzahlTitel, 0});
    const std::string where = "CD " + LTrim(cd.Nr.Str());
    if (!CdDurationAccepted(cd.Dauer.View())) {
      findings.Add(kBadValue, BadValue(where, recNo, "Dauer ges.", cd.Dauer.View(),
                                       "keine Dauer Minuten:ss mit Sekunden unter 60"));
    }
    if (!YearAccepted(cd.Jahr.View())) {
      findings.Add(kBadValue, BadValue(where, recNo, "Erscheinungsjahr", cd.Jahr.View(),
                                       "kein Jahr aus vier Ziffern"));
    }
    DoubleKeyInto(cd.Titel.View(), cd.Interpret.View(), &key);
    if (!key.empty()) keyHashes.push_back({std::hash<std::string_view>{}(key), place});
    ++place;
  });
  std::sort(cds.begin(), cds.end(), [](const Cd& a, const Cd& b) {
    return a.nr != b.nr ? a.nr < b.nr : a.recNo < b.recNo;
  });
  std::map<std::string, Orphans> orphans;
  ScanTable<SongRecord>(kSongArea, [&](const SongRecord& song, int32_t recNo) {
    const std::string nr = song.CdNr.Str();
    if (!SongDurationAccepted(song.Dauer.View())) {
      findings.Add(
          kBadValue,
          BadValue("Titel " + std::to_string(song.SongNr) + " der CD " + LTrim(nr), recNo, "Dauer",
                   song.Dauer.View(), "keine Dauer m:ss oder mm:ss mit Sekunden unter 60"));
    }
    auto first = std::lower_bound(cds.begin(), cds.end(), nr,
                                  [](const Cd& cd, const std::string& n) { return cd.nr < n; });
    if (first != cds.end() && first->nr == nr) {
      ++first->stored;
      return;
    }
    Orphans& o = orphans[nr];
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
    findings.Add(kDuplicate, "Die Nummer " + LTrim(cds[begin].nr) + " haben " +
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
      findings.Add(kCount, "CD " + LTrim(cds[i].nr) + " (Datensatz " +
                               std::to_string(cds[i].recNo) + "): Anzahl Titel " +
                               std::to_string(cds[i].count) + ", gespeichert sind " +
                               std::to_string(stored) + " Titel.");
    }
  }
  findings.SayHidden(kCount, "abweichende Titelzahlen");
  std::sort(keyHashes.begin(), keyHashes.end(),
            [](const KeyHash& a, const KeyHash& b) { return a.hash < b.hash; });
  std::vector<bool> candidate(static_cast<std::size_t>(place), false);
  for (std::size_t i = 1; i < keyHashes.size(); ++i) {
    if (keyHashes[i].hash != keyHashes[i - 1].hash) continue;
    candidate[static_cast<std::size_t>(keyHashes[i].place)] = true;
    candidate[static_cast<std::size_t>(keyHashes[i - 1].place)] = true;
  }
  keyHashes = {};
  std::map<std::string, Doubles> doubles;
  place = 0;
  ScanTable<CdRecord>(kCdArea, [&](const CdRecord& cd, int32_t) {
    if (!candidate[static_cast<std::size_t>(place++)]) return;
    DoubleKeyInto(cd.Titel.View(), cd.Interpret.View(), &key);
    Doubles& d = doubles[key];
    if (d.nrs.empty()) {
      d.titel = RTrim(cd.Titel.Str());
      d.interpret = RTrim(cd.Interpret.Str());
    }
    d.nrs.push_back(LTrim(cd.Nr.Str()));
  });
  for (const auto& [doubleKey, d] : doubles) {
    if (d.nrs.size() < 2) continue;
    std::string nrs;
    for (std::size_t i = 0; i < d.nrs.size() && i < kFindingsShown; ++i) {
      nrs += (i > 0 ? ", " : "") + d.nrs[i];
    }
    if (d.nrs.size() > kFindingsShown) nrs += ", ...";
    findings.Add(kDouble, "Wohl doppelt: \"" + d.titel + "\" / \"" + d.interpret + "\" als CDs " +
                              nrs + ".");
  }
  findings.SayHidden(kDouble, "doppelte CDs");
  return findings.Total();
}

}  // namespace kavelo

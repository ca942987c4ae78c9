#include "tools/kavelo-db/catalogue_findings.h"

#include <map>
#include <string>
#include <vector>

#include "engine/text_routines.h"
#include "engine/work_area.h"
#include "platform/cp437.h"
#include "store/catalog_tables.h"
#include "store/records.h"
#include "tools/kavelo-db/table_scan.h"
#include "tools/kavelo-db/tool_commands.h"

namespace kavelo {

namespace {

std::string RecNos(const std::vector<int32_t>& recNos) {
  std::string text;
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

enum Kind { kDuplicate, kOrphan, kCount };

}  // namespace

std::size_t CheckCatalogue() {
  std::map<std::string, std::vector<int32_t>> cdsOfNumber;  // Nr: its CDs' record numbers
  std::map<int32_t, int32_t> countOfCd;                     // record number: AnzahlTitel
  ScanTable<CdRecord>(kCdArea, [&](const CdRecord& cd, int32_t recNo) {
    cdsOfNumber[cd.Nr.Str()].push_back(recNo);
    countOfCd[recNo] = cd.AnzahlTitel;
  });
  std::map<std::string, std::vector<int32_t>> songsOfNumber;
  ScanTable<SongRecord>(kSongArea, [&](const SongRecord& song, int32_t recNo) {
    songsOfNumber[song.CdNr.Str()].push_back(recNo);
  });
  Findings findings;
  for (const auto& [nr, recNos] : cdsOfNumber) {
    if (recNos.size() < 2) continue;
    findings.Add(kDuplicate, "Die Nummer " + LTrim(nr) + " haben " + std::to_string(recNos.size()) +
                                 std::string(" CDs (Datensätze "_cp) + RecNos(recNos) + ").");
  }
  findings.SayHidden(kDuplicate, "doppelte Nummern");
  for (const auto& [nr, recNos] : songsOfNumber) {
    if (cdsOfNumber.count(nr) > 0) continue;
    findings.Add(kOrphan, std::to_string(recNos.size()) + " Titel mit der CD-Nummer \"" +
                              LTrim(nr) + std::string("\", die keine CD hat (Datensätze "_cp) +
                              RecNos(recNos) + ").");
  }
  findings.SayHidden(kOrphan, "Nummern ohne CD");
  for (const auto& [nr, recNos] : cdsOfNumber) {
    auto songs = songsOfNumber.find(nr);
    const std::size_t stored = songs == songsOfNumber.end() ? 0 : songs->second.size();
    for (int32_t recNo : recNos) {
      if (static_cast<std::size_t>(countOfCd[recNo]) == stored) continue;
      findings.Add(kCount, "CD " + LTrim(nr) + " (Datensatz " + std::to_string(recNo) +
                               "): Anzahl Titel " + std::to_string(countOfCd[recNo]) +
                               ", gespeichert sind " + std::to_string(stored) + " Titel.");
    }
  }
  findings.SayHidden(kCount, "abweichende Titelzahlen");
  return findings.Total();
}

}  // namespace kavelo

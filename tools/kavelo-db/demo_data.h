#pragma once
// The invented demo catalogue: CDs with their songs, made from fixed lists of public-domain
// works and invented performers, so that every run makes the same catalogue.

#include <string>
#include <vector>

namespace kavelo {

struct DemoSong {
  std::string interpret;  // code page 437
  std::string titel;
  std::string dauer;  // "m:ss"
};

struct DemoCd {
  int nr;
  std::string titel;
  std::string interpret;
  std::string dauer;  // "mm:ss"
  std::string jahr;
  char art;  // kind of sound carrier
  std::string stil;
  std::string sonst;
  std::vector<DemoSong> songs;
};

// count CDs numbered 1..count + skipped numbers; the numbers left out are returned in
// freeNumbers (they go into the pool of free numbers).
std::vector<DemoCd> MakeDemoCatalogue(int count, std::vector<int>* freeNumbers);

}  // namespace kavelo

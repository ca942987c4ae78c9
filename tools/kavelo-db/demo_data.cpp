/*
 * Generates demo CDs from fixed word lists by arithmetic on the CD's index, with no random source,
 * so the same count gives the same catalogue on every run. Each list is indexed modulo its own
 * length, so any count can be served. Song lengths are added up as seconds and turned into text at
 * the end, which makes a CD's total fit its songs.
 */
#include "tools/kavelo-db/demo_data.h"

#include <array>
#include <string_view>

#include "disc/duration_text.h"
#include "platform/cp437.h"

namespace kavelo {

namespace {

constexpr std::array<std::string_view, 16> kPerformers = {
    "Jürgen Weiß"_cp,      "Die Straßenmusikanten"_cp,
    "Müller-Quartett"_cp,  "Käthe Schäfer"_cp,
    "Björn Größer"_cp,     "Chor St. Ägidius"_cp,
    "Orchester Lübeck"_cp, "Anna Bauer Trio"_cp,
    "Sören Jöhnk"_cp,      "Ensemble Frühling"_cp,
    "Hans Übel & Band"_cp, "Blaskapelle Oßmannstedt"_cp,
    "Lena Fuß"_cp,         "Kammerorchester Görlitz"_cp,
    "Felix Rühmann"_cp,    "Mädchenchor Düren"_cp};

// A title with its composer, who stands in as the performer of some songs.
struct Work {
  std::string_view title;
  std::string_view composer;
};

constexpr std::array<Work, 24> kWorks = {{
    {"Die Forelle"_cp, "Schubert"},
    {"Ode an die Freude"_cp, "Beethoven"},
    {"Für Elise"_cp, "Beethoven"},
    {"Eine kleine Nachtmusik"_cp, "Mozart"},
    {"Air"_cp, "Bach"},
    {"Wiegenlied"_cp, "Brahms"},
    {"Der Erlkönig"_cp, "Schubert"},
    {"Ständchen"_cp, "Schubert"},
    {"Träumerei"_cp, "Schumann"},
    {"Ungarischer Tanz Nr. 5"_cp, "Brahms"},
    {"Hochzeitsmarsch"_cp, "Mendelssohn"},
    {"Toccata und Fuge"_cp, "Bach"},
    {"Radetzky-Marsch"_cp, "Strauss"},
    {"An der schönen blauen Donau"_cp, "Strauss"},
    {"Das Wandern"_cp, "Schubert"},
    {"Mondscheinsonate"_cp, "Beethoven"},
    {"Rondo alla turca"_cp, "Mozart"},
    {"Kanon in D"_cp, "Pachelbel"},
    {"Largo"_cp, "Händel"_cp},
    {"Halleluja"_cp, "Händel"_cp},
    {"Frühlingsstimmen"_cp, "Strauss"},
    {"Der Lindenbaum"_cp, "Schubert"},
    {"Am Brunnen vor dem Tore"_cp, "Schubert"},
    {"Heidenröslein"_cp, "Schubert"},
}};

constexpr std::array<std::string_view, 12> kAlbumWords = {
    "Klänge der Heimat"_cp, "Sommernächte"_cp, "Große Momente"_cp,    "Über den Wolken"_cp,
    "Abendstunde"_cp,       "Meisterwerke"_cp, "Fröhliche Weisen"_cp, "Stille Straßen"_cp,
    "Lieder am Fluß"_cp,    "Nordlichter"_cp,  "Wintermärchen"_cp,    "Festliche Musik"_cp};

constexpr std::array<std::string_view, 8> kStyles = {
    "Klassik", "Volksmusik", "Chor", "Kammermusik", "Orchester", "Lied", "Blasmusik", "Jazz"};

// Kinds of sound carrier: mostly CDs, some records (P), tapes (M) and minidiscs (D).
constexpr std::string_view kKinds = "CCCCPCMCCDCP";

}  // namespace

std::vector<DemoCd> MakeDemoCatalogue(int count, std::vector<int>* freeNumbers) {
  std::vector<DemoCd> cds;
  // The caller's list is emptied first, so it holds the gaps of this run alone.
  freeNumbers->clear();
  int nr = 0;
  for (int i = 0; i < count; ++i) {
    ++nr;
    // Every seventeenth number is left free, as if its CD had been renumbered.
    if (nr % 17 == 0 && count > 3) {
      // At i = 16 the number 17 goes to the free list and the CD gets 18. A gap does not use up a
      // CD, so count CDs are still made.
      freeNumbers->push_back(nr);
      ++nr;
    }
    DemoCd cd;
    cd.nr = nr;
    const auto performer = kPerformers[static_cast<std::size_t>(i) % kPerformers.size()];
    cd.titel = std::string(kAlbumWords[static_cast<std::size_t>(i) % kAlbumWords.size()]);
    if (i >= static_cast<int>(kAlbumWords.size())) {
      // The first twelve CDs carry the bare title; from i = 12 on a number keeps repeats apart, as
      // 12 / 12 + 1 gives "Klänge der Heimat 2".
      cd.titel += " " + std::to_string(i / static_cast<int>(kAlbumWords.size()) + 1);
    }
    cd.interpret = std::string(performer);
    // Years run from 1975 to 2022. 7 and 48 share no factor, so 48 CDs in a row have 48 different
    // years.
    cd.jahr = std::to_string(1975 + (i * 7) % 48);
    cd.art = kKinds[static_cast<std::size_t>(i) % kKinds.size()];
    cd.stil = std::string(kStyles[static_cast<std::size_t>(i) % kStyles.size()]);
    cd.sonst = (i % 5 == 0) ? "Geschenk von Oma Käthe"_cp : std::string();
    // i * 5 modulo 10 is 0 or 5, so CDs with an even i have 3 songs and those with an odd i have
    // 8.
    int songs = 3 + (i * 5) % 10;
    int total = 0;
    for (int s = 0; s < songs; ++s) {
      // Each CD starts three works further on. With at most 8 songs from 24 works, no title
      // repeats within a CD.
      const Work& w = kWorks[static_cast<std::size_t>(i * 3 + s) % kWorks.size()];
      // Between 95 and 394 seconds: i = 1 and s = 2 give 95 + 143 = 238.
      int seconds = 95 + (i * 37 + s * 53) % 300;
      total += seconds;
      DemoSong song;
      // The fourth and eighth songs name the composer instead, so the longer CDs have more than
      // one performer.
      song.interpret = (s % 4 == 3) ? std::string(w.composer) : std::string(performer);
      song.titel = std::string(w.title);
      song.dauer = SongDuration(seconds);
      cd.songs.push_back(song);
    }
    cd.dauer = TotalDuration(total);
    cds.push_back(cd);
  }
  return cds;
}

}  // namespace kavelo

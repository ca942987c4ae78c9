// What a read disc brings into the entry dialog: its texts in code page 437, cut to the
// widths of the form's input lines and of the song table.

#include "app/read_disc.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"

namespace kavelo {
namespace {

TEST(ReadDisc, TheProposalIsInCodePage437AndFitsTheForm) {
  ImportCd cd;
  cd.titel = "Größte Hits " + std::string(40, 'x');
  cd.interpret = "Die Ärzte";
  cd.dauer = "57:27";
  cd.jahr = "2000-04";
  cd.stil = "Łódź Rock";
  cd.songs = {{0, "Sandra Nasić", "Dödel Up " + std::string(40, 'y'), "4:33"}, {0, "", "", "0:02"}};
  const CdProposal p = ProposalOf(cd);
  EXPECT_EQ(p.titel, Utf8ToCp437("Größte Hits " + std::string(28, 'x')));
  EXPECT_EQ(p.interpret, Utf8ToCp437("Die Ärzte"));
  EXPECT_EQ(p.dauer, "57:27");
  EXPECT_EQ(p.jahr, "2000");
  EXPECT_EQ(p.stil, Utf8ToCp437("Lódz Rock"));  // ó is in code page 437, Ł and ź are not
  EXPECT_EQ(p.anzahlTitel, 2);
  ASSERT_EQ(p.songs.size(), 2u);
  EXPECT_EQ(p.songs[0].titel, Utf8ToCp437("Dödel Up " + std::string(23, 'y')));
  EXPECT_EQ(p.songs[0].interpret, "Sandra Nasic");
  EXPECT_EQ(p.songs[0].dauer, "4:33");
  EXPECT_EQ(p.songs[1].titel, "");
  EXPECT_EQ(p.songs[1].dauer, "0:02");
}

}  // namespace
}  // namespace kavelo

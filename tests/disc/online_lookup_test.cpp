// The two online lookups against a loopback server answering in each service's format: the
// CDDB protocol of gnudb (200, 210, 211, 202, the read of an entry) and MusicBrainz's discid
// and TOC lookups in JSON. The requests are checked too (the query string, the hello, the
// User-Agent, a second between MusicBrainz requests), and so are a stalled server (the time
// limit) and malformed answers. The whole lookup asks no service the user has not allowed.

#include <gtest/gtest.h>

#include <chrono>

#include "disc/disc_lookup.h"
#include "disc/gnudb_lookup.h"
#include "disc/loopback_server.h"
#include "disc/musicbrainz_lookup.h"
#include "disc/toc_image.h"

namespace kavelo {
namespace {

using std::chrono::milliseconds;
using test::LoopbackReply;
using test::LoopbackServer;

// The table and the identifiers belong to the same disc and are fixed here, so the lookups are
// tested without computing IDs.
const DiscToc kToc{1, test::kGuanoApesOffsets, test::kGuanoApesLeadOut};
const DiscIds kIds{"b60d770f", "TqvKjMu7dMliSfmVEBtrL7sBSno-"};
// In seconds. The expected "keine Antwort in 2 Sekunden" messages contain this number and have to
// change with it.
constexpr int kShortLimit = 2;

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// An xmcd entry of the Guano Apes disc with the title given, as a CDDB read answer.
std::string ReadAnswer(const std::string& category, const std::string& dtitle) {
  // Lines end in CRLF as in the CDDB protocol, and the lone dot added at the end closes the
  // answer; an answer without it would be incomplete.
  std::string text = "210 " + category + " b60d770f CD database entry follows\r\n# xmcd\r\n";
  text += "# Track frame offsets:\r\n";
  for (int offset : test::kGuanoApesOffsets) text += "#\t" + std::to_string(offset) + "\r\n";
  // The lead-out at frame 258725 divided by 75 gives 3449 whole seconds, the same number the query
  // sends as its last field.
  text += "# Disc length: 3449 seconds\r\nDTITLE=" + dtitle + "\r\nDYEAR=2000\r\n";
  for (int t = 0; t < 15; ++t) {
    text += "TTITLE" + std::to_string(t) + "=Lied " + std::to_string(t + 1) + "\r\n";
  }
  return text + ".\r\n";
}

// A gnudb that answers the query with queryAnswer and every read with an entry.
LoopbackServer::Handler Gnudb(std::string queryAnswer) {
  // Captures the answer by copy, because the handler outlives this call and runs on the server's
  // thread.
  return [queryAnswer](const std::string& target) {
    if (Has(target, "cmd=cddb+query")) return LoopbackReply{200, queryAnswer, milliseconds(0)};
    // The read request names its category between plus signs. It is put into the title as well, so
    // a test can tell which entry was really fetched.
    const std::string category = Has(target, "+rock+") ? "rock" : "misc";
    return LoopbackReply{200, ReadAnswer(category, "Guano Apes / Aus " + category),
                         milliseconds(0)};
  };
}

// The server's URL serves as the service address, and each caller looks at server.Requests()
// afterwards to see what was sent.
DiscMatches AskGnudb(LoopbackServer& server) {
  return LookUpGnudb(server.Url("/~cddb/cddb.cgi"), "anna@example.org", kIds.freedb, kToc,
                     kShortLimit);
}

TEST(GnudbLookup, AnExactMatchIsQueriedThenReadWithTheHello) {
  LoopbackServer server(Gnudb("200 rock b60d770f Guano Apes / Don't Give Me Names\r\n"));
  DiscMatches found = AskGnudb(server);
  // The streamed front() is evaluated only when the check fails, so it is not called on an empty
  // list.
  EXPECT_TRUE(found.problems.empty()) << found.problems.front();
  ASSERT_EQ(found.matches.size(), 1u);
  EXPECT_EQ(found.matches[0].source, "gnudb rock");
  EXPECT_EQ(found.matches[0].cd.titel, "Aus rock");
  EXPECT_EQ(found.matches[0].cd.songs.size(), 15u);
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  // The address is split at the @ into user and host, followed by program name and version. The
  // same tail has to end both the query and the read.
  const std::string hello = "&hello=anna+example.org+Kavelo+" KAVELO_VERSION "&proto=6";
  // After the ID come the track count 15, the fifteen start offsets in frames and the disc length
  // in seconds.
  EXPECT_EQ(requests[0].target,
            "/~cddb/cddb.cgi?cmd=cddb+query+b60d770f+15+150+17510+33275+45910+57805+78310+94650+"
            "109580+132010+149160+165115+177710+203325+215555+235590+3449" +
                hello);
  // Category and ID of the read come from the query's answer, which is why a malformed answer must
  // not get this far.
  EXPECT_EQ(requests[1].target, "/~cddb/cddb.cgi?cmd=cddb+read+rock+b60d770f" + hello);
  EXPECT_EQ(requests[0].userAgent, "Kavelo/" KAVELO_VERSION);
}

TEST(GnudbLookup, ListsOfExactAndInexactMatchesAreEachRead) {
  // Both codes are followed by the same kind of list, ended by a lone dot, and must be handled
  // alike.
  for (const char* status : {"210", "211"}) {
    LoopbackServer server(Gnudb(std::string(status) +
                                " Found matches, list follows (until terminating `.')\r\n"
                                "rock b60d770f Guano Apes / Eins\r\n"
                                "misc b60d770f Guano Apes / Zwei\r\n.\r\n"));
    DiscMatches found = AskGnudb(server);
    EXPECT_TRUE(found.problems.empty()) << status;
    ASSERT_EQ(found.matches.size(), 2u) << status;
    EXPECT_EQ(found.matches[0].source, "gnudb rock");
    EXPECT_EQ(found.matches[1].source, "gnudb misc");
    // One query plus one read for each of the two listed entries.
    EXPECT_EQ(server.Requests().size(), 3u);
  }
}

TEST(GnudbLookup, NoMatchIsNoProblem) {
  LoopbackServer server(Gnudb("202 No match found\r\n"));
  DiscMatches found = AskGnudb(server);
  EXPECT_TRUE(found.matches.empty());
  EXPECT_TRUE(found.problems.empty());
  EXPECT_EQ(server.Requests().size(), 1u);
}

TEST(GnudbLookup, MalformedAnswersAreNamedAndNothingOfThemIsRequested) {
  // Each answer breaks a different expectation: the category, the ID, the closing dot, the status
  // line itself, and a code that reports a refusal.
  const char* answers[] = {
      "200 ../../etc b60d770f Guano Apes / Boese\r\n",            // no category
      "200 rock b60d770f+x Guano Apes / Boese\r\n",               // no disc ID
      "210 Found exact matches\r\nrock b60d770f Guano Apes\r\n",  // list without its end
      "<html>Wartung</html>\r\n",
      "409 No handshake\r\n",
  };
  for (const char* answer : answers) {
    LoopbackServer server(Gnudb(answer));
    DiscMatches found = AskGnudb(server);
    EXPECT_TRUE(found.matches.empty()) << answer;
    ASSERT_EQ(found.problems.size(), 1u) << answer;
    EXPECT_TRUE(Has(found.problems[0], "gnudb: Antwort nicht lesbar")) << found.problems[0];
    // Exactly one request means that the query went out and no read was built from the bad answer.
    EXPECT_EQ(server.Requests().size(), 1u) << answer;
  }
}

TEST(GnudbLookup, WithoutAnAddressNothingIsAsked) {
  LoopbackServer server(Gnudb("202 No match found\r\n"));
  // The hello needs an address, so an empty one ends the lookup with a problem before any
  // connection is made.
  DiscMatches found = LookUpGnudb(server.Url("/cddb"), "", kIds.freedb, kToc, kShortLimit);
  ASSERT_EQ(found.problems.size(), 1u);
  EXPECT_TRUE(Has(found.problems[0], "keine E-Mail-Adresse")) << found.problems[0];
  EXPECT_TRUE(server.Requests().empty());
}

TEST(OnlineLookup, AStalledServerEndsAtTheTimeLimit) {
  LoopbackServer server([](const std::string&) {
    // Stalls for 30 seconds against a limit of 2. The server's destructor sets its stop flag,
    // which cuts the stall short, so the test does not wait it out.
    return LoopbackReply{200, "202 No match found\r\n", milliseconds(30000)};
  });
  const auto start = std::chrono::steady_clock::now();
  DiscMatches gnudb = AskGnudb(server);
  // The server handles one connection at a time and is still holding the first. This second one
  // waits in the listen queue unanswered, and so runs into the limit too.
  DiscMatches musicBrainz = LookUpMusicBrainz(server.Url("/ws/2"), "", kIds, kToc, kShortLimit);
  const auto took = std::chrono::steady_clock::now() - start;
  ASSERT_EQ(gnudb.problems.size(), 1u);
  EXPECT_EQ(gnudb.problems[0], "gnudb: keine Antwort in 2 Sekunden");
  ASSERT_EQ(musicBrainz.problems.size(), 1u);
  EXPECT_EQ(musicBrainz.problems[0], "MusicBrainz: keine Antwort in 2 Sekunden");
  // The two limits add up to about 4 seconds; the wide margin leaves room for a slow machine.
  EXPECT_LT(took, std::chrono::seconds(20));  // the limit held, far below the stall
}

TEST(OnlineLookup, AServiceThatIsNotThereIsNamed) {
  int port = 0;
  {
    // Lives only long enough to be given a free port. Once the block ends the socket is closed,
    // and a connection to that port is refused.
    LoopbackServer gone([](const std::string&) { return LoopbackReply{}; });
    port = std::stoi(gone.Url("").substr(17));
  }
  DiscMatches found = LookUpGnudb("http://127.0.0.1:" + std::to_string(port) + "/cddb",
                                  "anna@example.org", kIds.freedb, kToc, kShortLimit);
  ASSERT_EQ(found.problems.size(), 1u);
  EXPECT_EQ(found.problems[0], "gnudb: keine Verbindung zum Dienst (Netzverbindung prüfen)");
}

// A release of two media; the disc is the second one.
const char* kRelease = R"({"id": "TqvKjMu7dMliSfmVEBtrL7sBSno-", "releases": [
  {"title": "Don't Give Me Names", "date": "2000-04-17",
   "artist-credit": [{"name": "Guano Apes", "joinphrase": " & "}, {"name": "Gäste"}],
   "media": [
     {"position": 1, "discs": [{"id": "andere"}], "tracks": [{"title": "Falsch"}]},
     {"position": 2, "discs": [{"id": "TqvKjMu7dMliSfmVEBtrL7sBSno-"}], "tracks": [
       {"position": 1, "title": "Innocent Greed", "length": 231000},
       {"position": 2, "title": "No Speech",
        "artist-credit": [{"name": "Sandra Nasić", "joinphrase": ""}]}]}]}]})";

TEST(MusicBrainzLookup, TheDiscidLookupGivesTheReleaseOfTheMediumHoldingTheDisc) {
  LoopbackServer server([](const std::string&) {
    return LoopbackReply{200, kRelease, milliseconds(0)};
  });
  DiscMatches found =
      LookUpMusicBrainz(server.Url("/ws/2"), "anna@example.org", kIds, kToc, kShortLimit);
  EXPECT_TRUE(found.problems.empty()) << found.problems.front();
  ASSERT_EQ(found.matches.size(), 1u);
  const ImportCd& cd = found.matches[0].cd;
  EXPECT_EQ(found.matches[0].source, "MusicBrainz");
  // The release has several media, so the position of the one listing this disc's ID is added to
  // the title. The first medium, with its song "Falsch", is passed over.
  EXPECT_EQ(cd.titel, "Don't Give Me Names (CD 2)");
  // Built from the credit list with each joinphrase between the names: "Guano Apes" + " & " +
  // "Gäste".
  EXPECT_EQ(cd.interpret, "Guano Apes & Gäste");
  EXPECT_EQ(cd.jahr, "2000");
  // Two songs are accepted although the table has 15 tracks, because the medium was identified by
  // its disc ID and not by its track count.
  ASSERT_EQ(cd.songs.size(), 2u);
  EXPECT_EQ(cd.songs[0].titel, "Innocent Greed");
  // This track has no credit of its own and takes the release's; the next one has its own and
  // keeps it.
  EXPECT_EQ(cd.songs[0].interpret, "Guano Apes & Gäste");
  EXPECT_EQ(cd.songs[1].interpret, "Sandra Nasić");
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].target,
            "/ws/2/discid/TqvKjMu7dMliSfmVEBtrL7sBSno-?inc=recordings+artist-credits&fmt=json");
  // The address appears in parentheses after the version; without one, the header ends at the
  // version, as the TOC test checks.
  EXPECT_EQ(requests[0].userAgent, "Kavelo/" KAVELO_VERSION " ( anna@example.org )");
}

// Two releases found by the table; only the second has a medium of the disc's 15 tracks.
std::string TocAnswer() {
  std::string tracks;
  // The separator goes before every track but the first, since JSON allows no trailing comma.
  for (int t = 0; t < 15; ++t) tracks += std::string(t ? ", " : "") + R"({"title": "t"})";
  return R"({"release-count": 2, "releases": [)"
         R"({"title": "Eins", "media": [{"tracks": [{"title": "a"}]}]}, )"
         R"({"title": "Zwei", "media": [{"tracks": [)" +
         tracks + "]}]}]}";
}

TEST(MusicBrainzLookup, AnUnknownIdFallsBackToTheTocLookupASecondLater) {
  LoopbackServer server([](const std::string& target) {
    // Only the fallback request carries toc=, so the lookup by ID gets the 404 that sets off the
    // second request.
    if (!Has(target, "toc="))
      return LoopbackReply{404, R"({"error": "Not Found"})", milliseconds(0)};
    return LoopbackReply{200, TocAnswer(), milliseconds(0)};
  });
  DiscMatches found = LookUpMusicBrainz(server.Url("/ws/2"), "", kIds, kToc, kShortLimit);
  EXPECT_TRUE(found.problems.empty()) << found.problems.front();
  ASSERT_EQ(found.matches.size(), 1u);  // only the release with a medium of 15 tracks
  EXPECT_EQ(found.matches[0].cd.titel, "Zwei");
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  // A dash stands in place of the ID. The table follows as first track, track count, lead-out and
  // offsets, an order unlike the CDDB query's.
  EXPECT_EQ(requests[1].target,
            "/ws/2/discid/-?toc=1+15+258725+150+17510+33275+45910+57805+78310+94650+109580+"
            "132010+149160+165115+177710+203325+215555+235590&inc=recordings+artist-credits&"
            "fmt=json");
  EXPECT_EQ(requests[0].userAgent, "Kavelo/" KAVELO_VERSION);
  // The times are taken by the server on a steady clock when each request has arrived, so the gap
  // is measured between real requests.
  EXPECT_GE(requests[1].at - requests[0].at, std::chrono::seconds(1));
}

TEST(MusicBrainzLookup, FailedAndMalformedAnswersAreNamed) {
  // JSON that breaks off, valid JSON that is an array instead of an object, and an error status,
  // which is reported with its number.
  const struct {
    int status;
    const char* body;
    const char* problem;
  } cases[] = {
      {200, "{\"releases\": [", "MusicBrainz: Antwort nicht lesbar"},
      {200, "[1, 2]", "MusicBrainz: Antwort nicht lesbar"},
      {503, "", "MusicBrainz: Antwort 503 des Dienstes"},
  };
  for (const auto& c : cases) {
    // Capturing the case by reference works because the server is destroyed, and its thread
    // joined, before the loop moves on.
    LoopbackServer server([&c](const std::string&) {
      return LoopbackReply{c.status, c.body, milliseconds(0)};
    });
    DiscMatches found = LookUpMusicBrainz(server.Url("/ws/2"), "", kIds, kToc, kShortLimit);
    EXPECT_TRUE(found.matches.empty()) << c.body;
    ASSERT_EQ(found.problems.size(), 1u) << c.body;
    EXPECT_EQ(found.problems[0], c.problem);
  }
  // A well-formed answer with no releases is an ordinary miss: neither a match nor a problem.
  LoopbackServer none([](const std::string&) {
    return LoopbackReply{200, R"({"releases": []})", milliseconds(0)};
  });
  DiscMatches nothing = LookUpMusicBrainz(none.Url("/ws/2"), "", kIds, kToc, kShortLimit);
  EXPECT_TRUE(nothing.matches.empty());
  EXPECT_TRUE(nothing.problems.empty());
}

TEST(DiscLookup, AsksOnlineOnlyWhereAllowedAndStopsAtTheFirstThatKnowsTheDisc) {
  LoopbackServer server([](const std::string& target) {
    // One server plays both services; the "cddb" in the path tells gnudb's requests from those of
    // MusicBrainz.
    if (Has(target, "cddb")) return LoopbackReply{200, "202 No match found\r\n", milliseconds(0)};
    return LoopbackReply{200, kRelease, milliseconds(0)};
  });
  UserSettings settings;
  settings.address = "anna@example.org";
  settings.gnudbUrl = server.Url("/cddb");
  settings.musicBrainzUrl = server.Url("/ws/2");
  const std::string fixture = std::string(KAVELO_SOURCE_DIR) + "/tests/fixtures/cddb";

  // Neither service is allowed and the folder does not exist, so nothing is found and nothing is
  // sent.
  LookupPlan offline = PlanOf(settings, false, "/nirgends");
  EXPECT_TRUE(LookUpDisc(offline, kIds, kToc).matches.empty());
  EXPECT_TRUE(server.Requests().empty());

  // gnudb is allowed here, but the folder is asked first and knows the disc, so the request list
  // stays empty.
  LookupPlan local = PlanOf(settings, true, fixture);
  DiscMatches fromFolder = LookUpDisc(local, kIds, kToc);
  ASSERT_EQ(fromFolder.matches.size(), 1u);
  EXPECT_EQ(fromFolder.matches[0].source, "CDDB-Ordner rock");
  EXPECT_TRUE(server.Requests().empty());

  settings.musicBrainz = true;  // allowed by the settings file, gnudb not
  // The plan is built anew because the settings have changed since the earlier ones were made.
  DiscMatches online = LookUpDisc(PlanOf(settings, false, "/nirgends"), kIds, kToc);
  ASSERT_EQ(online.matches.size(), 1u);
  EXPECT_EQ(online.matches[0].source, "MusicBrainz");
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_TRUE(Has(server.Requests()[0].target, "/ws/2/discid/"));

  DiscMatches both = LookUpDisc(PlanOf(settings, true, "/nirgends"), kIds, kToc);
  ASSERT_EQ(both.matches.size(), 1u);
  EXPECT_EQ(both.matches[0].source, "MusicBrainz");
  // The list is never cleared: one request from the lookup before plus two from this one, which
  // puts gnudb's query at index 1.
  ASSERT_EQ(server.Requests().size(), 3u);  // gnudb's query (no match), then MusicBrainz
  EXPECT_TRUE(Has(server.Requests()[1].target, "cmd=cddb+query"));
}

}  // namespace
}  // namespace kavelo

// The three printed lists on a small catalogue, printed to a port that keeps its bytes: what
// they hold and in which order, the range and sort questions, the printer's failures, Esc,
// and the tables left as they were.

#include "print/print_lists.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "browse/lists_fixture.h"
#include "engine/index_operations.h"
#include "engine/navigation.h"
#include "engine/work_area.h"
#include "engine/work_area_registry.h"
#include "platform/cp437.h"
#include "platform/input_event.h"
#include "platform/printer_target.h"
#include "print/print_job.h"
#include "print/print_lines.h"
#include "store/catalog_buffers.h"
#include "store/catalog_tables.h"
#include "store/settings_file.h"

namespace kavelo {
namespace {

// A printer that keeps what it gets in *sink. The first failWrites writes fail (not one that
// was kept waiting). While
// *blockedSteps is above 0 it takes nothing and waits with the wait hook, one step each,
// after it took the first *takeBeforeBlock bytes (at most) of what it was given; the first
// step calls onBlocked.
class KeepingPort : public PrinterPort {
 public:
  KeepingPort(std::string* sink, int* failWrites, bool resumes, int* blockedSteps,
              std::size_t* takeBeforeBlock, std::function<void()> onBlocked)
      : sink_(sink),
        failWrites_(failWrites),
        resumes_(resumes),
        blockedSteps_(blockedSteps),
        takeBeforeBlock_(takeBeforeBlock),
        onBlocked_(std::move(onBlocked)) {}
  bool Open() override { return open_ = true; }
  bool Ready() override { return open_; }
  bool Write(std::string_view bytes) override {
    BeginWrite(bytes.size());
    const bool blocked = open_ && *failWrites_ <= 0 && *blockedSteps_ > 0;
    if (blocked) {
      Take(bytes, std::min(*takeBeforeBlock_, WriteLeft()));
      *takeBeforeBlock_ = 0;
    }
    for (bool first = true; blocked && open_ && *blockedSteps_ > 0 && WriteLeft() > 0;
         first = false) {
      --*blockedSteps_;
      if (first && onBlocked_) onBlocked_();
      if (waitHook_ && !waitHook_()) open_ = false;
    }
    if (!open_ || (*failWrites_ > 0 && !blocked)) {
      --*failWrites_;
      open_ = false;
      return false;
    }
    Take(bytes, WriteLeft());
    return true;
  }
  void Take(std::string_view bytes, std::size_t count) {
    sink_->append(bytes.substr(WrittenOfWrite(), count));
    Took(count);
  }
  void Close() override { open_ = false; }
  bool ResumesAfterFailure() const override { return resumes_; }

 private:
  std::string* sink_;
  int* failWrites_;
  bool resumes_;
  int* blockedSteps_;
  std::size_t* takeBeforeBlock_;
  std::function<void()> onBlocked_;
  bool open_ = false;
};

class PrintListsTest : public ListsTest {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    CatalogSettings() = SettingsRecord{};
    CatalogSettings().StartSequence = "#27(s10H";
    AddCd(1, "Zebra", "Anna");
    AddCd(2, "Apfel", "Carl");
    AddCd(3, "Mond", "Berta");
    // Songs appended out of order: the lists put them in CD and song number order.
    AddSong(3, 2, "Drei-Zwei", "The Beatles");
    AddSong(1, 2, "Eins-Zwei", "Chor");
    AddSong(1, 1, "Eins-Eins", "BEATLES revival");
    AddSong(3, 1, "Drei-Eins", "Chor");
    AddSong(2, 1, "Zwei-Eins", "Solo");
    GoCd(2);
    SetPrinterTargetFactory([this] {
      // Each print starts on an empty printer, as a file made anew does.
      printed_.clear();
      ++targets_;
      return std::make_unique<KeepingPort>(&printed_, &failWrites_, resumes_, &blockedSteps_,
                                           &takeBeforeBlock_, onBlocked_);
    });
  }
  void TearDown() override {
    SetPrinterTargetFactory(nullptr);
    ListsTest::TearDown();
  }

  // The index of text in what was printed (npos when missing).
  std::size_t At(const std::string& text) const { return printed_.find(text); }
  // True when the texts were printed in this order.
  bool InOrder(std::initializer_list<const char*> texts) const {
    std::size_t last = 0;
    for (const char* t : texts) {
      std::size_t at = printed_.find(t);
      if (at == std::string::npos || at < last) return false;
      last = at;
    }
    return true;
  }

  std::string printed_;
  int failWrites_ = 0;
  bool resumes_ = true;
  int blockedSteps_ = 0;
  std::size_t takeBeforeBlock_ = 0;
  std::function<void()> onBlocked_;
  int targets_ = 0;  // printer targets opened
};

TEST_F(PrintListsTest, CdListInEachOrder) {
  struct Case {
    int downs;  // in the sort dialog
    std::initializer_list<const char*> order;
    const char* name;
  };
  const Case cases[] = {
      {0, {"Zebra", "Apfel", "Mond"}, "nach Nummer"},
      {1, {"Apfel", "Mond", "Zebra"}, "nach Titel"},
      {2, {"Zebra", "Mond", "Apfel"}, "nach Interpret"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> range;
    app_->Note(range);
    app_->Keys({kb::kEnter});
    for (int i = 0; i < c.downs; ++i) app_->Keys({kb::kDown});
    app_->Keys({kb::kEnter});
    PrintCdList();
    EXPECT_NE(Joined(range).find(" Listen-Bereich "), std::string::npos);
    EXPECT_EQ(printed_.rfind("\x1b(s10H", 0), 0u) << "start sequence first";
    EXPECT_EQ(printed_.substr(printed_.size() - 3), "\f\x1b@") << "form feed, reset last";
    EXPECT_TRUE(InOrder(c.order)) << printed_;
    EXPECT_NE(At(std::string("CD-Liste, Nr. 1 bis 3, ") + c.name), std::string::npos);
    EXPECT_NE(At(PrintDate()), std::string::npos);
    EXPECT_NE(At(CdListColumns()), std::string::npos);
  }
}

TEST_F(PrintListsTest, OnlyTheRangeIsPrinted) {
  app_->Keys({kb::kTab});
  app_->Type("2");
  app_->Keys({kb::kShiftTab});
  app_->Type("2");
  app_->Keys({kb::kEnter, kb::kEnter});
  PrintCdList();
  EXPECT_NE(At("Apfel"), std::string::npos);
  EXPECT_EQ(At("Zebra"), std::string::npos);
  EXPECT_EQ(At("Mond"), std::string::npos);
}

TEST_F(PrintListsTest, CancellingEitherDialogPrintsNothing) {
  app_->Keys({kb::kEsc});
  PrintCdList();
  app_->Keys({kb::kEnter, kb::kEsc});
  PrintCdList();
  app_->Keys({kb::kEsc});
  PrintSongList();
  app_->Keys({kb::kEsc});
  PrintPerformerList();
  EXPECT_EQ(printed_, "");
}

TEST_F(PrintListsTest, SongListHasEachCdWithItsSongsInNumberOrder) {
  app_->Keys({kb::kEnter});
  PrintSongList();
  EXPECT_TRUE(InOrder(
      {"Zebra", "Eins-Eins", "Eins-Zwei", "Apfel", "Zwei-Eins", "Mond", "Drei-Eins", "Drei-Zwei"}))
      << printed_;
  EXPECT_NE(At("Song-Liste, Nr. 1 bis 3"), std::string::npos);
}

TEST_F(PrintListsTest, PerformerListHasTheMatchingSongsInCdOrder) {
  app_->Type("beatles");
  app_->Keys({kb::kEnter});
  PrintPerformerList();
  EXPECT_TRUE(InOrder({"Interpreten-Liste: beatles", "Eins-Eins", "Drei-Zwei"})) << printed_;
  EXPECT_EQ(At("Chor"), std::string::npos);
  EXPECT_EQ(At("Solo"), std::string::npos);
  // Each song with its CD's number and title.
  EXPECT_NE(At("    1 Zebra"), std::string::npos) << printed_;
  EXPECT_NE(At("    3 Mond"), std::string::npos) << printed_;
}

// With the Art filter on, the CD table hides the CDs of other kinds: their songs are left out,
// as the CD list, the song list and the performer search leave them out, instead of being
// printed without their CD's title.
TEST_F(PrintListsTest, WithAFilterThePerformerListLeavesOutTheSongsOfHiddenCds) {
  Select(kCdArea);
  SetFilter([] { return Buffers().Cd.Nr.View() != "    3"; });
  app_->Type("beatles");
  app_->Keys({kb::kEnter});
  PrintPerformerList();
  ClearFilter();
  EXPECT_NE(At("    1 Zebra"), std::string::npos) << printed_;
  EXPECT_EQ(At("Drei-Zwei"), std::string::npos) << printed_;
}

TEST_F(PrintListsTest, APerformerNoSongHasPrintsNothing) {
  std::vector<std::string> message;
  app_->Type("Niemand");
  app_->Keys({kb::kEnter});
  app_->Note(message);
  app_->Keys({kb::kEnter});
  PrintPerformerList();
  EXPECT_NE(Joined(message).find("Interpret Niemand gibts nicht!"), std::string::npos);
  EXPECT_EQ(printed_, "");
}

// The list lines of each page, without the page header and the line ends.
std::vector<std::vector<std::string>> Pages(const std::string& printed) {
  std::vector<std::vector<std::string>> pages;
  std::size_t at = 0;
  while (at < printed.size()) {
    std::size_t end = printed.find('\f', at);
    if (end == std::string::npos) break;
    std::vector<std::string> lines;
    std::size_t line = at;
    for (int n = 0; line < end; ++n) {
      const std::size_t lineEnd = printed.find("\r\n", line);
      if (n >= 3) lines.push_back(printed.substr(line, lineEnd - line));
      line = lineEnd + 2;
    }
    pages.push_back(lines);
    at = end + 1;
  }
  return pages;
}

TEST_F(PrintListsTest, SongAndPerformerListsShowEveryTitleAndPerformerInFull) {
  const std::string cdTitel = "Vierzig Zeichen lange Titel gibt es auch";  // 40
  const std::string songTitel = "Zweiunddreissig Zeichen als Titel";       // 33: cut to 32
  const std::string performer = "Dreissig Zeichen Interpretname";          // 30
  ASSERT_EQ(cdTitel.size(), 40u);
  ASSERT_EQ(performer.size(), 30u);
  AddCd(9, cdTitel, performer);
  AddSong(9, 1, songTitel.substr(0, 32), performer, " 3:07");
  GoCd(2);
  app_->Keys({kb::kTab});
  app_->Type("9");
  app_->Keys({kb::kShiftTab});
  app_->Type("9");
  app_->Keys({kb::kEnter});
  PrintSongList();
  const std::vector<std::vector<std::string>> songList = {
      {"    9 " + cdTitel + " " + performer,
       "        1 " + songTitel.substr(0, 32) + " " + performer + "  3:07"}};
  EXPECT_EQ(Pages(printed_), songList) << printed_;
  app_->Type("Dreissig");
  app_->Keys({kb::kEnter});
  PrintPerformerList();
  const std::vector<std::vector<std::string>> performerList = {
      {"    9 " + cdTitel, "        1 " + songTitel.substr(0, 32) + " " + performer}};
  EXPECT_EQ(Pages(printed_), performerList) << printed_;
  for (const auto& page : Pages(printed_)) {
    for (const std::string& line : page) EXPECT_LE(line.size(), 80u) << line;
  }
}

TEST_F(PrintListsTest, ACdHeadingGoesToTheNextPageWithItsFirstSongAndRepeatsWhenItsSongsRunOn) {
  struct Case {
    int linesPerPage;
    std::vector<std::vector<std::string>> pages;
  };
  const Case cases[] = {
      {6,  // three list lines a page: Mond's heading would stand alone at the foot of page 2
       {{"    1 Zebra", "        1 Eins-Eins", "        2 Eins-Zwei"},
        {"    2 Apfel", "        1 Zwei-Eins"},
        {"    3 Mond", "        1 Drei-Eins", "        2 Drei-Zwei"}}},
      {5,  // two a page: the songs of Zebra and Mond run on to the next page
       {{"    1 Zebra", "        1 Eins-Eins"},
        {"    1 Zebra (Forts.)", "        2 Eins-Zwei"},
        {"    2 Apfel", "        1 Zwei-Eins"},
        {"    3 Mond", "        1 Drei-Eins"},
        {"    3 Mond (Forts.)", "        2 Drei-Zwei"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.linesPerPage);
    CatalogSettings().LinesPerPage = static_cast<uint8_t>(c.linesPerPage);
    app_->Keys({kb::kEnter});
    PrintSongList();
    std::vector<std::vector<std::string>> got = Pages(printed_);
    // Only the start of each line: the number and the title's first word, and the mark.
    for (auto& page : got) {
      for (std::string& line : page) {
        const std::size_t first = line.find_first_not_of(' ');
        const std::size_t second = line.find(' ', line.find(' ', first) + 1);
        const bool forts = line.find("(Forts.)") != std::string::npos;
        line = line.substr(0, second) + (forts ? " (Forts.)" : "");
      }
    }
    EXPECT_EQ(got, c.pages) << printed_;
  }
}

TEST_F(PrintListsTest, TheTablesStayWhereTheyWere) {
  Select(kSongArea);
  GO(4);
  SET_ORDER_TO(2);
  Select(kCdArea);
  SET_ORDER_TO(3);
  GO(2);
  app_->Keys({kb::kEnter, kb::kDown, kb::kEnter});
  PrintCdList();
  app_->Keys({kb::kEnter});
  PrintSongList();
  app_->Type("chor");
  app_->Keys({kb::kEnter});
  PrintPerformerList();
  EXPECT_EQ(CurrentArea(), kCdArea);
  EXPECT_EQ(RecNo(), 2);
  EXPECT_EQ(CurrentOrder(), 3);
  Select(kSongArea);
  EXPECT_EQ(RecNo(), 4);
  EXPECT_EQ(CurrentOrder(), 2);
  Select(kCdArea);
}

TEST_F(PrintListsTest, APrinterThatFailsOnceGivesTheSameBytesAfterOk) {
  app_->Keys({kb::kEnter, kb::kEnter});
  PrintCdList();
  const std::string clean = printed_;
  for (bool resumes : {true, false}) {
    resumes_ = resumes;
    failWrites_ = 1;
    std::vector<std::string> question;
    app_->Keys({kb::kEnter, kb::kEnter});
    app_->Note(question);
    app_->Keys({kb::kEnter});  // OK: try again
    PrintCdList();
    EXPECT_NE(Joined(question).find("Drucker nicht bereit!"), std::string::npos);
    EXPECT_EQ(printed_, clean) << "resumes " << resumes;
  }
}

TEST_F(PrintListsTest, AStoppedListIsNotPrintedAgainWhenACommandFailsAtItsEnd) {
  resumes_ = false;
  // Stopped while the command takes its first bytes; the end of the page then fails.
  onBlocked_ = [this] {
    console_.PushKey(kb::kEsc);
    failWrites_ = 1;
  };
  blockedSteps_ = 3;
  takeBeforeBlock_ = 10;
  app_->Keys({kb::kEnter, kb::kEnter});
  app_->Keys({kb::kEsc});  // Abbruch: stop the list
  std::vector<std::string> question;
  app_->Note(question);
  app_->Keys({kb::kEnter});  // "Drucker nicht bereit!": OK
  PrintCdList();
  EXPECT_NE(Joined(question).find("Drucker nicht bereit!"), std::string::npos);
  EXPECT_EQ(targets_, 1);
  EXPECT_EQ(At("Zebra"), std::string::npos);
}

TEST_F(PrintListsTest, AbbruchAfterThePrinterFailedEndsThePrint) {
  failWrites_ = 1000;
  app_->Keys({kb::kEnter, kb::kEnter});
  app_->Keys({kb::kEsc});  // Abbruch
  PrintCdList();
  EXPECT_EQ(printed_, "");
  EXPECT_EQ(RecNo(), 2);
  EXPECT_EQ(CurrentArea(), kCdArea);
}

TEST_F(PrintListsTest, EscAsksWhetherToGoOn) {
  app_->Keys({kb::kEnter, kb::kEnter});
  PrintCdList();
  const std::string clean = printed_;
  // OK goes on: the whole list.
  std::vector<std::string> question;
  app_->Keys({kb::kEnter});
  app_->Keys({kb::kEnter, kb::kEsc});  // the sort dialog's Ok, then Esc while printing
  app_->Note(question);
  app_->Keys({kb::kEnter});
  PrintCdList();
  EXPECT_NE(Joined(question).find("Abbruch durch ESC!"), std::string::npos) << Joined(question);
  EXPECT_NE(Joined(question).find("Drucken"), std::string::npos) << "the print window";
  EXPECT_EQ(printed_, clean);
  // Abbruch before a byte reached the printer: nothing is sent.
  app_->Keys({kb::kEnter});
  app_->Keys({kb::kEnter, kb::kEsc});
  app_->Keys({kb::kEsc});
  PrintCdList();
  EXPECT_EQ(printed_, "");
  EXPECT_EQ(RecNo(), 2);
}

// Abbruch while the printer is in the middle of a block: the line it prints is finished, the
// page ended with its form feed and the printer reset; the lines after it are not sent.
TEST_F(PrintListsTest, AbbruchWhileThePrinterWaitsFinishesTheLineAndEndsThePage) {
  app_->Keys({kb::kEnter, kb::kEnter});
  PrintCdList();
  const std::string clean = printed_;
  const std::size_t zebra = clean.find("Zebra");
  ASSERT_NE(zebra, std::string::npos);
  const std::size_t lineEnd = clean.find("\r\n", zebra) + 2;
  onBlocked_ = [this] { console_.PushKey(kb::kEsc); };
  blockedSteps_ = 3;             // the printer waits a little, then takes the rest
  takeBeforeBlock_ = zebra + 2;  // in the middle of the first CD's line
  app_->Keys({kb::kEnter, kb::kEnter});
  app_->Keys({kb::kEsc});  // Abbruch
  std::vector<std::string> after;
  app_->Note(after);
  PrintCdList();
  EXPECT_EQ(printed_, clean.substr(0, lineEnd) + "\f\x1b@");
  EXPECT_TRUE(after.empty()) << Joined(after);
}

// A printer that takes nothing more after Abbruch is given up on after the bound, with a
// message that the rest was not sent.
TEST_F(PrintListsTest, APrinterThatTakesNothingAfterAbbruchIsGivenUpOnWithAMessage) {
  app_->Keys({kb::kEnter, kb::kEnter});
  PrintCdList();
  const std::string clean = printed_;
  onBlocked_ = [this] { console_.PushKey(kb::kEsc); };
  blockedSteps_ = 1000;
  takeBeforeBlock_ = clean.find("Zebra") + 2;
  app_->Keys({kb::kEnter, kb::kEnter});
  app_->Keys({kb::kEsc});  // Abbruch
  std::vector<std::string> message;
  app_->Note(message);
  app_->Keys({kb::kEnter});
  PrintCdList();
  EXPECT_EQ(printed_, clean.substr(0, clean.find("Zebra") + 2));
  EXPECT_EQ(blockedSteps_, 1000 - PrintJob::kStopWaitSteps - 1);
  EXPECT_NE(Joined(message).find("Der Rest wurde nicht gesendet."), std::string::npos)
      << Joined(message);
  EXPECT_EQ(RecNo(), 2);
}

TEST_F(PrintListsTest, EscWhileThePrinterTakesNothing) {
  app_->Keys({kb::kEnter, kb::kEnter});
  PrintCdList();
  const std::string clean = printed_;
  onBlocked_ = [this] { console_.PushKey(kb::kEsc); };
  // OK: it waits on, and the printer takes the bytes once it is ready.
  blockedSteps_ = 5;
  std::vector<std::string> question;
  app_->Keys({kb::kEnter, kb::kEnter});
  app_->Note(question);
  app_->Keys({kb::kEnter});
  PrintCdList();
  EXPECT_NE(Joined(question).find("Abbruch durch ESC!"), std::string::npos) << Joined(question);
  EXPECT_EQ(printed_, clean);
  // Abbruch before a byte reached it: it gives up at once, sends nothing and asks nothing
  // else.
  blockedSteps_ = 1000;
  app_->Keys({kb::kEnter, kb::kEnter});
  app_->Note(question);
  app_->Keys({kb::kEsc});
  std::vector<std::string> after;
  app_->Note(after);
  PrintCdList();
  EXPECT_NE(Joined(question).find("Abbruch durch ESC!"), std::string::npos);
  EXPECT_GT(blockedSteps_, 900);
  EXPECT_EQ(printed_, "");
  EXPECT_TRUE(after.empty()) << Joined(after);  // no further question waited for input
  EXPECT_EQ(RecNo(), 2);
}

TEST_F(PrintListsTest, ThePrintWindowsPushButtonAsksToo) {
  // The print window stands centred on the desktop (rows 1 to 23): screen columns 20 to 59,
  // rows 7 to 16; its button covers columns 33 to 46 of rows 12 to 14.
  std::vector<std::string> question;
  app_->Keys({kb::kEnter});
  app_->Then([](MemoryConsole& console) {
    console.PushKey(kb::kEnter);  // the sort dialog's Ok
    console.PushMouse(InputKind::kMouseDown, 38, 13);
    console.PushMouse(InputKind::kMouseUp, 38, 13, 0);
  });
  app_->Note(question);
  app_->Keys({kb::kEsc});  // Abbruch
  PrintCdList();
  const std::string screen = Joined(question);
  EXPECT_NE(screen.find("Abbruch durch ESC!"), std::string::npos) << screen;
  EXPECT_EQ(At("Zebra"), std::string::npos);
}

}  // namespace
}  // namespace kavelo

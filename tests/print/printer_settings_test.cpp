// The printer choice and the printer settings on the in-memory screen, and the normalisation
// and checks behind them.

#include "print/printer_settings.h"

#include <gtest/gtest.h>

#include "browse/lists_fixture.h"
#include "platform/cp437.h"
#include "platform/input_event.h"
#include "print/printer_guards.h"
#include "store/settings_file.h"

namespace kavelo {
namespace {

// Leading blanks are dropped, trailing blanks are kept, and text whose first non-blank character
// is not # becomes empty. So "   #27E" gives "#27E", "#27E  " stays as it is, and "27#27" gives ""
// although it contains a code further on.
TEST(PrinterSettingsRules, StartSequenceNormalisation) {
  const std::pair<const char*, const char*> cases[] = {
      {"#27E", "#27E"}, {"   #27E", "#27E"}, {"#27E  ", "#27E  "}, {"abc", ""}, {"  abc", ""},
      {"", ""},         {"   ", ""},         {"27#27", ""},
  };
  for (const auto& [typed, stored] : cases) {
    EXPECT_EQ(NormalisedStartSequence(typed), stored) << typed;
  }
}

// An empty result means the three values may be stored; otherwise it is the text for the error
// box. The line count is accepted at both ends, 0 and 255, and refused just outside them at -1 and
// 256. Plain characters may follow a code, as in "#27(s10H", and the start sequence may be empty,
// while "X" is refused as a reset sequence because it does not begin with #.
TEST(PrinterSettingsRules, ProblemsNamedForTheErrorBox) {
  EXPECT_EQ(PrinterSettingsProblem("", "#27@", 58), "");
  EXPECT_EQ(PrinterSettingsProblem("#27(s10H", "#27E", 0), "");
  EXPECT_EQ(PrinterSettingsProblem("#27", "#27E", 255), "");
  EXPECT_EQ(PrinterSettingsProblem("", "#27@", 256), "Zeilen/Seite: nur 0 bis 255!");
  EXPECT_EQ(PrinterSettingsProblem("", "#27@", 999), "Zeilen/Seite: nur 0 bis 255!");
  EXPECT_EQ(PrinterSettingsProblem("", "#27@", -1), "Zeilen/Seite: nur 0 bis 255!");
  EXPECT_EQ(PrinterSettingsProblem("#4x", "#27@", 58),
            "Startsequenz: Code #4x ungültig!\r(# und zwei Ziffern, z.B. #27)"_cp);
  EXPECT_EQ(PrinterSettingsProblem("", "#2", 58),
            "Reset-Sequenz: Code #2 ungültig!\r(# und zwei Ziffern, z.B. #27)"_cp);
  EXPECT_EQ(PrinterSettingsProblem("", "X", 58), "Reset-Sequenz muss mit # beginnen!");
}

class PrinterDialogsTest : public ListsTest {
 protected:
  // CatalogSettings() hands out one record shared by the whole test program, so without this reset
  // a value stored by one test would change what the next one sees.
  void SetUp() override {
    ListsTest::SetUp();
    CatalogSettings() = SettingsRecord{};
  }
  SettingsRecord& S() { return CatalogSettings(); }
};

// The choice is derived from the stored reset sequence by exact comparison: "#27E" marks Laser,
// while "#27E " with its trailing blank and the unknown "#27X" both mark Matrix.
TEST_F(PrinterDialogsTest, ChoiceOpensOnLaserOnlyForTheLaserReset) {
  for (const char* reset : {"#27E", "#27@", "#27E ", "#27X"}) {
    S().ResetSequence = reset;
    std::vector<std::string> rows;
    // Input is scripted before the call, because PrinterChoice returns only once its dialog is
    // closed. The note stands before Esc, so it captures the screen while the dialog is still
    // open.
    app_->Note(rows);
    app_->Keys({kb::kEsc});
    EXPECT_FALSE(PrinterChoice());
    const std::string screen = Joined(rows);
    EXPECT_NE(screen.find("Drucker-Wahl"), std::string::npos) << screen;
    EXPECT_NE(screen.find("Welchen Drucker benutzen Sie:"), std::string::npos);
    const bool laser = std::string(reset) == "#27E";
    // \x07 is the dot in the marked radio button, so the text found tells which choice is selected
    // and not merely that it is listed.
    EXPECT_NE(screen.find(laser ? "(\x07) Laser" : "(\x07) Matrix"), std::string::npos) << reset;
    EXPECT_EQ(S().ResetSequence, reset);  // cancelled: nothing changes
  }
}

TEST_F(PrinterDialogsTest, LaserAndTypedSettingsAreStored) {
  // "#27X" makes the choice open on Matrix, so a single Down reaches Laser. The reset sequence is
  // never typed here: "#27E" in the result comes from that choice.
  S().ResetSequence = "#27X";
  std::vector<std::string> settingsScreen;
  app_->Keys({kb::kDown, kb::kEnter});  // Laser, Ok
  app_->Note(settingsScreen);
  app_->Type("  #27(s10H");
  // Two Tabs pass over the reset sequence to the line count.
  app_->Keys({kb::kTab, kb::kTab});
  app_->Type("66");
  app_->Keys({kb::kEnter});
  PrinterSettings();
  EXPECT_EQ(S().StartSequence, "#27(s10H");
  EXPECT_EQ(S().ResetSequence, "#27E");
  EXPECT_EQ(S().LinesPerPage, 66);
  const std::string screen = Joined(settingsScreen);
  for (const char* text : {"Drucker", "Startsequenz:", "Reset-Sequenz:", "Zeilen/Seite:", "#27E",
                           " 58", "Geben Sie bitte die Einstellungen ein:"}) {
    EXPECT_NE(screen.find(text), std::string::npos) << text << "\n" << screen;
  }
}

// A refused value brings the error box and then the dialog with the typed text still in it; Esc
// there leaves the record at its defaults. The last case holds eleven codes, one more than the ten
// allowed.
TEST_F(PrinterDialogsTest, BadValuesAreNamedAndTheDialogComesAgain) {
  struct Case {
    const char* start;
    const char* lines;
    const char* message;
  };
  const Case cases[] = {
      {"", "999", "Zeilen/Seite: nur 0 bis 255!"},
      {"", "-5", "Zeilen/Seite: nur 0 bis 255!"},
      {"#4x", "58", "Startsequenz: Code #4x"},
      {"#", "58", "Startsequenz: Code # ungültig!"},
      {"#01#02#03#04#05#06#07#08#09#10#11", "58", "Startsequenz: höchstens 10 Codes!"},
  };
  for (const Case& c : cases) {
    S() = SettingsRecord{};
    // The old application is destroyed before the new one is constructed. The assignment alone
    // would build the new one first, and two would exist on the same console for a moment.
    app_.reset();
    app_ = std::make_unique<ScriptedApp>(console_);
    std::vector<std::string> message;
    std::vector<std::string> again;
    app_->Keys({kb::kEnter});  // Matrix
    app_->Type(c.start);
    app_->Keys({kb::kTab, kb::kTab});
    app_->Type(c.lines);
    app_->Keys({kb::kEnter});
    app_->Note(message);
    app_->Keys({kb::kEnter});  // the error box
    app_->Note(again);
    app_->Keys({kb::kEsc});  // Abbruch: the settings stay
    PrinterSettings();
    EXPECT_NE(Joined(message).find(std::string(Utf8ToCp437(c.message))), std::string::npos)
        << c.message << "\n"
        << Joined(message);
    EXPECT_NE(Joined(again).find("Startsequenz:"), std::string::npos);
    EXPECT_NE(Joined(again).find(c.lines), std::string::npos);  // what was typed is shown
    EXPECT_EQ(S().StartSequence, "");
    EXPECT_EQ(S().ResetSequence, "#27@");
    EXPECT_EQ(S().LinesPerPage, 58);
  }
}

// Two effects outlast Esc in the settings dialog: the printer chosen before it, and the tidied
// start sequence, where "  #27E" becomes "#27E" and "abc" becomes empty.
TEST_F(PrinterDialogsTest, CancellingTheSettingsKeepsTheChoiceAndNormalisesTheStart) {
  S().ResetSequence = "#27X";
  S().StartSequence = "  #27E";
  app_->Keys({kb::kDown, kb::kEnter});  // Laser
  app_->Keys({kb::kEsc});
  PrinterSettings();
  EXPECT_EQ(S().ResetSequence, "#27E");
  EXPECT_EQ(S().StartSequence, "#27E");
  S().StartSequence = "abc";
  app_->Keys({kb::kUp, kb::kEnter});  // Matrix (the choice opens on Laser now)
  app_->Keys({kb::kEsc});
  PrinterSettings();
  EXPECT_EQ(S().ResetSequence, "#27@");
  EXPECT_EQ(S().StartSequence, "");
}

// "ab" counts as 0, which lies within 0 to 255, so no error box appears and the default of 58 is
// replaced.
TEST_F(PrinterDialogsTest, LinesWithoutDigitsStoreZero) {
  app_->Keys({kb::kEnter, kb::kTab, kb::kTab});
  app_->Type("ab");
  app_->Keys({kb::kEnter});
  PrinterSettings();
  EXPECT_EQ(S().LinesPerPage, 0);
}

// Enter must give true and Esc false for both questions. Each question runs twice, and each run
// looks for a different line of its text.
TEST_F(PrinterDialogsTest, TheTwoQuestions) {
  struct Case {
    bool (*ask)();
    uint16_t key;
    bool answer;
    const char* text;
    const char* title;
  };
  const Case cases[] = {
      {AskRetryPrinter, kb::kEnter, true, "Drucker nicht bereit!", "Fehler"},
      {AskRetryPrinter, kb::kEsc, false, "Nochmal versuchen?", "Fehler"},
      {AskContinueAfterEsc, kb::kEnter, true, "Abbruch durch ESC!", " ! "},
      {AskContinueAfterEsc, kb::kEsc, false, "Weiter?", " ! "},
  };
  for (const Case& c : cases) {
    std::vector<std::string> rows;
    app_->Note(rows);
    app_->Keys({c.key});
    EXPECT_EQ(c.ask(), c.answer) << c.text;
    const std::string screen = Joined(rows);
    EXPECT_NE(screen.find(c.text), std::string::npos) << screen;
    EXPECT_NE(screen.find(c.title), std::string::npos) << screen;
    EXPECT_NE(screen.find("OK"), std::string::npos) << screen;
    EXPECT_NE(screen.find("Abbruch"), std::string::npos) << screen;
  }
}

}  // namespace
}  // namespace kavelo

#pragma once
// Test support for the entry dialog and the song dialog: the catalogue's empty tables opened
// as at start (store fixture), an application on the in-memory console with the record
// window shown (the application carries out the record window's queued return to its place),
// and the song dialog replaced by a recorder unless a test asks for the
// program's own.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/input_event.h"
#include "platform/memory_console.h"
#include "record/cd_entry_dialog.h"
#include "record/entry_flags.h"
#include "record/entry_follow_ups.h"
#include "record/record_window.h"
#include "record/record_window_state.h"
#include "store/store_fixture.h"
#include "tv/application.h"
#include "tv/input_line.h"
#include "tv/program.h"

namespace kavelo {

// The in-memory console that ends the test program when it keeps waiting for input that
// never comes (a modal loop left without keys), so that a test never hangs.
class GuardedConsole : public MemoryConsole {
 public:
  bool WaitEvent(InputEvent& event, int timeoutMs) override {
    if (PendingEvents() > 0) {
      idlePolls_ = 0;
    } else if (++idlePolls_ > kPollLimit) {
      std::fprintf(stderr, "GuardedConsole: the program waits for keys the test never sends\n");
      std::abort();
    }
    return MemoryConsole::WaitEvent(event, timeoutMs);
  }

 private:
  static constexpr int kPollLimit = 20000;
  int idlePolls_ = 0;
};

// The application of the tests: the window system's own, and the record window's return.
class EntryApp : public TApplication {
 public:
  void HandleEvent(TEvent& event) override {
    TApplication::HandleEvent(event);
    HandleRecordPlaceEvent(event);
  }
};

class EntryTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    OpenAll();
    FollowUps().songs = [this](uint8_t kind) {
      songKinds.push_back(kind);
      return std::vector<int32_t>{};
    };
    SetConsole(&console);
    app = new EntryApp;
  }
  void TearDown() override {
    delete app;
    StoreTest::TearDown();
  }

  // The record window as after start, on record recNo (0: stays where it is).
  void ShowRecords(int32_t recNo = 0) {
    Select(kCdArea);
    if (recNo > 0) GO(recNo);
    ShowRecordWindow();
  }

  // The entry dialog for a new CD (F5) or the current one (F7).
  TCdEntryDialog* Open(bool newCd) {
    Entry().NewCdMode = newCd;
    OpenEntryDialog();
    return Dialog();
  }

  static TCdEntryDialog* Dialog() { return dynamic_cast<TCdEntryDialog*>(RecordPlace()); }

  // The dialog's nine input lines in Tab order (Nr, Jahr, Titel, Interpret, Dauer,
  // AnzahlTitel, Art, Stil, Sonst).
  static std::vector<TInputLine*> Lines() {
    std::vector<TInputLine*> lines;
    for (TView* v : Dialog()->Subviews()) {
      if (auto* line = dynamic_cast<TInputLine*>(v)) lines.push_back(line);
    }
    return lines;
  }
  static TInputLine* Line(int index) { return Lines()[static_cast<std::size_t>(index)]; }

  // Hands every queued console event (and what they post) to the application.
  void Pump() {
    for (int guard = 0; guard < 100000; ++guard) {
      TEvent event;
      app->GetEvent(event);
      if (event.what == evNothing && console.PendingEvents() == 0) return;
      app->HandleEvent(event);
    }
    FAIL() << "events never ran out";
  }
  void Keys(const std::vector<uint16_t>& keys) {
    for (uint16_t key : keys) console.PushKey(key);
    Pump();
  }
  // Types text (code page 437) into the focused control.
  void Type(const std::string& text) {
    for (char c : text) console.PushKey(static_cast<uint8_t>(c));
    Pump();
  }

  // Fills the form of the open dialog: number, title and song count.
  static void Fill(const std::string& nr, const std::string& titel, const std::string& count) {
    Line(0)->SetText(nr);
    Line(2)->SetText(titel);
    Line(5)->SetText(count);
  }

  // Alt-P: "Speichern"; Alt-F: "Fertig".
  void Save() { Keys({kb::AltLetter('p')}); }
  // "Speichern", then the keys that answer the question that follows.
  void SaveAnswering(const std::vector<uint16_t>& answer) {
    console.PushKey(kb::AltLetter('p'));
    Keys(answer);
  }
  void Done() { Keys({kb::AltLetter('f')}); }

  GuardedConsole console;
  TApplication* app = nullptr;
  std::vector<uint8_t> songKinds;
};

}  // namespace kavelo

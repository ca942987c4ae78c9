#pragma once
// The places where the work behind the catalogue's commands lives: the entry dialog, the
// lists and searches, deleting, the filter, printing and the printer settings, the
// reorganisation, the colour choice and the about box. Each is set by the module that does
// the work when the application is put together; one that is not set does nothing.

#include <cstdint>
#include <functional>

namespace kavelo {

struct CommandRoutines {
  // The CD entry dialog in place of the record window; Entry().NewCdMode tells new or change.
  std::function<void()> openEntryDialog;
  std::function<void()> about;    // the about box
  std::function<void()> cdTable;  // the CDs as a table
  // The songs of the current CD; afterSearch is true when a song or performer search found
  // the CD, false from the command.
  std::function<void(bool afterSearch)> showSongs;
  std::function<void()> reorganise;     // rewrite the tables sorted, rebuild the indexes
  std::function<void()> chooseColours;  // may change the palette index
  std::function<void()> findCd;
  // The searches set foundFlag (Lookup().FoundFlag) when they found a match and clear it
  // otherwise, so that no song list follows a search that found nothing.
  std::function<void(bool& foundFlag)> findSong;
  std::function<void(bool& foundFlag)> findPerformer;
  std::function<void(bool& foundFlag)> findNextPerformer;
  std::function<void()> deleteCd;
  std::function<void()> filterOn;
  std::function<void()> filterOff;
  std::function<void()> printCdList;
  std::function<void()> printSongList;
  std::function<void()> printPerformerList;
  std::function<void()> printerSettings;
  std::function<void()> findInTitles;  // the titles that contain a text
  std::function<void()> doubleCds;     // the CDs stored twice
  std::function<void()> statistics;    // the collection at a glance
};

// The program's one set of routines (in AppGlobals()).
CommandRoutines& Routines();

}  // namespace kavelo

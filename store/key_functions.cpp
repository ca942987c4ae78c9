#include "store/key_functions.h"

#include "engine/navigation.h"
#include "engine/text_routines.h"
#include "store/catalog_buffers.h"

namespace kavelo {

namespace {

constexpr int kRecNoWidth = 6;
constexpr int kGadRecNoWidth = 5;
constexpr int kSongNrWidth = 3;

std::string Folded(std::string_view field) {
  return Upper(Fold(field));
}

std::string WithRecNo(std::string key, int width) {
  return key + NumToStr(RecNo(), width);
}

}  // namespace

std::string KeyCdNr() {
  return WithRecNo(Buffers().Cd.Nr.Str(), kRecNoWidth);
}

std::string KeyCdTitel() {
  return WithRecNo(Folded(Buffers().Cd.Titel.View()), kRecNoWidth);
}

std::string KeyCdInter() {
  return WithRecNo(Folded(Buffers().Cd.Interpret.View()), kRecNoWidth);
}

std::string KeySongNr() {
  const SongRecord& song = Buffers().Song;
  return WithRecNo(song.CdNr.Str() + NumToStr(song.SongNr, kSongNrWidth), kRecNoWidth);
}

std::string KeySongTitel() {
  return WithRecNo(Folded(Buffers().Song.Titel.View()), kRecNoWidth);
}

std::string KeySongInter() {
  return WithRecNo(Folded(Buffers().Song.Interpret.View()), kRecNoWidth);
}

std::string KeyGadNr() {
  return WithRecNo(Buffers().Gad.GadNr.Str(), kGadRecNoWidth);
}

}  // namespace kavelo

// Folders of ripped audio files and cue sheets naming them: small FLAC, Ogg Vorbis and MP3
// files made with Debian's encoders, their tags written with TagLib, then read as the import
// reads them: one CD per disc number, the order of the songs, the performers, every duration.

#include "tools/kavelo-db/audio_folder.h"

#include <gtest/gtest.h>
#include <taglib/fileref.h>
#include <taglib/tag.h>
#include <taglib/tpropertymap.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tools/kavelo-db/audio_file_length.h"
#include "tools/kavelo-db/cue_reader.h"

namespace kavelo {
namespace {

namespace fs = std::filesystem;

// The lowest bytes of v, least significant first, as RIFF headers store numbers: 44100 is 0xAC44,
// so Le(44100, 2) gives the bytes 44 AC.
std::string Le(uint32_t v, int bytes) {
  std::string s;
  for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}

// The tests fill this by position, so a new or moved field changes the meaning of every braced
// list below. An empty text or 0 stands for a tag that is not given.
struct Tags {
  const char* album = "";
  const char* albumArtist = "";
  const char* artist = "";
  const char* title = "";
  unsigned track = 0;
  const char* disc = "";
  unsigned year = 0;
  const char* genre = "";
};

// Each test works in a folder named after the process and the test, so runs side by side do not
// meet. TearDown removes it with everything the encoders left.
class AudioFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("kavelo-audio-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A WAVE file of seconds of silence (44.1 kHz, 16 bit, stereo).
  std::string Wave(int seconds) {
    // A frame is 4 bytes (two channels of 16 bits), so 2 seconds take 352800 bytes.
    const uint32_t data = static_cast<uint32_t>(seconds) * 44100 * 4;
    const std::string path = (dir_ / ("silence" + std::to_string(seconds) + ".wav")).string();
    // The stream is a temporary: it is flushed and closed at the end of this statement, before an
    // encoder opens the file. The RIFF size is 36 more than the data because it counts "WAVE", the
    // 24 bytes of the format chunk and the 8 bytes of the data chunk's head.
    std::ofstream(path, std::ios::binary)
        << "RIFF" << Le(36 + data, 4) << "WAVEfmt " << Le(16, 4) << Le(1, 2) << Le(2, 2)
        << Le(44100, 4) << Le(44100 * 4, 4) << Le(4, 2) << Le(16, 2) << "data" << Le(data, 4)
        << std::string(data, '\0');
    return path;
  }
  // Encodes seconds of silence into file (by its extension) and writes tags with TagLib.
  bool Make(const fs::path& file, int seconds, const Tags& t) {
    fs::create_directories(file.parent_path());
    // The WAVE file goes into dir_ itself, not beside the encoded file, so a test that reads a
    // subfolder finds only what it put there.
    const std::string wav = Wave(seconds), out = file.string();
    const std::string ext = file.extension().string();
    // The paths stand in single quotes because some file names contain blanks. Any extension other
    // than .flac and .ogg goes to lame.
    const std::string command = ext == ".flac"  ? "flac -s -f -o '" + out + "' '" + wav + "'"
                                : ext == ".ogg" ? "oggenc -Q -o '" + out + "' '" + wav + "'"
                                                : "lame --quiet '" + wav + "' '" + out + "'";
    if (std::system((command + " >/dev/null 2>&1").c_str()) != 0) return false;
    TagLib::FileRef ref(out.c_str());
    if (ref.isNull()) return false;
    TagLib::Tag* tag = ref.tag();
    tag->setAlbum(TagLib::String(t.album, TagLib::String::UTF8));
    tag->setArtist(TagLib::String(t.artist, TagLib::String::UTF8));
    tag->setTitle(TagLib::String(t.title, TagLib::String::UTF8));
    tag->setTrack(t.track);
    tag->setYear(t.year);
    tag->setGenre(TagLib::String(t.genre, TagLib::String::UTF8));
    // Read after the setters above, because setProperties replaces the whole set: a map taken
    // earlier would lack the album, title and the rest, and writing it back would drop them.
    TagLib::PropertyMap properties = ref.file()->properties();
    // An album artist or disc number that is empty is not written at all, so the file truly lacks
    // the tag.
    if (*t.albumArtist)
      properties.replace("ALBUMARTIST", TagLib::String(t.albumArtist, TagLib::String::UTF8));
    if (*t.disc) properties.replace("DISCNUMBER", TagLib::String(t.disc));
    ref.file()->setProperties(properties);
    return ref.save();
  }
  // Succeeds only if the shell finds all three encoders; the tests that need them are skipped
  // otherwise.
  static bool Encoders() {
    return std::system(
               "{ command -v flac && command -v oggenc && command -v lame; } >/dev/null 2>&1") == 0;
  }
  fs::path dir_;
};

TEST_F(AudioFolderTest, ATwoDiscSetGivesTwoCdsWithEveryDuration) {
  if (!Encoders()) GTEST_SKIP() << "flac, oggenc oder lame fehlt";
  const fs::path set = dir_ / "set";
  const char* album = "Weiße Alben";
  // The names run against the track order: a.flac is track 2 and b.ogg track 1 of disc 1, while
  // c.mp3 alone makes up disc 2.
  ASSERT_TRUE(
      Make(set / "a.flac", 2, {album, "Die Ärzte", "Bela B.", "Zwei", 2, "1/2", 1998, "Punk"}));
  ASSERT_TRUE(
      Make(set / "b.ogg", 3, {album, "Die Ärzte", "Farin", "Eins", 1, "1/2", 1998, "Punk"}));
  ASSERT_TRUE(Make(set / "c.mp3", 1, {album, "Die Ärzte", "", "Drei", 1, "2/2", 1998, "Punk"}));
  ReadResult r = ReadAudioFolder(set.string());
  ASSERT_TRUE(r.ok) << r.error.message;
  ASSERT_EQ(r.cds.size(), 2u);
  const ImportCd& one = r.cds[0];
  EXPECT_EQ(one.titel, "Weiße Alben (CD 1)");
  // The CD takes the album artist, while each song below keeps its own artist.
  EXPECT_EQ(one.interpret, "Die Ärzte");
  EXPECT_EQ(one.jahr, "1998");
  EXPECT_EQ(one.stil, "Punk");
  ASSERT_EQ(one.songs.size(), 2u);
  EXPECT_EQ(one.songs[0].titel, "Eins");  // track 1, though its file comes second by name
  EXPECT_EQ(one.songs[0].interpret, "Farin");
  EXPECT_EQ(one.songs[0].dauer, "0:03");
  EXPECT_EQ(one.songs[1].dauer, "0:02");
  // The sum of the songs, 3 and 2 seconds; a CD's minutes have two digits, a song's need not.
  EXPECT_EQ(one.dauer, "00:05");
  const ImportCd& two = r.cds[1];
  EXPECT_EQ(two.titel, "Weiße Alben (CD 2)");
  ASSERT_EQ(two.songs.size(), 1u);
  EXPECT_EQ(two.songs[0].interpret, "Die Ärzte");  // no artist: the album artist
  EXPECT_EQ(two.songs[0].dauer, "0:01");
}

TEST_F(AudioFolderTest, FilesWithoutTrackNumbersComeInNameOrder) {
  if (!Encoders()) GTEST_SKIP() << "flac, oggenc oder lame fehlt";
  const fs::path folder = dir_ / "lose";
  // Made before "1 eins.flac", so that the order of making the files differs from the order of
  // their names. Track 0 means no track number.
  ASSERT_TRUE(Make(folder / "2 zwei.flac", 1, {"Lose", "", "Anna", "", 0, "", 0, ""}));
  ASSERT_TRUE(Make(folder / "1 eins.flac", 1, {"Lose", "", "Anna", "Erstes", 0, "", 0, ""}));
  // A file that is not audio is passed over and does not make the folder fail.
  std::ofstream(folder / "cover.jpg") << "kein Audio";
  ReadResult r = ReadAudioFolder(folder.string());
  ASSERT_TRUE(r.ok) << r.error.message;
  ASSERT_EQ(r.cds.size(), 1u);
  EXPECT_EQ(r.cds[0].titel, "Lose");  // one disc: nothing appended
  // With no album artist, the performer comes from the artist tag the songs share.
  EXPECT_EQ(r.cds[0].interpret, "Anna");
  ASSERT_EQ(r.cds[0].songs.size(), 2u);
  EXPECT_EQ(r.cds[0].songs[0].titel, "Erstes");
  EXPECT_EQ(r.cds[0].songs[1].titel, "2 zwei");  // no title: the file's name
}

// Needs no encoders, as the only audio file here is a line of text with a .flac name.
TEST_F(AudioFolderTest, UnreadableFilesAndEmptyFoldersAreNamed) {
  std::ofstream(dir_ / "kaputt.flac") << "kein FLAC";
  ReadResult broken = ReadAudioFolder(dir_.string());
  ASSERT_FALSE(broken.ok);
  EXPECT_EQ(broken.error.message, "kaputt.flac: keine lesbare Audiodatei");
  fs::create_directories(dir_ / "leer");
  // The subfolder is read by itself, so the broken file above it plays no part.
  ReadResult empty = ReadAudioFolder((dir_ / "leer").string());
  ASSERT_FALSE(empty.ok);
  EXPECT_NE(empty.error.message.find("keine Audiodateien"), std::string::npos);
}

TEST_F(AudioFolderTest, ACueSheetNamingFlacFilesGetsTheirDurations) {
  if (!Encoders()) GTEST_SKIP() << "flac, oggenc oder lame fehlt";
  ASSERT_TRUE(Make(dir_ / "01.flac", 2, {}));
  ASSERT_TRUE(Make(dir_ / "02.flac", 3, {}));
  ASSERT_TRUE(Make(dir_ / "03.ogg", 1, {}));
  // Each track starts at 0 in a file of its own, so the sheet alone gives no track's length. The
  // type is WAVE even for FLAC and Ogg files, so the length must be found from the file itself.
  const std::string cue =
      "TITLE \"Gerippt\"\nFILE \"01.flac\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
      "FILE \"02.flac\" WAVE\n  TRACK 02 AUDIO\n    INDEX 01 00:00:00\n"
      "FILE \"03.ogg\" WAVE\n  TRACK 03 AUDIO\n    INDEX 01 00:00:00\n";
  const std::string folder = dir_.string();
  // The sheet reader asks for a file's length through this callback, which looks the name up in
  // the test's folder.
  ReadResult r = ReadCueSheet(cue, [&](const std::string& file, const std::string& type) {
    return AudioFileFrames(folder, file, type);
  });
  ASSERT_TRUE(r.ok) << r.error.message;
  ASSERT_EQ(r.cds[0].songs.size(), 3u);
  EXPECT_EQ(r.cds[0].songs[0].dauer, "0:02");
  EXPECT_EQ(r.cds[0].songs[1].dauer, "0:03");
  EXPECT_EQ(r.cds[0].songs[2].dauer, "0:01");
  EXPECT_EQ(r.cds[0].dauer, "00:06");
}

}  // namespace
}  // namespace kavelo

#pragma once
// The user's own settings, as opposed to the catalogue's (CDP.INI in the catalogue's folder):
// the file $XDG_CONFIG_HOME/kavelo/kavelo.conf, or ~/.config/kavelo/kavelo.conf when
// XDG_CONFIG_HOME is not set (or not an absolute path). One "key = value" a line, blanks
// around both taken off; empty lines and lines beginning with "#" are comments. A value
// beginning with "~/" is taken from the home folder. The keys:
//
//   laufwerk = /dev/sr0           the CD drive, or a disc image (FILE.cue beside FILE.bin);
//                                 left out: the system's default drive
//   cddb-ordner = ~/.cddb         the local CDDB folder (the default)
//   online = gnudb musicbrainz    the online services the lookup may ask (blanks or commas
//                                 between; "nein" or left out: none)
//   adresse = ich@example.org     the user's e-mail address, which gnudb asks every client
//                                 for; also the contact in MusicBrainz's User-Agent
//   gnudb-url = https://gnudb.gnudb.org/~cddb/cddb.cgi          (the default)
//   musicbrainz-url = https://musicbrainz.org/ws/2               (the default)
//   drucker = |lp -o raw          the printer target (platform/printer_target.h); the
//                                 environment variable KAVELO_PRINTER wins over it
//
// A missing file gives the defaults. A line that is no "key = value", an unknown key or an
// unknown online service is named in problems (file and line) and otherwise left out.

#include <string>
#include <vector>

namespace kavelo {

inline constexpr const char* kDefaultGnudbUrl = "https://gnudb.gnudb.org/~cddb/cddb.cgi";
inline constexpr const char* kDefaultMusicBrainzUrl = "https://musicbrainz.org/ws/2";

struct UserSettings {
  std::string drive;
  std::string cddbDir;
  bool gnudb = false;
  bool musicBrainz = false;
  std::string address;
  std::string gnudbUrl = kDefaultGnudbUrl;
  std::string musicBrainzUrl = kDefaultMusicBrainzUrl;
  std::string printer;
  std::vector<std::string> problems;  // UTF-8
};

// The path of the settings file as described above (empty without HOME and XDG_CONFIG_HOME).
std::string UserSettingsPath();

// The settings of the file at path (see above); cddbDir defaults to ~/.cddb.
UserSettings ReadUserSettings(const std::string& path);

// The settings of the user's file, read once and kept.
const UserSettings& CurrentUserSettings();

}  // namespace kavelo

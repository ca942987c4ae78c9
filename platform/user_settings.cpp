/*
 * Finds the settings file and turns it into a UserSettings. CurrentUserSettings joins the two
 * steps: UserSettingsPath picks the path, ReadUserSettings goes through the lines, and the key of
 * each line picks the field to fill. A line that cannot be used adds an entry to problems and
 * reading goes on.
 */
#include "platform/user_settings.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace kavelo {

namespace {

// "\r" counts as a blank, so a file with CRLF line ends reads the same.
std::string Trimmed(const std::string& s) {
  const std::size_t begin = s.find_first_not_of(" \t\r");
  if (begin == std::string::npos) return std::string();
  const std::size_t end = s.find_last_not_of(" \t\r");
  return s.substr(begin, end - begin + 1);
}

std::string Home() {
  const char* home = std::getenv("HOME");
  return home == nullptr ? std::string() : std::string(home);
}

std::string FromHome(const std::string& value) {
  // Dropping only "~" keeps the slash: with HOME=/home/a, "~/.cddb" becomes "/home/a/.cddb".
  // Without HOME the value stays as written.
  if (value.rfind("~/", 0) == 0 && !Home().empty()) return Home() + value.substr(1);
  return value;
}

// "online = ...": the services named, or a problem for one that is none of them.
void ReadServices(const std::string& value, UserSettings* s, const std::string& where) {
  // Each "online" line starts afresh, so a later one replaces an earlier one instead of adding to
  // it.
  s->gnudb = s->musicBrainz = false;
  std::string list = value;
  for (char& c : list)
    if (c == ',') c = ' ';
  std::istringstream words(list);
  for (std::string word; words >> word;) {
    if (word == "gnudb") {
      s->gnudb = true;
    } else if (word == "musicbrainz") {
      s->musicBrainz = true;
    } else if (word != "nein") {
      s->problems.push_back(where + ": unbekannter Online-Dienst \"" + word +
                            "\" (gnudb, musicbrainz oder nein)");
    }
  }
}

}  // namespace

std::string UserSettingsPath() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/kavelo/kavelo.conf";
  if (Home().empty()) return std::string();
  return Home() + "/.config/kavelo/kavelo.conf";
}

UserSettings ReadUserSettings(const std::string& path) {
  UserSettings s;
  s.cddbDir = FromHome("~/.cddb");
  std::ifstream in(path);
  std::string line;
  // The count goes up after a continue too, so comments and empty lines are numbered as an editor
  // shows them.
  for (int number = 1; std::getline(in, line); ++number) {
    const std::string text = Trimmed(line);
    if (text.empty() || text[0] == '#') continue;
    const std::string where = path + ", Zeile " + std::to_string(number);
    // Only the first "=" splits, so a URL value may contain more of them.
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos) {
      s.problems.push_back(where + ": keine Angabe \"Name = Wert\"");
      continue;
    }
    const std::string key = Trimmed(text.substr(0, equals));
    // An empty value is stored as it is: "gnudb-url =" replaces the default with an empty string.
    const std::string value = Trimmed(text.substr(equals + 1));
    if (key == "laufwerk") {
      s.drive = FromHome(value);
    } else if (key == "cddb-ordner") {
      s.cddbDir = FromHome(value);
    } else if (key == "online") {
      ReadServices(value, &s, where);
    } else if (key == "adresse") {
      s.address = value;
    } else if (key == "gnudb-url") {
      s.gnudbUrl = value;
    } else if (key == "musicbrainz-url") {
      s.musicBrainzUrl = value;
    } else if (key == "drucker") {
      s.printer = value;
    } else {
      s.problems.push_back(where + ": unbekannte Angabe \"" + key + "\"");
    }
  }
  return s;
}

const UserSettings& CurrentUserSettings() {
  static const UserSettings settings = ReadUserSettings(UserSettingsPath());
  return settings;
}

}  // namespace kavelo

/*
 * Queries gnudb for a disc and then fetches the entries it names, one request each. Both kinds of
 * answer are split into lines and judged by the three-digit code on the first; the query's lines
 * become category and ID pairs, which build the read requests, and the text of each entry goes to
 * ReadXmcd. The first failure ends the lookup, but the matches read before it are returned along
 * with the problem.
 */
#include "disc/gnudb_lookup.h"

#include <sstream>
#include <vector>

#include "disc/client_name.h"
#include "disc/http_get.h"
#include "disc/xmcd_reader.h"

namespace kavelo {

namespace {

struct Entry {
  std::string category;
  std::string id;
};

// The word goes unescaped into the next request's URL, so anything but 1 to 20 lowercase letters
// is refused.
bool IsCategory(const std::string& s) {
  if (s.empty() || s.size() > 20) return false;
  for (char c : s)
    if (c < 'a' || c > 'z') return false;
  return true;
}

bool IsCddbId(const std::string& s) {
  if (s.size() != 8) return false;
  // Capital hexadecimal digits are refused as well: "B60D770F" is no ID here.
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// The lines of an answer without their line ends.
std::vector<std::string> Lines(const std::string& body) {
  std::vector<std::string> lines;
  std::istringstream in(body);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// "<category> <id> ..." into entry; false when the two are not as described in the header.
bool ReadEntryLine(const std::string& line, Entry* entry) {
  std::istringstream words(line);
  return static_cast<bool>(words >> entry->category >> entry->id) && IsCategory(entry->category) &&
         IsCddbId(entry->id);
}

// The code that opens an answer, or 0 when there is none, which no branch of the lookup accepts.
// Three checked digits keep stoi from failing.
int Status(const std::vector<std::string>& lines) {
  if (lines.empty() || lines[0].size() < 3) return 0;
  const std::string code = lines[0].substr(0, 3);
  if (code.find_first_not_of("0123456789") != std::string::npos) return 0;
  // The code must stand alone: "2100 ..." is not taken for 210.
  if (lines[0].size() > 3 && lines[0][3] != ' ') return 0;
  return std::stoi(code);
}

// The hello of the protocol: user and host of the address, the program and its version.
std::string Hello(const std::string& address) {
  const std::size_t at = address.find('@');
  const std::string user = address.substr(0, at);
  const std::string host =
      at == std::string::npos ? std::string("localhost") : address.substr(at + 1);
  // The parts are joined by "+", so a "+" within user or host has to be escaped to "%2B" to keep
  // the fields apart.
  return "hello=" + UrlEscaped(user) + "+" + UrlEscaped(host) + "+" + kClientName + "+" +
         kClientVersion + "&proto=6";
}

std::string UserAgent() {
  return std::string(kClientName) + "/" + kClientVersion;
}

}  // namespace

DiscMatches LookUpGnudb(const std::string& url, const std::string& address,
                        const std::string& freedbId, const DiscToc& toc, int timeLimitSeconds) {
  DiscMatches found;
  // Returns a copy of found with the matches gathered so far, so a failure at the third entry
  // still delivers the first two.
  auto problem = [&](const std::string& why) {
    found.problems.push_back("gnudb: " + why);
    return found;
  };
  // Checked before the first request, as the hello needs both halves of the address.
  if (address.find('@') == std::string::npos) {
    return problem("keine E-Mail-Adresse eingestellt (\"adresse = ...\" in kavelo.conf)");
  }
  const std::string hello = Hello(address);
  HttpAnswer query =
      HttpGet(url + "?cmd=cddb+query+" + freedbId + "+" + CddbTocText(toc, '+') + "&" + hello,
              UserAgent(), timeLimitSeconds);
  if (!query.ok) return problem(query.failure);
  if (query.status != 200)
    return problem("Antwort " + std::to_string(query.status) + " des Dienstes");
  const std::vector<std::string> lines = Lines(query.body);
  std::vector<Entry> entries;
  const int status = Status(lines);
  // No match is a regular answer: an empty result without a problem.
  if (status == 202) return found;
  if (status == 200) {
    Entry entry;
    if (!ReadEntryLine(lines[0].substr(4), &entry)) return problem("Antwort nicht lesbar");
    entries.push_back(entry);
  } else if (status == 210 || status == 211) {
    std::size_t i = 1;
    for (; i < lines.size() && lines[i] != "."; ++i) {
      Entry entry;
      if (!ReadEntryLine(lines[i], &entry)) return problem("Antwort nicht lesbar");
      entries.push_back(entry);
    }
    // Running out of lines before the "." means the answer was cut short, so not even the entries
    // already parsed are used.
    if (i == lines.size()) return problem("Antwort nicht lesbar (unvollständige Liste)");
  } else {
    return problem("Antwort nicht lesbar" +
                   (lines.empty() ? std::string() : " (\"" + lines[0].substr(0, 60) + "\")"));
  }
  // Entries past the limit are dropped without a problem being noted.
  for (std::size_t e = 0; e < entries.size() && e < kMaxGnudbReads; ++e) {
    HttpAnswer read =
        HttpGet(url + "?cmd=cddb+read+" + entries[e].category + "+" + entries[e].id + "&" + hello,
                UserAgent(), timeLimitSeconds);
    if (!read.ok) return problem(read.failure);
    std::vector<std::string> entryLines = Lines(read.body);
    if (read.status != 200 || Status(entryLines) != 210) {
      return problem("Eintrag " + entries[e].category + "/" + entries[e].id + " nicht lesbar");
    }
    std::string xmcd;
    std::size_t i = 1;
    // Rebuilds the entry with plain "\n" line ends, leaving out the status line and the closing
    // ".".
    for (; i < entryLines.size() && entryLines[i] != "."; ++i) xmcd += entryLines[i] + "\n";
    if (i == entryLines.size()) return problem("Eintrag unvollständig");
    ReadResult cd = ReadXmcd(xmcd);
    if (!cd.ok) {
      return problem("Eintrag " + entries[e].category + "/" + entries[e].id + ", Zeile " +
                     std::to_string(cd.error.line) + ": " + cd.error.message);
    }
    // Relies on ReadXmcd giving at least one CD whenever it reports ok.
    found.matches.push_back({std::move(cd.cds.front()), "gnudb " + entries[e].category});
  }
  return found;
}

}  // namespace kavelo

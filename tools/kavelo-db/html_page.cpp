#include "tools/kavelo-db/html_page.h"

#include <algorithm>

namespace kavelo {

namespace {

constexpr std::string_view kHead = R"(<!DOCTYPE html>
<html lang="de">
<head>
<meta charset="utf-8">
<title>CD-Katalog</title>
<style>
body { font-family: sans-serif; margin: 2em; color: #111; }
h1 { margin-bottom: 0.2em; }
nav ul { columns: 2; list-style: none; padding: 0; }
nav li { break-inside: avoid; margin-bottom: 0.4em; }
section.cd { border-top: 1px solid #999; padding-top: 0.5em; margin-top: 1em; }
section.cd h2 { font-size: 1.2em; margin: 0 0 0.3em 0; }
dl { display: grid; grid-template-columns: max-content auto; gap: 0 1em; margin: 0 0 0.5em 0; }
dt { font-weight: bold; }
dd { margin: 0; }
table { border-collapse: collapse; }
th, td { text-align: left; padding: 0.1em 0.8em 0.1em 0; vertical-align: top; }
td.nr, td.dauer { text-align: right; }
#suche { font-size: 1em; padding: 0.2em; width: 20em; }
@media print {
  #suche { display: none; }
  body { margin: 0; font-size: 10pt; }
  a { color: inherit; text-decoration: none; }
  section.cd { break-inside: avoid; }
  nav { break-after: page; }
}
</style>
</head>
<body>
)";

void Field(std::string* out, std::string_view label, std::string_view value) {
  if (value.empty()) return;
  out->append("<dt>").append(label).append("</dt><dd>").append(HtmlEscape(value)).append("</dd>");
}

}  // namespace

std::string HtmlEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out.push_back(c);
    }
  }
  return out;
}

std::string HtmlPageStart(std::vector<PageEntry> entries, std::size_t cdCount,
                          std::size_t songCount) {
  // By performer, then as the CDs came (in number order, which their index keeps).
  for (std::size_t i = 0; i < entries.size(); ++i) entries[i].position = i;
  std::sort(entries.begin(), entries.end(), [](const PageEntry& a, const PageEntry& b) {
    return a.sortKey != b.sortKey ? a.sortKey < b.sortKey : a.position < b.position;
  });
  std::string out(kHead);
  out += "<h1>CD-Katalog</h1>\n<p>" + std::to_string(cdCount) + " CDs, " +
         std::to_string(songCount) + " Titel</p>\n";
  out +=
      "<p><input type=\"search\" id=\"suche\" placeholder=\"Suchen: Titel, Interpret, ...\" "
      "aria-label=\"Suchen\"></p>\n";
  out += "<nav id=\"inhalt\">\n<h2>Inhalt nach Interpret</h2>\n<ul>\n";
  for (std::size_t i = 0; i < entries.size();) {
    std::size_t j = i;
    const std::string& name = entries[i].interpret;
    out += "<li><span class=\"interpret\">" +
           (name.empty() ? std::string("(ohne Interpret)") : HtmlEscape(name)) + "</span>: ";
    for (; j < entries.size() && entries[j].sortKey == entries[i].sortKey; ++j) {
      if (j > i) out += ", ";
      out += "<a href=\"#cd-" + std::to_string(entries[j].recNo) + "\">" +
             HtmlEscape(entries[j].nr) + " " + HtmlEscape(entries[j].titel) + "</a>";
    }
    out += "</li>\n";
    i = j;
  }
  out += "</ul>\n</nav>\n<main>\n";
  return out;
}

std::string HtmlCdSection(const ImportCd& cd, int32_t recNo) {
  std::string out = "<section class=\"cd\" id=\"cd-" + std::to_string(recNo) + "\" data-nr=\"" +
                    HtmlEscape(cd.nr) + "\">\n<h2>" + HtmlEscape(cd.nr) + " &middot; " +
                    HtmlEscape(cd.titel) + "</h2>\n<dl>";
  Field(&out, "Interpret(en)", cd.interpret);
  Field(&out, "Dauer ges.", cd.dauer);
  Field(&out, "Erscheinungsjahr", cd.jahr);
  Field(&out, "Art", cd.art);
  Field(&out, "Anzahl Titel", cd.anzahlTitel);
  Field(&out, "Stil", cd.stil);
  Field(&out, "Sonst.", cd.sonst);
  out += "</dl>\n";
  if (!cd.songs.empty()) {
    out +=
        "<table>\n<thead><tr><th>Nr.</th><th>Titel</th><th>Interpret</th><th>Dauer</th></tr>"
        "</thead>\n<tbody>\n";
    for (const ImportSong& song : cd.songs) {
      out += "<tr><td class=\"nr\">" + std::to_string(song.songNr) + "</td><td>" +
             HtmlEscape(song.titel) + "</td><td>" + HtmlEscape(song.interpret) +
             "</td><td class=\"dauer\">" + HtmlEscape(song.dauer) + "</td></tr>\n";
    }
    out += "</tbody>\n</table>\n";
  }
  out += "</section>\n";
  return out;
}

std::string HtmlPageEnd() {
  // The search box: each CD whose text does not hold what is typed (in any case) is hidden,
  // and so is each entry of the table of contents.
  return R"(</main>
<script>
document.getElementById("suche").addEventListener("input", function () {
  var q = this.value.trim().toLowerCase();
  document.querySelectorAll("section.cd, nav li").forEach(function (e) {
    e.hidden = q === "" ? false : e.textContent.toLowerCase().indexOf(q) === -1;
  });
});
</script>
</body>
</html>
)";
}

}  // namespace kavelo

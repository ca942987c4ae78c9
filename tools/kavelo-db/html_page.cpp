/*
 * Builds the page as pieces of text that the caller writes out one after another. HtmlPageStart
 * leaves the list of contents open, HtmlContents::Add fills it entry by entry, and Finish closes
 * it and opens the main part. There each CD adds its HtmlCdSection, and HtmlPageEnd closes what is
 * still open. The contents and the sections meet only in the record number, which makes both the
 * link target and the section's id. Texts of the catalogue pass through AppendEscaped; labels and
 * numbers go in as they are.
 */
#include "tools/kavelo-db/html_page.h"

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

// With "R&B", the loop at i = 1 appends "R" and the entity and sets from to 2; the append after
// the loop then adds "B". A text without special characters is appended once, by that last line.
void AppendEscaped(std::string* out, std::string_view text) {
  // The runs between the characters that mark up go in whole.
  std::size_t from = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::string_view entity;
    switch (text[i]) {
      case '&':
        entity = "&amp;";
        break;
      case '<':
        entity = "&lt;";
        break;
      case '>':
        entity = "&gt;";
        break;
      case '"':
        entity = "&quot;";
        break;
      default:
        // Continues the for loop, so an ordinary character only lengthens the run that starts at
        // from.
        continue;
    }
    out->append(text.substr(from, i - from)).append(entity);
    from = i + 1;
  }
  out->append(text.substr(from));
}

// An empty value drops its label too. The label is not escaped, so it must hold no markup
// characters.
void Field(std::string* out, std::string_view label, std::string_view value) {
  if (value.empty()) return;
  out->append("<dt>").append(label).append("</dt><dd>");
  AppendEscaped(out, value);
  out->append("</dd>");
}

}  // namespace

std::string HtmlEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  AppendEscaped(&out, text);
  return out;
}

std::string HtmlPageStart(std::size_t cdCount, std::size_t songCount) {
  std::string out(kHead);
  out += "<h1>CD-Katalog</h1>\n<p>" + std::to_string(cdCount) + " CDs, " +
         std::to_string(songCount) + " Titel</p>\n";
  out +=
      "<p><input type=\"search\" id=\"suche\" placeholder=\"Suchen: Titel, Interpret, ...\" "
      "aria-label=\"Suchen\"></p>\n";
  out += "<nav id=\"inhalt\">\n<h2>Inhalt nach Interpret</h2>\n<ul>\n";
  return out;
}

void HtmlContents::Add(std::string_view sortKey, std::string_view interpret, std::string_view nr,
                       std::string_view titel, int32_t recNo, std::string* out) {
  // inLine_ is needed beside lastKey_: a first entry with an empty sort key equals the initial
  // lastKey_ and would otherwise be added without its list item being opened. Only neighbouring
  // entries are compared, so equal keys must arrive together to share a line.
  if (inLine_ && sortKey == lastKey_) {
    out->append(", ");
  } else {
    // A line is closed only when the next key or Finish comes, since Add cannot know whether more
    // CDs of the same performer follow.
    if (inLine_) out->append("</li>\n");
    out->append("<li><span class=\"interpret\">");
    if (interpret.empty()) {
      out->append("(ohne Interpret)");
    } else {
      AppendEscaped(out, interpret);
    }
    out->append("</span>: ");
    // Kept as a copy, because the caller's view need not outlast this call.
    lastKey_.assign(sortKey);
    inLine_ = true;
  }
  out->append("<a href=\"#cd-").append(std::to_string(recNo)).append("\">");
  AppendEscaped(out, nr);
  out->push_back(' ');
  AppendEscaped(out, titel);
  out->append("</a>");
}

void HtmlContents::Finish(std::string* out) {
  if (inLine_) out->append("</li>\n");
  inLine_ = false;
  out->append("</ul>\n</nav>\n<main>\n");
}

std::string HtmlCdSection(const ImportCd& cd, int32_t recNo) {
  // The id must stay "cd-" and the record number, as HtmlContents::Add links to it. The CD's
  // number stands inside a quoted attribute, which is why quotes are escaped as well.
  std::string out = "<section class=\"cd\" id=\"cd-" + std::to_string(recNo) + "\" data-nr=\"";
  AppendEscaped(&out, cd.nr);
  out.append("\">\n<h2>");
  AppendEscaped(&out, cd.nr);
  out.append(" &middot; ");
  AppendEscaped(&out, cd.titel);
  out.append("</h2>\n<dl>");
  Field(&out, "Interpret(en)", cd.interpret);
  Field(&out, "Dauer ges.", cd.dauer);
  Field(&out, "Erscheinungsjahr", cd.jahr);
  Field(&out, "Art", cd.art);
  Field(&out, "Anzahl Titel", cd.anzahlTitel);
  Field(&out, "Stil", cd.stil);
  Field(&out, "Sonst.", cd.sonst);
  out += "</dl>\n";
  // A CD without songs gets its fields but no empty table.
  if (!cd.songs.empty()) {
    out +=
        "<table>\n<thead><tr><th>Nr.</th><th>Titel</th><th>Interpret</th><th>Dauer</th></tr>"
        "</thead>\n<tbody>\n";
    for (const ImportSong& song : cd.songs) {
      out.append("<tr><td class=\"nr\">").append(std::to_string(song.songNr)).append("</td><td>");
      AppendEscaped(&out, song.titel);
      out.append("</td><td>");
      AppendEscaped(&out, song.interpret);
      out.append("</td><td class=\"dauer\">");
      AppendEscaped(&out, song.dauer);
      out.append("</td></tr>\n");
    }
    out += "</tbody>\n</table>\n";
  }
  out += "</section>\n";
  return out;
}

// The script stands after the search box in the page, so the element it looks up already exists
// when it runs.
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

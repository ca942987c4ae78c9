/*
 * Loads a help file whole into memory once and answers topic lookups from the parsed book. A
 * context the book lacks gets a topic built on the spot, with a link to the overview.
 */
#include "tv/help_file.h"

#include <string>
#include <vector>

#include "platform/cp437.h"

namespace kavelo {

namespace {

std::optional<HelpBook> ReadBook(File& file) {
  uint64_t size = 0;
  // The limit is checked before the buffer is allocated, and a short read counts as failure.
  if (!file.Size(&size) || size > kMaxHelpFileSize) return std::nullopt;
  std::vector<uint8_t> bytes(static_cast<std::size_t>(size));
  std::size_t got = 0;
  if (!file.ReadAt(0, bytes.data(), bytes.size(), &got) || got != bytes.size()) {
    return std::nullopt;
  }
  return ParseHelpFile(bytes);
}

HelpTopic MissingTopic(uint16_t context) {
  const std::string lead = "Weiter zur ";
  const std::string_view overview = "Übersicht"_cp;
  HelpParagraph link{true, lead + std::string(overview) + ".", {}};
  // The link is a position and length within the text: 11 for the lead, then the size of the
  // overview word.
  link.refs.push_back({static_cast<uint16_t>(lead.size()), static_cast<uint16_t>(overview.size()),
                       THelpFile::kOverviewContext});
  return HelpTopic{{
      {false, "Keine Hilfe zu diesem Punkt", {}},
      {false, "", {}},
      {true,
       std::string("Für den Hilfekontext "_cp) + std::to_string(context) +
           std::string(" enthält die Hilfedatei keinen Text."_cp),
       {}},
      {false, "", {}},
      link,
  }};
}

}  // namespace

THelpFile::THelpFile(std::unique_ptr<File> file) {
  if (file) book_ = ReadBook(*file);
}

const HelpTopic& THelpFile::GetTopic(uint16_t context) {
  if (const HelpTopic* topic = book_->Find(context)) return *topic;
  // Kept in a member because a reference is returned; the next missing context overwrites it.
  missing_ = MissingTopic(context);
  return missing_;
}

}  // namespace kavelo

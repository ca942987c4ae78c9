#pragma once
// THelpFile: the help file object. It reads a whole help file (tv/help_file_format.h) from
// an open file and hands out its topics by help context.

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/file_system.h"
#include "tv/help_file_format.h"

namespace kavelo {

class THelpFile {
 public:
  // Takes file over and reads all of it (file may be nullptr). Ok() is false when it cannot
  // be read (a directory, a read error) or is not a help file of this format (empty,
  // truncated, foreign, damaged, larger than kMaxHelpFileSize).
  explicit THelpFile(std::unique_ptr<File> file);
  THelpFile(const THelpFile&) = delete;
  THelpFile& operator=(const THelpFile&) = delete;

  bool Ok() const { return book_.has_value(); }

  // The topic of context. For a context the file has no topic for: a topic that says so and
  // leads to the overview (context 0). Needs Ok(). The reference stays valid until the next
  // call.
  const HelpTopic& GetTopic(uint16_t context);

  // The context of the overview, where the missing topic leads.
  static constexpr uint16_t kOverviewContext = 0;

 private:
  std::optional<HelpBook> book_;
  HelpTopic missing_;
};

}  // namespace kavelo

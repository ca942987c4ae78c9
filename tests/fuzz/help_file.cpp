// Fuzz target: CDHELP.HLP of any content opened as the help file object, every topic it
// holds and one it lacks laid out for the help window's width and for narrow ones, on a file
// in memory. A file that is no help file is refused, never read outside its bytes.

#include "tv/help_file.h"

#include <cstdlib>

#include "fuzz_input.h"
#include "platform/memory_file_system.h"
#include "tv/help_file_format.h"
#include "tv/help_layout.h"

namespace {

constexpr uint16_t kUnknownContext = 65535;

void LayOut(const kavelo::HelpTopic& topic) {
  for (int width : {1, 7, 62}) {
    const kavelo::HelpLayout layout = kavelo::LayoutHelpTopic(topic, width);
    for (const std::string& line : layout.lines) {
      if (static_cast<int>(line.size()) > width) std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kavelo;
  MemoryFileSystem files;
  files.Put("CDHELP.HLP", fuzz::Bytes(data, size));
  int error = 0;
  THelpFile helpFile(files.Open("CDHELP.HLP", OpenMode::kRead, &error));
  if (!helpFile.Ok()) return 0;
  const std::optional<HelpBook> book = ParseHelpFile(std::span(data, size));
  if (!book) std::abort();  // the object took what the reader refuses
  for (const auto& entry : book->contexts) LayOut(helpFile.GetTopic(entry.first));
  if (book->Find(kUnknownContext) == nullptr) LayOut(helpFile.GetTopic(kUnknownContext));
  return 0;
}

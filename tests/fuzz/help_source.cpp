// Fuzz target: the help compiler on any source text. A source it accepts must give a help
// file that the reader takes back with the same topics.

#include "tools/kavelo-help/help_source.h"

#include <cstdlib>

#include "fuzz_input.h"
#include "tv/help_file_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kavelo;
  const HelpCompileResult result = CompileHelpSources({{"fuzz.txt", fuzz::Bytes(data, size)}});
  if (!result.Ok()) return 0;
  const std::string bytes = WriteHelpFile(result.book);
  const std::optional<HelpBook> back =
      ParseHelpFile(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  if (!back) std::abort();
  for (const auto& [context, topic] : result.book.contexts) {
    const HelpTopic* read = back->Find(context);
    if (read == nullptr || !(*read == result.book.topics[topic])) std::abort();
  }
  return 0;
}

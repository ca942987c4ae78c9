/*
 * Turns the command line into a ToolCall, or refuses it by returning false. The command discid
 * takes at most a device; the others need a folder as their second word, and what follows is
 * checked by the rules of the command. Paths after the folder are made absolute, while the folder
 * itself is stored as given. A refused call may already be partly filled, so its fields count only
 * after true.
 */
#include "tools/kavelo-db/tool_call.h"

#include <charconv>
#include <filesystem>
#include <string_view>

namespace kavelo {

namespace {

constexpr int kMaxDemoCds = 30000;  // CD numbers stay within the engine's 16-bit arithmetic
constexpr std::string_view kDryRun = "--dry-run";
constexpr std::string_view kAllowDuplicates = "--allow-duplicates";

// The whole text has to be a number from 1 to kMaxDemoCds: "12x" ends too early and is refused, as
// are "0" and "30001". count may have been written even then.
bool ParseCount(const std::string& text, int* count) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *count);
  return ec == std::errc() && end == text.data() + text.size() && *count >= 1 &&
         *count <= kMaxDemoCds;
}

std::string Absolute(const std::string& path) {
  // "-" asks for a standard stream and has to stay as it is; made absolute, it would name a file
  // in the current folder.
  if (path == "-") return path;
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  return ec ? path : absolute.string();
}

// The options of read-cd beside --dry-run, at rest[*i] (and the value after it); false when
// rest[*i] is none of them or lacks its value.
bool ParseReadCdOption(const std::vector<std::string>& rest, std::size_t* i, ToolCall* call) {
  const std::string& arg = rest[*i];
  if (arg == "--online") {
    call->online = true;
    return true;
  }
  if (*i + 1 >= rest.size()) return false;
  // Moves the caller's index onto the value, so that its loop goes on behind it. The value is
  // taken whatever it looks like, even with leading dashes.
  const std::string& value = rest[++*i];
  if (arg == "--cddb-dir") {
    call->cddbDir = Absolute(value);
    return true;
  }
  if (arg == "--pick") {
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), call->pick);
    return ec == std::errc() && end == value.data() + value.size() && call->pick >= 1;
  }
  return false;
}

}  // namespace

bool ParseToolCall(int argc, char** argv, ToolCall* call) {
  if (argc == 2 && std::string_view(argv[1]) == "discid") {
    call->command = argv[1];
    return true;
  }
  if (argc == 3 && std::string_view(argv[1]) == "discid") {
    call->command = argv[1];
    call->device = {Absolute(argv[2]), argv[2]};
    // A word with leading dashes is taken for an unknown option, not for a device.
    return call->device.name.rfind("--", 0) != 0;
  }
  if (argc < 3) return false;
  call->command = argv[1];
  call->folder = argv[2];
  std::vector<std::string> rest(argv + 3, argv + argc);
  const std::string& c = call->command;
  if (c == "create" || c == "check" || c == "reindex" || c == "recover") return rest.empty();
  if (c == "stats") {
    call->json = rest.size() == 1 && rest[0] == "--json";
    return rest.empty() || call->json;
  }
  if (c == "demo") return rest.empty() || (rest.size() == 1 && ParseCount(rest[0], &call->demoCds));
  if (c == "export") {
    // Each option of export has a value, so the steps go by two and an option left without one is
    // refused.
    for (std::size_t i = 0; i < rest.size(); i += 2) {
      if (i + 1 >= rest.size()) return false;
      if (rest[i] == "--sep") {
        const std::string& sep = rest[i + 1];
        if (sep == "tab" || sep == "\t") {
          call->csvSeparator = '\t';
        } else if (sep == ";" || sep == ",") {
          call->csvSeparator = sep[0];
        } else {
          return false;
        }
        continue;
      }
      std::string* target = rest[i] == "--csv"    ? &call->csvPath
                            : rest[i] == "--html" ? &call->htmlPath
                                                  : nullptr;
      // A target already filled means that the option was given twice, which is refused; of
      // several --sep the last one counts.
      if (target == nullptr || !target->empty()) return false;
      *target = Absolute(rest[i + 1]);
    }
    // A separator alone names no output, so at least one of the two files is required.
    return !call->csvPath.empty() || !call->htmlPath.empty();
  }
  bool importing = c == "read-cd" || c == "import-cue" || c == "import-cddb" ||
                   c == "import-files" || c == "import-csv";
  if (!importing) return false;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    const std::string& arg = rest[i];
    if (arg == kDryRun) {
      call->dryRun = true;
    } else if (arg == kAllowDuplicates) {
      call->allowDuplicates = true;
    } else if (arg.rfind("--", 0) == 0) {
      if (c != "read-cd" || !ParseReadCdOption(rest, &i, call)) return false;
    } else {
      call->files.push_back({Absolute(arg), arg});
    }
  }
  if (c == "read-cd") {
    if (call->files.size() > 1) return false;
    // The one word allowed here is the disc, not a file to import, so it moves to device. With
    // none, device stays empty and the drive of the settings is used.
    if (!call->files.empty()) call->device = call->files[0];
    call->files.clear();
    return true;
  }
  if (c == "import-csv") return call->files.size() == 1;
  return !call->files.empty();
}

}  // namespace kavelo

#include "engine/index_build.h"

#include <cstdio>
#include <new>

#include "engine/build_errors.h"
#include "engine/build_work_file.h"
#include "engine/console_prompt.h"
#include "engine/engine_error.h"
#include "engine/engine_settings.h"
#include "engine/error_codes.h"
#include "engine/ind_format.h"
#include "engine/index_file_writer.h"
#include "engine/open_index_files.h"
#include "engine/pair_sorter.h"
#include "engine/read_progress.h"
#include "engine/tree_writer.h"
#include "platform/cp437.h"
#include "platform/file_system.h"

namespace kavelo {

namespace {

// The key of the current record after the index's option, in room (valid until room is used
// again): a key function that writes into a buffer costs no allocation per record.
std::string_view KeyOf(const KeyFunction& keyFunction, const IndexName& name, KeyText& room) {
  return TransformKeyInto(keyFunction.Into(room), name.soundex, name.descending, room);
}

void Call(const std::function<void()>& f) {
  if (f) f();
}

// The text console's line as DOS writes build it: "\r" goes back to the line's start, other
// characters overwrite from there. Each write shows the whole line.
class ConsoleLine {
 public:
  void Write(const std::string& text) {
    for (char c : text) {
      if (c == '\r') {
        at_ = 0;
        continue;
      }
      if (at_ < line_.size()) {
        line_[at_] = c;
      } else {
        line_ += c;
      }
      ++at_;
    }
    ShowProgressText(line_);
  }

 private:
  std::string line_;
  std::size_t at_ = 0;
};

std::string Number(int32_t value, const char* format) {
  char text[16];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// The record of node 1 in a file over an empty table: no record, the key length byte set,
// the key bytes zero.
std::string EmptyRoot(int keyLength) {
  ind::Node node;
  node.nodeNo = 1;
  node.key.assign(static_cast<std::size_t>(keyLength), '\0');
  return ind::EncodeNode(node, keyLength);
}

// Collects, sorts and writes the pairs of records 1..count; fills the header's first and last
// record numbers.
void BuildTree(IndexHost& host, const KeyFunction& keyFunction, const IndexName& name,
               const BuildOptions& options, int keyLength, IndexFileWriter& out,
               ind::Header& header) {
  int32_t count = host.RecCount();
  ConsoleLine line;
  ConsoleText console;
  if (Settings().consoleProgress) {
    console = options.console ? options.console
                              : ConsoleText([&line](const std::string& t) { line.Write(t); });
  }
  const ReadProgressCallback& progress = InstalledReadProgress();
  BuildWorkFile workFile(name.path);
  PairSorter sorter(keyLength, count, options.sortMemory, ind::NodeSize(keyLength), workFile);
  if (console) console(std::string("Schlüsselerstellung..."_cp));
  KeyText room;
  for (int32_t r = 1; r <= count; ++r) {
    host.GoRecord(r);
    Call(options.activity);
    if (console) console("\r" + Number(r, "%d"));
    std::string_view key = KeyOf(keyFunction, name, room);
    if (key.size() != static_cast<std::size_t>(keyLength)) RaiseKeyLengthError();
    sorter.Add(r, key.data());
  }
  if (console) console(std::string("Sortiere Schlüssel...   "_cp));
  SortedPairs& sorted = sorter.Sort(options.activity);
  if (console) console("Erstelle Indexdatei...");
  int32_t written = 0;
  TreeWriter tree(sorted, out, keyLength, sorter.SpareMemory(), sorter.SpareBytes(), [&]() {
    Call(options.activity);
    Call(progress);
    if (console) console("\r" + Number(++written, "%5d"));
  });
  tree.Write();
  header.firstRecNo = tree.FirstRecNo();
  header.lastRecNo = tree.LastRecNo();
  if (console && !options.console) ShowProgressText(std::string());
}

// The build after the checks of the name.
void BuildFile(IndexHost& host, const KeyFunction& keyFunction, const IndexName& name,
               const BuildOptions& options) {
  KeyText room;
  std::string_view firstKey = KeyOf(keyFunction, name, room);
  if (firstKey.size() > static_cast<std::size_t>(ind::kMaxKeyLength)) RaiseKeyLengthError();
  auto keyLength = static_cast<int>(firstKey.size());
  int32_t count = host.RecCount();
  int32_t remembered = host.RecNo();

  IndexFileWriter out(name.path, keyLength);
  ind::Header header;
  header.keyLength = static_cast<uint8_t>(keyLength);
  header.recordCount = count;
  if (count == 0) {
    out.WriteNodes(1, EmptyRoot(keyLength).data(), 1);
  } else if (count == 1) {
    host.GoRecord(1);
    Call(options.activity);
    std::string_view key = KeyOf(keyFunction, name, room);
    if (key.size() != static_cast<std::size_t>(keyLength)) RaiseKeyLengthError();
    ind::Node node;
    node.keyRecNo = 1;
    node.nodeNo = 1;
    node.key = key;
    out.WriteNodes(1, ind::EncodeNode(node, keyLength).data(), 1);
    header.firstRecNo = 1;
    header.lastRecNo = 1;
  } else {
    BuildTree(host, keyFunction, name, options, keyLength, out, header);
  }
  host.GoRecord(remembered);
  out.Commit(header);
}

}  // namespace

void BuildIndexFile(IndexHost& host, const KeyFunction& keyFunction, const IndexName& name,
                    const BuildOptions& options) {
  if (AreaHoldingIndex(name.path) != 0 || AreaHoldingIndex(Files().Resolve(name.path)) != 0) {
    RaiseEngineError(kErrIndexInUse, name.path + "  [MakeIndex/INDEX_ON]");
  }
  try {
    BuildFile(host, keyFunction, name, options);
  } catch (const std::bad_alloc&) {
    RaiseEngineError(kErrNoMemory,
                     std::string("Zu wenig Speicher zum Erzeugen der Indexdatei "_cp) + name.path +
                         ". [Index_On/MakeIndex]");
  }
}

}  // namespace kavelo

#pragma once
// Test support for the index component: a song table in a temporary folder that is also the
// current folder (index names are taken relative to it), key functions over the song buffer,
// and IND files written and read byte by byte.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "engine/editing.h"
#include "engine/engine_error.h"
#include "engine/ind_format.h"
#include "engine/index_process_state.h"
#include "engine/index_slots.h"
#include "table_fixture.h"

namespace kavelo {

// Runs f and returns the engine error it raised (code 0 when none).
inline EngineError ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const EngineError& e) {
    return e;
  }
  return EngineError(0, "");
}

class IndexTest : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    before_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    TableTest::TearDown();
    std::filesystem::current_path(before_);
  }

  // The first n characters of the title, blank-padded: the key of most tests.
  KeyFunction TitleKey(std::size_t n = 4) {
    return [this, n] {
      std::string t = song_.Titel.Str();
      t.resize(n, ' ');
      return t;
    };
  }
  KeyFunction CdKey() {
    return [this] { return song_.CdNr.Str(); };
  }

  IndexSlots& Slots() { return AreaIndexSlots(CurrentArea()); }

  static std::string Bytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void WriteBytes(const std::string& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  }
  // An IND file of header and nodes 1, 2, ... in that order.
  static void WriteInd(const std::string& file, const ind::Header& header,
                       const std::vector<ind::Node>& nodes) {
    std::string bytes = ind::EncodeHeader(header);
    for (const ind::Node& n : nodes) bytes += ind::EncodeNode(n, header.keyLength);
    WriteBytes(file, bytes);
  }
  // The header of an index over a table of two records: record 1 first, record 2 last.
  static ind::Header TwoRecordHeader(int keyLength) {
    ind::Header h;
    h.keyLength = static_cast<uint8_t>(keyLength);
    h.firstRecNo = 1;
    h.lastRecNo = 2;
    h.recordCount = 2;
    return h;
  }
  // The file the build writes over an empty table.
  static void WriteEmptyInd(const std::string& file, int keyLength) {
    ind::Header h;
    h.keyLength = static_cast<uint8_t>(keyLength);
    WriteInd(file, h,
             {ind::Node{0, 1, 0, 0, 0, std::string(static_cast<std::size_t>(keyLength), '\0')}});
  }
  static ind::Header HeaderOf(const std::string& file) {
    return ind::DecodeHeader(Bytes(file).data());
  }
  static ind::Node NodeOf(const std::string& file, int32_t n) {
    std::string b = Bytes(file);
    int keyLength = static_cast<unsigned char>(b[10]);
    return ind::DecodeNode(b.data() + static_cast<std::size_t>(n) * ind::NodeSize(keyLength),
                           keyLength);
  }

  // Appends songs with these titles (CD number = position, right-aligned).
  void AppendTitles(const std::vector<std::string>& titles) {
    for (const std::string& t : titles) {
      std::string cd = std::to_string(RecCountNow() + 1);
      cd.insert(0, 5 - cd.size(), ' ');
      SetSong(RecCountNow() + 1, cd, "P", t);
      Append();
    }
  }
  int32_t RecCountNow();

  std::filesystem::path before_;
};

}  // namespace kavelo

namespace kavelo::ind {
bool operator==(const Node& a, const Node& b);
void PrintTo(const Node& n, std::ostream* os);
}  // namespace kavelo::ind

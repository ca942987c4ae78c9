/*
 * Reads the header and the size through one read-only handle and compares them with what the table
 * expects, cheapest tests first. A file that cannot be opened, or is shorter than a header, counts
 * as unfit and raises no error.
 */
#include "store/index_file_fit.h"

#include <memory>

#include "engine/ind_format.h"
#include "platform/file_system.h"

namespace kavelo {

bool IndexFileFits(const std::string& fileName, int keyLength, int32_t recCount) {
  FileSystem& fs = Files();
  if (!fs.Exists(fileName)) return true;
  int error = 0;
  std::unique_ptr<File> file = fs.Open(fileName, OpenMode::kRead, &error);
  if (!file) return false;
  char head[ind::kHeaderBytes];
  std::size_t got = 0;
  uint64_t size = 0;
  if (!file->ReadAt(0, head, sizeof head, &got) || got != sizeof head || !file->Size(&size)) {
    return false;
  }
  ind::Header h = ind::DecodeHeader(head);
  if (h.signature[0] != ind::kSignature0 || h.signature[1] != ind::kSignature1) return false;
  if (h.keyLength != keyLength || h.recordCount != recCount) return false;
  auto inTable = [recCount](int32_t recNo) { return recNo >= 1 && recNo <= recCount; };
  // With no records the range 1..0 admits no number, so the empty table needs its own case.
  bool ends = recCount == 0 ? h.firstRecNo == 0 && h.lastRecNo == 0
                            : inTable(h.firstRecNo) && inTable(h.lastRecNo);
  uint64_t nodeSize = static_cast<uint64_t>(ind::NodeSize(keyLength));
  // A file of exactly one node would pass the remainder test without having a root, hence the
  // minimum of two.
  return ends && size % nodeSize == 0 && size >= 2 * nodeSize;
}

}  // namespace kavelo

#include "engine/index_node_store.h"

#include <algorithm>

#include "engine/engine_error.h"
#include "engine/error_codes.h"
#include "platform/cp437.h"

namespace kavelo {

namespace {

// Records read at once when a node is first needed.
constexpr int32_t kBlockRecords = 64;
// Header offsets that are reserved (11-12 and 17-20).
constexpr std::size_t kReservedHeaderBytes[] = {11, 12, 17, 18, 19, 20};

}  // namespace

void RaiseTreeDamage(const std::string& name, const std::string& detail) {
  RaiseEngineError(kErrInternal,
                   "Beschädigter Indexbaum in "_cp + name + " (" + detail + "). [REINDEX]");
}

IndexNodeStore::IndexNodeStore(std::unique_ptr<File> file, int keyLength, uint64_t fileSize,
                               std::string name)
    : file_(std::move(file)),
      keyLength_(keyLength),
      nodeSize_(ind::NodeSize(keyLength)),
      records_(static_cast<int32_t>(std::min<uint64_t>(
          fileSize / static_cast<uint64_t>(ind::NodeSize(keyLength)), INT32_MAX))),
      name_(std::move(name)) {
  nodes_.resize(static_cast<std::size_t>(records_));
  loaded_.assign(static_cast<std::size_t>(records_), 0);
}

const ind::Node& IndexNodeStore::Get(int32_t n) {
  if (n < 1 || n >= records_) {
    RaiseTreeDamage(name_, "Knoten " + std::to_string(n) + " außerhalb der Datei"_cp);
  }
  auto i = static_cast<std::size_t>(n);
  if (!loaded_[i]) LoadBlock(n);
  const ind::Node& node = nodes_[i];
  if (node.nodeNo != n) {
    RaiseTreeDamage(name_, std::string("Knoten ") + std::to_string(n) + " mit Nummer " +
                               std::to_string(node.nodeNo));
  }
  return node;
}

void IndexNodeStore::LoadBlock(int32_t n) {
  int32_t first = n - (n % kBlockRecords);
  if (first < 1) first = 1;
  int32_t last = std::min(records_, first + kBlockRecords);  // exclusive
  std::string buffer(static_cast<std::size_t>(last - first) * static_cast<std::size_t>(nodeSize_),
                     '\0');
  std::size_t got = 0;
  uint64_t offset = static_cast<uint64_t>(first) * static_cast<uint64_t>(nodeSize_);
  if (!file_->ReadAt(offset, buffer.data(), buffer.size(), &got)) {
    RaiseEngineError(DosErrorCode(file_->LastError(), IoStep::kRead),
                     "Fehler beim Lesen der Indexdatei: " + name_);
  }
  for (int32_t r = first; r < last; ++r) {
    auto at = static_cast<std::size_t>(r - first) * static_cast<std::size_t>(nodeSize_);
    auto i = static_cast<std::size_t>(r);
    if (loaded_[i]) continue;
    if (at + static_cast<std::size_t>(nodeSize_) > got) {
      // The file ended earlier than its size said: a zero record, refused as damage on use.
      nodes_[i] = ind::Node{};
    } else {
      nodes_[i] = ind::DecodeNode(buffer.data() + at, keyLength_);
    }
    loaded_[i] = 1;
  }
}

void IndexNodeStore::Put(const ind::Node& node) {
  int32_t n = node.nodeNo;
  if (n < 1 || n > records_) {
    RaiseTreeDamage(name_, "Knoten " + std::to_string(n) + " außerhalb der Datei"_cp);
  }
  std::string bytes = ind::EncodeNode(node, keyLength_);
  auto i = static_cast<std::size_t>(n);
  if (n == records_) {
    nodes_.emplace_back();
    loaded_.push_back(0);
  }
  if (!file_->WriteAt(static_cast<uint64_t>(n) * static_cast<uint64_t>(nodeSize_), bytes.data(),
                      bytes.size())) {
    loaded_[i] = 0;  // the record on disk is unknown now
    RaiseEngineError(DosErrorCode(file_->LastError(), IoStep::kWrite),
                     "Fehler beim Schreiben der Indexdatei: " + name_);
  }
  if (n == records_) ++records_;
  nodes_[i] = ind::DecodeNode(bytes.data(), keyLength_);
  loaded_[i] = 1;
}

void IndexNodeStore::WriteHeader(const ind::Header& header, const std::string& record0) {
  std::string bytes = ind::EncodeHeader(header);
  // Reserved bytes and filler keep what the file held.
  for (std::size_t at : kReservedHeaderBytes) {
    if (at < record0.size()) bytes[at] = record0[at];
  }
  for (std::size_t at = ind::kHeaderBytes; at < bytes.size() && at < record0.size(); ++at) {
    bytes[at] = record0[at];
  }
  if (!file_->WriteAt(0, bytes.data(), bytes.size())) {
    RaiseEngineError(DosErrorCode(file_->LastError(), IoStep::kWrite),
                     "Fehler beim Schreiben der Indexdatei: " + name_);
  }
}

void IndexNodeStore::Sync() {
  if (!file_->Sync()) {
    RaiseEngineError(DosErrorCode(file_->LastError(), IoStep::kWrite),
                     "Fehler beim Schreiben der Indexdatei: " + name_);
  }
}

}  // namespace kavelo

/*
 * Carries one index file from the current record's key to a finished tree. For a table of no or
 * one record the constructor writes the whole tree itself; otherwise it sets up a sorter, which
 * Add fills and Finish drains through a TreeWriter into the file writer. The header is filled in
 * along the way and handed over only in Commit, so Finish has to come before it.
 */
#include "engine/index_file_build.h"

#include "engine/build_errors.h"
#include "engine/engine_error.h"
#include "engine/error_codes.h"
#include "engine/open_index_files.h"
#include "engine/tree_writer.h"
#include "platform/file_system.h"

namespace kavelo {

namespace {

void Call(const std::function<void()>& f) {
  if (f) f();
}

// The record of node 1 in a file over an empty table: no record, the key length byte set,
// the key bytes zero.
std::string EmptyRoot(int keyLength) {
  ind::Node node;
  node.nodeNo = 1;
  node.key.assign(static_cast<std::size_t>(keyLength), '\0');
  return ind::EncodeNode(node, keyLength);
}

// The key of the current record after the index's options, in room (valid until room is used
// again): a key function that writes into a buffer costs no allocation per record.
std::string_view KeyOf(const KeyFunction& keyFunction, const IndexName& name, KeyText& room) {
  return TransformKeyInto(keyFunction.Into(room), name.soundex, name.descending, room);
}

}  // namespace

IndexFileBuild::IndexFileBuild(IndexHost& host, const KeyFunction& keyFunction,
                               const IndexName& name, std::size_t sortMemory, int workFileNumber,
                               const std::function<void()>& activity)
    : name_(name), keyFunction_(keyFunction) {
  // Checked under the name as given and as resolved, and before the writer exists, so a refused
  // build creates nothing.
  if (AreaHoldingIndex(name.path) != 0 || AreaHoldingIndex(Files().Resolve(name.path)) != 0) {
    RaiseEngineError(kErrIndexInUse, name.path + "  [MakeIndex/INDEX_ON]");
  }
  KeyText room;
  // Taken before any GoRecord, from whichever record is current, even when the table is empty.
  std::string_view firstKey = KeyOf(keyFunction, name, room);
  if (firstKey.size() > static_cast<std::size_t>(ind::kMaxKeyLength)) RaiseKeyLengthError();
  keyLength_ = static_cast<int>(firstKey.size());
  int32_t count = host.RecCount();
  out_ = std::make_unique<IndexFileWriter>(name.path, keyLength_);
  header_.keyLength = static_cast<uint8_t>(keyLength_);
  header_.recordCount = count;
  if (count == 0) {
    out_->WriteNodes(1, EmptyRoot(keyLength_).data(), 1);
  } else if (count == 1) {
    host.GoRecord(1);
    Call(activity);
    // Computed afresh: firstKey may belong to another record than 1, and its bytes in room are
    // overwritten here.
    std::string_view key = Key(room);
    ind::Node node;
    node.keyRecNo = 1;
    node.nodeNo = 1;
    node.key = key;
    out_->WriteNodes(1, ind::EncodeNode(node, keyLength_).data(), 1);
    header_.firstRecNo = 1;
    header_.lastRecNo = 1;
  } else {
    workFile_ = std::make_unique<BuildWorkFile>(name.path, workFileNumber);
    sorter_ = std::make_unique<PairSorter>(keyLength_, count, sortMemory, ind::NodeSize(keyLength_),
                                           *workFile_);
  }
}

IndexFileBuild::~IndexFileBuild() = default;

std::string_view IndexFileBuild::Key(KeyText& room) const {
  std::string_view key = KeyOf(keyFunction_, name_, room);
  if (key.size() != static_cast<std::size_t>(keyLength_)) RaiseKeyLengthError();
  return key;
}

void IndexFileBuild::Finish(const FinishSteps& steps) {
  // No sorter means that the constructor wrote the tree or that an earlier Finish completed it.
  if (!sorter_) return;
  Call(steps.sorting);
  SortedPairs& sorted = sorter_->Sort(steps.activity);
  Call(steps.writing);
  TreeWriter tree(sorted, *out_, keyLength_, sorter_->SpareMemory(), sorter_->SpareBytes(),
                  [&steps]() {
                    Call(steps.activity);
                    Call(steps.node);
                  });
  tree.Write();
  header_.firstRecNo = tree.FirstRecNo();
  header_.lastRecNo = tree.LastRecNo();
  // The sorter holds the work file by reference, so it goes first; the tree drew its pairs and
  // spare memory from the sorter until Write returned.
  sorter_.reset();
  workFile_.reset();
}

}  // namespace kavelo

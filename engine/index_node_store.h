#pragma once
// The nodes of one open IND file (layout in engine/ind_format.h), read through an in-memory
// mirror of the file and written straight through to it.
//
// A tree grown by appending keys in ascending order is a list as deep as it is long; every
// upkeep step descends it. The mirror keeps that descent in memory: each record is read from
// the file once (in blocks), every write goes to the file at once and updates the mirror, so
// the bytes on disk are exactly those the upkeep writes and nothing is deferred.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ind_format.h"
#include "platform/file_system.h"

namespace kavelo {

class IndexNodeStore {
 public:
  // file is open for reading and writing; fileSize its size in bytes; name the index file's
  // name for messages.
  IndexNodeStore(std::unique_ptr<File> file, int keyLength, uint64_t fileSize, std::string name);
  IndexNodeStore(const IndexNodeStore&) = delete;
  IndexNodeStore& operator=(const IndexNodeStore&) = delete;

  // Number of whole records in the file, the header included: the number a new node appended
  // to the file gets.
  int32_t RecordsInFile() const { return records_; }

  // Node n (1 <= n). A node past the end of the file or one whose NodeNo is not n is a
  // damaged tree (error 254); a failed read is the I/O error. The reference stays valid
  // until the next Put.
  const ind::Node& Get(int32_t n);

  // Writes node.nodeNo (1 .. RecordsInFile()) to the file; failure is the I/O error.
  void Put(const ind::Node& node);

  // Writes record 0: the header fields, and the reserved bytes and filler of record0 (the
  // record as read at open). Failure is the I/O error.
  void WriteHeader(const ind::Header& header, const std::string& record0);

  // Forces the written records to the device; failure is the I/O error.
  void Sync();

 private:
  void LoadBlock(int32_t n);

  std::unique_ptr<File> file_;
  int keyLength_;
  int nodeSize_;
  int32_t records_;
  std::string name_;
  std::vector<ind::Node> nodes_;  // index = record number
  std::vector<uint8_t> loaded_;
};

// Raises error 254 for a damaged tree in the index file name; detail says what was found.
[[noreturn]] void RaiseTreeDamage(const std::string& name, const std::string& detail);

}  // namespace kavelo

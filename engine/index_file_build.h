#pragma once
// One index file's build in its steps, so that several files of one table can be built from
// one read of the table: set up and fed the keys of records 1..RecCount() in record order in
// the calling thread (which owns the record buffer and the table), then finished (sorted and
// its tree written) in any one thread, then committed or given up in the calling thread. The
// bytes written depend only on the keys fed and the sort memory, never on the thread.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/build_work_file.h"
#include "engine/ind_format.h"
#include "engine/index_file_writer.h"
#include "engine/index_hooks.h"
#include "engine/index_key.h"
#include "engine/pair_sorter.h"

namespace kavelo {

// What a finishing build reports; each may be empty. activity is stepped once per sorted run
// or merge buffer and once per node written, node once per node written.
struct FinishSteps {
  std::function<void()> activity;
  std::function<void()> sorting;  // before the pairs are sorted
  std::function<void()> writing;  // before the first node is written
  std::function<void()> node;
};

class IndexFileBuild {
 public:
  // Checks that the file is not open as an index in any work area (214), takes the key length
  // from the current record's key (216 beyond 100) and creates the temporary file. A table of
  // no or one record is written right away (activity is stepped for the one record read, and
  // the table is left on it);
  // otherwise the pairs are sorted within sortMemory (217 when too small), spilling to work
  // file workFileNumber. Errors are raised as the engine's.
  IndexFileBuild(IndexHost& host, const KeyFunction& keyFunction, const IndexName& name,
                 std::size_t sortMemory, int workFileNumber, const std::function<void()>& activity);
  IndexFileBuild(const IndexFileBuild&) = delete;
  IndexFileBuild& operator=(const IndexFileBuild&) = delete;
  // Without Commit or Abandon: neither the new file nor an older one of the name is left.
  ~IndexFileBuild();

  const IndexName& Name() const { return name_; }
  int KeyLength() const { return keyLength_; }
  // True when the keys of records 1..count are to be fed (the table has two or more records).
  bool TakesKeys() const { return sorter_ != nullptr; }
  // The current record's key after the index's options, in room; 216 for another length.
  std::string_view Key(KeyText& room) const;
  // Feeds the key of record recNo (KeyLength() bytes at key).
  void Add(int32_t recNo, const char* key) { sorter_->Add(recNo, key); }
  // After every key was fed: sorts the pairs and writes the tree; the work file is gone
  // afterwards.
  void Finish(const FinishSteps& steps);
  // Writes the header and puts the file in place of an older one of its name; with replaced,
  // the older file is held open there (IndexFileWriter::Commit).
  void Commit(std::unique_ptr<File>* replaced = nullptr) { out_->Commit(header_, replaced); }
  // Deletes what the build wrote and leaves an older file of the name as it is.
  void Abandon() { out_->Abandon(); }

 private:
  IndexName name_;
  KeyFunction keyFunction_;
  int keyLength_ = 0;
  ind::Header header_;
  std::unique_ptr<IndexFileWriter> out_;
  std::unique_ptr<BuildWorkFile> workFile_;
  std::unique_ptr<PairSorter> sorter_;
};

}  // namespace kavelo

#pragma once
// Writes a new IND file (layout in ind_format.h) so that an unfinished one is never found
// under its name: the records go into a temporary file beside it ("<name>.$$$"), the header
// is written last, and only then is the temporary file renamed onto the name, replacing an
// older file of that name. A writer given up before Commit deletes the temporary file and
// the older file as well, so that no index of the old table state survives a failed build.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/ind_format.h"
#include "platform/file_system.h"

namespace kavelo {

class IndexFileWriter {
 public:
  // Creates the temporary file for the index file path with nodes of keyLength key bytes; a
  // failure raises "Fehler beim Erstellen der Indexdatei".
  IndexFileWriter(std::string path, int keyLength);
  IndexFileWriter(const IndexFileWriter&) = delete;
  IndexFileWriter& operator=(const IndexFileWriter&) = delete;
  // Without Commit: deletes the temporary file and the file at path.
  ~IndexFileWriter();

  // Writes count node records (NodeSize(keyLength) bytes each) from data as nodes
  // firstNode, firstNode + 1, ...; a failure raises "Fehler beim Schreiben der Indexdatei".
  void WriteNodes(int32_t firstNode, const char* data, std::size_t count);
  // Writes the header as record 0, closes the file and renames it onto path. With replaced,
  // an older file at path is held open there across the rename (null when there is none):
  // the system frees the older file's blocks, which takes long for a large file, only when
  // that handle goes, which the caller may let happen in another thread.
  void Commit(const ind::Header& header, std::unique_ptr<File>* replaced = nullptr);
  // Gives the build up without touching the file at path: the temporary file is deleted (a
  // build that never started, because one before it failed, leaves the older file alone).
  void Abandon();

 private:
  std::string path_;
  std::string tempPath_;
  std::size_t nodeSize_;
  std::unique_ptr<File> file_;
  bool settled_ = false;
};

}  // namespace kavelo

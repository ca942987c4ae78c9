/*
 * Builds an index file under a temporary name and gives it its real name as the last step of
 * Commit. Nodes are placed by number, so WriteNodes calls may come in any order, but only before
 * Commit or Abandon, which give up the file handle. settled_ tells the destructor whether anything
 * is left to delete.
 */
#include "engine/index_file_writer.h"

#include "engine/build_errors.h"

namespace kavelo {

namespace {

constexpr char kTempSuffix[] = ".$$$";

}  // namespace

IndexFileWriter::IndexFileWriter(std::string path, int keyLength)
    : path_(Files().Resolve(path)),
      tempPath_(path_ + kTempSuffix),
      nodeSize_(static_cast<std::size_t>(ind::NodeSize(keyLength))) {
  int error = 0;
  file_ = CreateFreshFile(tempPath_, &error);
  // If this throws, the destructor does not run, so an older file at path_ stays.
  if (!file_) RaiseIndexCreateError(path_, error);
}

IndexFileWriter::~IndexFileWriter() {
  if (settled_) return;
  file_.reset();
  int error = 0;
  Files().Remove(tempPath_, &error);
  if (Files().Exists(path_)) Files().Remove(path_, &error);
}

void IndexFileWriter::Abandon() {
  if (settled_) return;
  file_.reset();
  int error = 0;
  Files().Remove(tempPath_, &error);
  settled_ = true;
}

void IndexFileWriter::WriteNodes(int32_t firstNode, const char* data, std::size_t count) {
  if (count == 0) return;
  if (!file_->WriteAt(static_cast<uint64_t>(firstNode) * nodeSize_, data, count * nodeSize_)) {
    RaiseIndexWriteError(path_, file_->LastError());
  }
}

void IndexFileWriter::Commit(const ind::Header& header, std::unique_ptr<File>* replaced) {
  std::string record = ind::EncodeHeader(header);
  if (!file_->WriteAt(0, record.data(), record.size())) {
    RaiseIndexWriteError(path_, file_->LastError());
  }
  file_.reset();
  int error = 0;
  // Opened before the rename, because afterwards path_ names the new file.
  if (replaced != nullptr && Files().Exists(path_)) {
    *replaced = Files().Open(path_, OpenMode::kRead, &error);
  }
  if (!Files().KeepAttributes(tempPath_, path_, &error) ||
      !Files().Rename(tempPath_, path_, &error)) {
    RaiseIndexWriteError(path_, error);
  }
  settled_ = true;
}

}  // namespace kavelo

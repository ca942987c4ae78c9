#pragma once
// PendingBlocks: the blocks of one file that a run of changes has written but that have not
// gone to the file yet, each as an image of the whole block (its bytes as the file is to hold
// them). While a file defers its writes, a change writes into the block's image and the file
// receives each image in one write when the run flushes: a block that a thousand records
// touch is written once, not a thousand times. Reads of the file overlay the images, so that
// nothing reads older bytes than were written.
//
// The images are bounded: past maxBlocks the owner writes them out early (a block may then
// be written again later in the run; the memory stays bounded).

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>

namespace kavelo {

class PendingBlocks {
 public:
  struct Image {
    std::unique_ptr<char[]> data;
    std::size_t valid = 0;  // bytes of data the file is to hold from the block's start
  };

  explicit PendingBlocks(std::size_t maxBlocks) : maxBlocks_(maxBlocks) {}
  PendingBlocks(const PendingBlocks&) = delete;
  PendingBlocks& operator=(const PendingBlocks&) = delete;

  bool Deferring() const { return deferring_; }
  void SetDeferring(bool on) { deferring_ = on; }
  bool Empty() const { return images_.empty(); }
  bool Full() const { return images_.size() >= maxBlocks_; }

  // The image of block, or null.
  Image* Find(int64_t block) {
    auto it = images_.find(block);
    return it == images_.end() ? nullptr : &it->second;
  }
  // A new image of block (room for blockBytes) holding the valid bytes of data (what the file
  // holds now).
  Image& Add(int64_t block, std::size_t blockBytes, const char* data, std::size_t valid) {
    Image& image = images_[block];
    image.data = std::make_unique<char[]>(blockBytes);
    std::memcpy(image.data.get(), data, valid);
    image.valid = valid;
    return image;
  }
  // Copies the image of block over bytes (the block as just read, got bytes of it) and
  // returns how many bytes are valid now.
  std::size_t Overlay(int64_t block, char* bytes, std::size_t got) {
    const Image* image = Find(block);
    if (image == nullptr) return got;
    std::memcpy(bytes, image->data.get(), image->valid);
    return image->valid > got ? image->valid : got;
  }
  // Calls write(block, image) for every image in block order and forgets them; when a write
  // throws, every image is forgotten all the same (what the file holds is then unknown, and
  // the owner reports the error).
  template <typename Write>
  void WriteOut(Write write) {
    std::map<int64_t, Image> images;
    images.swap(images_);
    for (auto& [block, image] : images) write(block, image);
  }

 private:
  std::size_t maxBlocks_;
  bool deferring_ = false;
  std::map<int64_t, Image> images_;
};

}  // namespace kavelo

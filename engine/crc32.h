#pragma once
// The CRC-32 (IEEE, reflected, as zlib computes it) that the files written beside the tables
// carry to recognise damage on the disk.

#include <cstddef>
#include <cstdint>

namespace kavelo {

uint32_t Crc32(const uint8_t* data, std::size_t n);

}  // namespace kavelo

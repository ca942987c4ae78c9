/*
 * Translates index headers and nodes between structs and their on-disk bytes. Integers are taken
 * apart and put together byte by byte, so the result does not depend on the machine's byte order
 * or on struct padding. EncodeNode and DecodeNode wrap the Into variants, which work on memory the
 * caller provides.
 */
#include "engine/ind_format.h"

#include <algorithm>
#include <cstring>

namespace kavelo::ind {

namespace {

void Put32(char* p, int32_t v) {
  // Shifting the unsigned value also handles negative numbers: 258 becomes 02 01 00 00, and -1
  // becomes four FF bytes.
  auto u = static_cast<uint32_t>(v);
  p[0] = static_cast<char>(u & 0xFF);
  p[1] = static_cast<char>((u >> 8) & 0xFF);
  p[2] = static_cast<char>((u >> 16) & 0xFF);
  p[3] = static_cast<char>((u >> 24) & 0xFF);
}

int32_t Get32(const unsigned char* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                              static_cast<uint32_t>(p[2]) << 16 |
                              static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace

std::string EncodeHeader(const Header& h) {
  // The zero fill covers the reserved bytes and the filler, which no line below writes.
  std::string out(static_cast<std::size_t>(NodeSize(h.keyLength)), '\0');
  out[0] = static_cast<char>(h.signature[0]);
  out[1] = static_cast<char>(h.signature[1]);
  Put32(&out[2], h.firstRecNo);
  Put32(&out[6], h.lastRecNo);
  out[10] = static_cast<char>(h.keyLength);
  Put32(&out[13], h.recordCount);
  return out;
}

// Nothing is validated here: signature and key length come back as stored, and the caller has to
// check them.
Header DecodeHeader(const void* data) {
  const auto* p = static_cast<const unsigned char*>(data);
  Header h;
  h.signature[0] = p[0];
  h.signature[1] = p[1];
  h.firstRecNo = Get32(p + 2);
  h.lastRecNo = Get32(p + 6);
  h.keyLength = p[10];
  h.recordCount = Get32(p + 13);
  return h;
}

void EncodeNodeInto(const Node& n, int keyLength, char* out) {
  // Clearing first pads short keys and removes old buffer contents. With keyLength 10 and a 4-byte
  // key, the length byte is 4 and bytes 25 to 30 stay zero.
  std::memset(out, 0, static_cast<std::size_t>(NodeSize(keyLength)));
  Put32(out, n.keyRecNo);
  Put32(out + 4, n.nodeNo);
  Put32(out + 8, n.rightNode);
  Put32(out + 12, n.leftNode);
  Put32(out + 16, n.parentNode);
  std::size_t len = std::min<std::size_t>(n.key.size(), static_cast<std::size_t>(keyLength));
  out[20] = static_cast<char>(len);
  std::memcpy(out + 21, n.key.data(), len);
}

std::string EncodeNode(const Node& n, int keyLength) {
  std::string out(static_cast<std::size_t>(NodeSize(keyLength)), '\0');
  EncodeNodeInto(n, keyLength, out.data());
  return out;
}

// No clearing is needed because the fields and the key cover the whole record. The key must
// therefore supply keyLength bytes; a shorter one is not padded as in EncodeNodeInto.
void EncodeNodeFields(char* out, int32_t keyRecNo, int32_t nodeNo, int32_t rightNode,
                      int32_t leftNode, int32_t parentNode, const char* key, int keyLength) {
  Put32(out, keyRecNo);
  Put32(out + 4, nodeNo);
  Put32(out + 8, rightNode);
  Put32(out + 12, leftNode);
  Put32(out + 16, parentNode);
  out[20] = static_cast<char>(keyLength);
  std::memcpy(out + 21, key, static_cast<std::size_t>(keyLength));
}

void DecodeNodeInto(const void* data, int keyLength, Node& out) {
  const auto* p = static_cast<const unsigned char*>(data);
  out.keyRecNo = Get32(p);
  out.nodeNo = Get32(p + 4);
  out.rightNode = Get32(p + 8);
  out.leftNode = Get32(p + 12);
  out.parentNode = Get32(p + 16);
  // The limit keeps the read inside the record: a stored length of 200 with keyLength 10 yields 10
  // bytes.
  std::size_t len = std::min<std::size_t>(p[20], static_cast<std::size_t>(keyLength));
  out.key.assign(reinterpret_cast<const char*>(p + 21), len);
}

Node DecodeNode(const void* data, int keyLength) {
  Node n;
  DecodeNodeInto(data, keyLength, n);
  return n;
}

}  // namespace kavelo::ind

#pragma once
// The IND index file format, shared by the search and upkeep code and by the build.
//
// An IND file is a sequence of fixed-size records, node size = KeyLength + 21 bytes; record n
// starts at byte n * node size. Integers are little-endian, signed 32-bit unless noted.
//
// Record 0, the header (only its first 21 bytes carry data):
//   0   2  Signature     the bytes 0x31 0x54 ("1T")
//   2   4  FirstRecNo    table record of the first key in key order; 0 when empty
//   6   4  LastRecNo     table record of the last key in key order; 0 when empty
//   10  1  KeyLength     0..100
//   11  2  reserved      0
//   13  4  RecordCount   table records covered; equals the table's count when opened
//   17  4  reserved      0
//   21  .. filler        up to the node size, not interpreted
//
// Records 1.. , the nodes (node 1 is always the root, also of an empty index):
//   0   4  KeyRecNo      table record of this key; 0 = no record (root of an empty index)
//   4   4  NodeNo        the node's own record number
//   8   4  RightNode     child with keys >= this key; 0 = none
//   12  4  LeftNode      child with keys < this key; 0 = none
//   16  4  ParentNode    0 for the root
//   20  1  key length    equals KeyLength in a node that holds a record
//   21  KeyLength bytes  the key
//
// The file has no trailer and is never truncated: nodes that fall out of use stay.

#include <cstdint>
#include <string>
#include <string_view>

namespace kavelo::ind {

inline constexpr uint8_t kSignature0 = 0x31;
inline constexpr uint8_t kSignature1 = 0x54;
inline constexpr int kHeaderBytes = 21;
inline constexpr int kNodeFixedBytes = 21;  // node size = KeyLength + kNodeFixedBytes
inline constexpr int kMaxKeyLength = 100;

struct Header {
  uint8_t signature[2] = {kSignature0, kSignature1};
  int32_t firstRecNo = 0;
  int32_t lastRecNo = 0;
  uint8_t keyLength = 0;
  int32_t recordCount = 0;
};

struct Node {
  int32_t keyRecNo = 0;
  int32_t nodeNo = 0;
  int32_t rightNode = 0;
  int32_t leftNode = 0;
  int32_t parentNode = 0;
  std::string key;  // the key bytes (the length byte on disk is key.size())
};

// A node's fields read in place: the key is a view of the bytes it was read from (of a cached
// block or of a Node), valid as long as they are.
struct NodeRef {
  int32_t keyRecNo = 0;
  int32_t nodeNo = 0;
  int32_t rightNode = 0;
  int32_t leftNode = 0;
  int32_t parentNode = 0;
  std::string_view key;
};

inline NodeRef RefOf(const Node& n) {
  return NodeRef{n.keyRecNo, n.nodeNo, n.rightNode, n.leftNode, n.parentNode, n.key};
}

inline constexpr int NodeSize(int keyLength) {
  return keyLength + kNodeFixedBytes;
}

// Encodes the header into a record of NodeSize(h.keyLength) bytes (reserved bytes and filler
// zero).
std::string EncodeHeader(const Header& h);
// Decodes the first kHeaderBytes bytes of data.
Header DecodeHeader(const void* data);

// Encodes a node into a record of NodeSize(keyLength) bytes; the key is written with its own
// length byte and padded with zero bytes to keyLength.
std::string EncodeNode(const Node& n, int keyLength);
void EncodeNodeInto(const Node& n, int keyLength, char* out);
// Decodes a node record of NodeSize(keyLength) bytes; a length byte above keyLength is cut.
Node DecodeNode(const void* data, int keyLength);
// The same into out, whose key keeps its memory when it is large enough.
void DecodeNodeInto(const void* data, int keyLength, Node& out);
// The same in place, the key a view of data.
inline NodeRef ReadNodeRef(const void* data, int keyLength) {
  const auto* p = static_cast<const unsigned char*>(data);
  auto get32 = [](const unsigned char* q) {
    return static_cast<int32_t>(static_cast<uint32_t>(q[0]) | static_cast<uint32_t>(q[1]) << 8 |
                                static_cast<uint32_t>(q[2]) << 16 |
                                static_cast<uint32_t>(q[3]) << 24);
  };
  std::size_t len = p[20] < keyLength ? p[20] : static_cast<std::size_t>(keyLength);
  return NodeRef{get32(p),      get32(p + 4),  get32(p + 8),
                 get32(p + 12), get32(p + 16), {reinterpret_cast<const char*>(p + 21), len}};
}
// The key length byte of a node record as stored (it may exceed the index's KeyLength).
inline int StoredKeyLength(const void* data) {
  return static_cast<const unsigned char*>(data)[20];
}

// Encodes one node from its fields without building a Node: the record of
// NodeSize(keyLength) bytes at out, with the length byte keyLength and the keyLength bytes at
// key.
void EncodeNodeFields(char* out, int32_t keyRecNo, int32_t nodeNo, int32_t rightNode,
                      int32_t leftNode, int32_t parentNode, const char* key, int keyLength);

}  // namespace kavelo::ind

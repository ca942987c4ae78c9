/*
 * Gives tests a record count callable through the fixture, and lets index nodes be compared and
 * printed.
 */
#include "index_fixture.h"

#include <ostream>

#include "engine/navigation.h"

namespace kavelo {

int32_t IndexTest::RecCountNow() {
  return RecCount();
}

}  // namespace kavelo

namespace kavelo::ind {

// Links count as well as key and record, so equality checks the tree's shape too.
bool operator==(const Node& a, const Node& b) {
  return a.keyRecNo == b.keyRecNo && a.nodeNo == b.nodeNo && a.rightNode == b.rightNode &&
         a.leftNode == b.leftNode && a.parentNode == b.parentNode && a.key == b.key;
}

void PrintTo(const Node& n, std::ostream* os) {
  *os << "{rec " << n.keyRecNo << ", node " << n.nodeNo << ", right " << n.rightNode << ", left "
      << n.leftNode << ", parent " << n.parentNode << ", \"" << n.key << "\"}";
}

}  // namespace kavelo::ind

#include "index_fixture.h"

#include "engine/navigation.h"

namespace kavelo {

int32_t IndexTest::RecCountNow() {
  return RecCount();
}

bool operator==(const ind::Node& a, const ind::Node& b) {
  return a.keyRecNo == b.keyRecNo && a.nodeNo == b.nodeNo && a.rightNode == b.rightNode &&
         a.leftNode == b.leftNode && a.parentNode == b.parentNode && a.key == b.key;
}

}  // namespace kavelo

#pragma once
// TStringCollection: a collection of texts (code page 437 bytes) in insertion order. It
// owns its texts: removing an item or destroying the collection frees it. List boxes show
// such a collection.

#include <string>

#include "tv/collection.h"

namespace kavelo {

class TStringCollection : public TCollection<std::string> {
 public:
  using TCollection<std::string>::TCollection;
};

}  // namespace kavelo

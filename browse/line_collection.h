#pragma once
// TLineCollection: the lines of a list window in the order the table was walked. It owns its
// texts and grows by three lines at a time beyond the room it was made with.

#include "tv/string_collection.h"

namespace kavelo {

class TLineCollection : public TStringCollection {
 public:
  static constexpr int kGrowBy = 3;
  explicit TLineCollection(int limit) : TStringCollection(limit, kGrowBy) {}
};

}  // namespace kavelo

#pragma once
// TCollection<Item>: a growing array of items that keeps them in insertion order. It has
// room for Limit() items; an insert into a full collection first grows the room by Delta()
// items. A collection never holds more than kMaxCollectionSize items: an insert beyond that,
// or into a full collection whose Delta() is 0, throws std::length_error and changes
// nothing. An index outside 0..Count()-1 (0..Count() for AtInsert) throws
// std::out_of_range. The items are held by value, so removing one destroys it.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace kavelo {

// The most items a collection can hold.
inline constexpr int kMaxCollectionSize = 16380;

template <typename Item>
class TCollection {
 public:
  // Room for limit items (cut to 0..kMaxCollectionSize), growing by delta at a time.
  TCollection(int limit, int delta) : delta_(std::max(delta, 0)) { SetLimit(limit); }
  TCollection(const TCollection&) = delete;
  TCollection& operator=(const TCollection&) = delete;
  virtual ~TCollection() = default;

  int Count() const { return static_cast<int>(items_.size()); }
  int Limit() const { return limit_; }
  int Delta() const { return delta_; }

  const Item& At(int index) const { return items_.at(Checked(index, Count())); }
  Item& At(int index) { return items_.at(Checked(index, Count())); }

  // Appends item and returns its index.
  virtual int Insert(Item item) {
    AtInsert(Count(), std::move(item));
    return Count() - 1;
  }
  // Puts item at index; the items from index on move one place up.
  void AtInsert(int index, Item item) {
    const std::size_t at = Checked(index, Count() + 1);
    MakeRoom();
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
  }
  // Replaces the item at index.
  void AtPut(int index, Item item) { items_.at(Checked(index, Count())) = std::move(item); }
  // Removes (and destroys) the item at index; the items behind it move one place down.
  void AtRemove(int index) {
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(Checked(index, Count())));
  }
  // Removes all items; the room stays.
  void RemoveAll() { items_.clear(); }

  // The index of the first item equal to item, or -1.
  int IndexOf(const Item& item) const {
    const auto found = std::find(items_.begin(), items_.end(), item);
    return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
  }
  // The index of the first item for which test is true, or -1.
  int FirstThat(const std::function<bool(const Item&)>& test) const {
    const auto found = std::find_if(items_.begin(), items_.end(), test);
    return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
  }
  void ForEach(const std::function<void(Item&)>& action) {
    std::for_each(items_.begin(), items_.end(), action);
  }

  // Sets the room to limit items, but never below Count() nor above kMaxCollectionSize.
  void SetLimit(int limit) {
    limit_ = std::clamp(limit, Count(), kMaxCollectionSize);
    items_.reserve(static_cast<std::size_t>(limit_));
  }

 private:
  static std::size_t Checked(int index, int end) {
    if (index < 0 || index >= end) throw std::out_of_range("collection index");
    return static_cast<std::size_t>(index);
  }
  void MakeRoom() {
    if (Count() < limit_) return;
    if (delta_ == 0 || Count() >= kMaxCollectionSize) {
      throw std::length_error("collection full");
    }
    SetLimit(limit_ + delta_);
  }

  std::vector<Item> items_;
  int limit_ = 0;
  int delta_ = 0;
};

}  // namespace kavelo

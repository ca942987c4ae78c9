#pragma once
// TCommandSet: a set of 16-bit command codes. The window system keeps one global set of
// enabled commands (TView::GetCommands); menus and status lines offer and send only the
// commands in it.

#include <bitset>
#include <cstdint>

namespace kavelo {

class TCommandSet {
 public:
  static constexpr std::size_t kCommandCount = 65536;

  TCommandSet() = default;
  // The set of the commands first to last (both included).
  static TCommandSet Range(uint16_t first, uint16_t last);
  // The set of all commands.
  static TCommandSet All();

  bool Has(uint16_t command) const { return bits_.test(command); }
  void EnableCmd(uint16_t command) { bits_.set(command); }
  void DisableCmd(uint16_t command) { bits_.reset(command); }
  void EnableCmd(const TCommandSet& set) { bits_ |= set.bits_; }
  void DisableCmd(const TCommandSet& set) { bits_ &= ~set.bits_; }
  bool IsEmpty() const { return bits_.none(); }

  TCommandSet& operator+=(uint16_t command) {
    EnableCmd(command);
    return *this;
  }
  TCommandSet& operator-=(uint16_t command) {
    DisableCmd(command);
    return *this;
  }
  bool operator==(const TCommandSet&) const = default;

 private:
  std::bitset<kCommandCount> bits_;
};

}  // namespace kavelo

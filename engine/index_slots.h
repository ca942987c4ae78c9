#pragma once
// IndexSlots: the 16 index slots of one work area (the IndexHooks the table side calls).
//
// Two slot tables: OpenOrder holds each index under the slot number it was opened with;
// the slot table is OpenOrder with positions 1 and CurrentOrder exchanged. Slot 1 holds the
// controlling index, which orders GoTop, GoBottom, SKIP and FIND; the other slots are kept in
// step with the table. The work area's NodeCache serves whichever index is in slot 1.
//
// Headers are written at close and by Flush, which the table side calls after every APPEND and
// REPLACE when its writes go through at once: the index headers on disk then always match the
// table's header, also when the program never reaches a close.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/index_hooks.h"
#include "engine/index_key.h"
#include "engine/index_node_cache.h"
#include "engine/index_state.h"

namespace kavelo {

class IndexSlots final : public IndexHooks {
 public:
  static constexpr int kSlots = 16;

  explicit IndexSlots(int area);
  IndexSlots(const IndexSlots&) = delete;
  IndexSlots& operator=(const IndexSlots&) = delete;
  // Writes pending headers and closes the files; errors are not reported here (call
  // CloseAll for that).
  ~IndexSlots() override;

  // Set_Index_To: opens the IND file named by nameText (with the words NOCACHE, SOUNDEX,
  // DESCENDING) into slot (1..16), closing what the slot held; an empty name only closes.
  // Checks, positioning and errors as the engine's Set_Index_To.
  void SetIndexTo(const KeyFunction& keyFunction, const std::string& nameText, int slot);
  // Closes the index in slot, writing its header when it changed.
  void CloseSlot(int slot);
  // SET_ORDER_TO: makes the index opened as n the controlling one and re-positions it.
  void SetOrderTo(int n);
  // CurrentOrder: the opening slot number of the controlling index; 0 without one.
  int CurrentOrder() const;
  // FIND on the controlling index: the table goes to the first visible record whose key
  // begins with text, or to its end position; sets IndexFound.
  void Find(const std::string& text);

  // The index in slot (1..16) or null: its key function, file name and options.
  const IndexState* Slot(int slot) const;
  bool HasNodeCache() const { return cache_ != nullptr; }

  bool HasControlling() const override { return slots_[1] != nullptr; }
  int32_t First() override;
  int32_t Last() override;
  int32_t Next() override;
  int32_t Prev() override;
  bool IndexBOF() const override;
  bool IndexEOF() const override;
  void SetIndexBOF(bool on) override;
  void SetIndexEOF(bool on) override;
  void RepositionAfterGo() override;
  void CaptureSavedKeys() override;
  void DeferSavedKeys() override;
  void AfterAppend() override;
  void AfterReplace() override;
  void Reindex() override;
  void CloseAll() override;
  void Flush() override;
  void DeferWrites(bool on) override;
  void WritePending() override;
  void RekeyInPlace(int order, std::string_view first, std::string_view last,
                    const std::vector<int32_t>& recNos) override;
  // Writes every index header that is not current on disk, without flushing the files.
  void WriteHeaders();

 private:
  IndexHost* Host() const;
  IndexHost& HostOrRaise(const std::string& noTableText, int code) const;
  void OpenIndex(const KeyFunction& keyFunction, const IndexName& name, int slot);
  // The index just opened in slot on its first record (the table on it too when slot 1
  // controls), its key kept as the saved key.
  void PositionAfterOpen(IndexState& opened, IndexHost& host, int slot);
  void AssignSlots();
  void Reposition(IndexState& index, IndexHost& host);
  int32_t CheckedRecNo(IndexState& index, const IndexHost& host, int32_t recNo) const;
  // Takes the saved keys DeferSavedKeys left to be taken, from the kept record.
  void TakeDeferredKeys();

  int area_;
  std::array<std::unique_ptr<IndexState>, kSlots + 1> openOrder_;
  std::array<IndexState*, kSlots + 1> slots_{};
  int currentOrder_ = 1;
  bool keysDeferred_ = false;  // the saved keys are those of the host's kept record
  std::unique_ptr<IndexNodeCache> cache_;
};

// The index slots of area, created on first use.
IndexSlots& AreaIndexSlots(int area);

}  // namespace kavelo

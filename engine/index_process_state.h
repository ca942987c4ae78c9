#pragma once
// State of the index component shared by every work area and index file.

#include <cstdint>

namespace kavelo {

struct IndexProcessState {
  // The node number freed by the last deletion and not yet reused by the insertion that
  // follows it in the same file; 0 = none.
  int32_t FreeNodeNo = 0;
  // Result of the last FIND: a visible record whose key begins with the text was found.
  bool IndexFound = false;
  // Search modes, off except inside the operations that set them: ExactMode compares whole
  // keys (no prefix match) and leaves the table where it is; NearestMode makes a failed
  // search stop on the last real node passed on the way down.
  bool ExactMode = false;
  bool NearestMode = false;
};

// The program's one set (in EngineGlobals()).
IndexProcessState& IndexProcess();

// Turns a search mode on for the life of the object.
class ScopedSearchMode {
 public:
  explicit ScopedSearchMode(bool& mode) : mode_(mode), before_(mode) { mode_ = true; }
  ScopedSearchMode(const ScopedSearchMode&) = delete;
  ScopedSearchMode& operator=(const ScopedSearchMode&) = delete;
  ~ScopedSearchMode() { mode_ = before_; }

 private:
  bool& mode_;
  bool before_;
};

}  // namespace kavelo

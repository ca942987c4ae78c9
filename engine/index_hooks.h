#pragma once
// The boundary between the table side of a work area and its index files.
//
// IndexHost is the table as the index component sees it; the work area implements it.
// IndexHooks is the set of index slots (1 to 16) of one work area as the table side sees it;
// the index component implements it. A work area without an open index has no IndexHooks,
// or one whose HasControlling() is false, and then walks in record order.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace kavelo {

class FileSystem;

// The longest key text a key function may give.
inline constexpr std::size_t kMaxKeyText = 255;

// A key function that writes its key text into out (room for kMaxKeyText bytes) and returns
// its length: the form of the hot paths (build, check, upkeep), which allocates nothing.
using KeyWriter = std::size_t (*)(char* out);

// Room for one key text, kept by the caller across keys.
struct KeyText {
  char bytes[kMaxKeyText];
  std::string text;  // the result of a key function that returns a string
};

// A key function reads the current record buffer and gives the key text (code page 437):
// either a KeyWriter or any function returning a string.
class KeyFunction {
 public:
  KeyFunction() = default;
  KeyFunction(std::nullptr_t) {}  // NOLINT: as a function may be null
  template <typename W,
            std::enable_if_t<
                std::is_convertible_v<W, KeyWriter> && !std::is_same_v<W, std::nullptr_t>, int> = 0>
  KeyFunction(W writer) : writer_(static_cast<KeyWriter>(writer)) {}  // NOLINT: implicit
  template <typename F, typename = std::enable_if_t<std::is_invocable_r_v<std::string, F&> &&
                                                    !std::is_convertible_v<F, KeyWriter> &&
                                                    !std::is_same_v<std::decay_t<F>, KeyFunction>>>
  KeyFunction(F f) : text_(std::move(f)) {}  // NOLINT: implicit by design

  explicit operator bool() const { return writer_ != nullptr || static_cast<bool>(text_); }
  // The key as a string (for messages and the tests).
  std::string operator()() const {
    if (writer_ == nullptr) return text_();
    char bytes[kMaxKeyText];
    return std::string(bytes, writer_(bytes));
  }
  // The key in room, valid until room is used again; a KeyWriter allocates nothing.
  std::string_view Into(KeyText& room) const {
    if (writer_ != nullptr) return std::string_view(room.bytes, writer_(room.bytes));
    room.text = text_();
    return room.text;
  }

 private:
  std::function<std::string()> text_;
  KeyWriter writer_ = nullptr;
};

class IndexHost {
 public:
  virtual ~IndexHost() = default;
  virtual int32_t RecCount() const = 0;
  // The current record number; RecCount() + 1 at the end position.
  virtual int32_t RecNo() const = 0;
  // Reads record recNo (1..RecCount()) into the record buffer, or makes the buffer blank
  // with RecNo() = recNo for 0 and RecCount() + 1. The indexes are not moved.
  virtual void GoRecord(int32_t recNo) = 0;
  // The deleted-record and filter test of the current record: false when hidden.
  virtual bool RecordVisible() const = 0;
  // The table's name for messages (alias or file name).
  virtual std::string TableName() const = 0;
  virtual int AreaNumber() const = 0;
  // Keeps a copy of the current record as the table holds it, with its number, for
  // WithKeptRecord; called while the record buffer holds exactly that record.
  virtual void KeepRecord() = 0;
  // Calls take with the kept record in the record buffer and as the current record, then
  // puts the buffer and the position back as they were (also when take raises an error).
  virtual void WithKeptRecord(const std::function<void()>& take) = 0;
};

class IndexHooks {
 public:
  virtual ~IndexHooks() = default;
  // True when slot 1 holds an index.
  virtual bool HasControlling() const = 0;
  // Moves the controlling index to its first / last key; the record number found (0 when the
  // index is empty).
  virtual int32_t First() = 0;
  virtual int32_t Last() = 0;
  // In-order successor / predecessor; returns the record number of the node the index stands
  // on afterwards (the same one when there is none, with IndexEOF / IndexBOF set).
  virtual int32_t Next() = 0;
  virtual int32_t Prev() = 0;
  virtual bool IndexBOF() const = 0;
  virtual bool IndexEOF() const = 0;
  virtual void SetIndexBOF(bool on) = 0;
  virtual void SetIndexEOF(bool on) = 0;
  // After the table went to RecNo() by GO: puts the controlling index on that record's node
  // (or after the last key / before the first).
  virtual void RepositionAfterGo() = 0;
  // Stores the current record's key in every index as its saved key.
  virtual void CaptureSavedKeys() = 0;
  // The same for a record just read (the buffer holds it as the table does), taken only when
  // an update needs the saved keys: a walk then computes no key at its steps. The host keeps
  // a copy of the record (KeepRecord), so the keys are the same ones CaptureSavedKeys would
  // have stored, whatever the program writes into the buffer before the update, as long as a
  // key function reads only the record buffer and the record number (every key function of
  // the program does). A key function that gives a key of the wrong length is then reported by
  // the REPLACE, not by the positioning.
  virtual void DeferSavedKeys() = 0;
  // The current record was appended / rewritten: every open index follows.
  virtual void AfterAppend() = 0;
  virtual void AfterReplace() = 0;
  // Rebuilds every open index from the table (after Pack).
  virtual void Reindex() = 0;
  // Writes what is pending and closes every index of the work area.
  virtual void CloseAll() = 0;
  // Writes every index header that is not current on disk (write-through upkeep).
  virtual void Flush() = 0;
  // While on, the nodes written go to the files in blocks when WritePending (or a flush or a
  // close) writes them out; turning it off writes them out. Index sets that write at once
  // anyway need not do anything.
  virtual void DeferWrites(bool /*on*/) {}
  virtual void WritePending() {}
  // For a run of records just rewritten (recNos, ascending) whose keys in the index opened as
  // order change without leaving their order: the keys of that index from the first whose
  // beginning is not below first up to the last whose beginning is not above last are the
  // run's and some that stay. Each key of the run becomes the key of its record as the table
  // holds it now, in the node that held it, so that the tree keeps its shape and every node
  // is written once (not taken out and put in again as a REPLACE does). The keys in the range
  // of records outside the run are taken out before and put in again after. When a new key
  // would not lie between its neighbours' keys (the run does not keep the order), nothing is
  // changed and the error is kErrBadIndex. Called while the table's area is current (the key
  // functions read the current record); the table's and the indexes' positions are undefined
  // afterwards (GO puts them back).
  virtual void RekeyInPlace(int order, std::string_view first, std::string_view last,
                            const std::vector<int32_t>& recNos) = 0;
};

}  // namespace kavelo

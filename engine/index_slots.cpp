/*
 * Keeps up to 16 open indexes of a work area in step with its table: opens, exchanges, searches
 * and closes them, and carries appended and rewritten records into their trees. openOrder_ owns
 * the indexes by opening number, while slots_ holds borrowed pointers with the controlling index
 * in position 1, so AssignSlots has to follow a change of owner or order. Navigation moves the
 * controlling index and hands record numbers back to the table side. For a REPLACE, the saved keys
 * must be taken before the record changes, because AfterReplace finds the old nodes through them.
 */
#include "engine/index_slots.h"

#include <array>
#include <new>
#include <utility>
#include <vector>

#include "engine/engine_error.h"
#include "engine/engine_settings.h"
#include "engine/error_codes.h"
#include "engine/first_failure.h"
#include "engine/index_process_state.h"
#include "engine/index_tree.h"
#include "engine/open_index_files.h"
#include "engine/work_area_registry.h"
#include "platform/cp437.h"
#include "platform/file_system.h"

namespace kavelo {

namespace {

// Shortens the key for the error text only; searches and comparisons use the key with its blanks.
std::string RTrim(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string InvalidNodeSize(const std::string& name) {
  return "Beschädigte Indexdatei. "_cp + name + " (ungültige Knotengröße)."_cp + kReindexAdvice;
}

// A negative node number marks a position outside the keys, where there is no record number to
// use. On such a node SetOrderTo takes a parentNode other than 0 as the position after the last
// key.
bool IsPositionNode(const IndexState& index) {
  return index.current.nodeNo < 0;
}

// The engine error when another area holds the index file path already.
void RefuseIndexOpenElsewhere(const std::string& path, const IndexHost& host) {
  const int holder = AreaHoldingIndex(path);
  if (holder == 0) return;
  IndexHost* other = AreaHost(holder);
  RaiseEngineError(kErrBadArgument, "Indexdatei bereits geöffnet: "_cp + path + " für "_cp +
                                        (other != nullptr ? other->TableName() : std::string()) +
                                        "\n\r" +
                                        "Versuch Indexdatei gleichen Namens zu öffnen für "_cp +
                                        host.TableName() + ". [Index_On]");
}

// The index file path, opened for reading and writing (for reading alone when the engine is
// read-only); the engine error when it cannot be opened.
std::unique_ptr<File> OpenIndexFile(const std::string& path) {
  int error = 0;
  std::unique_ptr<File> file =
      Files().Open(path, Settings().readOnly ? OpenMode::kRead : OpenMode::kReadWrite, &error);
  if (!file) {
    RaiseIoError(error, IoStep::kOpen, "Unfähig die Indexdatei: "_cp + path + " zu öffnen"_cp);
  }
  return file;
}

// The state of the index in file as its header describes it, for slot of area, checked
// against the host's table: the engine error for a header that cannot be read, a key too long,
// another version or a record count other than the table's.
std::unique_ptr<IndexState> ReadIndexState(std::unique_ptr<File> file,
                                           const KeyFunction& keyFunction, const IndexName& name,
                                           int slot, int area, const IndexHost& host) {
  const std::string& path = name.path;
  std::unique_ptr<IndexState> index;
  try {
    index = std::make_unique<IndexState>();
  } catch (const std::bad_alloc&) {
    RaiseEngineError(kErrNoMemory, "Zu wenig Speicher zum Öffnen der Indexdatei: "_cp + path);
  }
  // The header is read alone first because the node size depends on the key length it holds. Only
  // then can the header record, which is one whole node long, be sized and read.
  char head[ind::kHeaderBytes];
  std::size_t got = 0;
  if (!file->ReadAt(0, head, sizeof head, &got)) {
    RaiseEngineError(kErrBadIndex, "Fehler beim Lesen der Indexdatei: "_cp + path + "\r\n" +
                                       InvalidNodeSize(path));
  }
  // A read can succeed and still deliver fewer bytes at the end of the file, so the count is
  // checked before the header is decoded.
  if (got < sizeof head) RaiseEngineError(kErrBadIndex, InvalidNodeSize(path));
  index->header = ind::DecodeHeader(head);
  index->keyLength = index->header.keyLength;
  if (index->keyLength > ind::kMaxKeyLength) {
    RaiseEngineError(kErrBadIndex, InvalidNodeSize(path));
  }
  index->nodeSize = ind::NodeSize(index->keyLength);
  uint64_t size = 0;
  if (!file->Size(&size)) {
    RaiseIoError(file->LastError(), IoStep::kOpen, "Fehler beim Öffnen der Indexdatei: "_cp + path);
  }
  index->headerRecord.assign(static_cast<std::size_t>(index->nodeSize), '\0');
  if (!file->ReadAt(0, index->headerRecord.data(), index->headerRecord.size(), &got)) {
    RaiseIoError(file->LastError(), IoStep::kRead, "Fehler beim Lesen der Indexdatei: "_cp + path);
  }
  index->fileName = path;
  index->keyFunction = keyFunction;
  index->soundex = name.soundex;
  index->descending = name.descending;
  index->noCache = name.noCache;
  index->area = area;
  // Both numbers start equal, but openSlot stays the opening number for the life of the index,
  // while AssignSlots changes slot when the order is exchanged.
  index->openSlot = slot;
  index->slot = slot;
  index->store = std::make_unique<IndexNodeStore>(std::move(file), index->keyLength, size, path);
  index->indexBOF = index->header.firstRecNo == 0;
  index->indexEOF = index->header.lastRecNo == 0;
  if (index->header.signature[0] != ind::kSignature0 ||
      index->header.signature[1] != ind::kSignature1) {
    RaiseEngineError(kErrIndexVersion, "Inkorrekte Indexversion: " + path);
  }
  // The counts must be equal: a header with 119 records is refused for a table of 120, since the
  // tree then lacks a key or holds one too many.
  if (index->header.recordCount != host.RecCount()) {
    RaiseEngineError(kErrBadIndex,
                     "Beschädigte Indexdatei. \r\nUnstimmigkeit beim Datensatz-Zählen "
                     "zwischen "_cp +
                         path + " und " + host.TableName());
  }
  // The returned key is dropped. The call runs the key function once on the current record before
  // the index enters a slot, so an error raised here leaves the slot empty.
  CurrentRecordKey(*index, " [Set_Index_To]");
  return index;
}

}  // namespace

IndexSlots::IndexSlots(int area) : area_(area) {}

IndexSlots::~IndexSlots() {
  for (int s = 1; s <= kSlots; ++s) {
    // The try stands inside the loop so that a header that cannot be written does not keep the
    // remaining slots from being closed.
    try {
      CloseSlot(s);
    } catch (const EngineError&) {
      // Nothing can be reported while the work area is torn down.
    }
  }
}

IndexHost* IndexSlots::Host() const {
  return AreaHost(area_);
}

IndexHost& IndexSlots::HostOrRaise(const std::string& noTableText, int code) const {
  IndexHost* host = Host();
  if (host == nullptr) RaiseEngineError(code, noTableText);
  return *host;
}

// Takes the position in the exchanged table, not the opening number: after SET_ORDER_TO(3),
// Slot(1) is the index opened as 3 and Slot(3) the one opened as 1.
const IndexState* IndexSlots::Slot(int slot) const {
  return slot >= 1 && slot <= kSlots ? slots_[slot] : nullptr;
}

// Rebuilds slots_ from openOrder_ and currentOrder_, and tells each index its position. Without
// this call after a change to either, slots_ could point to a destroyed index or name the wrong
// controlling one.
void IndexSlots::AssignSlots() {
  for (int k = 1; k <= kSlots; ++k) slots_[k] = openOrder_[k].get();
  if (currentOrder_ != 1) std::swap(slots_[1], slots_[currentOrder_]);
  for (int k = 1; k <= kSlots; ++k) {
    if (slots_[k] == nullptr) continue;
    slots_[k]->slot = k;
    // Only the index in position 1 gets the cache; the others get null, so an index that loses
    // control also lets go of it.
    slots_[k]->cache = k == 1 ? cache_.get() : nullptr;
  }
}

int32_t IndexSlots::CheckedRecNo(IndexState& index, const IndexHost& host, int32_t recNo) const {
  return CheckedKeyRecNo(index, recNo, host.RecCount());
}

// The old index is closed before the name, the key function and the table are checked, so a call
// that fails on one of these still leaves the slot empty. A slot number out of range changes
// nothing.
void IndexSlots::SetIndexTo(const KeyFunction& keyFunction, const std::string& nameText, int slot) {
  if (slot < 1 || slot > kSlots) {
    RaiseEngineError(kErrBadArgument,
                     "Indexdatei-Anordnungsparameter außer Reichweite "
                     "[Set_Index_To(<>,"_cp +
                         nameText + "," + std::to_string(slot) + ")]");
  }
  // An index is opened under its own slot number: a slot that SET_ORDER_TO has exchanged gets
  // the opening order back first.
  if (currentOrder_ != 1 && (slot == 1 || slot == currentOrder_)) {
    // With indexes opened as 1 and 4 and order 4, position 4 holds the index opened as 1. Going
    // back to order 1 first makes CloseSlot(4) close the one opened as 4. A call for slot 2 would
    // leave the exchange as it is.
    currentOrder_ = 1;
    if (cache_) cache_->Clear();
    AssignSlots();
  }
  CloseSlot(slot);
  IndexName name = ParseIndexName(nameText);
  if (name.name.empty()) return;
  std::string tag = "," + name.name + "," + std::to_string(slot) + ")]";
  if (!keyFunction) {
    RaiseEngineError(kErrBadArgument,
                     "Versuch die Indexdatei mit NIL-Zeiger zu öffnen. [SET_INDEX_TO(<>"_cp + tag);
  }
  if (Host() == nullptr) {
    RaiseEngineError(kErrNoTable, "Versuch die Indexdatei "_cp + name.name +
                                      " ohne offene DBF Datei zu öffnen."_cp + " [SET_INDEX_TO(<>" +
                                      tag);
  }
  if (slot == 1) currentOrder_ = 1;
  OpenIndex(keyFunction, name, slot);
}

// The slot must be closed already, as SetIndexTo and Reindex see to. The file is checked
// completely before openOrder_ is touched, so a refused file leaves the slot tables as they were.
void IndexSlots::OpenIndex(const KeyFunction& keyFunction, const IndexName& name, int slot) {
  IndexHost& host = *Host();
  const std::string& path = name.path;
  RefuseIndexOpenElsewhere(path, host);
  std::unique_ptr<IndexState> index =
      ReadIndexState(OpenIndexFile(path), keyFunction, name, slot, area_, host);
  IndexState& opened = *index;
  // The cache must exist before AssignSlots runs, because that call hands its pointer to the
  // index.
  if (slot == 1 && !name.noCache) {
    try {
      cache_ = std::make_unique<IndexNodeCache>();
    } catch (const std::bad_alloc&) {
      cache_.reset();  // without the memory for it the index works without a cache
    }
  }
  openOrder_[slot] = std::move(index);
  AssignSlots();
  NoteIndexOpened(path, area_);
  try {
    PositionAfterOpen(opened, host, slot);
  } catch (...) {
    // A failed positioning takes the opening back completely: the path is free for another area
    // again, the slot is empty and no header is written.
    NoteIndexClosed(path);
    openOrder_[slot].reset();
    if (slot == 1) cache_.reset();
    AssignSlots();
    throw;
  }
}

void IndexSlots::PositionAfterOpen(IndexState& opened, IndexHost& host, int slot) {
  if (host.RecCount() == 0) {
    FetchCurrent(opened, 1);
  } else {
    int32_t recNo = CheckedRecNo(opened, host, MoveToFirst(opened, host));
    // Only an index opened in slot 1 moves the table; one opened in another slot goes to its own
    // first key and leaves the table on its record.
    if (slot == 1) {
      host.GoRecord(recNo);
      // Hidden records are passed over in key order. If none is visible, the loop ends through
      // indexEOF and the table stays on the last record tried.
      while (!host.RecordVisible() && !opened.indexEOF) {
        if (StepNext(opened, host)) {
          host.GoRecord(CheckedRecNo(opened, host, opened.current.keyRecNo));
        }
      }
    }
  }
  opened.savedKey = CurrentRecordKey(opened, " [Set_Index_To]");
  // The table may have moved to another record, so the saved keys of the other open indexes are
  // taken anew as well.
  CaptureSavedKeys();
}

// The slot is a position in the exchanged table; openSlot leads from there to the owner in
// openOrder_. Path and openSlot are copied first, since the reset destroys the index they come
// from. A failed header write is held back until the index is closed and both tables are cleared,
// then raised.
void IndexSlots::CloseSlot(int slot) {
  if (slot < 1 || slot > kSlots || slots_[slot] == nullptr) return;
  IndexState& index = *slots_[slot];
  std::string path = index.fileName;
  int openSlot = index.openSlot;
  FirstFailure failure;
  failure.Run([&] { WriteHeaderIfDirty(index); });
  NoteIndexClosed(path);
  openOrder_[openSlot].reset();
  slots_[slot] = nullptr;
  if (slot == 1) cache_.reset();
  failure.RaiseFirst();
}

void IndexSlots::CloseAll() {
  FirstFailure failure;
  // The positions stay valid through the loop because the order is reset only afterwards. Each
  // close runs on its own, so one failure does not leave later indexes open.
  for (int s = 1; s <= kSlots; ++s) failure.Run([this, s] { CloseSlot(s); });
  currentOrder_ = 1;
  AssignSlots();
  failure.RaiseFirst();
}

void IndexSlots::SetOrderTo(int n) {
  std::string tag = " [SET_ORDER_TO(" + std::to_string(n) + ")]";
  IndexHost& host =
      HostOrRaise("Keine Datei im aktuellen Arbeitsbereich geöffnet"_cp + tag, kErrNoTable);
  std::string dbf = "(DBF=" + host.TableName() + ")";
  if (n < 1 || n > kSlots) {
    RaiseEngineError(kErrBadArgument,
                     "Unzulässige Indexdatei-Folge: SET_ORDER_TO. "_cp + dbf + tag);
  }
  if (slots_[1] == nullptr) {
    RaiseEngineError(kErrIndexNotOpen, "Primärer Index nicht geöffnet. "_cp + dbf + tag);
  }
  if (openOrder_[n] == nullptr) {
    RaiseEngineError(kErrIndexNotOpen, "Indexdatei nicht geöffnet.. "_cp + dbf + tag);
  }
  if (n != currentOrder_) {
    // Must be read before the exchange, while slots_[1] is still the old controlling index. A
    // position after the last key is carried over: with 50 records the table goes to 51 and the
    // new index behind its last key.
    bool afterLast = IsPositionNode(*slots_[1]) && slots_[1]->current.parentNode != 0;
    currentOrder_ = n;
    // The cached nodes belong to the index that is giving up position 1 and must not answer reads
    // of the new one.
    if (cache_) cache_->Clear();
    AssignSlots();
    if (afterLast) {
      host.GoRecord(host.RecCount() + 1);
      MoveAfterLast(*slots_[1], host);
    }
  }
  // Runs also when n is already the controlling order, so the call then brings the index back onto
  // the table's record.
  Reposition(*slots_[1], host);
  CaptureSavedKeys();
}

int IndexSlots::CurrentOrder() const {
  // currentOrder_ keeps its value when the controlling index is closed: after order 3 and
  // CloseSlot(1) it is still 3, but the answer here is 0.
  return slots_[1] != nullptr ? currentOrder_ : 0;
}

void IndexSlots::Find(const std::string& text) {
  IndexHost& host = HostOrRaise("[FIND]", kErrNoTable);
  IndexProcessState& process = IndexProcess();
  if (slots_[1] == nullptr) {
    RaiseEngineError(kErrIndexNotOpen, "Indexdatei nicht geöffnet. beim Suchen von \""_cp + text +
                                           "\" in " + host.TableName() + " [FIND]");
  }
  IndexState& index = *slots_[1];
  process.IndexFound = false;
  // An empty text or an empty table leaves IndexFound false and the table where it stands, unlike
  // a failed search, which moves it to the end.
  if (text.empty() || host.RecCount() == 0) return;
  std::string& key = index.workKey;
  // The text goes through the same SOUNDEX and DESCENDING conversion as the index options ask for,
  // then is cut to the key length: with keys of 10 characters, a text of 12 is searched by its
  // first 10.
  key.assign(TransformKeyInto(text, index.soundex, index.descending, index.keyRoom));
  if (key.size() > static_cast<std::size_t>(index.keyLength)) {
    key.resize(static_cast<std::size_t>(index.keyLength));
  }
  bool found = SearchKey(index, host, key);
  if (found) {
    host.GoRecord(CheckedRecNo(index, host, index.current.keyRecNo));
    // Walks on while the keys still begin with the text. For "ME" with MEIER hidden and MEYER
    // visible it stops on MEYER; if that is hidden too, MOZART ends the search as not found.
    while (!host.RecordVisible()) {
      if (!StepNext(index, host) || index.current.key.compare(0, key.size(), key) != 0) {
        found = false;
        break;
      }
      host.GoRecord(CheckedRecNo(index, host, index.current.keyRecNo));
    }
    // After a hit the saved keys are only marked as due, so their key functions run only if a
    // REPLACE needs them.
    if (found) DeferSavedKeys();
  }
  process.IndexFound = found;
  if (!found) {
    host.GoRecord(host.RecCount() + 1);
    MoveAfterLast(index, host);
    CaptureSavedKeys();
  }
}

int32_t IndexSlots::First() {
  if (slots_[1] == nullptr) {
    RaiseEngineError(kErrIndexNotOpen, "Indexdatei nicht geöffnet. [GoTop/FindFirstRec]"_cp);
  }
  IndexHost& host = *Host();
  return CheckedRecNo(*slots_[1], host, MoveToFirst(*slots_[1], host));
}

int32_t IndexSlots::Last() {
  if (slots_[1] == nullptr) {
    RaiseEngineError(kErrIndexNotOpen, "Indexdatei nicht geöffnet. [GoBottom/FindLastRec]"_cp);
  }
  IndexHost& host = *Host();
  return CheckedRecNo(*slots_[1], host, MoveToLast(*slots_[1], host));
}

// Needs a controlling index, since slots_[1] is used without a check. When the step leaves the
// keys there is no record to name, so the table's present record number is returned.
int32_t IndexSlots::Next() {
  IndexState& index = *slots_[1];
  IndexHost& host = *Host();
  StepNext(index, host);
  return IsPositionNode(index) ? host.RecNo() : CheckedRecNo(index, host, index.current.keyRecNo);
}

int32_t IndexSlots::Prev() {
  IndexState& index = *slots_[1];
  IndexHost& host = *Host();
  StepPrev(index, host);
  return IsPositionNode(index) ? host.RecNo() : CheckedRecNo(index, host, index.current.keyRecNo);
}

bool IndexSlots::IndexBOF() const {
  return slots_[1] != nullptr && slots_[1]->indexBOF;
}

bool IndexSlots::IndexEOF() const {
  return slots_[1] != nullptr && slots_[1]->indexEOF;
}

void IndexSlots::SetIndexBOF(bool on) {
  if (slots_[1] != nullptr) slots_[1]->indexBOF = on;
}

void IndexSlots::SetIndexEOF(bool on) {
  if (slots_[1] != nullptr) slots_[1]->indexEOF = on;
}

// Brings the index to the table's record: a number above RecCount goes behind the last key, 0 or
// less before the first, and the rest are searched by key and then by record number.
void IndexSlots::Reposition(IndexState& index, IndexHost& host) {
  int32_t recNo = host.RecNo();
  if (recNo > host.RecCount()) {
    MoveAfterLast(index, host);
    return;
  }
  if (recNo <= 0) {
    MoveBeforeFirst(index);
    return;
  }
  std::string key = CurrentRecordKey(index, " [GO]");
  auto raise = [&](std::string_view what) {
    RaiseEngineError(kErrKeyNotInIndex, std::string(what) + "\"" + RTrim(key) + "\"" +
                                            " nicht in Indexdatei: " + index.fileName + ". [GO]");
  };
  bool found = false;
  {
    // Whole keys are compared so that a longer key with the same beginning is no match, and the
    // table must stay on its record during the search.
    ScopedSearchMode exact(IndexProcess().ExactMode);
    found = SearchKey(index, host, key);
  }
  if (!found) raise("Schlüssel: "_cp);
  // Records can share a key. If 4, 9 and 12 do and the search lands on 4, one step reaches 9; a
  // different key before the number appears means the record is missing from the index.
  while (index.current.keyRecNo != recNo) {
    if (!StepNext(index, host) || index.current.key != key) raise("Datensatz mit Schlüssel: "_cp);
  }
}

void IndexSlots::RepositionAfterGo() {
  if (slots_[1] != nullptr) Reposition(*slots_[1], *Host());
}

// Keeps the key under which the table's present record stands in each index. After a REPLACE the
// record yields only the new key, so the old node could not be found without this copy.
void IndexSlots::CaptureSavedKeys() {
  keysDeferred_ = false;
  for (int s = 1; s <= kSlots; ++s) {
    if (slots_[s] != nullptr) {
      slots_[s]->savedKey.assign(CurrentRecordKeyView(*slots_[s], " [REPLACE/APPEND]"));
    }
  }
}

void IndexSlots::DeferSavedKeys() {
  IndexHost* host = Host();
  if (host == nullptr) return;
  host->KeepRecord();
  keysDeferred_ = true;
}

void IndexSlots::TakeDeferredKeys() {
  if (!keysDeferred_) return;
  // The keys come from the kept record, not from the rewritten one. CaptureSavedKeys clears the
  // mark, so one deferral is taken only once.
  Host()->WithKeptRecord([this] { CaptureSavedKeys(); });
}

void IndexSlots::WriteHeaders() {
  for (int s = 1; s <= kSlots; ++s) {
    if (slots_[s] != nullptr) WriteHeaderIfDirty(*slots_[s]);
  }
}

void IndexSlots::AfterAppend() {
  IndexHost& host = *Host();
  // Every key is taken before any file changes, so that a wrong key leaves all files as
  // they were.
  for (int s = 1; s <= kSlots; ++s) {
    if (slots_[s] != nullptr) slots_[s]->workKey.assign(CurrentRecordKeyView(*slots_[s], ""));
  }
  for (int s = 1; s <= kSlots; ++s) {
    if (slots_[s] == nullptr) continue;
    IndexState& index = *slots_[s];
    // The count must follow the table's, or ReadIndexState refuses the file at the next opening;
    // the dirty mark gets it written by Flush or at close.
    ++index.header.recordCount;
    index.headerDirty = true;
    InsertKey(index, host, index.workKey);
  }
}

void IndexSlots::AfterReplace() {
  TakeDeferredKeys();
  IndexHost& host = *Host();
  struct Change {
    IndexState* index = nullptr;  // its workKey holds the new key
    int32_t node = 0;             // the record's node; 0 in a table of one record
  };
  // First every index finds the record's node; only when all are found does any file change.
  std::array<Change, kSlots> changes;
  std::size_t changed = 0;
  for (int s = 1; s <= kSlots; ++s) {
    if (slots_[s] == nullptr) continue;
    IndexState& index = *slots_[s];
    index.workKey.assign(CurrentRecordKeyView(index, " [REPLACE]"));
    // An unchanged key needs no work, so a REPLACE of fields outside the key leaves this index
    // file alone.
    if (index.workKey == index.savedKey) continue;
    if (host.RecCount() == 1) {
      changes[changed++] = {&index, 0};
      continue;
    }
    bool found = false;
    {
      ScopedSearchMode exact(IndexProcess().ExactMode);
      found = SearchKey(index, host, index.savedKey);
    }
    if (!found) {
      RaiseIndexDamage("Gespeicherter Schlüssel "_cp + index.savedKey + " nicht gefunden. " +
                       index.fileName);
    }
    // Among equal keys only the node with this record's number may be deleted; taking the first
    // would remove another record's key.
    while (index.current.keyRecNo != host.RecNo()) {
      if (!StepNext(index, host) || index.current.key != index.savedKey) {
        RaiseIndexDamage("Gespeicherter Schlüssel "_cp + index.savedKey +
                         " gehört nicht zu Datensatz "_cp + std::to_string(host.RecNo()) + ". " +
                         index.fileName + " [REPLACE]");
      }
    }
    changes[changed++] = {&index, index.current.nodeNo};
  }
  for (std::size_t c = 0; c < changed; ++c) {
    const Change& change = changes[c];
    IndexState& index = *change.index;
    if (change.node == 0) {
      // With a single record the tree is just node 1, which is overwritten with the new key;
      // nothing has to be searched, deleted or inserted.
      ind::Node root{1, 1, 0, 0, 0, index.workKey};
      WriteNode(index, root);
      index.lastNode = 1;
      index.current = root;
    } else {
      FetchCurrent(index, change.node);
      // Deletion and insertion must follow each other directly within one index: the deletion
      // leaves its freed node in the shared FreeNodeNo, and a deletion in another file in between
      // would replace that number.
      DeleteCurrentNode(index, host);
      InsertKey(index, host, index.workKey);
    }
    // The next REPLACE on the same record starts from here: after A becomes B, a change to C must
    // look for B.
    index.savedKey.assign(index.workKey);
  }
}

void IndexSlots::Flush() {
  // Headers go out before the sync so that the sync covers them too.
  WriteHeaders();
  for (int s = 1; s <= kSlots; ++s) {
    if (slots_[s] != nullptr) slots_[s]->store->Sync();
  }
}

IndexSlots& AreaIndexSlots(int area) {
  std::unique_ptr<IndexHooks>& hooks = AreaIndexes(area);
  // An area without hooks, or with hooks of another type, gets a new IndexSlots in their place;
  // the registry owns it and the caller gets only a reference.
  if (auto* slots = dynamic_cast<IndexSlots*>(hooks.get())) return *slots;
  hooks = std::make_unique<IndexSlots>(area);
  return static_cast<IndexSlots&>(*hooks);
}

void IndexSlots::DeferWrites(bool on) {
  for (int s = 1; s <= kSlots; ++s) {
    // Goes through the owners directly, since the exchange of positions makes no difference when
    // each open file gets the same setting.
    if (openOrder_[s] != nullptr) openOrder_[s]->store->DeferWrites(on);
  }
}

void IndexSlots::WritePending() {
  for (int s = 1; s <= kSlots; ++s) {
    if (openOrder_[s] != nullptr) openOrder_[s]->store->WritePending();
  }
}

}  // namespace kavelo

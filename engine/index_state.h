#pragma once
// IndexState: one open IND file in a slot of a work area (file layout in
// engine/ind_format.h).

#include <cstdint>
#include <memory>
#include <string>

#include "engine/ind_format.h"
#include "engine/index_hooks.h"
#include "engine/index_node_cache.h"
#include "engine/index_node_store.h"

namespace kavelo {

struct IndexState {
  IndexState() = default;
  IndexState(const IndexState&) = delete;
  IndexState& operator=(const IndexState&) = delete;

  std::string fileName;  // full path, upper-cased as the name text gave it
  KeyFunction keyFunction;
  bool soundex = false;
  bool descending = false;
  bool noCache = false;
  int keyLength = 0;
  int nodeSize = 0;

  std::unique_ptr<IndexNodeStore> store;
  ind::Header header;
  std::string headerRecord;  // record 0 as read at open (reserved bytes and filler kept)
  bool headerDirty = false;

  // The node the index stands on: a copy of the file's record, or PositionNode (NodeNo -1,
  // ParentNode the last node or 0) for the position after the last / before the first key.
  ind::Node current;
  // The key of the current table record at its last positioning.
  std::string savedKey;
  // Room for the key function's text, kept so that taking a key allocates nothing.
  KeyText keyRoom;
  // The key an Append or REPLACE puts in or a FIND looks for, kept for the same reason.
  std::string workKey;
  bool indexBOF = false;
  bool indexEOF = false;

  int area = 0;      // work area number, for messages
  int openSlot = 0;  // the slot number the index was opened with (its OpenOrder entry)
  int slot = 0;      // the slot it is in now
  IndexNodeCache* cache = nullptr;  // the work area's NodeCache while in slot 1

  // The node holding the last key, as the upkeep last left it (0 = unknown): a key that sorts
  // after it needs no descent, which keeps appending in ascending order (a tree as deep as it
  // is long) from walking the whole list. Forgotten whenever a node is deleted.
  int32_t lastNode = 0;
  // Net steps of next (+1) and previous (-1) since the index was last put on a node by a
  // search; beyond the node count the walk is running in a circle.
  int64_t walk = 0;
};

}  // namespace kavelo

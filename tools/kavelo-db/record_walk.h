#pragma once
// The records of every CD of the open catalogue and of its songs, in the order of ForEachCd
// (catalogue_walk.h says which CDs and songs those are), read straight from the index nodes
// and the tables: the CDs in the order of the CD table's controlling index, each CD's songs
// in the order of the song table's. The work areas are not moved.
//
// The two indexes are walked side by side (IndexCursor), since both are ordered by the CD
// number first, so that the songs of the next CD follow where those of the last one ended;
// only a CD whose number is not above the last one's (a second CD of one number) looks its
// songs up from the root. Records carrying the deletion mark are passed over.

#include <cstddef>
#include <cstdint>

#include "store/records.h"

namespace kavelo {

struct CatalogueCounts {
  std::size_t cds = 0;
  std::size_t songs = 0;
};

// What the walk hands on, CD after CD: the CD, each of its songs, the end of the CD. A call
// that returns false stops the walk.
class RecordVisitor {
 public:
  virtual ~RecordVisitor() = default;
  virtual bool Cd(const CdRecord& cd, int32_t recNo) = 0;
  virtual bool Song(const SongRecord& song) = 0;
  virtual bool CdEnd(std::size_t songsOfCd) = 0;
};

// Walks every CD to visitor; the CDs and songs handed on whole (a CD whose end was handed
// on). Engine errors (a damaged index, a failed read) are raised.
CatalogueCounts WalkCatalogueRecords(RecordVisitor* visitor);

}  // namespace kavelo

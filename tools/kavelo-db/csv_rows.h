#pragma once
// The rows of the catalogue CSV (catalogue_csv.h) made from the record buffers of a CD and its
// songs, written into the pieces of a hand-over (hand_over.h) for the thread that writes them
// out: the cells of the CD once, copied in front of each of its rows, a song's cells after
// them. The bytes are those of CsvRowsOfCd for the CD as the catalogue walk reads it.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "store/records.h"
#include "tools/kavelo-db/csv_cells.h"
#include "tools/kavelo-db/hand_over.h"

namespace kavelo {

class CsvRows {
 public:
  static constexpr std::size_t kCdCells = 9;
  static constexpr std::size_t kSongCells = 4;
  // The most a cell takes: a field of the widest width, or a number.
  static constexpr std::size_t kCellRoom = CsvCells::FieldRoom(255);
  static constexpr std::size_t kPrefixRoom = kCdCells * (kCellRoom + 1);
  // The most a row takes; a piece holds a row more once it has less than this left.
  static constexpr std::size_t kRowRoom = kPrefixRoom + kSongCells * (kCellRoom + 1) + 2;

  // pieces: buffers of more than twice kRowRoom bytes.
  CsvRows(HandOver* pieces, char separator);
  CsvRows(const CsvRows&) = delete;
  CsvRows& operator=(const CsvRows&) = delete;

  // Takes the first piece and writes text (the header row, at most kRowRoom bytes) into it;
  // false when the hand-over has stopped, as for Row.
  bool Start(std::string_view text);
  // Takes cd's cells, the first ones of each of its rows.
  void Cd(const CdRecord& cd);
  // Writes a row of the last CD with song, or with empty song cells for null; a full piece is
  // handed over. False when the hand-over has stopped.
  bool Row(const SongRecord* song);
  // Hands the last piece over, marked as the last.
  void Finish();

 private:
  // The cell of the field written last in a column, for the next row that has the same field:
  // the songs of a CD mostly have one performer.
  class LastCell {
   public:
    char* Field(const CsvCells& cells, char* p, std::string_view field);

   private:
    static constexpr std::size_t kWidth = 32;
    char field_[kWidth];
    std::size_t fieldLength_ = SIZE_MAX;  // SIZE_MAX: none kept
    char cell_[CsvCells::FieldRoom(kWidth)];
    std::size_t cellLength_ = 0;
  };

  bool TakePiece();
  char* Number(char* p, int32_t value) const;

  HandOver* pieces_;
  CsvCells cells_;
  LastCell performer_;
  HandOver::Buffer* piece_ = nullptr;
  char* at_ = nullptr;
  char* limit_ = nullptr;
  char prefix_[kPrefixRoom];
  std::size_t prefixLength_ = 0;
};

}  // namespace kavelo

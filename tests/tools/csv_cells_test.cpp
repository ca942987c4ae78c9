// The export's cells give the bytes of the CSV writer's rules applied to a table field read as
// the walks read it (blanks cut, code page 437 to UTF-8 with control bytes as glyphs): for the
// cases that decide a path (quotes, separators, apostrophes, formula characters, control and
// high bytes, blanks) and for many fields drawn from those bytes, under each separator.

#include "tools/kavelo-db/csv_cells.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/text_routines.h"
#include "platform/cp437.h"
#include "tools/kavelo-db/csv_format.h"
#include "tools/kavelo-db/csv_formula_guard.h"

namespace kavelo {
namespace {

// The cell of a text as the row writer makes it.
std::string ExpectedCell(const std::string& text, char separator) {
  std::string out;
  AppendCsvField(&out, GuardedCell(text), separator);
  return out;
}

// The cell of a table field: the text the walk of the catalogue reads from it.
std::string ExpectedFieldCell(const std::string& cp437, char separator) {
  return ExpectedCell(Cp437ToUtf8(LTrim(RTrim(cp437)), false), separator);
}

std::string FieldCell(const CsvCells& cells, const std::string& cp437) {
  std::string out(CsvCells::FieldRoom(cp437.size()), '\0');
  out.resize(static_cast<std::size_t>(cells.Field(out.data(), cp437) - out.data()));
  return out;
}

std::string TextCell(const CsvCells& cells, const std::string& text) {
  std::string out(CsvCells::Room(text.size()), '\0');
  out.resize(static_cast<std::size_t>(cells.Text(out.data(), text) - out.data()));
  return out;
}

TEST(CsvCells, FieldsAreWrittenAsTheRowWriterWritesTheirText) {
  const std::vector<std::string> fields = {
      "",
      "        ",
      "Rock                          ",
      "  Pop vorn und hinten   ",
      "M\x81ller Gro\xE1",  // Müller Groß
      "Eins, zwei; drei\tvier",
      "Der \"Chor\"                    ",
      "\"\"",
      "=SUMME(A1)",
      "  +49 30",
      "-2+3 ganz lang, \"mit\" allem \x84    ",
      "@Alias",
      "'=schon",
      "''-zwei\x94",
      "'Hallo",
      "\tTab vorn",
      "\rCR vorn",
      "'\t",
      "Zeile\r\nzwei",
      std::string("Null\0Byte  ", 11),
      "\x7F\x01\x1F\xFF\xB3",
      "12345678901234567890123456789012345678\x8E",
  };
  for (char separator : {',', ';', '\t'}) {
    const CsvCells cells(separator);
    for (const std::string& field : fields) {
      EXPECT_EQ(FieldCell(cells, field), ExpectedFieldCell(field, separator))
          << "field \"" << field << "\", separator " << int{separator};
      EXPECT_EQ(TextCell(cells, field), ExpectedCell(field, separator))
          << "text \"" << field << "\", separator " << int{separator};
    }
  }
}

TEST(CsvCells, DrawnFieldsAreWrittenAsTheRowWriterWritesTheirText) {
  // Bytes that steer the paths, often, and any byte now and then.
  const std::string steering = "  aZ09\"',;\t=+-@\r\n\x01\x7F\x81\xE1\xFF";
  std::mt19937 random(1983);
  for (char separator : {',', ';', '\t'}) {
    const CsvCells cells(separator);
    for (int round = 0; round < 20000; ++round) {
      const std::size_t width = random() % 41;
      std::string field(width, ' ');
      for (char& c : field) {
        c = random() % 4 == 0 ? static_cast<char>(random() % 256)
                              : steering[random() % steering.size()];
      }
      ASSERT_EQ(FieldCell(cells, field), ExpectedFieldCell(field, separator))
          << "field \"" << field << "\", separator " << int{separator};
      ASSERT_EQ(TextCell(cells, field), ExpectedCell(field, separator))
          << "text \"" << field << "\", separator " << int{separator};
    }
  }
}

}  // namespace
}  // namespace kavelo

/*
 * Turns text lines into CSV records and fields into CSV text. CsvReader walks its own copy of the
 * lines with one index, li_, and ParseCsv collects what it yields into a table. Writing goes
 * through AppendCsvField, which asks CsvFieldNeedsQuotes first. An error sticks: once Fail has
 * run, Next keeps returning false, so a loop over Next has to look at Ok() afterwards to tell an
 * error from the end.
 */
#include "tools/kavelo-db/csv_format.h"

#include <array>
#include <utility>

namespace kavelo {

CsvReader::CsvReader(std::vector<std::string> lines, char separator)
    : lines_(std::move(lines)), separator_(separator) {}

void CsvReader::Pass() {
  // Swapping with an empty temporary gives the line's memory back at once; clear() could keep the
  // capacity.
  std::string().swap(lines_[li_]);
  ++li_;
}

bool CsvReader::Fail(int line, const char* message) {
  ok_ = false;
  error_ = {line, message};
  return false;
}

bool CsvReader::Next(CsvRecord* record) {
  if (!ok_) return false;
  while (li_ < lines_.size() && lines_[li_].empty()) ++li_;
  if (li_ >= lines_.size()) return false;
  record->line = static_cast<int>(li_ + 1);
  record->fields.clear();
  std::string field;
  std::string_view rest = lines_[li_];
  bool done = false;
  while (!done) {
    if (!rest.empty() && rest.front() == '"') {
      // Remembered here because li_ moves on while the field runs over several lines, and the
      // error names the line of the opening quote.
      const int opened = static_cast<int>(li_ + 1);
      rest.remove_prefix(1);
      for (;;) {
        std::size_t quote = rest.find('"');
        if (quote == std::string_view::npos) {
          // rest points into the current line, so its text is copied before Pass frees that line,
          // and rest is set anew afterwards.
          field.append(rest);
          Pass();
          if (li_ >= lines_.size()) return Fail(opened, "Anführungszeichen wird nicht geschlossen");
          field.push_back('\n');
          rest = lines_[li_];
          continue;
        }
        field.append(rest.substr(0, quote));
        rest.remove_prefix(quote + 1);
        if (!rest.empty() && rest.front() == '"') {
          field.push_back('"');
          rest.remove_prefix(1);
          continue;
        }
        break;
      }
      if (!rest.empty() && rest.front() != separator_) {
        return Fail(static_cast<int>(li_ + 1), "Text nach dem schließenden Anführungszeichen");
      }
    } else {
      std::size_t comma = rest.find(separator_);
      std::string_view plain = rest.substr(0, comma);
      if (plain.find('"') != std::string_view::npos) {
        return Fail(static_cast<int>(li_ + 1), "Anführungszeichen mitten im Feld");
      }
      field.append(plain);
      // The separator stays in rest. It is removed at the end of the loop without setting done, so
      // "a;" yields two fields, "a" and an empty one.
      rest.remove_prefix(comma == std::string_view::npos ? rest.size() : comma);
    }
    record->fields.push_back(std::move(field));
    field.clear();
    if (rest.empty()) {
      done = true;
    } else {
      rest.remove_prefix(1);  // the separator
    }
  }
  Pass();
  return true;
}

CsvTable ParseCsv(const std::vector<std::string>& lines, char separator) {
  CsvTable table;
  CsvReader reader(lines, separator);
  for (CsvRecord record; reader.Next(&record);) table.records.push_back(std::move(record));
  table.ok = reader.Ok();
  table.error = reader.Error();
  return table;
}

char CsvSeparatorOf(std::string_view headerLine) {
  int counts[3] = {0, 0, 0};
  bool quoted = false;
  for (char c : headerLine) {
    // A doubled quote flips the state twice and so leaves it as it was.
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    for (int i = 0; i < 3; ++i) counts[i] += c == kCsvSeparators[i] ? 1 : 0;
  }
  int best = 0;
  for (int i = 1; i < 3; ++i) {
    // Strictly greater, so the earlier separator wins a tie.
    if (counts[i] > counts[best]) best = i;
  }
  return kCsvSeparators[best];
}

namespace {

// The bytes that make a field quoted besides the separator: quote, CR, LF.
constexpr std::array<bool, 256> kQuoted = [] {
  std::array<bool, 256> quoted{};
  for (unsigned char c : {'"', '\r', '\n'}) quoted[c] = true;
  return quoted;
}();

}  // namespace

bool CsvFieldNeedsQuotes(std::string_view field, char separator) {
  for (char c : field) {
    if (kQuoted[static_cast<unsigned char>(c)] || c == separator) return true;
  }
  return false;
}

void AppendCsvField(std::string* out, std::string_view field, char separator) {
  if (!CsvFieldNeedsQuotes(field, separator)) {
    out->append(field);
    return;
  }
  // Quoted: the field in runs, each ending with a quote that is doubled.
  out->push_back('"');
  for (std::size_t from = 0;;) {
    const std::size_t quote = field.find('"', from);
    if (quote == std::string_view::npos) {
      out->append(field.substr(from));
      break;
    }
    // The run includes its quote and the next line adds the second: a"b becomes "a""b".
    out->append(field.substr(from, quote + 1 - from));
    out->push_back('"');
    from = quote + 1;
  }
  out->push_back('"');
}

}  // namespace kavelo

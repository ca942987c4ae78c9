/*
 * Writes and reads a small text file that names the tables of a write group with their record
 * counts before and after it, and uses it to complete a group that was interrupted. The text is a
 * signature line, one line per table and a CRC-32 line over everything before it. WriteCommitFile
 * puts it in place through a temporary name. FinishWriteGroup reads it back, compares the counts
 * with the tables, raises those left behind and then removes the file.
 */
#include "engine/commit_file.h"

#include <charconv>
#include <cstdio>
#include <memory>

#include "engine/crc32.h"
#include "engine/dbf_table.h"
#include "engine/engine_error.h"
#include "engine/error_codes.h"
#include "engine/table_files.h"
#include "platform/cp437.h"
#include "platform/file_system.h"

namespace kavelo {

namespace {

constexpr char kSignatureLine[] = "KAVELO-GRP 1";
constexpr char kChecksumWord[] = "CRC32 ";
constexpr char kLineEnd[] = "\r\n";
constexpr char kTag[] = " [COMMIT]";

uint32_t TextCrc32(const std::string& bytes) {
  return Crc32(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// Always eight digits, with leading zeros; the ninth character of the buffer is the terminating
// null.
std::string Hex8(uint32_t value) {
  char text[9];
  std::snprintf(text, sizeof text, "%08X", value);
  return text;
}

std::string InFolder(const std::string& folder, const std::string& name) {
  return folder.empty() ? name : folder + "/" + name;
}

// The number must fill the whole text and fit into 32 bits. from_chars accepts a minus sign, hence
// the separate test for negative values.
bool ParseCount(const std::string& text, int32_t* value) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *value);
  return error == std::errc() && end == text.data() + text.size() && *value >= 0;
}

// One table line: "NAME BEFORE AFTER".
bool ParseTableLine(const std::string& line, CommittedTable* table) {
  // Blanks separate the three parts, so a table's file name cannot contain one. "A.DBF 10 12"
  // gives before 10 and after 12; a further blank would end up in the last number and fail there.
  std::size_t first = line.find(' ');
  std::size_t second = first == std::string::npos ? first : line.find(' ', first + 1);
  if (first == 0 || second == std::string::npos) return false;
  table->file = line.substr(0, first);
  return ParseCount(line.substr(first + 1, second - first - 1), &table->before) &&
         ParseCount(line.substr(second + 1), &table->after) && table->after >= table->before;
}

std::string ReadWhole(const std::string& path) {
  int error = 0;
  std::unique_ptr<File> file = Files().Open(path, OpenMode::kRead, &error);
  // One byte more than the limit is asked for, so a file that is too long gives a text that
  // DecodeCommitFile refuses by its size. A shorter file is cut to the bytes really read.
  std::string text(kMaxCommitFileBytes + 1, '\0');
  std::size_t got = 0;
  if (!file || !file->ReadAt(0, text.data(), text.size(), &got)) {
    // Without a file the error comes from the opening, otherwise from the read.
    RaiseIoError(file ? file->LastError() : error, IoStep::kRead,
                 "Fehler beim Lesen der Datei "_cp + path + kTag);
  }
  text.resize(got);
  return text;
}

}  // namespace

std::string EncodeCommitFile(const std::vector<CommittedTable>& tables) {
  std::string text = std::string(kSignatureLine) + kLineEnd;
  for (const CommittedTable& table : tables) {
    text += table.file + " " + std::to_string(table.before) + " " + std::to_string(table.after) +
            kLineEnd;
  }
  // The checksum covers the signature and the table lines with their line ends, but not its own
  // line.
  return text + kChecksumWord + Hex8(TextCrc32(text)) + kLineEnd;
}

bool DecodeCommitFile(const std::string& text, std::vector<CommittedTable>* tables) {
  tables->clear();
  const std::string end = kLineEnd;
  if (text.size() > kMaxCommitFileBytes || text.size() < end.size() ||
      text.compare(text.size() - end.size(), end.size(), end) != 0) {
    return false;
  }
  // The search starts before the closing line end and so finds the one that ends the line before
  // the checksum. If there is none, body is empty.
  std::size_t last = text.rfind(end, text.size() - end.size() - 1);
  std::size_t checksumAt = last == std::string::npos ? 0 : last + end.size();
  std::string body = text.substr(0, checksumAt);
  // The checksum line is built anew and compared as text, so lower-case digits or extra blanks are
  // refused too.
  if (text.substr(checksumAt) != kChecksumWord + Hex8(TextCrc32(body)) + end) return false;
  std::size_t at = 0;
  bool signature = true;
  while (at < body.size()) {
    // body is either empty or ends with a line end, so this search finds one for each line.
    std::size_t lineEnd = body.find(end, at);
    std::string line = body.substr(at, lineEnd - at);
    at = lineEnd + end.size();
    if (signature) {
      if (line != kSignatureLine) return false;
      signature = false;
      continue;
    }
    CommittedTable table;
    // Tables read before a bad line stay in the list, so its content counts only when the result
    // is true.
    if (!ParseTableLine(line, &table)) return false;
    tables->push_back(table);
  }
  // An empty body with a matching checksum is still refused, as it has no signature. A signature
  // without tables is accepted.
  return !signature;
}

void WriteCommitFile(const std::string& folder, const std::vector<CommittedTable>& tables) {
  const std::string path = InFolder(folder, kCommitFileName);
  const std::string temp = path + kReplaceSuffix;
  const std::string text = EncodeCommitFile(tables);
  int error = 0;
  std::unique_ptr<File> file = CreateFreshFile(temp, &error);
  if (!file) {
    RaiseIoError(error, IoStep::kOpen, "Fehler beim Erstellen der Datei "_cp + temp + kTag);
  }
  if (!file->WriteAt(0, text.data(), text.size())) {
    RaiseIoError(file->LastError(), IoStep::kWrite,
                 "Fehler beim Schreiben der Datei "_cp + temp + kTag);
  }
  // Closes the file before it is renamed into place; the commit file's own name is not touched
  // until the text is written completely.
  file.reset();
  ReplaceFile(temp, path);
}

void RemoveCommitFile(const std::string& folder) {
  const std::string path = InFolder(folder, kCommitFileName);
  int error = 0;
  if (!Files().Remove(path, &error)) {
    RaiseIoError(error, IoStep::kWrite, "Fehler beim Löschen der Datei "_cp + path + kTag);
  }
}

void FinishWriteGroup(const std::string& folder) {
  const std::string path = InFolder(folder, kCommitFileName);
  // A temporary file left here comes from a write that did not reach its replacement, so it says
  // nothing about the tables.
  EraseFile(path + kReplaceSuffix);
  // Without a commit file there is no group to finish, which is the normal case.
  if (!Files().Exists(path)) return;
  std::vector<CommittedTable> tables;
  if (!DecodeCommitFile(ReadWhole(path), &tables)) {
    RaiseEngineError(kErrBadTable,
                     "Beschädigte Datei "_cp + path +
                         ": sie nennt die Tabellen der zuletzt gespeicherten CD, ist aber nicht "
                         "lesbar (Prüfsumme). Kavelo ändert die Tabellen nicht. Sichern Sie den "
                         "Ordner (eine Kopie aller Dateien), bevor Sie die Datei entfernen."_cp +
                         kTag);
  }
  // Every table is judged before any is changed: the file belongs to the tables or not.
  std::vector<std::pair<std::unique_ptr<DbfTable>, int32_t>> behind;
  bool belongs = true;
  for (const CommittedTable& table : tables) {
    std::unique_ptr<DbfTable> open = DbfTable::Open(InFolder(folder, table.file), "COMMIT");
    const int32_t count = open->RecordCount();
    // With before 10 and after 12, a count of 12 needs nothing, and a count of 10 is raised to 12
    // if the table holds the records. A count of 11 means the file does not belong to these
    // tables.
    if (count == table.after) continue;
    if (count == table.before && open->HoldsRecords(table.after)) {
      behind.emplace_back(std::move(open), table.after);
    } else {
      belongs = false;
    }
  }
  // If a single table does not fit, none is changed, and the commit file is still removed below.
  if (belongs) {
    for (auto& [open, after] : behind) open->CountStoredRecords(after, "COMMIT");
  }
  // Closes the tables first. The commit file goes last, so an interruption before that leaves it
  // for the next call, which passes over the tables already raised.
  behind.clear();
  RemoveCommitFile(folder);
}

}  // namespace kavelo

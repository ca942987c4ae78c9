#pragma once
// The common run of every import: each source is read whole, then its CDs are fitted to the
// tables and stored one after the other in write groups of several CDs (catalogue_writer.h),
// each CD reported "gespeichert" once its group is on the disk, or in a dry run only shown
// with the numbers they would get. A CD with the title and performer of a stored one is
// passed over with a note naming it. The first source that cannot be read, or the first CD
// the tables cannot take, ends the run with one message naming the source and the line, and
// with how many CDs were stored complete before it (exit kToolFailed); a failed write keeps
// the CDs before the one being written. Cut texts are warnings on standard error; the
// characters that code page 437 lacks are counted and the count said at the end.

#include <functional>
#include <string>
#include <vector>

#include "disc/import_cd.h"

namespace kavelo {

struct ImportSource {
  std::string name;  // as given on the command line (UTF-8), for the messages
  std::function<ReadResult()> read;
};

// Reads the bytes of a file of at most maxBytes; false with the reason (UTF-8) in *why.
bool ReadWholeFile(const std::string& path, std::size_t maxBytes, std::string* bytes,
                   std::string* why);

// Opens the catalogue, imports the sources and closes it; returns the exit code.
int RunImport(const std::vector<ImportSource>& sources, bool dryRun, bool allowDuplicates);

}  // namespace kavelo

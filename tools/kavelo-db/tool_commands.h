#pragma once
// The commands of kavelo-db. Each runs in the catalogue's folder (the current folder when it
// is called) with the folder lock held, writes its German messages (code page 437) through
// Say and returns the tool's exit code. Engine errors are not caught here.

#include <cstddef>
#include <string>

#include "engine/engine_error.h"

namespace kavelo {

inline constexpr int kToolOk = 0;
inline constexpr int kToolFailed = 1;

// Writes one line to standard output, converted to the terminal's encoding.
void Say(const std::string& cp437Line);
// Writes text to standard output without a line end (a question on the terminal).
void Prompt(const std::string& cp437Text);
// Writes one line to standard error, converted to the terminal's encoding.
void Complain(const std::string& cp437Line);

// The line of an engine error: "kavelo-db: Fehler N: " and its text, each line break of the
// text (CR LF, or CR or LF alone) turned into one blank.
std::string EngineErrorLine(const EngineError& error);
// Closes what a failed command left open, so that every index header is written; a further
// error on the way is not reported over the first.
void CloseAfterError();

// Sets the program's engine switches and opens the three tables with their index files as
// the program does at start (OpenCatalogueTables: a write group cut short in its commit is
// finished, missing index files and those of a table with an upkeep marker are built first);
// a change that the catalogue's journal holds is completed (store/journal_roll_forward.h),
// which is said on standard error.
void OpenCatalogue();
// The same for a command that appends many CDs (demo, the imports): the index files' block
// pool is made kBulkIndexPoolBytes large first. Songs of one title or performer stand in the
// song index files as chains that every new song of that title or performer walks to their
// end; their nodes lie wherever the songs were appended, so a pool that holds the chains
// spares a read per node. Only a bulk load has the time to grow them; the program keeps the
// small pool.
void OpenCatalogueForBulkWrites();
inline constexpr std::size_t kBulkIndexPoolBytes = 64 * 1024 * 1024;

// True (after saying why on standard error) when one of the three tables exists already:
// create and demo never write over a catalogue.
bool RefuseExistingCatalogue();

// The three empty tables; refuses (kToolFailed) when one of them exists already.
int CreateCommand();
// A demo catalogue of cdCount CDs; refuses when a table exists already.
int DemoCommand(int cdCount);
// Checks every index file against its table and the tree invariants, each on its own, with the
// tables read in record order: an index file that does not open (the index component's
// errors) or whose tree is damaged is reported as a finding and the others are checked all the
// same; any finding gives kToolFailed. As at the program's start, a write group cut short in
// its commit is finished and missing index files and those of a table with an upkeep marker
// are built first. Then the catalogue itself (catalogue_findings.h), reported without
// changing the exit code, and the journal: a change that it holds is reported and left for
// the next opening to complete (the check only reads), a damaged journal is named with the
// advice and gives kToolFailed.
int CheckCommand();
// Builds the seven index files afresh; then completes a change that the journal holds.
int ReindexCommand();

}  // namespace kavelo

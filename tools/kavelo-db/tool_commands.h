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
// Tails of unfinished appends dropped on the way are said on standard error, one line each
// (SayOpenNotices).
void OpenCatalogue();
// Says the notices of dropped unfinished appends (engine/unfinished_append.h) on standard
// error.
void SayOpenNotices();
// For a command that only reads (export): nothing is written. When something is under way in
// the folder (store/pending_upkeep.h) or an index file is missing, each is said on standard
// error with the way to finish it, and false is returned without opening anything; a damaged
// journal is the engine error 202. Otherwise the tables and index files are opened for
// reading as OpenCatalogue opens them.
bool OpenCatalogueForReading();
// The same for a command that appends many CDs (demo, the imports): the index files' block
// pool is made poolBytes large first. Songs of one title or performer stand in the song
// index files as chains that every new song of that title or performer walks to their end;
// their nodes lie wherever the songs were appended, so a pool that holds the chains spares a
// read per node. Only a bulk load has the time to grow them; the program keeps the small
// pool. The demo builds a whole catalogue and takes kBulkIndexPoolBytes; an import takes
// kImportIndexPoolBytes, which holds the chains of an import of 10,000 CDs as well and keeps
// the import's memory bounded into a catalogue of any size.
void OpenCatalogueForBulkWrites(std::size_t poolBytes);
inline constexpr std::size_t kBulkIndexPoolBytes = 64 * 1024 * 1024;
inline constexpr std::size_t kImportIndexPoolBytes = 16 * 1024 * 1024;

// True (after saying why on standard error) when one of the three tables exists already:
// create and demo never write over a catalogue.
bool RefuseExistingCatalogue();

// The three empty tables and their seven index files; refuses (kToolFailed) when one of them exists
// already.
int CreateCommand();
// A demo catalogue of cdCount CDs; refuses when a table exists already.
int DemoCommand(int cdCount);
// Checks every index file against its table and the tree invariants, each on its own, with the
// tables read in record order: an index file that does not open (the index component's
// errors) or whose tree is damaged is reported as a finding and the others are checked all the
// same; any finding gives kToolFailed. Then the catalogue itself (catalogue_findings.h), reported
// without changing the exit code. It only reads, always: what a stop left under way (a commit file,
// an upkeep marker, the journal) is reported as a finding and left for the program's start or
// reindex to finish, a missing index file is a finding, records past a table's count are
// reported (damage, with kavelo-db recover as the way out, unless they belong to a change
// under way); a damaged journal or commit file is named with the advice and gives
// kToolFailed.
int CheckCommand();
// Builds the seven index files afresh; then completes a change that the journal holds. A
// damaged journal stops it (202) before anything is written.
int ReindexCommand();
// Sets each table's count from its file's length (the whole records that follow the count,
// up to the first that is none; a count beyond the file becomes the whole records it holds)
// after keeping a copy of the table as <table>.BAK, cuts what follows them, then rebuilds the
// index files as reindex does, which drops an unfinished append as every opening does; says
// what it changed. Refuses
// (kToolFailed, nothing changed) when a .BAK of a table it would change exists already.
int RecoverCommand();

}  // namespace kavelo

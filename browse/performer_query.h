#pragma once
// The question for a performer's name that the performer search and the performer list
// share. A name is accepted only when at least one visible song carries it.

#include <string>

namespace kavelo {

// The one-character text that stands for "no name": the dialog was cancelled, or no song
// carries the name. A name that is ")" once its trailing blanks are removed counts as a
// cancel.
inline constexpr char kRefusedPerformer[] = ")";

// Shows the dialog "Interpret" with name (at most 30 characters) in its input line. Returns
// in name the text as typed, trailing blanks kept, when a song carries it (checked by
// PerformerExists, which shows the refusal itself), else kRefusedPerformer. The CD table stays
// on its record; the song table (area 2) stands on the first matching song in record order,
// or where it stood when none matched.
void AskPerformer(std::string& name);

// Searches the Interpret field of the visible songs, from the first record in record order,
// for name: the letters a-z match in either case, every other character exactly (trailing
// blanks included), anywhere in the field. An empty or all-blank name finds nothing. Not
// found: the error box "Interpret <name> gibts nicht!". The song table stands on the first
// match (else where it stood); the CD table's record is read again, and the current work area
// is the one current before.
bool PerformerExists(const std::string& name);

}  // namespace kavelo

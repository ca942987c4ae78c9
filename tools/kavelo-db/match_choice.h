#pragma once
// Which of several matches of a lookup the user takes: the matches are listed numbered (from
// 1, disc/disc_match.h's MatchLine); the number given with --pick is taken, else, when
// standard input and output are a terminal, the user is asked for one; otherwise (a script)
// the tool refuses and names --pick. One match is taken as it is (--pick 1 or none).

#include <string>
#include <vector>

#include "disc/disc_match.h"

namespace kavelo {

// The index of the chosen match in matches (not empty); false with the reason (UTF-8) in
// *why when pick is out of range or no choice can be had.
bool ChooseMatch(const std::vector<DiscMatch>& matches, int pick, std::size_t* chosen,
                 std::string* why);

}  // namespace kavelo

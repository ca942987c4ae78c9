#pragma once
// gnudb (freedb's successor) over HTTP with the CDDB protocol, level 6 (UTF-8):
//
//   GET <url>?cmd=cddb+query+<id>+<toc>&hello=<user>+<host>+Kavelo+<version>&proto=6
//     200 <category> <id> <title>            one exact match
//     210 / 211 ... then "<category> <id> <title>" lines up to "."   several exact / inexact
//     202 ...                                no match
//   GET <url>?cmd=cddb+read+<category>+<id>&hello=...&proto=6
//     210 ... then the xmcd entry up to "."
//
// The hello carries the user's e-mail address, split at its "@" into user and host, as gnudb
// asks of every client. Categories and IDs of an answer go into the next request only when
// they are a lowercase word and eight hexadecimal digits; anything else in an answer, or a
// status other than these, is a malformed answer. At most kMaxGnudbReads entries are read.

#include <string>

#include "disc/disc_id.h"
#include "disc/disc_match.h"

namespace kavelo {

inline constexpr int kMaxGnudbReads = 10;

// The entries gnudb at url knows for the disc (toc, with CDDB ID freedbId), or the problem.
DiscMatches LookUpGnudb(const std::string& url, const std::string& address,
                        const std::string& freedbId, const DiscToc& toc, int timeLimitSeconds);

}  // namespace kavelo

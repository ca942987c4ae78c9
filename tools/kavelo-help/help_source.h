#pragma once
// The readable source of the help file and its compiler. A source is UTF-8 text, one topic
// after another:
//
//   # a comment line (a '#' in the first column)
//   .topic 1101, 1102        a topic for the help contexts 1101 and 1102
//   Lines that start in the first column flow together into a paragraph that wraps
//   at the window's width.
//    A line that starts with a blank keeps its layout.
//                            an empty line is shown as an empty line
//   {Neue CD:1102} is a cross reference: the text "Neue CD", leading to context 1102.
//   "{{" stands for a "{" that starts no reference; a reference's text holds no ':' or '{'.
//
// Empty lines at the start and the end of a topic are dropped. Every character must have a
// code page 437 form; tabs and other control characters are refused.

#include <string>
#include <vector>

#include "tv/help_file_format.h"

namespace kavelo {

struct HelpSource {
  std::string name;  // for the error messages
  std::string text;  // UTF-8
};

struct HelpCompileResult {
  HelpBook book;
  // "name:line: message", German; the book is only usable when there are none.
  std::vector<std::string> errors;
  bool Ok() const { return errors.empty(); }
};

// Compiles the sources, in order, into one book. Errors: text before the first topic, a
// context given twice or out of 0..65535, a topic without text, no topic at all, a cross
// reference that is malformed or leads to a context no topic has, a character code page 437
// lacks, invalid UTF-8, a control character, a text too long for the file format.
HelpCompileResult CompileHelpSources(const std::vector<HelpSource>& sources);

}  // namespace kavelo

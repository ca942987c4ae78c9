#pragma once
// The one-line questions of the search and filter commands, in the look of the performer
// query: a dialog centred horizontally below the menu bar with two centred lines of request,
// a labelled input line, "~O~k" and "~A~bbruch".

#include <cstdint>
#include <string>
#include <string_view>

namespace kavelo {

struct TextQuery {
  std::string_view title;
  uint16_t helpCtx;
  std::string_view firstLine;  // the request, code page 437
  std::string_view secondLine;
  std::string_view label;  // "Titel: "
  int maxLength;           // at most 40 characters are shown
};

// Shows query with text in the input line. On Ok returns true and the typed text (trailing
// blanks kept) in text; on cancel false and text unchanged.
bool AskText(const TextQuery& query, std::string& text);

// A message box of the information kind with an OK button; every line of text is centred.
void ShowInformation(std::string_view text);

}  // namespace kavelo

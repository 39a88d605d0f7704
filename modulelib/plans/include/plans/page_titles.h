// The title of a plan page: its page-title texts from left to right joined with "  /",
// kept below 128 characters.
#pragma once

#include <string>

namespace modulelib {

constexpr int kPageTitleRoom = 128;

// Appends one page-title text. The separator comes before it when a text was added
// already (`separatorAlways` for the layout pages, whose title starts with the scale)
// and the title is still shorter than 124 characters; a text longer than the room left
// is cut and ends in "..."; with four characters of room or less it is left out.
void PageTitleAppend(std::string& title, bool textAdded, bool separatorAlways, const std::string& text);

// The automatic page title: names gathered on a page, separated by " /", on a first
// line and, once that is full, a second one; neither goes beyond 127 characters.
struct AutoTitleState {
  std::string first;
  std::string second;
  bool overflow = false;
};
AutoTitleState& AutoTitle();
// Adds a name (taken up to 255 characters).
void AppendAutoTitleName(const char* name);

}  // namespace modulelib

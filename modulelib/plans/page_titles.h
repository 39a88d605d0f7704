// The title of a plan page: its page-title texts from left to right joined with "  /",
// kept below 128 characters.
#pragma once

#include <string>

constexpr int kPageTitleRoom = 128;

// Appends one page-title text. The separator comes before it when a text was added
// already (`separatorAlways` for the layout pages, whose title starts with the scale)
// and the title is still shorter than 124 characters; a text longer than the room left
// is cut and ends in "..."; with four characters of room or less it is left out.
void PageTitleAppend(std::string& title, bool textAdded, bool separatorAlways, const std::string& text);

// The link search of another module (WM_COMMAND 2049 with a "LinkSearch" text): the view
// and the cursor are put on the link's target, in another field when the target lies
// there.
#pragma once

#include <cstdint>

// The target of a link search text: "LinkSearch" and four fields from character 11 on,
// separated by single blanks (field 3 characters, page 4, x 6, y 6).
struct LinkSearchTarget {
  bool found = false;   // the text is a link search
  int16_t field = 0;
  int32_t page = 0;
  double x = 0, y = 0;
};
LinkSearchTarget LinkSearchParse(const char* text);
// The handler of the text channel: the text in the message line, then the positioning.
void LinkSearchPosition(const char* text);
// The search point of the last link search, in drawing units.
struct LinkSearchPoint {
  double x = 0, y = 0;
};
LinkSearchPoint& LinkSearchPointLast();

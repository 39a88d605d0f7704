// How a found text is shown: the line breaks and tabs of a text block turned into
// visible marks for a one-line control, and back for storage.
#include <cstring>

#include "text_internal.h"

void ChangeTextBlokkChars(char* text, int32_t length, int32_t direction) {
  if (!text) return;
  int32_t out = 0;
  for (int32_t in = 0; in < length; ++in) {
    const char c = text[in];
    if (direction != 0) {
      // For display: CR LF shows as "||" (the CR as one bar, its LF as the next).
      if (c == '\t') text[out++] = static_cast<char>(0xBB);
      else if (c == '\n' || (c == '\r' && in + 1 < length && text[in + 1] == '\n')) text[out++] = '|';
      else text[out++] = c;
    } else if (c == '|' && in + 1 < length && text[in + 1] == '|') {
      text[out++] = '\r';
      text[out++] = '\n';
      ++in;
    } else {
      text[out++] = c == '|' ? '\n' : c;
    }
  }
  text[out > 0 ? out : 0] = 0;
}

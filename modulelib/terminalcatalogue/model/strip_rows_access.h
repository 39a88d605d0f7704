// The strip check's files' shared access to the current strip's rows and the fixed-size
// text copy they fill rows and slots with.
#pragma once

#include <algorithm>
#include <cstring>

#include "terminalcatalogue/strip_check.h"

namespace terminalcatalogue::striprows {

inline connectionplace::TerminalStripRowList& Rows() { return *CurrentStrip().rows; }
inline int32_t Count() { return StripRowCount(Rows()); }
inline connectionplace::TerminalStripRow& Row(int32_t index) { return Rows().rows[index]; }
// `from` into a buffer of `size`, cut to size - 1 and the rest zero.
inline void Copy(char* to, size_t size, const char* from) {
  std::memset(to, 0, size);
  std::memcpy(to, from, strnlen(from, size - 1));
}

}  // namespace terminalcatalogue::striprows

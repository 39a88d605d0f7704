// The page grid reference of a point on a plan page, in the form the project's settings
// choose: page and column, page, column and row letter, or the general location text.
#pragma once

#include <cstdint>

namespace modulelib {

// `out` holds at least 32 bytes. A settings record whose frame kind was stored as "-"
// is repaired to kind 1 (and marked changed) on the way.
void FormatPageGridReference(int32_t page, double x, double y, char* out);

}  // namespace modulelib

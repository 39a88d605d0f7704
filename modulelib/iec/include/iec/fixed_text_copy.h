// Texts of the database copied into the fixed character arrays of packed records.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>

namespace modulelib {

// The database does not limit its texts: a longer one is cut to the field, which always
// keeps its zero; the rest of the field is zero-filled.
template <size_t N>
void FixedTextCopy(char (&to)[N], const std::string& from) {
  const size_t n = from.size() < N - 1 ? from.size() : N - 1;
  std::memcpy(to, from.data(), n);
  std::memset(to + n, 0, N - n);
}

}  // namespace modulelib

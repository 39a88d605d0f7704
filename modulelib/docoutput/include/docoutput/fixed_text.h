// A text of a fixed-size record field: up to its first zero or its whole width.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>

namespace docoutput {

inline std::string FixedText(const char* bytes, size_t size) { return std::string(bytes, strnlen(bytes, size)); }
template <size_t N>
std::string FixedText(const char (&bytes)[N]) {
  return FixedText(bytes, N);
}

}  // namespace docoutput

// Fixed-size zero-terminated CP1250 texts inside stored records.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>

namespace modulekit {

// Copies at most N-1 bytes of a zero-terminated text and zero-fills the rest.
template <size_t N>
void RecordTextSet(char (&field)[N], const char* text) {
  std::memset(field, 0, N);
  if (text == nullptr) return;
  const size_t n = std::strlen(text);
  std::memcpy(field, text, n < N - 1 ? n : N - 1);
}

// The text of a field up to its terminator, never read past the field's end.
template <size_t N>
std::string RecordTextOf(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

// Copies a text field of another width (an older layout), always terminated.
inline void RecordTextCopy(char* field, size_t width, const void* source, size_t sourceWidth) {
  std::memset(field, 0, width);
  const size_t n = sourceWidth < width - 1 ? sourceWidth : width - 1;
  std::memcpy(field, source, n);
  field[width - 1] = 0;
}

template <size_t N>
void RecordTextCopy(char (&field)[N], const void* source, size_t sourceWidth) {
  RecordTextCopy(field, N, source, sourceWidth);
}

// True when the record's version field holds exactly this text.
inline bool RecordVersionIs(const void* data, size_t length, const char* version) {
  const size_t n = std::strlen(version) + 1;
  return length >= n && std::memcmp(data, version, n) == 0;
}

// Ends a text field read whole from a file at its last byte, whatever the file held.
template <size_t N>
void RecordTextTerminate(char (&field)[N]) {
  field[N - 1] = 0;
}

// Copies a text of an older record up to its zero and at most `chars` characters.
inline void RecordTextCopyChars(char* field, size_t width, const void* source, size_t chars) {
  std::memset(field, 0, width);
  const auto* from = static_cast<const char*>(source);
  for (size_t i = 0; i < chars && i < width - 1 && from[i] != 0; ++i) field[i] = from[i];
}

}  // namespace modulekit

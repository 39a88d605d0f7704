// Test support for stored records: a record's image as bytes, and the little-endian
// and text fields of an image placed and read by offset, as the layout tables give them.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

template <typename T>
std::vector<uint8_t> Image(const T& record) {
  std::vector<uint8_t> bytes(sizeof record);
  std::memcpy(bytes.data(), &record, sizeof record);
  return bytes;
}
inline void PutText(std::vector<uint8_t>& b, size_t at, const char* text) {
  std::memcpy(b.data() + at, text, std::strlen(text) + 1);
}
inline std::string TextAt(const std::vector<uint8_t>& b, size_t at) {
  return std::string(reinterpret_cast<const char*>(b.data() + at));
}
inline void PutLe(std::vector<uint8_t>& b, size_t at, int64_t v, int width) {
  for (int i = 0; i < width; ++i) b[at + i] = static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i));
}
inline int64_t LeAt(const std::vector<uint8_t>& b, size_t at, int width) {
  uint64_t v = 0;
  for (int i = 0; i < width; ++i) v |= static_cast<uint64_t>(b[at + i]) << (8 * i);
  if (width < 8 && (v >> (8 * width - 1)) & 1) v |= ~0ull << (8 * width);  // sign
  return static_cast<int64_t>(v);
}
inline void PutDouble(std::vector<uint8_t>& b, size_t at, double d) {
  std::memcpy(b.data() + at, &d, 8);
}
inline double DoubleAt(const std::vector<uint8_t>& b, size_t at) {
  double d;
  std::memcpy(&d, b.data() + at, 8);
  return d;
}

// Test support for file formats: the bytes of a file on the test drive, read whole or
// written whole.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using FileBytesT = std::vector<uint8_t>;

inline FileBytesT ReadFileBytes(const std::string& linuxPath) {
  std::ifstream in(linuxPath, std::ios::binary);
  return FileBytesT(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFileBytes(const std::string& linuxPath, const FileBytesT& bytes) {
  std::ofstream out(linuxPath, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

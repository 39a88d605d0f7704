// Test support for file formats: the bytes of a file on the test drive, read whole or
// written whole, and QvHuf files made from data without the codec.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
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

// A QvHuf file whose code gives every byte its own 8 bits (a full tree, 1 = left).
inline FileBytesT QvHufOf(const FileBytesT& data, const char* sourceName) {
  FileBytesT out(27, 0);
  std::memcpy(out.data(), "QvHuf", 6);
  out[6] = 0;
  out[7] = 1;  // 256 symbols
  std::memcpy(out.data() + 8, sourceName, std::min<size_t>(std::strlen(sourceName), 12));
  out[21] = 511 & 0xFF;
  out[22] = 511 >> 8;
  for (int i = 0; i < 4; ++i) out[23 + i] = static_cast<uint8_t>(data.size() >> (8 * i));
  std::vector<std::array<int16_t, 3>> nodes;
  // Pre-order: an inner node's left child (bit 1) follows it, its right child (bit 0)
  // comes after the whole left subtree.
  auto build = [&](auto&& self, int prefix, int depth) -> void {
    const size_t at = nodes.size();
    nodes.push_back({0, 0, 0});
    if (depth == 8) {
      nodes[at] = {static_cast<int16_t>(prefix), 0, 0};
      return;
    }
    self(self, prefix * 2 + 1, depth + 1);
    const auto right = static_cast<int16_t>(nodes.size());
    self(self, prefix * 2, depth + 1);
    nodes[at] = {0x40, static_cast<int16_t>(at + 1), right};
  };
  build(build, 0, 0);
  nodes.push_back({0, 0, 0});
  for (const auto& n : nodes) {
    out.push_back(static_cast<uint8_t>(n[0]));
    out.push_back(0);
    for (int k = 1; k < 3; ++k) {
      out.push_back(static_cast<uint8_t>(n[k] & 0xFF));
      out.push_back(static_cast<uint8_t>((n[k] >> 8) & 0xFF));
    }
  }
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

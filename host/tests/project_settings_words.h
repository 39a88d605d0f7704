// Test support: the int32 words of a project's settings file (Mintaprojekt.Sta) at their
// byte offsets, read after a run and set before one as an earlier choice of the designer
// left them.
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>

#include "golden_png.h"  // FileBytes

// The word at `offset`, or -1 when the file is shorter.
inline int32_t SettingsWord(const std::filesystem::path& settings, int offset) {
  const std::string bytes = FileBytes(settings);
  int32_t value = -1;
  if (bytes.size() >= static_cast<size_t>(offset) + sizeof value)
    std::memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}

// Each {offset, value} written over the file's word there; false when a write failed.
inline bool SettingsWordsPut(const std::filesystem::path& settings,
                             std::initializer_list<std::pair<int, int32_t>> words) {
  std::fstream file(settings, std::ios::binary | std::ios::in | std::ios::out);
  for (const auto& [offset, value] : words) {
    file.seekp(offset);
    file.write(reinterpret_cast<const char*>(&value), sizeof value);
  }
  return file.good();
}

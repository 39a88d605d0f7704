// Test support for the installation's data files: what a Segbase unit holds, element by
// element, for comparing a shipped file with the one its generator writes.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform_paths.h"
#include "segbase.h"

inline std::string Windows(const std::filesystem::path& linux) {
  char path[4096];
  return PlatformWindowsPath(linux.string().c_str(), path, sizeof path) ? path : "";
}

// Everything a unit holds but its time stamps: per element its name, characteristic
// values and segments.
inline std::vector<std::vector<uint8_t>> UnitContents(int unit, const std::filesystem::path& file) {
  using Bytes = std::vector<uint8_t>;

  std::vector<Bytes> contents;
  EXPECT_EQ(DataBaseUnitOpen(unit, Windows(file).c_str(), 0), 0) << file;
  for (int level = 0; level < 5; ++level) {
    int size = 0;
    GetHiearcElems(unit, level, &size);
    contents.push_back(Bytes{static_cast<uint8_t>(level), static_cast<uint8_t>(size)});
    for (int element = 1; element <= size; ++element) {
      int count = 0;
      int lengths[512];
      if (DataBaseGetSegmens(unit, level, element, &count, lengths, 512) != 0) continue;
      char name[65] = {};
      DataBaseNameRead(unit, level, element, name, 64);
      int16_t values[96] = {};
      DataBaseJellemzoRead(unit, level, element, values, 96);
      Bytes entry(name, name + 65);
      entry.insert(entry.end(), reinterpret_cast<uint8_t*>(values), reinterpret_cast<uint8_t*>(values) + sizeof values);
      for (int s = 1; s <= count; ++s) {
        Bytes segment(static_cast<size_t>(lengths[s - 1] > 0 ? lengths[s - 1] : 0));
        int got = 0;
        DataBaseSegmensRead(unit, level, element, s, segment.data(), static_cast<int>(segment.size()), &got);
        entry.insert(entry.end(), segment.begin(), segment.end());
      }
      contents.push_back(entry);
    }
  }
  DataBaseUnitClose(unit);
  return contents;
}

// Writes terminal catalogues for the tests: name lists (the code lists after their
// version tag) and elements with their names.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "frame/name_lists.h"
#include "segbase.h"

namespace catpicker_test {

inline void TerminalList(int32_t unit, int level, int element, bool codes,
                         const std::vector<std::pair<int16_t, const char*>>& entries) {
  const int tagLength = codes ? 19 : 0;
  std::vector<uint8_t> bytes(static_cast<size_t>(tagLength) + (entries.size() + 1) * 23, 0);
  for (size_t i = 0; i < entries.size(); ++i) {
    uint8_t* at = bytes.data() + tagLength + 23 * i;
    std::memcpy(at, &entries[i].first, 2);
    std::memcpy(at + 2, entries[i].second, std::strlen(entries[i].second));
  }
  const int count = static_cast<int>(entries.size());
  ASSERT_GE(codes ? modulekit::DataNameListKI_Version(unit, level, 23, bytes.data(), element, count, "Terminal_KOD_V9.10", 19)
                  : modulekit::DataNameListKI(unit, level, 23, bytes.data(), element, count),
            0);
}

inline void TerminalElement(int32_t unit, int level, int element, const char* name, int segments) {
  ASSERT_EQ(DataBaseSetSegmens(unit, level, element, segments), 0);
  ASSERT_EQ(DataBaseNameWrite(unit, level, element, name), 0);
}

}  // namespace catpicker_test

// Test support: the child list of a catalogue element written as the catalogues keep it:
// its tag, one entry per child (element number, name), the count in the element's
// attribute record.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "segbase.h"

struct CatalogueEntry {
  int16_t element;
  std::string name;
};

inline bool CatalogueChildList(int unit, int level, int element, const char* tag, int tagLength, int entrySize,
                               const std::vector<CatalogueEntry>& entries) {
  std::string bytes(static_cast<size_t>(tagLength), '\0');
  std::memcpy(bytes.data(), tag, std::strlen(tag));
  for (const CatalogueEntry& e : entries) {
    std::string row(static_cast<size_t>(entrySize), '\0');
    std::memcpy(row.data(), &e.element, 2);
    std::memcpy(row.data() + 2, e.name.data(), e.name.size());
    bytes += row;
  }
  const int16_t count = static_cast<int16_t>(entries.size());
  return DataBaseSetSegmens(unit, level, element, 1) == 0 && DataBaseJellemzoWrite(unit, level, element, &count, 1) == 0 &&
         DataBaseSegmensWrite(unit, level, element, 1, bytes.data(), static_cast<int>(bytes.size())) == 0;
}

// Test support for the type choices: the catalogue's symbol list and terminal list of a
// chosen type, as the catalogue readers leave them.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "stores/catalogue_records.h"

inline void CatalogueTypeLists(std::initializer_list<int16_t> symbols, std::initializer_list<const char*> terminals) {
  modulekit::DeviceTypeSymbolList& list = modulekit::CatalogueRecords().symbols;
  std::memset(&list, 0, sizeof list);
  list.count = static_cast<int16_t>(symbols.size());
  int i = 0;
  for (int16_t number : symbols) list.entry[i++].value = number;
  uint8_t* entries = modulekit::DeviceTypeTerminalList();
  std::memset(entries, 0, 8 + 123 * 4);
  const int16_t count = static_cast<int16_t>(terminals.size());
  std::memcpy(entries, &count, sizeof count);
  i = 0;
  for (const char* name : terminals) std::strcpy(reinterpret_cast<char*>(entries + 8 + 123 * i++), name);
}

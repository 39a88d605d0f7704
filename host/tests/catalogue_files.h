// Test support: small catalogues written where a test puts them, through Segbase: a
// cable catalogue of types with their constructions, each construction naming its
// type, and a terminal catalogue of kinds, types and codes.
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform_paths.h"
#include "segbase.h"
#include "win32_file.h"

struct CatalogueCableType {
  int16_t number;
  std::string name;
  std::vector<std::pair<int16_t, std::string>> constructions;
};

inline bool NamedList(int unit, int level, int element, const char* tag, int tagLength,
                      const std::vector<std::pair<int16_t, std::string>>& entries) {
  std::string bytes(static_cast<size_t>(tagLength), '\0');
  std::memcpy(bytes.data(), tag, std::strlen(tag));
  for (const auto& entry : entries) {
    std::string row(31, '\0');
    std::memcpy(row.data(), &entry.first, 2);
    std::memcpy(row.data() + 2, entry.second.data(), entry.second.size());
    bytes += row;
  }
  const int16_t count = static_cast<int16_t>(entries.size());
  return DataBaseJellemzoWrite(unit, level, element, &count, 1) == 0 &&
         DataBaseSegmensWrite(unit, level, element, 1, bytes.data(), static_cast<int>(bytes.size())) == 0;
}

inline bool CableCatalogueWrite(const std::filesystem::path& root, const char* path,
                                const std::vector<CatalogueCableType>& types) {
  if (!PlatformSetDriveRoot(root.c_str()) || DataBaseStart(nullptr, "", "C:\\TarvoWin32\\") != 0) return false;
  // The catalogue takes the place of one already there (the sample project ships its own).
  DeleteFileA(path);
  const int16_t levels[5] = {8, 128, 8192, 0, 0};
  bool done = DataBaseUnitNewOpen(40, path, levels) == 0 && DataBaseSetSegmens(40, 0, 1, 1) == 0 &&
              DataBaseNameWrite(40, 0, 1, "KabelDataBase for TarvoCAD VOLMARK V9.3") == 0;
  std::vector<std::pair<int16_t, std::string>> list;
  for (const CatalogueCableType& type : types) {
    list.emplace_back(type.number, type.name);
    done = done && DataBaseSetSegmens(40, 1, type.number, 1) == 0 &&
           DataBaseNameWrite(40, 1, type.number, type.name.c_str()) == 0 &&
           NamedList(40, 1, type.number, "CableConstruct_V10.0", 21, type.constructions);
    for (const auto& construction : type.constructions)
      done = done && DataBaseSetSegmens(40, 2, construction.first, 4) == 0 &&
             DataBaseNameWrite(40, 2, construction.first, construction.second.c_str()) == 0 &&
             DataBaseSegmensWrite(40, 2, construction.first, 2, &type.number, 2) == 0;
  }
  done = done && NamedList(40, 0, 1, "CableType_V10.0", 16, list);
  DataBaseUnitClose(40);
  return DataBaseStop() == 0 && done;
}


// The cores of a construction of the catalogue: its 4216-byte cable type record with
// the core count at 51 and the 32-byte core names from 184.
inline bool CableCoresWrite(const std::filesystem::path& root, const char* path, int16_t construction,
                            const std::vector<std::string>& cores) {
  if (!PlatformSetDriveRoot(root.c_str()) || DataBaseStart(nullptr, "", "C:\\TarvoWin32\\") != 0) return false;
  std::string record(4216, '\0');
  std::memcpy(record.data(), "V10.0", 6);
  const int16_t count = static_cast<int16_t>(cores.size());
  std::memcpy(record.data() + 51, &count, 2);
  for (size_t i = 0; i < cores.size(); ++i) std::memcpy(record.data() + 184 + 32 * i, cores[i].data(), cores[i].size());
  const bool done = DataBaseUnitOpen(40, path, 1) == 0 &&
                    DataBaseSegmensWrite(40, 2, construction, 1, record.data(), static_cast<int>(record.size())) == 0;
  DataBaseUnitClose(40);
  return DataBaseStop() == 0 && done;
}

struct CatalogueTerminalType {
  int16_t number;
  std::string name;
  std::vector<std::pair<int16_t, std::string>> codes;
};

// A terminal catalogue of one kind (element 1) and its types with their codes.
inline bool TerminalCatalogueWrite(const std::filesystem::path& root, const char* path, const std::string& kind,
                                   const std::vector<CatalogueTerminalType>& types) {
  if (!PlatformSetDriveRoot(root.c_str()) || DataBaseStart(nullptr, "", "C:\\TarvoWin32\\") != 0) return false;
  const int16_t levels[5] = {2, 256, 4096, 8192, 0};
  const auto list = [](int level, int element, const char* tag, int tagLength,
                       const std::vector<std::pair<int16_t, std::string>>& entries) {
    std::string bytes(static_cast<size_t>(tagLength), '\0');
    if (tag) std::memcpy(bytes.data(), tag, std::strlen(tag));
    for (const auto& entry : entries) {
      std::string row(23, '\0');
      std::memcpy(row.data(), &entry.first, 2);
      std::memcpy(row.data() + 2, entry.second.data(), entry.second.size());
      bytes += row;
    }
    const int16_t count = static_cast<int16_t>(entries.size());
    return DataBaseJellemzoWrite(40, level, element, &count, 1) == 0 &&
           DataBaseSegmensWrite(40, level, element, 1, bytes.data(), static_cast<int>(bytes.size())) == 0;
  };
  // The test's catalogue takes the place of the one the project ships.
  DeleteFileA(path);
  bool done = DataBaseUnitNewOpen(40, path, levels) == 0 && DataBaseSetSegmens(40, 0, 1, 1) == 0 &&
              DataBaseNameWrite(40, 0, 1, "SwichPointDataBase for TarvoCAD VOLMARK V9.1") == 0 &&
              list(0, 1, nullptr, 0, {{1, kind}}) && DataBaseSetSegmens(40, 1, 1, 1) == 0 &&
              DataBaseNameWrite(40, 1, 1, kind.c_str()) == 0;
  std::vector<std::pair<int16_t, std::string>> names;
  for (const CatalogueTerminalType& type : types) {
    names.emplace_back(type.number, type.name);
    const int16_t parent = 1;
    done = done && DataBaseSetSegmens(40, 2, type.number, 3) == 0 &&
           DataBaseNameWrite(40, 2, type.number, type.name.c_str()) == 0 &&
           DataBaseSegmensWrite(40, 2, type.number, 2, &parent, 2) == 0 &&
           list(2, type.number, "Terminal_KOD_V9.10", 19, type.codes);
    for (const auto& code : type.codes)
      done = done && DataBaseSetSegmens(40, 3, code.first, 4) == 0 &&
             DataBaseNameWrite(40, 3, code.first, code.second.c_str()) == 0;
  }
  done = done && list(1, 1, nullptr, 0, names);
  DataBaseUnitClose(40);
  return DataBaseStop() == 0 && done;
}

// A type of the device catalogue at `path` (found by its name) given `parts` symbol parts
// of its circuit symbol, each with its own connection marks: the type's symbol list
// (segment 4: an int16 count, "V9.00", then 346-byte entries of the symbol name, up to
// 16 connection marks of 11 bytes from 36, their count at 212 and the symbol number at
// 214) written anew from its first entry.
inline bool DeviceTypePartsWrite(const std::filesystem::path& root, const char* path, const std::string& type,
                                 const std::vector<std::vector<std::string>>& parts) {
  constexpr int kEntry = 346, kHeader = 10;
  if (!PlatformSetDriveRoot(root.c_str()) || DataBaseStart(nullptr, "", "C:\\TarvoWin32\\") != 0) return false;
  bool done = DataBaseUnitOpen(40, path, 1) >= 0;
  int element = 0;
  for (int e = 1; done && e < 1024 && element == 0; ++e) {
    char name[64] = {};
    if (DataBaseNameRead(40, 3, e, name, sizeof name) == 0 && type == name) element = e;
  }
  std::string list(kHeader + kEntry, '\0');
  int read = 0;
  done = done && element > 0 &&
         DataBaseSegmensRead(40, 3, element, 4, list.data(), static_cast<int>(list.size()), &read) == 0 &&
         read >= kHeader + kEntry;
  if (done) {
    const std::string first = list.substr(kHeader, kEntry);
    list.resize(kHeader);
    const int16_t count = static_cast<int16_t>(parts.size());
    std::memcpy(list.data(), &count, 2);
    for (const std::vector<std::string>& marks : parts) {
      std::string entry = first;
      std::memset(entry.data() + 36, 0, 11 * 16 + 2);
      for (size_t i = 0; i < marks.size() && i < 16; ++i) std::memcpy(entry.data() + 36 + 11 * i, marks[i].data(), marks[i].size());
      const int16_t terminals = static_cast<int16_t>(marks.size() < 16 ? marks.size() : 16);
      std::memcpy(entry.data() + 212, &terminals, 2);
      list += entry;
    }
    done = DataBaseSegmensWrite(40, 3, element, 4, list.data(), static_cast<int>(list.size())) == 0;
  }
  DataBaseUnitClose(40);
  return DataBaseStop() == 0 && done;
}

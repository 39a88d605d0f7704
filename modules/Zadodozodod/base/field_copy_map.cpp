// The field numbering of a copied field made to fit the target project.
#include "base/field_copy_map.h"

#include <cstring>

#include "stores/places.h"
#include "stores/project_records.h"
#include "win32.h"
#include "win32_file.h"

using namespace modulekit;

namespace {

constexpr uint32_t kCellUsedBits = 0x20001;   // occupied and origin of its element
constexpr uint32_t kCellPotentialBit = 0x20;
constexpr uint32_t kHighFieldBit = 0x80000000u;
constexpr int kKindFieldReference = 252;
constexpr int kKindReferenceRemoved = 251;
constexpr int kKindFieldSign = 253;
constexpr DWORD kBlankCableFileSize = 25616;

// Undefined fields carry no name; an empty name names no field.
bool SameName(const char* a, const char* b) {
  return a[0] != '\0' && std::strncmp(a, b, sizeof(FieldNameTable::designation[0])) == 0;
}

int FirstEqualName(const FieldNameTable& target, const char* name) {
  for (int t = 0; t < kFieldSlots; ++t)
    if (SameName(name, target.designation[t])) return t + 1;
  return -1;
}

int LastEqualName(const FieldNameTable& target, const char* name) {
  int found = -1;
  for (int t = 0; t < kFieldSlots; ++t)
    if (SameName(name, target.designation[t])) found = t + 1;
  return found;
}

int Mapped(const int16_t* map, int field, int sourceField, int targetField) {
  if (field == sourceField) return targetField;
  if (field < 1 || field > kFieldSlots) return field;
  const int mapped = map[field - 1];
  return mapped >= 1 ? mapped : field;
}

void LowFieldSet(uint32_t& second, uint32_t& fourth, int field) {
  fourth = (fourth & ~0x7Fu) | (static_cast<uint32_t>(field) & 0x7F);
  second = (field & 0x80) ? (second | kHighFieldBit) : (second & ~kHighFieldBit);
}

}  // namespace

void FieldCopyMapBuild(FieldCopyMap& map, const FieldNameTable& source, const FieldNameTable& target,
                       const uint8_t* targetDefined, int sourceField, int targetField, PlaceRecord* places,
                       int placeCount) {
  map = FieldCopyMap{};
  for (int s = 0; s < kFieldSlots; ++s) {
    map.place[s] = 0;
    map.name[s] = static_cast<int16_t>(LastEqualName(target, source.designation[s]));
  }
  map.name[sourceField - 1] = static_cast<int16_t>(targetField);
  map.place[sourceField - 1] = static_cast<int16_t>(targetField);

  for (int i = 0; i < placeCount; ++i) {
    PlaceRecord& place = places[i];
    if (place.order < 1) continue;
    // A place without a field number is the copied field's own.
    const int field = place.field == 0 ? sourceField : place.field;
    if (field == sourceField) {
      place.field = static_cast<uint8_t>(targetField);
      continue;
    }
    map.place[field - 1] = -1;
    const int equal = FirstEqualName(target, source.designation[field - 1]);
    if (equal < 1) continue;
    map.place[field - 1] = static_cast<int16_t>(equal);
    place.field = static_cast<uint8_t>(equal);
  }

  for (int f = 1; f <= kFieldSlots; ++f) {
    if (f == sourceField || map.place[f - 1] != -1 || targetDefined[f - 1] != 0) continue;
    map.missingFields = true;
    if (source.indent[f - 1] != target.indent[f - 1]) map.tagsDiffer = true;
  }
}

int GridCellReferenceField(uint32_t second, uint32_t fourth) {
  return static_cast<int>((fourth >> 25) & 0x7F) + ((second & kHighFieldBit) ? 128 : 0);
}

void GridCellReferenceFieldSet(uint32_t& second, uint32_t& fourth, int field) {
  fourth = (fourth & 0x01FFFFFFu) | ((static_cast<uint32_t>(field) & 0x7F) << 25);
  second = (field & 0x80) ? (second | kHighFieldBit) : (second & ~kHighFieldBit);
}

bool GridPageRenumber(GridPage& page, const FieldCopyMap& map, int sourceField, int targetField,
                      const GridPotentialCopy& potentials, bool& pageMarked) {
  bool changed = false;
  pageMarked = false;
  for (int cell = 0; cell < kGridCells; ++cell) {
    uint32_t& first = page.plane[0][cell];
    uint32_t& second = page.plane[1][cell];
    uint32_t& third = page.plane[2][cell];
    uint32_t& fourth = page.plane[3][cell];
    uint32_t& fifth = page.plane[4][cell];
    const int column = cell % kGridColumns;
    const int row = cell / kGridColumns;

    if ((first & kCellUsedBits) == kCellUsedBits) {
      const int kind = static_cast<int>((third >> 1) & 0xFF);
      const int element = static_cast<int>((third >> 9) & 0xFFF);
      // A page with any free symbol on it is renumbered by the merge, wherever it stands.
      if (kind == 0 && element >= 1 && element <= 2048) pageMarked = true;
      if (kind == kKindFieldReference) {
        const int field = GridCellReferenceField(second, fourth);
        const int mapped = Mapped(map.place, field, sourceField, targetField);
        if (mapped != field) {
          GridCellReferenceFieldSet(second, fourth, mapped);
          changed = true;
        }
      } else if (kind == kKindReferenceRemoved) {
        first &= ~(0x1u | 0xF0000u);
        third &= ~0x1FFFFEu;
        fourth = 0;
        changed = true;
      } else if (kind == kKindFieldSign) {
        const int field = static_cast<int>(fourth & 0x7F) + ((second & kHighFieldBit) ? 128 : 0);
        const int mapped = Mapped(map.name, field, sourceField, targetField);
        if (mapped != field) {
          LowFieldSet(second, fourth, mapped);
          changed = true;
        }
      }
    }

    if ((second & kCellPotentialBit) && potentials && static_cast<int32_t>(fifth) >= 1) {
      const int32_t copied = potentials(column, row, static_cast<int32_t>(fifth));
      if (copied >= 1) {
        fifth = static_cast<uint32_t>(copied);
      } else {
        second &= ~kCellPotentialBit;
        fifth = 0;
      }
      changed = true;
    }
  }
  return changed;
}

std::string CableFileName(const std::string& folder, int field) {
  return folder + "\\Kabelok." + std::to_string(field);
}

void DeleteBlankFieldCableFiles(const std::string& folder) {
  WIN32_FIND_DATAA found{};
  HANDLE search = FindFirstFileA((folder + "\\Kabelok.*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  for (bool more = true; more; more = FindNextFileA(search, &found) != 0) {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    if (found.nFileSizeHigh == 0 && found.nFileSizeLow == kBlankCableFileSize)
      DeleteFileA((folder + "\\" + found.cFileName).c_str());
  }
  FindClose(search);
}

void CableFilesRenumber(const std::string& folder, const FieldCopyMap& map) {
  auto temporary = [&](int field) { return CableFileName(folder, field) + "x"; };
  auto moved = [&](int n) { return map.name[n - 1] >= 1 && map.name[n - 1] != n; };
  for (int n = 1; n <= kFieldSlots; ++n) {
    if (!moved(n)) continue;
    DeleteFileA(temporary(n).c_str());
    MoveFileA(CableFileName(folder, n).c_str(), temporary(n).c_str());
    // Still there when the rename failed: a file that cannot be renumbered is dropped
    // rather than left under another field's number.
    DeleteFileA(CableFileName(folder, n).c_str());
  }
  for (int n = 1; n <= kFieldSlots; ++n) {
    if (!moved(n)) continue;
    const std::string target = CableFileName(folder, map.name[n - 1]);
    DeleteFileA(target.c_str());
    MoveFileA(temporary(n).c_str(), target.c_str());
    DeleteFileA(temporary(n).c_str());
  }
}

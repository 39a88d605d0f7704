// Fixed segments of catalogue and symbol units: a type's code and the catalogue's code
// index, drawings stored as segments, a symbol's placement data and a circuit symbol's
// drawing from the circuit or the qualified symbol database.
#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "cp1250.h"
#include "frame/ell.h"
#include "frame/module_shell.h"
#include "qualified_db.h"
#include "record_buffer_layout.h"
#include "segbase.h"
#include "stores/catalogue_records.h"
#include "cableentry/type_attribute_list.h"
#include "terminalcatalogue/terminal_catalogue.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace terminalcatalogue {

namespace {

constexpr int32_t kCircuitSymbolUnit = 4;
constexpr int32_t kQualifiedUnitFirst = 17, kQualifiedUnitLast = 127;
constexpr int32_t kCircuitSymbolsMost = 2048;
constexpr char kSymbolDataVersion[] = "V10.0";
constexpr char kAttributeHeadVersion[] = "Attribute_V10.0";
constexpr int32_t kAttributeHeadSize = 79, kOldAttributeHeadSize = 33;
constexpr int32_t kAttributeNameSize = 21, kOldAttributeNameSize = 11;

struct TypeCodes {
  char code[4] = "?";
  int32_t count = 0;
  std::vector<TypeCodeEntry> entries;
};

TypeCodes& Codes() {
  static TypeCodes codes;
  return codes;
}

int32_t QualifiedSymbolUnit() {
  const Ell* ell = ModuleEll();
  if (!ell || !ell->QualifiedTable) return 0;
  return reinterpret_cast<const QualifiedDatabaseTable*>(ell->QualifiedTable)->Symbol[0].Unit;
}

}  // namespace

int32_t TypeAttributesRead(int32_t unit, int32_t element) {
  AttributeRecordClear();
  if (element <= 0) return -1;
  uint8_t head[kAttributeHeadSize] = {};
  int read = 0;
  const int32_t result = DataBaseSegmensRead(unit, 2, element, 3, head, sizeof head, &read);
  if (result < 0) return result;
  auto& names = CatalogueRecords().attributes;
  if (read == kAttributeHeadSize && std::memcmp(head, kAttributeHeadVersion, sizeof kAttributeHeadVersion) == 0) {
    for (int i = 0; i < 3; ++i) {
      std::memcpy(names[i], head + sizeof kAttributeHeadVersion + kAttributeNameSize * i, kAttributeNameSize);
      names[i][kAttributeNameSize - 1] = 0;
    }
  } else if (read == kOldAttributeHeadSize) {
    // The slots are wider than the old names, so the zero fill keeps them terminated.
    for (int i = 0; i < 3; ++i) {
      std::memset(names[i], 0, kAttributeNameSize);
      std::memcpy(names[i], head + kOldAttributeNameSize * i, kOldAttributeNameSize);
    }
  }
  return cableentry::TypeAttributeListRead(unit, element);
}

const char* CurrentTypeCode() { return Codes().code; }

int32_t TypeCodeRead(int32_t unit, int32_t element) {
  char* code = Codes().code;
  std::strcpy(code, "?");
  if (element <= 0) return -1;
  char stored[4] = {};
  int read = 0;
  const int32_t result = DataBaseSegmensRead(unit, 2, element, 4, stored, sizeof stored, &read);
  if (result < 0) return result;
  if (read == 4) {
    std::memcpy(code, stored, 3);
    code[3] = 0;
  }
  return result;
}

int32_t TypeCodeIndexRead(int32_t unit) {
  TypeCodes& c = Codes();
  c.count = 0;
  int16_t stored = 0;
  int read = 0;
  int32_t result = DataBaseSegmensRead(unit, 0, 1, 2, &stored, sizeof stored, &read);
  if (result < 0) return result;
  const int32_t count = read == sizeof stored && stored >= 0 && stored <= kTypeCodeIndexMost ? stored : 0;
  std::vector<TypeCodeEntry> entries;
  try {
    entries.resize(static_cast<size_t>(count) + 1);
  } catch (const std::bad_alloc&) {
    return -1;
  }
  read = 0;
  const int32_t size = count * static_cast<int32_t>(sizeof(TypeCodeEntry));
  result = DataBaseSegmensRead(unit, 0, 1, 3, entries.data(), size, &read);
  if (result < 0) {
    c.entries.clear();
    return result;
  }
  c.entries = std::move(entries);
  c.count = read == size ? count : 0;
  return result;
}

int32_t TypeCodeIndexCount() { return Codes().count; }

const TypeCodeEntry* TypeCodeIndexEntries() { return Codes().entries.empty() ? nullptr : Codes().entries.data(); }

void DrawingSegmentRead(int32_t unit, int32_t level, int32_t element, int32_t segment, RecordBufferDesc* buffer) {
  Sort_grafik_layers_clear();
  if (element <= 0 || !buffer || !buffer->data || !buffer->position) return;
  const int32_t most = std::min(kDrawingSegmentMost, buffer->memoryCapacity);
  int read = 0;
  DataBaseSegmensRead(unit, level, element, segment, buffer->data, most, &read);
  if (read > kDrawingSegmentHead) buffer->position->end = read - kDrawingSegmentHead;
}

void DrawingSegmentWrite(int32_t unit, int32_t level, int32_t element, int32_t segment, RecordBufferDesc* buffer) {
  if (element <= 0 || !buffer || !buffer->data || !buffer->position) return;
  const int32_t size = std::min(buffer->position->end + kDrawingSegmentHead, kDrawingSegmentMost);
  DataBaseSegmensWrite(unit, level, element, segment, buffer->data, size);
}

void SymbolDataV10Read(int32_t unit, int32_t level, int32_t element, uint8_t* buffer) {
  std::memset(buffer, 0, kSymbolDataSize);
  if (element < 1) return;
  int read = 0;
  DataBaseSegmensRead(unit, level, element, 10, buffer, kSymbolDataSize, &read);
  if (std::memcmp(buffer, kSymbolDataVersion, sizeof kSymbolDataVersion) != 0) std::memset(buffer, 0, kSymbolDataSize);
}

int32_t SymbolDataSideViewCount(const uint8_t* data) {
  int32_t count = 0;
  std::memcpy(&count, data + 6, sizeof count);
  return std::clamp(count, 0, kSymbolDataSideViews);
}

const char* SymbolDataSideViewName(const uint8_t* data, int32_t view) {
  return reinterpret_cast<const char*>(data + 10 + kSymbolDataViewSize * std::clamp(view, 0, kSymbolDataSideViews - 1));
}

void SymbolDataSideViewLabel(const uint8_t* data, int32_t view, float* xyAngle3) {
  std::memcpy(xyAngle3, data + 102 + kSymbolDataViewSize * std::clamp(view, 0, kSymbolDataSideViews - 1),
              3 * sizeof(float));
}

const uint8_t* SymbolDataPlateBlock(const uint8_t* data) { return data + kSymbolDataSize - kSymbolDataPlateSize; }

void CircuitSymbolDrawingRead(int32_t number, uint8_t* buffer) {
  Sort_grafik_layers_clear();
  if (number < 1) return;
  int32_t unit = kCircuitSymbolUnit, element = number;
  if (number > kCircuitSymbolsMost) {
    unit = QualifiedSymbolUnit();
    element = number - kCircuitSymbolsMost;
    if (unit < kQualifiedUnitFirst || unit > kQualifiedUnitLast) {
      SystemLogMap("Szimbólum elem betöltés: [1001]"_cp,
                   "'Minősített' szimbólum adatbázis logikai egységszám hiba!"_cp);
      return;
    }
  }
  int read = 0;
  DataBaseSegmensRead(unit, 1, element, 1, buffer, kDrawingSegmentMost, &read);
}

}  // namespace terminalcatalogue

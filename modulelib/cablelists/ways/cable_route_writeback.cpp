// The path data of the listed cables written back into the fields' cable files: the
// lower steps the laying analysis shares, and the cable ways dialog's own write, which
// leaves the list as it is and runs to its end.
#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>

#include "cablelists/cable_ways.h"
#include "stores/cable_file.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "win32.h"

using namespace modulekit;

namespace cablelists::cableways {

namespace {

// Field cable record offsets of the path data and of the route marks.
constexpr size_t kRecordRoute = 162, kRecordCompartment = 163, kRecordLengthFlags = 164, kRecordPathLength = 165,
                 kRecordPathValue2 = 173, kRecordRouteMarks = 784, kRecordByte788 = 788;
static_assert(offsetof(CableRecord, pathIndex) == kRecordRoute);
static_assert(offsetof(CableRecord, compartment) == kRecordCompartment);
static_assert(offsetof(CableRecord, lengthSource) == kRecordLengthFlags);
static_assert(offsetof(CableRecord, measuredLength) == kRecordPathLength);
static_assert(offsetof(CableRecord, spare173) == kRecordPathValue2);
static_assert(offsetof(CableRecord, value784) == kRecordRouteMarks);
static_assert(offsetof(CableRecord, value788) == kRecordByte788);
// The list row's route marks word (680-683) and the byte after it.
constexpr size_t kRowRouteMarks = offsetof(CableListRecord, routeMarks), kRowByte684 = offsetof(CableListRecord, byte684);

}  // namespace

bool CableRouteRowWritable(const CableListRecord& row) { return !IsOtherMaterialRow(row) && (row.lengthFlags & 1); }

int32_t CableRouteFileOpen(int32_t field, int32_t partner) {
  FieldUnit().currentField = field;
  CableFieldFolderSet(field);
  // A missing file is not made here: its cables stay as they are on disk.
  if (GetFileAttributesA(CableFileNameMake(partner).c_str()) == INVALID_FILE_ATTRIBUTES) return 0;
  return CableFileRead(partner) < 0 ? 0 : 1;
}

int32_t CableRouteRecordWrite(const CableListRecord& row, int32_t cableIndex) {
  if (cableIndex <= 0 || CableRecordRead(cableIndex - 1, 0) < 0) return 0;
  uint8_t* record = reinterpret_cast<uint8_t*>(&Cables().record);
  const uint8_t* from = reinterpret_cast<const uint8_t*>(&row);
  record[kRecordRoute] = row.pathIndex;
  record[kRecordCompartment] = row.compartment;
  record[kRecordLengthFlags] = row.lengthFlags;
  std::memcpy(record + kRecordPathLength, from + offsetof(CableListRecord, pathLength), sizeof row.pathLength);
  std::memcpy(record + kRecordPathValue2, from + offsetof(CableListRecord, pathValue2), sizeof row.pathValue2);
  std::memcpy(record + kRecordRouteMarks, from + kRowRouteMarks, 4);
  record[kRecordByte788] = from[kRowByte684];
  return CableRecordWrite(cableIndex - 1, 0) < 0 ? 0 : 1;
}

void CableWaysRoutesWriteBack() {
  const int32_t keptField = FieldUnit().currentField;
  const CableStoreKept kept;
  // Every cable file once, in the order the list first names it.
  std::vector<std::pair<uint8_t, uint8_t>> files;
  for (int32_t i = 0; i < CableListCount(); ++i) {
    const CableListRecord& row = CableListRow(i);
    if (!CableRouteRowWritable(row)) continue;
    for (const CableEnd* e : {&row.endA, &row.endB}) {
      if (e->cableFileField == 0 || e->partnerField == 0 || e->cableIndex <= 0) continue;
      const std::pair<uint8_t, uint8_t> file{e->cableFileField, e->partnerField};
      bool listed = false;
      for (const auto& f : files) listed |= f == file;
      if (!listed) files.push_back(file);
    }
  }
  for (const auto& [field, partner] : files) {
    if (CableRouteFileOpen(field, partner) != 1) continue;
    for (int32_t l = 0; l < CableListCount(); ++l) {
      const CableListRecord& row = CableListRow(l);
      if (!CableRouteRowWritable(row)) continue;
      for (const CableEnd* e : {&row.endA, &row.endB})
        if (e->cableFileField == field && e->partnerField == partner) CableRouteRecordWrite(row, e->cableIndex);
    }
  }
  FieldUnit().currentField = keptField;
}

}  // namespace cablelists::cableways

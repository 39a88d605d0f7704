// Cables that reach a mounting place from other fields through page connections: the
// connections of the current field that end at the place, their counterparts in the far
// fields' page-connection files, and the cables those counterparts name, added to the
// list being rebuilt with the far field's data file open for the while.
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "cableentry/cable_entry_list.h"
#include "frame/worker.h"
#include "stores/cable_file.h"
#include "stores/designations.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/page_wire_record.h"
#include "stores/places.h"
#include "segbase.h"

using namespace modulekit;

namespace cableentry {

namespace {

constexpr int kReferencesMost = 511;

// The cables the page connections named: field, cable file and cable number (1-based).
struct CableReference {
  uint8_t field;
  uint8_t file;
  int16_t number;
};
std::vector<CableReference>& References() {
  static std::vector<CableReference> references;
  return references;
}

// Every usable record of a page-connection file, brought to today's layout; empty when
// the file is missing, empty or of an unknown header.
std::vector<PageWireRecord> PageWireRead(const std::string& path) {
  std::vector<PageWireRecord> records;
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return records;
  char header[kPageWireSignatureSize] = {};
  DWORD read = 0;
  const int size = ReadFile(file, header, sizeof header, &read, nullptr) && read == sizeof header
                       ? PageWireRecordSizeOf(header, sizeof header)
                       : 0;
  if (size > 0) {
    std::array<uint8_t, kPageWireRecordSize> record{};
    while (ReadFile(file, record.data(), static_cast<DWORD>(size), &read, nullptr) && read == static_cast<DWORD>(size)) {
      PageWireRecordUpgrade(record.data(), size);
      PageWireRecord r;
      std::memcpy(&r, record.data(), sizeof r);
      records.push_back(r);
      record.fill(0);
    }
  }
  CloseHandle(file);
  return records;
}

std::string PageWirePath(int32_t field) {
  char folder[kFieldPathSize] = "";
  DataDirectoryGet(2, field, folder);
  return std::string(folder) + "PageWire.Inf";
}

bool CellUsable(const PageWireRecord& r) {
  return r.Page >= 1 && r.Page <= 512 && r.Column <= 80 && r.Row <= 49 && r.PartnerField != 0;
}

std::string SignTrimmed(int32_t place) {
  char sign[64] = {};
  PlaceSignText(1, place, 0, sign);
  std::string text = sign;
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

void PageWireCablesCollect() {
  References().clear();
  const int32_t current = FieldUnit().currentField;
  const int32_t place = Places().currentPlace;
  for (const PageWireRecord& r : PageWireRead(PageWirePath(current))) {
    if (!CellUsable(r) || r.PartnerField == current || r.PartnerPage == 0 || r.PartnerColumn == 0 ||
        r.PartnerRow == 0 || r.PlaceNumber != place)
      continue;
    if (r.State != 2 && r.State != 3 && r.State != 4 && r.State != 8) continue;
    PageConnectionCableFind(r.PartnerField, r.PartnerPage, r.PartnerColumn, r.PartnerRow);
  }
  if (!References().empty()) PageConnectionCablesAdd();
  References().clear();
}

void PageConnectionCableFind(int32_t farField, int32_t farPage, int32_t farColumn, int32_t farRow) {
  if (farField < 1 || farField > 255) return;
  for (const PageWireRecord& r : PageWireRead(PageWirePath(farField))) {
    if (!CellUsable(r) || r.Page != farPage || r.Column != farColumn || r.Row != farRow) continue;
    if (r.PlaceField >= 1 && r.PlaceField <= 255 && r.State == 1) PageConnectionCableNote(farField, r.CableFile, r.CableIndex);
    return;
  }
}

void PageConnectionCableNote(int32_t field, int32_t cableFile, int32_t cableNumber) {
  std::vector<CableReference>& refs = References();
  for (const CableReference& r : refs)
    if (r.field == field && r.file == cableFile && r.number == cableNumber) return;
  if (static_cast<int>(refs.size()) >= kReferencesMost) return;
  refs.push_back({static_cast<uint8_t>(field), static_cast<uint8_t>(cableFile), static_cast<int16_t>(cableNumber)});
}

void PageConnectionCablesAdd() {
  const int32_t current = FieldUnit().currentField;
  PlaceStore& places = Places();
  const int32_t keptPlace = places.currentPlace;
  const std::string sign = SignTrimmed(keptPlace);
  const uint8_t fieldByte =
      keptPlace >= 1 && keptPlace <= static_cast<int32_t>(places.records.size()) ? places.records[keptPlace - 1].field : 0;
  std::vector<CableReference>& refs = References();
  bool stopped = false;
  for (int32_t far = 1; far <= 254 && !stopped; ++far) {
    if (far == current) continue;
    bool named = false;
    for (const CableReference& r : refs) named = named || (r.field == far && r.number > 0);
    if (!named || FieldDataBaseReopen(nullptr, far, 1) != 0) continue;
    uint8_t marks[255];
    std::memset(marks, 255, sizeof marks);
    PlaceFieldsMark(marks);
    // The place of the far field that is this one: same designation and field byte,
    // else the only one of that designation, else its first place.
    int32_t counterpart = 0, alike = 0, lastAlike = 0;
    for (int32_t p = 1; p <= static_cast<int32_t>(places.records.size()) && p <= places.count; ++p) {
      if (places.records[p - 1].order < 1 || SignTrimmed(p) != sign) continue;
      ++alike;
      lastAlike = p;
      if (places.records[p - 1].field == fieldByte) {
        counterpart = p;
        break;
      }
    }
    if (counterpart == 0) counterpart = alike == 1 ? lastAlike : 1;
    places.currentPlace = counterpart;
    CableFieldFolderSet(far);
    for (int32_t file = 1; file <= 254 && !stopped; ++file) {
      bool listed = false;
      for (const CableReference& r : refs) listed = listed || (r.field == far && r.file == file && r.number > 0);
      if (!listed || marks[file] != 2 || CableFileRead(file) == -1) continue;
      for (int32_t v = 1; v <= 1021 && !stopped; ++v) {
        for (CableReference& r : refs) {
          if (r.field != far || r.file != file || r.number != v) continue;
          r = {255, 255, -1};
          if (CableRecordRead(v - 1, 2) == 2)
            CableEntryAdd(far, file, v - 1, Cables().index[v - 1].place1 == counterpart ? 1 : 0);
          stopped = !WorkerKeepRunning();
        }
      }
    }
  }
  FieldDataBaseReopen(nullptr, current, 1);
  places.currentPlace = keptPlace;
}

int FieldDataBaseReopen(HWND owner, int32_t field, int32_t readPlaces) {
  FieldUnitState& unit = FieldUnit();
  if (unit.fieldOpen) DataBaseUnitClose(unit.unit);
  unit.fieldOpen = 0;
  unit.currentField = field;
  if (FieldDataFileOpen(owner, 0) != 0) return 1;
  if (readPlaces && PlacesRead(Places().currentPlace, Places().selectionMark) != 2) return 1;
  return 0;
}

}  // namespace cableentry

// The cable search dialog's rows, their narrowing and their texts.
#include "cablesearch/cable_search_rows.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "cablesearch/cable_mark_search.h"
#include "cp1250.h"
#include "cables/cable_data.h"
#include "optical_data.h"
#include "qualified_db.h"
#include "stores/designations.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "stores/project_state.h"

using namespace modulekit;

namespace circuit {

namespace {

constexpr size_t kRowGrowth = 1024;

CableSearchState g_state;
std::vector<PlaceCableRecord> g_placeRows;
bool g_placeLoaded = false;

std::string Text(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

const PlaceRecord* PlaceAt(int place) {
  const PlaceStore& places = Places();
  if (place < 1 || place > static_cast<int>(places.records.size())) return nullptr;
  return &places.records[static_cast<size_t>(place - 1)];
}
int PlaceFieldOf(int place) {
  const PlaceRecord* p = PlaceAt(place);
  return !p ? 0 : p->field == 0 ? 1 : p->field;
}
int PlaceOrderOf(int place) {
  const PlaceRecord* p = PlaceAt(place);
  return p ? p->order : 0;
}

std::string FieldName(int field) {
  return field >= 1 && field <= kFieldSlots ? Text(ProjectFieldNames().designation[field - 1], 17) : "";
}

const char* StateText(int state) {
  switch (state) {
    case 1: return "Meglévő......."_cp;
    case 2: return "Felhasznált......."_cp;
    case 3: return "Bontandó........"_cp;
    case 4: return "Cserélendő........"_cp;
    default: return "";
  }
}

std::string LengthText(const FieldConnectCableData& d) {
  char text[48];
  const bool measured = (d.LengthSource & 1) != 0;
  std::snprintf(text, sizeof text, "%s%8.2f m", measured ? "*" : "", measured ? d.MeasuredLength : d.Length);
  return text;
}

std::string SignLetters(int sign, int fixed) {
  char letters[8] = "";
  if (sign >= 1) NumberToLetterCode(sign - 1, fixed > 0, letters, sizeof letters);
  return letters;
}

std::string Manufacturer(const uint8_t* reference, int typeNumber) {
  ManufacturerReference r{};
  std::memcpy(&r, reference, sizeof r);
  char name[96] = "";
  GetManufacturerNameText(r, typeNumber, name, sizeof name);
  return name;
}

void OpticalCells(uint8_t flags, const uint8_t* opticalData, const uint8_t* opticalEnds, std::vector<std::string>& cells) {
  if (flags & 1) {
    char nature[64] = "", size[64] = "", waveText[64] = "";
    CableFibreTexts(opticalData, nature, sizeof nature, size, sizeof size, waveText, sizeof waveText);
    cells[13] = std::string(nature) + " " + size + " " + waveText;
  }
  if (flags & 2) {
    std::string joined;
    for (int end = 0; end < 2; ++end) {
      int32_t jack = 0, second = 0, third = 0;
      const uint8_t* block = opticalEnds + 274 * end;
      std::memcpy(&jack, block, 4);
      std::memcpy(&second, block + 4, 4);
      std::memcpy(&third, block + 8, 4);
      char type[64] = "", nature[64] = "";
      GetOpticalJackTypeText(jack, second, third, type, sizeof type, nature, sizeof nature);
      joined += (end ? " | " : "") + std::string(type);
    }
    cells[14] = joined;
  }
}

void Append(char* out, const char* text, size_t size) {
  const size_t used = strnlen(out, size);
  if (used + 1 < size) std::snprintf(out + used, size - used, "%s", text);
}

// An end of a page 0 cable: its place's field when that is not the current one, the place
// and rail, the device of the record's end when it is assigned and its doubt mark.
std::string PlaceCableEndText(const CableRecord& r, int place, int rail, int recordEnd) {
  char out[160] = "";
  const int current = FieldUnit().currentField;
  const int field = PlaceFieldOf(place);
  if (field != current && field > 0) {
    AppendFieldPrefix(out);
    Append(out, FieldName(field).c_str(), sizeof out);
  }
  char sign[64] = "";
  PlaceSignText(1, place, rail, sign);
  Append(out, sign, sizeof out);
  const bool assigned = (recordEnd == 0 ? r.end1Defined : r.end2Defined) != 0;
  const char* device = recordEnd == 0 ? r.end1Device : r.end2Device;
  const int state = recordEnd == 0 ? r.end1State : r.end2State;
  if (assigned) {
    if (device[0]) {
      AppendDevicePrefix(out);
      Append(out, Text(device, 17).c_str(), sizeof out);
    }
    if (state == 0) Append(out, "-(?)!", sizeof out);
    if (state == 2) Append(out, "-(?!)", sizeof out);
  }
  return out;
}

std::string CoreReference(int page, int column, int row) {
  char text[40] = "";
  PageGridRefFormat(page, column, row, text);
  return text;
}

}  // namespace

CableSearchState& CableSearchCurrent() { return g_state; }
std::vector<PlaceCableRecord>& PlaceCables() { return g_placeRows; }
bool& PlaceCablesLoaded() { return g_placeLoaded; }

void CableSearchListsFree() {
  g_placeRows.clear();
  g_placeRows.shrink_to_fit();
  g_placeLoaded = false;
  FieldConnectCablesFree();
}

int CableShownNumberOf(int field, int number) {
  const int32_t first = field >= 1 && field <= kFieldSlots ? ProjectFieldNames().indent[field - 1] : 1;
  return (first >= 1 ? first : 1) + number - 1;
}

void PlaceCableListBuild(HWND window) {
  const CableStoreKept kept;
  std::vector<PlaceCableRecord>& rows = g_placeRows;
  rows.clear();
  g_placeLoaded = true;
  const int current = FieldUnit().currentField;
  try {
    rows.reserve(kRowGrowth);
    uint8_t marks[255];
    std::memset(marks, 255, sizeof marks);
    PlaceFieldsMark(marks);
    CableFieldFolderSet(current);
    for (int n = 1; n <= 254; ++n) {
      if (marks[n] != 2) continue;
      bool stopped = EscapePressedCheck(window) != 0;
      if (!stopped) {
        // A field without a cable file has no cables here; the search makes no file.
        if (GetFileAttributesA(CableFileNameMake(n).c_str()) == INVALID_FILE_ATTRIBUTES ||
            CableFileRead(n) == -1)
          continue;
      }
      bool headed = false;
      for (int i = 0; i < kCableIndexRead && !stopped; ++i) {
        if (EscapePressedCheck(window)) {
          stopped = true;
          break;
        }
        if (CableRecordRead(i, 2) != 2) continue;
        if (rows.size() + 2 >= rows.capacity()) rows.reserve(rows.capacity() + kRowGrowth);
        if (!headed) {
          PlaceCableRecord heading{};
          heading.Kind = kSearchRowHeading;
          heading.CableField = static_cast<uint8_t>(n - 1);
          rows.push_back(heading);
          headed = true;
          if (g_state.chosenField <= 0 && n != current) g_state.chosenField = n;
        }
        rows.emplace_back();
        PlaceCableRecord& row = rows.back();
        std::memset(&row, 0, sizeof row);
        row.Kind = kSearchRowCable;
        row.CableField = static_cast<uint8_t>(n - 1);
        row.CableNumber = static_cast<int16_t>(i + 1);
        int p1 = 0, r1 = 0, p2 = 0, r2 = 0;
        row.EndsSwapped = static_cast<uint8_t>(
            CableEndsGet(i, &p1, &r1, &p2, &r2, static_cast<int>(Places().records.size()), PlaceOrderOf));
        row.EndAPlace = p1, row.EndARail = r1, row.EndBPlace = p2, row.EndBRail = r2;
        const CableIndexEntry& entry = Cables().index[i];
        row.ListMark = entry.marks.listMark;
        row.Sign = static_cast<uint8_t>(entry.marks.sign);
        row.SignFixed = static_cast<uint8_t>(entry.marks.signFixed);
        row.record = Cables().record;
      }
      if (stopped) {
        PlaceCableRecord none{};
        none.Kind = kSearchRowNone;
        rows.push_back(none);
        break;
      }
    }
  } catch (const std::bad_alloc&) {
    rows.clear();
  }
  rows.shrink_to_fit();
  bool chosenListed = false;
  int firstOther = 0;
  for (const PlaceCableRecord& row : rows) {
    if (row.Kind != kSearchRowCable) continue;
    if (row.CableField + 1 == g_state.chosenField) chosenListed = true;
    if (firstOther == 0 && row.CableField + 1 != current) firstOther = row.CableField + 1;
  }
  if (!chosenListed) g_state.chosenField = firstOther > 0 ? firstOther : current;
  FieldConnectSearchFieldShow(window, g_state.chosenField);
}

int PlaceCableFilter(const PlaceCableRecord& row) {
  if (row.Kind == kSearchRowNone) return 1;
  if (row.Kind == kSearchRowHeading) return g_state.fieldFilter == 0;
  if (row.Kind != kSearchRowCable) return 0;
  const int current = FieldUnit().currentField;
  switch (g_state.relation) {
    case 0: {
      const bool insideBoth = PlaceFieldOf(row.EndAPlace) == current && PlaceFieldOf(row.EndBPlace) == current;
      if (!((g_state.inside && insideBoth) || (g_state.leaving && !insideBoth))) return 0;
      break;
    }
    case 1:
      if (row.EndAPlace != g_state.placeB && row.EndBPlace != g_state.placeB) return 0;
      break;
    default:
      if (!((row.EndAPlace == g_state.placeA && row.EndBPlace == g_state.placeB) ||
            (row.EndAPlace == g_state.placeB && row.EndBPlace == g_state.placeA)))
        return 0;
  }
  if (g_state.fieldFilter == 1) return row.CableField + 1 == current;
  if (g_state.fieldFilter == 2) return row.CableField + 1 == g_state.chosenField;
  return 1;
}

int FieldConnectCableFilter(const CableSearchRecord& row) {
  if (row.Kind == kSearchRowNone) return 1;
  if (row.Kind == kSearchRowHeading) return g_state.fieldFilter == 0;
  if (row.Kind != kSearchRowCable) return 0;
  if (g_state.relation == 1 && row.EndAPlace != g_state.placeB && row.EndBPlace != g_state.placeB) return 0;
  if (g_state.relation == 2 && !((row.EndAPlace == g_state.placeA && row.EndBPlace == g_state.placeB) ||
                                 (row.EndAPlace == g_state.placeB && row.EndBPlace == g_state.placeA)))
    return 0;
  if (g_state.fieldFilter == 2) return row.DrawingField + 1 == FieldConnectCables().searchField;
  return 1;
}

int EndOrderForColumn(const CableSearchRecord& row, int column) {
  const bool a = row.EndAPlace > 0, b = row.EndBPlace > 0;
  if (!a && !b) return column;
  int first = 0;
  if (a != b) {
    first = a ? 0 : 1;
  } else if (g_state.relation == 1 || g_state.relation == 2) {
    first = row.EndBPlace == g_state.placeB ? 1 : 0;
  } else {
    const int orderA = PlaceOrderOf(row.EndAPlace), orderB = PlaceOrderOf(row.EndBPlace);
    first = orderA < orderB ? 0 : 1;
  }
  return column == 0 ? first : 1 - first;
}

void FieldConnectEndText(const CableSearchRecord& row, int field, int end, char* text, size_t size) {
  const FieldConnectCableEnd& e = end == 0 ? row.data.EndA : row.data.EndB;
  const int place = end == 0 ? row.EndAPlace : row.EndBPlace;
  char out[160] = "";
  if (field == -1 || e.PlaceField != field) {
    AppendFieldPrefix(out);
    Append(out, FieldName(e.PlaceField).c_str(), sizeof out);
  }
  AppendPlacePrefix(out);
  Append(out, Text(e.PlaceName, sizeof e.PlaceName).c_str(), sizeof out);
  if (e.RailName[0]) {
    const int separator = static_cast<uint8_t>(LetterLists().railSeparator);
    const char mark[2] = {static_cast<char>(separator < 33 ? '/' : separator), 0};
    Append(out, mark, sizeof out);
    Append(out, Text(e.RailName, sizeof e.RailName).c_str(), sizeof out);
  }
  if (e.Assigned) {
    if (e.DeviceSign[0]) {
      AppendDevicePrefix(out);
      Append(out, Text(e.DeviceSign, sizeof e.DeviceSign).c_str(), sizeof out);
    }
    if (e.State == 0) Append(out, "-(?)!", sizeof out);
    if (e.State == 2) Append(out, "-(?!)", sizeof out);
  }
  if (place < 0) Append(out, "*", sizeof out);
  std::snprintf(text, size, "%s", out);
}

void PlaceCableEndTexts(const PlaceCableRecord& row, std::string& first, std::string& second) {
  first = PlaceCableEndText(row.record, row.EndAPlace, row.EndARail, row.EndsSwapped ? 1 : 0);
  second = PlaceCableEndText(row.record, row.EndBPlace, row.EndBRail, row.EndsSwapped ? 0 : 1);
  if ((g_state.relation == 1 || g_state.relation == 2) && row.EndBPlace == g_state.placeB &&
      row.EndAPlace != g_state.placeB)
    std::swap(first, second);
}

void FieldPresenceMark(uint8_t* table) {
  std::memset(table, 255, 255);
  if (g_state.page == 0) {
    for (const PlaceCableRecord& row : g_placeRows)
      if (row.Kind == kSearchRowCable && row.CableField + 1 < 255) table[row.CableField + 1] = 2;
  } else {
    for (const CableSearchRecord& row : FieldConnectCables().rows)
      if (row.Kind == kSearchRowCable && row.DrawingField + 1 < 255) table[row.DrawingField + 1] = 2;
  }
}

int CableSearchRowCount() {
  return g_state.page == 0 ? static_cast<int>(g_placeRows.size())
                           : static_cast<int>(FieldConnectCables().rows.size());
}

const void* CableSearchRow(int index) {
  if (index < 0 || index >= CableSearchRowCount()) return nullptr;
  if (g_state.page == 0) return &g_placeRows[static_cast<size_t>(index)];
  return &FieldConnectCables().rows[static_cast<size_t>(index)];
}

int CableSearchRowKind(int index) {
  const void* row = CableSearchRow(index);
  if (!row) return -1;
  return g_state.page == 0 ? static_cast<const PlaceCableRecord*>(row)->Kind
                           : static_cast<const CableSearchRecord*>(row)->Kind;
}

int CableSearchRowFind(int cable, int field) {
  for (int i = 0; i < CableSearchRowCount(); ++i) {
    if (CableSearchRowKind(i) != kSearchRowCable) continue;
    const void* row = CableSearchRow(i);
    const int number = g_state.page == 0 ? static_cast<const PlaceCableRecord*>(row)->CableNumber
                                         : static_cast<const CableSearchRecord*>(row)->CableNumber;
    const int rowField = g_state.page == 0 ? static_cast<const PlaceCableRecord*>(row)->CableField
                                           : static_cast<const CableSearchRecord*>(row)->CableField;
    if (number == cable && rowField + 1 == field) return i;
  }
  return -1;
}

std::vector<std::string> CableSearchRowCells(const void* any) {
  std::vector<std::string> cells(16);
  if (g_state.page == 0) {
    const PlaceCableRecord& row = *static_cast<const PlaceCableRecord*>(any);
    const CableRecord& r = row.record;
    cells[0] = std::to_string(CableShownNumberOf(row.CableField + 1, row.CableNumber)) + ".";
    if (row.ListMark) cells[1] = "R";
    cells[2] = Text(r.fieldText, sizeof r.fieldText);
    PlaceCableEndTexts(row, cells[3], cells[4]);
    cells[5] = SignLetters(row.Sign, static_cast<int8_t>(row.SignFixed));
    cells[6] = Manufacturer(reinterpret_cast<const uint8_t*>(&r) + 789, r.typeLevel1);
    cells[7] = Text(r.groupName, sizeof r.groupName);
    cells[8] = Text(r.typeName, sizeof r.typeName);
    cells[9] = Text(r.name, sizeof r.name);
    cells[10] = StateText(r.zero78);
    FieldConnectCableData d{};
    d.LengthSource = r.lengthSource, d.Length = r.length, d.MeasuredLength = r.measuredLength;
    cells[11] = LengthText(d);
    cells[12] = std::to_string(r.spareCores) + "." + std::string("ér......."_cp);
    OpticalCells(r.flags, reinterpret_cast<const uint8_t*>(&r) + 182, reinterpret_cast<const uint8_t*>(&r) + 236,
                 cells);
    return cells;
  }
  const CableSearchRecord& row = *static_cast<const CableSearchRecord*>(any);
  const FieldConnectCableData& d = row.data;
  cells[0] = std::to_string(CableShownNumberOf(row.CableField + 1, row.CableNumber)) + ".";
  if (d.ListMark) cells[1] = "R";
  cells[2] = Text(d.Designation, sizeof d.Designation);
  char end[160] = "";
  FieldConnectEndText(row, FieldUnit().currentField, EndOrderForColumn(row, 0), end, sizeof end);
  cells[3] = end;
  FieldConnectEndText(row, FieldUnit().currentField, EndOrderForColumn(row, 1), end, sizeof end);
  cells[4] = end;
  cells[5] = SignLetters(d.Sign, d.SignFixed);
  cells[6] = Manufacturer(d.Manufacturer, d.TypeNumber);
  cells[7] = Text(d.TypeName, sizeof d.TypeName);
  cells[8] = Text(d.Construction, sizeof d.Construction);
  cells[9] = Text(d.Name, sizeof d.Name);
  cells[10] = StateText(d.State);
  cells[11] = LengthText(d);
  cells[12] = std::to_string(d.SpareCores) + "." + std::string("ér......."_cp);
  OpticalCells(d.Flags, d.OpticalData, d.OpticalEnds, cells);
  return cells;
}

std::vector<std::vector<std::string>> CableSearchCoreRows(const void* any, bool withNames) {
  std::vector<std::vector<std::string>> rows;
  int count = 0, spares = 0;
  if (g_state.page == 0) {
    const PlaceCableRecord& row = *static_cast<const PlaceCableRecord*>(any);
    count = std::min<int>(row.record.coreCount, kCableCoresMaximum);
    spares = row.record.spareCores;
  } else {
    const CableSearchRecord& row = *static_cast<const CableSearchRecord*>(any);
    count = std::min<int>(row.data.CoreCount, kFieldConnectCores);
    spares = row.data.SpareCores;
  }
  for (int k = 1; k <= count; ++k) {
    std::vector<std::string> cells;
    char number[16];
    std::snprintf(number, sizeof number, "%i.", k);
    cells.push_back(number);
    int page = 0, column = 0, rowNumber = 0;
    bool confirmed = false;
    std::string name;
    if (g_state.page == 0) {
      const CableCore& core = static_cast<const PlaceCableRecord*>(any)->record.core[k - 1];
      page = core.page, column = core.column, rowNumber = core.row;
      confirmed = core.confirmed != 0;
      name = Text(core.designation, sizeof core.designation);
    } else {
      const CableSearchCore& core = static_cast<const CableSearchRecord*>(any)->cores[k - 1];
      page = core.ArrivalPage, column = core.ArrivalColumn, rowNumber = core.ArrivalRow;
      confirmed = core.Connected == 1;
      name = Text(core.CoreName, sizeof core.CoreName);
    }
    if (withNames) cells.push_back(name);
    std::string mark;
    if (page > 0) mark = confirmed ? "P" : "f";
    if (k > count - spares) mark += std::string("-") + std::string("tartalék......"_cp);
    cells.push_back(mark);
    cells.push_back(page > 0 ? CoreReference(page, column, rowNumber) : "");
    rows.push_back(cells);
  }
  return rows;
}

}  // namespace circuit

// The rows of a cable core mark and of a field connection cable mark: the cable the mark
// is bound to (designation, reference, ends, catalogue data, length, state, marks, field)
// read from the field's cable file, or what an unbound mark knows of itself; the summary
// row of a mark met on a traced wire, and the optical rows of the cable record.
#include <cstdio>
#include <cstring>

#include "attributes/wirograph_attribute_lists.h"
#include "cp1250.h"
#include "cables/cable_data.h"
#include "raster/base/module_texts.h"
#include "logical/logical_page.h"
#include "optical_data.h"
#include "qualified_db.h"
#include "stores/cable_end_text.h"
#include "stores/cable_file.h"
#include "stores/designations.h"
#include "stores/field_database.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "raster/wires/raster_trace.h"

using namespace modulekit;

namespace {

constexpr int32_t kCoreNameOptions = 0x3004;
constexpr size_t kUnboundCableText = 822;
constexpr size_t kUnnumberedCoreText = 826;
constexpr uint8_t kFieldHasPlaces = 2;
constexpr uint8_t kSmallPanelPlace = 4;

uint32_t Word(int plane, int32_t column, int32_t row) {
  return static_cast<uint32_t>(logical::LogicalWord(plane, column, row));
}

// What a cable mark's cell says of itself.
struct MarkCell {
  int32_t cableIndex = 0, core = 0, letter = 0, rotation = 0, field = 0, otherField = 0;
  bool mark0 = false, upper = false, mark2 = false;
};

MarkCell ReadMark(int32_t column, int32_t row) {
  const uint32_t w1 = Word(1, column, row), w2 = Word(2, column, row), w4 = Word(4, column, row);
  MarkCell cell;
  const int32_t fourth = static_cast<int32_t>(w4);
  cell.cableIndex = logical::LogicalCellCableIndex(&fourth);
  cell.core = static_cast<int32_t>((w4 >> 9) & 0x3f) + ((w2 & 0x10000u) ? 64 : 0);
  cell.letter = static_cast<int32_t>((w4 >> 3) & 0x3f);
  cell.mark0 = (w4 & 1u) != 0;
  cell.upper = (w4 & 2u) != 0;
  cell.mark2 = (w4 & 4u) != 0;
  cell.rotation = static_cast<int32_t>((w1 >> 18) & 3);
  cell.field = logical::LogicalCellReferenceField(column, row);
  // The mark without a field of its own lies in the page's field.
  if (cell.field == 0) cell.field = CurrentProjectSettings().currentField;
  cell.otherField = static_cast<int32_t>((Word(3, column, row) >> 9) & 0xfff);
  return cell;
}

const char* SettingsText(size_t offset) {
  return reinterpret_cast<const char*>(&CurrentProjectSettings()) + offset;
}
std::string UnboundCableText() { return std::string(SettingsText(kUnboundCableText), strnlen(SettingsText(kUnboundCableText), 4)); }
std::string UnnumberedCoreText() {
  return std::string(SettingsText(kUnnumberedCoreText), strnlen(SettingsText(kUnnumberedCoreText), 8));
}

bool CoresCarryNames() { return (CurrentProjectSettings().optionBits & kCoreNameOptions) != 0; }

int32_t NumberBase(int32_t field) {
  return ProjectFieldNames().indent[field >= 1 && field <= 254 ? field - 1 : 0];
}

std::string Format(const char* format, int32_t value) {
  char text[64] = "";
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string Letter(int32_t letterNumber, bool upper) {
  char text[8] = "";
  NumberToLetterCode(letterNumber - 1 < 0 ? 0 : letterNumber - 1, upper ? 1 : 0, text, sizeof text);
  return text;
}

std::string CableReference(int32_t field, int32_t cableIndex, int32_t core, const std::string& letter) {
  char text[96] = "";
  std::snprintf(text, sizeof text, "%i/%i (%s)", NumberBase(field) + cableIndex - 1, core, letter.c_str());
  return text;
}

std::string CoreNumberText(int32_t core) { return core == 0 ? UnnumberedCoreText() : Format("%i", core); }

std::string FieldValue(int32_t field) {
  char prefix[8] = "";
  AppendFieldPrefix(prefix);
  return prefix + FieldNameText(field);
}

// The field row of a mark shown in another field than the compared one: ticked and blue,
// red with a warning when that field owns no active mounting place.
void FieldRow(HWND list, ListControlDesc* record, int32_t field, int32_t compared, int32_t flags) {
  std::string value = FieldValue(field);
  if (field != compared) {
    flags += kRowChecked | kRowValueBlue;
    uint8_t table[256];
    std::memset(table, 255, sizeof table);
    PlaceFieldsMark(table);
    const int32_t shown = field >= 1 && field <= 254 ? field : 1;
    if (table[shown] != kFieldHasPlaces) {
      value += " -" + ElectricalText(119) + "!";
      flags = (flags & ~kRowValueBlue) | kRowValueRed;
    }
  }
  AttributeRowAdd(list, record, ElectricalText(425), value, flags);
}

void MarkRow(HWND list, ListControlDesc* record, int32_t label, int32_t text, bool set, int32_t flags) {
  AttributeRowAdd(list, record, ElectricalText(label) + ":", set ? ElectricalText(text) : " -",
                  flags | (set ? kRowChecked : 0));
}

void ManufacturerRow(HWND list, ListControlDesc* record, const CableRecord& cable) {
  ManufacturerReference reference{};
  std::memcpy(&reference, reinterpret_cast<const uint8_t*>(&cable) + offsetof(CableRecord, catalogueManufacturer),
              sizeof reference);
  char name[260] = "";
  GetManufacturerNameText(reference, cable.typeLevel1, name, sizeof name);
  const bool manufacturer = cable.catalogueManufacturer[0] != 0;
  AttributeRowAdd(list, record, SourceLabel(manufacturer), name,
                  manufacturer ? kRowValueBlue | kRowRuleAbove : kRowRuleAbove);
}

std::string Text(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

// The rows of the cable's catalogue data, length and state, with the reserve count in
// the given format.
void CatalogueRows(HWND list, ListControlDesc* record, const CableRecord& cable, const char* spareFormat) {
  ManufacturerRow(list, record, cable);
  AttributeRowAdd(list, record, ElectricalText(327), Text(cable.groupName, sizeof cable.groupName), 0);
  AttributeRowAdd(list, record, ElectricalText(415), Text(cable.typeName, sizeof cable.typeName), 0);
  char length[96] = "";
  const bool fixed = (cable.lengthSource & 1) != 0;
  if (fixed) std::snprintf(length, sizeof length, "%.2f m [%s!]", cable.measuredLength, ElectricalText(426).c_str());
  else std::snprintf(length, sizeof length, "%.2f m", cable.length);
  AttributeRowAdd(list, record, ElectricalText(416), length, fixed ? kRowChecked | kRowCheck | kRowValueBlue : 0);
  AttributeRowAdd(list, record, ElectricalText(417), Format(spareFormat, cable.spareCores), 0);
  AttributeRowAdd(list, record, ElectricalText(388) + ":", StateText(cable.zero78), 0);
  AttributeRowAdd(list, record, ElectricalText(328), Text(cable.name, sizeof cable.name), kRowRuleBelow);
}

void StarRow(HWND list, ListControlDesc* record, const CableRecord& cable) {
  const bool star = cable.markChar == '*';
  AttributeRowAdd(list, record, ElectricalText(430), star ? GraphicText(380) + "!" : " -",
                  kRowCheck | (star ? kRowChecked : 0));
}

// The field's number base and the cable's index within it, shown when the base is above 1.
void NumberBaseRows(HWND list, ListControlDesc* record, int32_t field, int32_t cableIndex) {
  if (NumberBase(field) <= 1) return;
  AttributeRowAdd(list, record, ElectricalText(421), Format("%i.", NumberBase(field)), 0);
  AttributeRowAdd(list, record, ElectricalText(422), Format("%i.", cableIndex), kRowRuleBelow);
}

std::string CoreCountText(int32_t cores, int32_t connected) {
  char text[128] = "";
  std::snprintf(text, sizeof text, "%i. %s=%i.", cores, ElectricalText(431).c_str(), connected);
  return text;
}

int32_t ConnectedCores(const CableRecord& cable) {
  const int32_t count = cable.coreCount > kCableCoresMaximum ? kCableCoresMaximum : cable.coreCount;
  int32_t connected = 0;
  for (int32_t i = 0; i < count; ++i)
    if (static_cast<int8_t>(cable.core[i].inUse) > 0) ++connected;
  return connected;
}

int32_t PlacedCores(const CableRecord& cable) {
  const int32_t count = cable.coreCount > kCableCoresMaximum ? kCableCoresMaximum : cable.coreCount;
  int32_t placed = 0;
  for (int32_t i = 0; i < count; ++i)
    if (cable.core[i].page > 0) ++placed;
  return placed;
}

std::string CoreName(const CableRecord& cable, int32_t core) {
  if (core < 1 || core > kCableCoresMaximum) return "";
  return Text(cable.core[core - 1].designation, sizeof cable.core[core - 1].designation);
}

// The reference row of a bound mark, with the core's name after it when cores carry names.
void ReferenceRows(HWND list, ListControlDesc* record, const std::string& reference, const CableRecord& cable,
                   int32_t core) {
  const bool names = CoresCarryNames();
  AttributeRowAdd(list, record, ElectricalText(423), reference, names ? kRowValueBlue : kRowValueBlue | kRowRuleBelow);
  if (names) AttributeRowAdd(list, record, ElectricalText(504) + ":", CoreName(cable, core), kRowValueBlue | kRowRuleBelow);
}

// The end of an unbound mark: the place and rail of the cell where the wire through the
// mark ends, with the place's field when it is another.
std::string UnboundEnd(int32_t place, int32_t rail) {
  const PlaceStore& places = Places();
  const PlaceRecord* record =
      place >= 1 && place <= static_cast<int32_t>(places.records.size()) ? &places.records[place - 1] : nullptr;
  if (record && record->kind == kSmallPanelPlace) rail = 0;
  char text[160] = "";
  PlaceSignText(1, place, rail, text);
  std::string out = text;
  const int32_t field = record ? (record->field == 0 ? 1 : record->field) : 1;
  if (record && field != CurrentProjectSettings().currentField) out += FieldValue(field);
  return out;
}

void UnboundEndRows(HWND list, ListControlDesc* record, int32_t column, int32_t row) {
  const int32_t d = raster::RasterNextLink(column, row, 16);
  int32_t c1 = column, r1 = row, c2 = column, r2 = row;
  raster::RasterFollowLine(&c1, &r1, d);
  raster::RasterFollowLine(&c2, &r2, -d);
  int32_t frame = 0, rail1 = 0, rail2 = 0;
  int32_t place1 = logical::LogicalCellPlaceNumber(c1, r1, &frame, &rail1);
  int32_t place2 = logical::LogicalCellPlaceNumber(c2, r2, &frame, &rail2);
  CableEndsGet(-1, &place1, &rail1, &place2, &rail2, static_cast<int>(Places().records.size()),
               circuit::CablePlaceOrder);
  AttributeRowAdd(list, record, ElectricalText(412), UnboundEnd(place1, rail1), kRowRuleAbove);
  AttributeRowAdd(list, record, ElectricalText(413), UnboundEnd(place2, rail2), kRowRuleBelow);
}

void SetShownMark(const MarkCell& cell) {
  ToolCableShown().CurrentCoreNumber = cell.core;
  ToolCableShown().CurrentCableIndex = cell.cableIndex;
  circuit::CableWork().currentCore = cell.core;
}

// Reads cable `cableIndex` (1-based) of cable file `field` in the store's folder. A file
// that is not there is not made here: the lists read and leave the field's files as
// they are; the buffer and the index are then empty.
void ReadMarkedCable(int32_t field, int32_t cableIndex) {
  if (GetFileAttributesA(CableFileNameMake(field).c_str()) == INVALID_FILE_ATTRIBUTES) {
    std::memset(Cables().index, 0, sizeof Cables().index);
    CableRecordDefaults();
    return;
  }
  CableFileRead(field);
  CableRecordRead(cableIndex - 1, 2);
}

int32_t FieldIndexOf(int32_t field) { return field >= 0 && field <= 253 ? field : 0; }

}  // namespace

void FillCableCoreAttributeList(HWND list, ListControlDesc* record, int32_t column, int32_t row) {
  if (!list || !record || !logical::LogicalCellInside(column, row)) return;
  const MarkCell cell = ReadMark(column, row);
  SetShownMark(cell);
  const int32_t currentField = CurrentProjectSettings().currentField;
  if (cell.cableIndex == 0) {
    std::string reference = UnboundCableText() + "/" + CoreNumberText(cell.core) + " (" +
                            (cell.upper ? Letter(cell.letter, true) : "?") + ")";
    AttributeRowAdd(list, record, ElectricalText(423), reference, kRowValueRed | kRowRuleBelow);
    UnboundEndRows(list, record, column, row);
    MarkRow(list, record, 420, 428, cell.mark2, kRowCheck | kRowRuleAbove);
    MarkRow(list, record, 419, 429, cell.upper, kRowCheck);
    AttributeRowAdd(list, record, ElectricalText(424), RotationText(cell.rotation), 0);
    FieldRow(list, record, cell.field, currentField, kRowCheck);
    return;
  }
  ReadMarkedCable(cell.field, cell.cableIndex);
  int32_t place1 = 0, rail1 = 0, place2 = 0, rail2 = 0;
  const int32_t swapped = CableEndsGet(cell.cableIndex - 1, &place1, &rail1, &place2, &rail2,
                                       static_cast<int>(Places().records.size()), circuit::CablePlaceOrder) == 1;
  const CableRecord& cable = Cables().record;
  AttributeRowAdd(list, record, GraphicText(380), Text(cable.fieldText, sizeof cable.fieldText), kRowValueRed);
  ReferenceRows(list, record,
                CableReference(cell.field, cell.cableIndex, cell.core, Letter(cell.letter, cell.upper)), cable,
                cell.core);
  const bool endMarks = cable.end1Defined || cable.end2Defined;
  const bool ownMark1 = swapped ? cable.end2Defined : cable.end1Defined;
  const bool ownMark2 = swapped ? cable.end1Defined : cable.end2Defined;
  AttributeRowAdd(list, record, ElectricalText(412),
                  CableEndSignText(cable, currentField, place1, rail1, swapped),
                  kRowRuleAbove | (endMarks ? kRowCheck : 0) | (endMarks && ownMark1 ? kRowChecked : 0));
  AttributeRowAdd(list, record, ElectricalText(413),
                  CableEndSignTextReversed(cable, currentField, place2, rail2, swapped),
                  kRowRuleBelow | (endMarks ? kRowCheck : 0) | (endMarks && ownMark2 ? kRowChecked : 0));
  CatalogueRows(list, record, cable, "%i.");
  MarkRow(list, record, 418, 427, cell.mark0, kRowCheck | kRowRuleAbove);
  MarkRow(list, record, 420, 428, cell.mark2, kRowCheck);
  MarkRow(list, record, 419, 429, cell.upper, kRowCheck);
  StarRow(list, record, cable);
  AttributeRowAdd(list, record, ElectricalText(424), RotationText(cell.rotation), 0);
  FieldRow(list, record, cell.field, currentField, NumberBase(cell.field) < 2 ? kRowCheck | kRowRuleBelow : kRowCheck);
  NumberBaseRows(list, record, cell.field, cell.cableIndex);
  AddOpticalCableRows(list, record, swapped);
  AttributeRowAdd(list, record, ElectricalText(432), CoreCountText(cable.coreCount, ConnectedCores(cable)),
                  kRowCoreButton);
}

void FillCableAttributeList(HWND list, ListControlDesc* record, int32_t column, int32_t row) {
  if (!list || !record || !logical::LogicalCellInside(column, row)) return;
  const MarkCell cell = ReadMark(column, row);
  const int32_t f = FieldIndexOf(logical::LogicalCellReferenceField(column, row) - 1);
  const int32_t o = FieldIndexOf(cell.otherField - 1);
  SetShownMark(cell);
  AttributeRowAdd(list, record, ElectricalText(433), FieldValue(o + 1), kRowValueRed);
  if (cell.cableIndex == 0) {
    std::string reference = UnboundCableText() + "/" + CoreNumberText(cell.core) + " (?)";
    AttributeRowAdd(list, record, ElectricalText(423), reference, kRowValueRed | kRowRuleBelow);
    FieldRow(list, record, f + 1, o + 1, kRowCheck | kRowRuleAbove);
    AttributeRowAdd(list, record, ElectricalText(424), RotationText(cell.rotation), 0);
    return;
  }
  CableIndexMarks marks{};
  {
    // The cable lies in the cable file numbered by its own field, in the folder of the
    // field it is drawn in.
    CableStoreKept kept;
    CableFieldFolderSet(o + 1);
    ReadMarkedCable(f + 1, cell.cableIndex);
    if (cell.cableIndex - 1 < kCableIndexEntries) marks = Cables().index[cell.cableIndex - 1].marks;
  }
  const CableRecord& cable = Cables().record;
  AttributeRowAdd(list, record, GraphicText(380), Text(cable.fieldText, sizeof cable.fieldText), kRowValueRed);
  const std::string letter = marks.sign < 1 ? "-" : Letter(marks.sign, marks.signFixed > 0);
  ReferenceRows(list, record, CableReference(f + 1, cell.cableIndex, cell.core, letter), cable, cell.core);
  CatalogueRows(list, record, cable, "%3i.");
  const bool coreFlag = cell.core >= 1 && cell.core <= kCableCoresMaximum &&
                        static_cast<int8_t>(cable.core[cell.core - 1].confirmed) > 0;
  MarkRow(list, record, 418, 427, marks.listMark != 0, kRowCheck | kRowRuleAbove);
  MarkRow(list, record, 420, 428, coreFlag, kRowCheck);
  MarkRow(list, record, 419, 429, marks.signFixed > 0, kRowCheck);
  StarRow(list, record, cable);
  AttributeRowAdd(list, record, ElectricalText(424), RotationText(cell.rotation), 0);
  FieldRow(list, record, f + 1, o + 1, NumberBase(f + 1) < 2 ? kRowCheck | kRowRuleBelow : kRowCheck);
  NumberBaseRows(list, record, f + 1, cell.cableIndex);
  AddOpticalCableRows(list, record, 1);
  if (FieldConnectCableCoresRead(o, f, cell.cableIndex))
    AttributeRowAdd(list, record, ElectricalText(432), CoreCountText(cable.coreCount, PlacedCores(cable)),
                    kRowCoreButton);
  else
    AttributeRowAdd(list, record, ElectricalText(432), raster::CircuitTextGet(raster::kTextNo), kRowValueRed | kRowRuleAbove);
}

void AddCableCoreSummaryRow(HWND list, ListControlDesc* record, int32_t column, int32_t row, int32_t fieldCable) {
  if (!list || !record || !logical::LogicalCellInside(column, row)) return;
  const MarkCell cell = ReadMark(column, row);
  std::string value, label;
  int32_t flags = 0;
  if (fieldCable) {
    value = "[ =" + FieldNameText(FieldIndexOf(cell.otherField - 1) + 1) + " ] -> ";
    flags = kRowValueBlue;
    label = ElectricalText(407);
  } else {
    label = ElectricalText(347) + ":";
  }
  if (cell.field != CurrentProjectSettings().currentField) value += "=" + FieldNameText(cell.field) + " ";
  int32_t number = 0;
  if (cell.cableIndex == 0) {
    value += cell.upper ? std::string(1, static_cast<char>(64 + cell.letter)) : UnboundCableText();
    flags = kRowValueRed;
  } else {
    number = NumberBase(cell.field) + cell.cableIndex - 1;
    value += Format("%i", number);
  }
  value += "/" + CoreNumberText(cell.core);
  if (number > 0) value += " (" + std::string(1, static_cast<char>((cell.upper ? 64 : 96) + cell.letter)) + ")";
  AttributeRowAdd(list, record, label, value, flags);
}

namespace {

constexpr uint8_t kOpticalFibre = 1;
constexpr uint8_t kOpticalJack = 2;
constexpr uint8_t kOpticalStateMark = 8;

std::string JackText(const CableEndBlock& end) {
  std::string texts[2];
  JackReferenceTexts(end.value0, texts);
  return texts[0] + "/" + texts[1];
}

}  // namespace

void AddOpticalCableRows(HWND list, ListControlDesc* record, int32_t swapped) {
  if (!list || !record) return;
  const CableRecord& cable = Cables().record;
  if (cable.flags & kOpticalFibre) {
    AttributeRowAdd(list, record, ElectricalText(1594) + ":", "", kRowChecked | kRowCheck | kRowRuleAbove);
    std::string texts[3];
    FibreReferenceTexts(cable.optical, texts);
    AttributeRowAdd(list, record, GraphicText(353), texts[0], 0);
    AttributeRowAdd(list, record, ElectricalText(1579) + ":", texts[1] + "[µm]"_cp.c_str(), 0);
    AttributeRowAdd(list, record, ElectricalText(1581) + ":", texts[2] + "[nm]", kRowRuleBelow);
  }
  if (!(cable.flags & kOpticalJack)) return;
  const bool marked = (cable.flags & kOpticalStateMark) != 0;
  AttributeRowAdd(list, record, ElectricalText(1599) + ":", "", kRowChecked | kRowCheck | kRowRuleAbove);
  const CableEndBlock& first = cable.end[swapped ? 1 : 0];
  const CableEndBlock& second = cable.end[swapped ? 0 : 1];
  AttributeRowAdd(list, record, ElectricalText(412) + " -" + ElectricalText(1601), JackText(first), 0);
  AttributeRowAdd(list, record, ElectricalText(413) + " -" + ElectricalText(1601), JackText(second),
                  marked ? 0 : kRowRuleBelow);
  if (marked) AttributeRowAdd(list, record, ElectricalText(1600) + ":", "", kRowChecked | kRowCheck | kRowRuleBelow);
}

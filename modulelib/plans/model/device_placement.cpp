// Device placement, removal and redraw marks.
#include "plans/device_placement.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "moduleentry/module_entry.h"
#include "packed_field.h"
#include "plans/device_signs.h"
#include "plans/symbol_data.h"
#include "record_render.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/project_state.h"
#include "stores/record_text.h"
#include "symbols/symbol_graphics.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr int32_t kLastDevice = 4090;
constexpr int32_t kNewDevice = -1000;
constexpr int kDeviceSegments = 499;
constexpr int kSymbolGraphicsSegment = 4;
constexpr int kBoxGraphicsSegment = 252;
constexpr int kExtraEntries = 12;
constexpr int kExtraEntrySize = 28;
constexpr uint8_t kExtrasInUse = 0x20;
constexpr int kPlacedHere = 2;
// Where the attribute names and their value lie in the 88 bytes after them.
constexpr int kAttributeNamesSize = 80;

DeviceCellMarkHook g_cellMark = nullptr;

int Unit() { return FieldUnit().unit; }
int CurrentPage() { return CurrentFieldState().pageNumber; }
ApparatusStore& Store() { return Apparatus(); }

bool Placed(const ApparatusSymbolRecord& s) { return s.placed > 0; }
bool Placed(const TerminalPlacementRecord& t) { return t.state > 0; }
int SymbolRows() {
  const int count = Store().record.symbolCount;
  return count < 0 ? 0 : count > kApparatusSymbols ? kApparatusSymbols : count;
}

// The symbol record keeps three of the five flag bytes, the terminal entry four.
void SymbolFlagsSet(ApparatusSymbolRecord& s, const uint8_t* flags) {
  s.designationMark = static_cast<int8_t>(flags[0]);
  s.pageNumberMark = flags[1];
  s.labelBits = flags[2];
}
void TerminalFlagsSet(TerminalPlacementRecord& t, const uint8_t* flags) {
  t.designationBits = flags[0];
  t.pageNumberBits = flags[1];
  t.labelBits = flags[2];
  t.secondLabelBits = flags[3];
}

void AttributesCopy(uint8_t* into) {
  const DeviceEditState& d = DeviceEdit();
  std::memcpy(into, d.attributeNames, kAttributeNamesSize);
  std::memcpy(into + kAttributeNamesSize, d.attributeValue, sizeof d.attributeValue);
}

int SegmentCount(int device) {
  int count = 0;
  return DataBaseGetSegmens(Unit(), 3, device, &count, nullptr, 0) == 0 ? count : 0;
}

// Only a segment the element has: a device element made without graphics keeps none.
void GraphicsClear(int device, int segment) {
  if (segment <= SegmentCount(device)) DataBaseSegmensWrite(Unit(), 3, device, segment, "", 0);
}

void SymbolPlacementClear(ApparatusSymbolRecord& s) {
  s.placed = 0;
  s.kept4 = 0;
  s.kept6 = 0;
  s.page = 0;
  s.column = 0;
  s.row = 0;
}

int32_t Bit(const uint8_t* options, int option, int shift) { return options[option] ? 1 << shift : 0; }

// The device's place pair that every placed part shares, when it differs from the
// record's: true with the pair.
bool CommonMovedPlace(int16_t* place, uint8_t* rail) {
  const ApparatusStore& s = Store();
  const int16_t ownPlace = s.record.place;
  const int16_t ownRail = s.record.rail;
  bool found = false;
  for (int i = 0; i < SymbolRows() && !found; ++i) {
    const ApparatusSymbolRecord& r = s.symbols.symbol[i];
    if (Placed(r) && (r.kept4 != ownPlace || r.kept6 != ownRail)) {
      *place = r.kept4;
      *rail = r.kept6;
      found = true;
    }
  }
  for (int i = 0; i < kApparatusSymbols && !found; ++i) {
    const TerminalPlacementRecord& t = s.terminals.placement[i];
    if (Placed(t) && (t.kept2 != ownPlace || t.kept4 != ownRail)) {
      *place = t.kept2;
      *rail = t.kept4;
      found = true;
    }
  }
  if (!found) return false;
  for (int i = 0; i < SymbolRows(); ++i) {
    const ApparatusSymbolRecord& r = s.symbols.symbol[i];
    if (Placed(r) && (r.kept4 != *place || r.kept6 != *rail)) return false;
  }
  for (int i = 0; i < kApparatusSymbols; ++i) {
    const TerminalPlacementRecord& t = s.terminals.placement[i];
    if (Placed(t) && (t.kept2 != *place || t.kept4 != *rail)) return false;
  }
  return true;
}

std::string CodeOf(const ApparatusRecord& record) {
  return std::string(record.letterCode, strnlen(record.letterCode, sizeof record.letterCode));
}

}  // namespace

void FrameGeometryTake(ApparatusSymbolRecord& symbol, const SymbolDataRecord& data, int orientation) {
  const int o = orientation & 3;
  symbol.frame[0] = data.x1[o];
  symbol.frame[1] = data.y1[o];
  symbol.frame[2] = data.x2[o];
  symbol.frame[3] = data.y2[o];
  // The symbol record is packed: its places are written by their bytes.
  const auto place = [](float* into, int16_t* alignment, const SymbolTextPlace& from) {
    PackedStore(into, from.x);
    PackedStore(into + 1, from.y);
    PackedStore(into + 2, from.angle);
    PackedStore(alignment, from.alignment);
  };
  place(symbol.designation, &symbol.designationAlignment, data.designation[o]);
  place(symbol.pageNumberText, &symbol.pageNumberAlignment, data.reference[o]);
  place(symbol.freeTextPosition, &symbol.freeTextAlignment, data.typeText[o]);
  for (int t = 0; t < 16; ++t) {
    ApparatusTerminalText& terminal = symbol.terminalText[t];
    const SymbolTerminalPlaces& from = data.terminal[t];
    terminal.pointX = from.point[o][0];
    terminal.pointY = from.point[o][1];
    terminal.textX = from.label[o].x;
    terminal.textY = from.label[o].y;
    terminal.textAngle = from.label[o].angle;
    terminal.alignment = from.label[o].alignment;
  }
}

DevicePlacing& DevicePlacingState() {
  static DevicePlacing placing;
  return placing;
}

void DeviceCellMarkHookSet(DeviceCellMarkHook hook) { g_cellMark = hook; }

void TextDisplayFlagsPack(const uint8_t* o, uint8_t* f) {
  f[0] = static_cast<uint8_t>(Bit(o, 8, 0) | Bit(o, 9, 1) | Bit(o, 11, 2) | (o[10] << 3));
  // Bit 0 is the record's page-number mark: set, the page reference is not drawn.
  f[1] = static_cast<uint8_t>((o[13] ? 1 : 0) | Bit(o, 14, 1) | Bit(o, 16, 2) | (o[15] << 3));
  f[2] = static_cast<uint8_t>(Bit(o, 18, 0) | Bit(o, 19, 1) | Bit(o, 20, 2) | Bit(o, 21, 3) | Bit(o, 22, 4));
  f[3] = static_cast<uint8_t>(Bit(o, 24, 0) | Bit(o, 25, 1) | Bit(o, 26, 2) | Bit(o, 27, 3) | Bit(o, 28, 4));
  f[4] = static_cast<uint8_t>(Bit(o, 30, 0) | Bit(o, 31, 1) | Bit(o, 32, 2) | Bit(o, 33, 3));
}

void TextDisplayFlagsUnpack(const uint8_t* f, uint8_t* o) {
  o[8] = f[0] & 1;
  o[9] = (f[0] >> 1) & 1;
  o[11] = (f[0] >> 2) & 1;
  o[10] = f[0] >> 3;
  o[13] = f[1] & 1;
  o[14] = (f[1] >> 1) & 1;
  o[16] = (f[1] >> 2) & 1;
  o[15] = f[1] >> 3;
  const int groups[3] = {18, 24, 30};
  for (int g = 0; g < 3; ++g) {
    const uint8_t b = f[2 + g];
    const int first = groups[g];
    o[first] = b & 1;
    o[first + 1] = (b >> 1) & 1;
    o[first + 2] = (b >> 2) & 1;
    o[first + 3] = b & 8;
    if (g < 2) o[first + 4] = b & 16;
  }
}

void DeviceRedrawMarksSet() {
  DeviceEditState& d = DeviceEdit();
  const ApparatusStore& s = Store();
  const int page = CurrentPage();
  for (int i = 0; i < SymbolRows(); ++i) {
    const ApparatusSymbolRecord& r = s.symbols.symbol[i];
    if (Placed(r) && (r.designationMark & 1)) d.symbolMarks[i] = r.page == page ? kPlacedHere : 1;
  }
  for (int i = 0; i < kApparatusSymbols; ++i) {
    const TerminalPlacementRecord& t = s.terminals.placement[i];
    if (Placed(t) && (t.designationBits & 1)) d.terminalMarks[i] = t.page == page ? kPlacedHere : 1;
  }
}

int DeviceHasPlacedSymbols() {
  // Only the device's own symbol entries count; the terminal entries only when it has
  // terminals at all. Rows past the count are left-overs of an earlier type.
  const ApparatusStore& s = Store();
  for (int i = 0; i < SymbolRows(); ++i)
    if (Placed(s.symbols.symbol[i])) return 1;
  if (s.record.terminalCount <= 0) return 0;
  for (int i = 0; i < kApparatusSymbols; ++i)
    if (Placed(s.terminals.placement[i])) return 1;
  return 0;
}

int DeviceHasExtraEntries() {
  const ApparatusStore& s = Store();
  if (!(s.record.placementBits & kExtrasInUse)) return 0;
  for (int i = 0; i < kExtraEntries; ++i) {
    int32_t number = 0;
    std::memcpy(&number, s.record.placedPart + i * kExtraEntrySize, sizeof number);
    if (number > 0) return 1;
  }
  return 0;
}

int DeviceHasPlacedParts() {
  return Store().record.singleLineSymbol > 0 || DeviceHasPlacedSymbols() || DeviceHasExtraEntries();
}

int MarkDevicePlacedSymbols() {
  DeviceEditState& d = DeviceEdit();
  if (!d.marksToRefresh) return 1;
  const ApparatusStore& s = Store();
  const int page = CurrentPage();
  int marked = 0;
  for (int i = 0; i < SymbolRows(); ++i) {
    const ApparatusSymbolRecord& r = s.symbols.symbol[i];
    if (!Placed(r)) {
      if (d.device > 0) GraphicsClear(d.device, kSymbolGraphicsSegment + i);
      continue;
    }
    d.symbolMarks[i] = r.page == page ? kPlacedHere : 1;
    ++marked;
  }
  for (int i = 0; i < kApparatusSymbols; ++i) {
    const TerminalPlacementRecord& t = s.terminals.placement[i];
    if (!Placed(t)) continue;
    d.terminalMarks[i] = t.page == page ? kPlacedHere : 1;
    ++marked;
  }
  return marked == 0 ? 1 : 0;
}

void RedrawMarkedDeviceSymbols() {
  const DeviceEditState& d = DeviceEdit();
  for (int i = 0; i < kApparatusSymbols; ++i) {
    if (d.symbolMarks[i] > 0) ApparatusSymbolDraw(d.device, i);
    if (d.terminalMarks[i] > 0) ApparatusSymbolGraphicsStore(d.device, i);
  }
}

void MarkDeviceSymbolsOnPage(int32_t mask) {
  set_draw_maszk(mask);
  if (g_cellMark == nullptr) return;
  const DeviceEditState& d = DeviceEdit();
  const ApparatusStore& s = Store();
  for (int i = 0; i < kApparatusSymbols; ++i) {
    if (d.symbolMarks[i] == kPlacedHere) g_cellMark(3, s.symbols.symbol[i].column, s.symbols.symbol[i].row);
    if (d.terminalMarks[i] == kPlacedHere)
      g_cellMark(3, s.terminals.placement[i].column, s.terminals.placement[i].row);
  }
}

void DevicePlaceSet(int32_t device, int16_t place, int16_t rail) {
  ApparatusRecord& record = Store().record;
  LetterListStore& lists = LetterLists();
  if (SignCodesRead(Unit()) >= 0) {
    int32_t codeIndex = -1;
    const int32_t group = FindSignLetterGroup(CodeOf(record).c_str(), &codeIndex);
    if (group > 0 && SignNumbersRead(Unit(), group) >= 0) {
      const int32_t index = FindDeviceListIndex(device);
      if (index >= 0) {
        lists.numbers[index].place = place;
        lists.numbers[index].rail = rail;
        SignNumbersWrite(Unit(), group);
      }
    }
  }
  record.place = place;
  record.rail = rail;
}

int SyncDevicePlace(int32_t device) {
  int16_t place = 0;
  uint8_t rail = 0;
  if (!CommonMovedPlace(&place, &rail)) return 0;
  DevicePlaceSet(device, place, rail);
  return 1;
}

int RemoveDeviceSymbol(int32_t device, int32_t row, int32_t kind) {
  if (device < 1 || device > kLastDevice || (kind < 0 && row != -1) ||
      (kind >= 0 && (row < 1 || row > kApparatusSymbols))) {
    MessageBeep(MB_OK);
    return 1;
  }
  if (ApparatusRecordRead(Unit(), device, 1, 1) < 0) return 1;
  ApparatusStore& s = Store();
  ApparatusRecord& r = s.record;
  if (kind < 0) {
    r.singleLineSymbol = 0;
    r.singleLinePage = 0;
    r.singleLineX = r.singleLineY = r.singleLineAngle = 0;
    r.singleLineValue1 = r.singleLineValue2 = 0;
    std::memset(&r.singleLineText, 0, sizeof r.singleLineText);
    r.singleLinePageKind = 0;
    ApparatusRecordWrite(Unit(), device, 1, 0, 0);
  } else if (kind == 0) {
    ApparatusSymbolRecord& symbol = s.symbols.symbol[row - 1];
    bool keep = r.typeNumber > 0;
    if (!keep) {
      const ApplDllVezMu* host = ModuleHost();
      keep = VolmarkBoxQuestion(host ? host->MainWindowHandle : nullptr, ModuleResourceInstance(), -1,
                                "A típus nélküli készülék megtartsa ezt a szimbólumot?"_cp, 32, 4) == IDYES;
    }
    if (keep) {
      SymbolPlacementClear(symbol);
    } else {
      std::memset(&symbol, 0, sizeof symbol);
    }
    ApparatusRecordWrite(Unit(), device, 0, 1, 0);
  } else {
    for (int i = 0; i < kApparatusTerminals; ++i) {
      TerminalPointRecord& point = s.terminals.point[i];
      if (point.placement != row) continue;
      point.placement = 0;
      point.x = 0;
      point.y = 0;
    }
    std::memset(&s.terminals.placement[row - 1], 0, sizeof(TerminalPlacementRecord));
    ApparatusRecordWrite(Unit(), device, 0, 0, 1);
  }
  if (DeviceHasPlacedParts()) {
    SyncDevicePlace(device);
    ApparatusRecordWrite(Unit(), device, 1, 0, 0);
    if (kind == 0) GraphicsClear(device, kSymbolGraphicsSegment + row - 1);
    if (kind > 0) GraphicsClear(device, kBoxGraphicsSegment + row - 1);
  } else {
    const std::string code = CodeOf(r);
    DataBaseDeleteElem(Unit(), 3, device);
    RemoveDeviceFromSignList(code.c_str(), device);
  }
  return 0;
}

void StoreDeviceSymbolPlacement(int32_t column, int32_t row) {
  DeviceEditState& d = DeviceEdit();
  ApparatusStore& s = Store();
  if (d.symbolRow < 0 || d.symbolRow >= SymbolRows()) return;
  const DevicePlacing& placing = DevicePlacingState();
  ApparatusSymbolRecord& symbol = s.symbols.symbol[d.symbolRow];
  if (s.record.typeNumber <= 0 && symbol.symbolNumber != placing.symbolNumber) {
    symbol.symbolNumber = static_cast<int16_t>(placing.symbolNumber);
    std::string name(placing.symbolName, strnlen(placing.symbolName, 8));
    for (int k = 0; k < placing.symbolTerminals; ++k) {
      char number[16];
      std::snprintf(number, sizeof number, "%-5i", 10 * (d.symbolRow + 1) + k);
      std::string text(number);
      text.erase(text.find_last_not_of(' ') + 1);
      name += "," + text;
    }
    if (name.size() > 35) name.resize(35);
    RecordTextSet(symbol.terminalList, name.c_str());
  }
  symbol.terminalTextCount = static_cast<int16_t>(placing.symbolTerminals);
  symbol.placed = kPlacedHere;
  symbol.kept4 = static_cast<int16_t>(d.place);
  symbol.kept6 = static_cast<uint8_t>(d.rail);
  symbol.page = static_cast<int16_t>(CurrentPage());
  symbol.column = static_cast<int16_t>(column);
  symbol.row = static_cast<int16_t>(row);
  symbol.rotation = static_cast<int16_t>(d.orientation & 3);
  symbol.symbolIndex = static_cast<uint8_t>(d.symbolRow + 1);
  FrameGeometryTake(symbol, CurrentSymbolData(), symbol.rotation);
  TextDisplayFlagsPack(d.displayOptions, d.displayFlags);
  SymbolFlagsSet(symbol, d.displayFlags);
  AttributesCopy(symbol.nominalText);
  d.symbolsChanged = 1;
}

int StoreDevicePlacement(int32_t column, int32_t row, int32_t symbol, int32_t box, int32_t own) {
  DeviceEditState& d = DeviceEdit();
  if (d.device < 1 && d.device != kNewDevice) return 0;
  const bool created = d.device == kNewDevice;
  if (DeviceSignRegister() != 0) return 0;
  ApparatusStore& s = Store();
  ApparatusRecord& r = s.record;
  if (symbol) StoreDeviceSymbolPlacement(column, row);
  const int entry = d.symbolRow;
  if (box && entry >= 0 && entry < kApparatusSymbols) {
    if (SegmentCount(d.device) < kDeviceSegments && DataBaseSetSegmens(Unit(), 3, d.device, kDeviceSegments) != 0)
      return 0;
    TerminalPlacementRecord& t = s.terminals.placement[entry];
    t.state = kPlacedHere;
    t.kept2 = static_cast<int16_t>(d.place);
    t.kept4 = static_cast<uint8_t>(d.rail);
    t.page = static_cast<int16_t>(CurrentPage());
    t.column = static_cast<int16_t>(column);
    t.row = static_cast<int16_t>(row);
    t.height = static_cast<int16_t>(DevicePlacingState().textHeightSetting * 5);
    TextDisplayFlagsPack(d.displayOptions, d.displayFlags);
    TerminalFlagsSet(t, d.displayFlags);
    AttributesCopy(t.nominalText);
    d.terminalsChanged = 1;
  }
  if (own) {
    const DevicePlacing& p = DevicePlacingState();
    double angle = p.angle;
    while (angle > 360.0) angle -= 360.0;
    while (angle < 0.0) angle += 360.0;
    r.singleLineSymbol = p.ownSymbol;
    r.singleLinePage = p.ownSecond;
    r.singleLineX = p.x;
    r.singleLineY = p.y;
    r.singleLineAngle = angle;
    r.singleLineValue1 = p.scaleX;
    r.singleLineValue2 = p.scaleY;
    r.singleLinePageKind = p.layer;
    std::memcpy(&r.singleLineText, p.textAttributes, sizeof r.singleLineText);
    r.mirrorBits = static_cast<uint8_t>((r.mirrorBits & ~7) | (p.displaySwitches & 7));
    std::memcpy(r.enclosureValues, p.textSettings, sizeof r.enclosureValues);
    RecordTextSet(r.singleLineSymbolName, p.displayText);
  }
  RecordTextSet(r.comment, d.naming);
  RecordTextSet(r.typeText, d.typeText);
  RecordTextSet(r.nominal, d.nominal);
  r.typeNumber = static_cast<int16_t>(d.typeNumber);
  r.secondNumber = static_cast<int16_t>(d.construct);
  r.cablable = d.optionA;
  r.terminalDevice = d.optionB;
  r.state = d.state;
  std::memcpy(r.manufacturer, d.manufacturer, sizeof r.manufacturer);
  r.optionByte = d.appendedOption;
  ApparatusRecordWrite(Unit(), d.device, 1, created || symbol || d.symbolsChanged,
                       created || box || d.terminalsChanged);
  // A symbol part and a box are built in the paste buffer and kept as their graphics
  // segment only: the page draws them from there through the cells the placing command
  // gives them, so a copy written into the page would print their texts twice.
  if (symbol && d.symbolRow >= 0 && d.symbolRow < kApparatusSymbols) ApparatusSymbolDraw(d.device, d.symbolRow);
  if (box && entry >= 0 && entry < kApparatusSymbols) ApparatusSymbolGraphicsStore(d.device, entry);
  return 1;
}

}  // namespace modulelib

// The current device as its sub-windows show it: the terminal list of the box device
// window (each terminal with its symbol part, its place on the page and the optical data
// of an optical device), the symbols' names, frames and layout loaded from the symbol
// database for the device symbol window, and the box terminal found at a cell or under
// the cursor.
#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "attributes/wirograph_attribute_lists.h"
#include "attributes/raster_elements.h"
#include "coordinates.h"
#include "cp1250.h"
#include "frame/list_ctrl.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "logical/logical_page.h"
#include "optical_data.h"
#include "plans/device_symbol_grid.h"
#include "qualified_db.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/catalogue_records.h"
#include "stores/page_lists.h"
#include "stores/symbol_data_record.h"
#include "symbols/symbol_graphics.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kBoxColumns = 15;
constexpr int32_t kFrameNameSize = 36;
constexpr int16_t kNoSymbolGroups = 16;
constexpr int32_t kSymbolNameLevel = 1;
constexpr int32_t kFrameLevel = 2;

char g_frameNames[kApparatusSymbols][kFrameNameSize];
int32_t g_frameElements[kApparatusSymbols];

int32_t TerminalCount() {
  const int32_t count = Apparatus().record.terminalCount;
  return count < 0 ? 0 : count > kApparatusTerminals ? kApparatusTerminals : count;
}

int32_t SymbolCount() {
  const int32_t count = Apparatus().record.symbolCount;
  return count < 0 ? 0 : count > kApparatusSymbols ? kApparatusSymbols : count;
}

std::string Text(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

const TerminalPlacementRecord& PartRecord(int32_t partCode) {
  const int32_t index = partCode - 1;
  return Apparatus().terminals.placement[index >= 0 && index < kApparatusSymbols ? index : 0];
}

}  // namespace

SymbolDataRecord& DeviceSymbolLayout() {
  static SymbolDataRecord layout;
  return layout;
}

void FillBoxTerminalList(HWND list, ListControlDesc* record) {
  if (!list || !record) return;
  AttributeListClear(list, record);
  const ApparatusStore& device = Apparatus();
  int32_t n = TerminalCount();
  if (device.record.typeNumber < 1) {
    int32_t last = -1;
    for (int32_t i = 0; i < n; ++i)
      if (device.terminals.point[i].placement > 0) last = i;
    n = last + 1;
  }
  const ToolListShownState& shown = ToolListState();
  const bool optical = shown.ToolOpticalFlags[2] || shown.ToolOpticalFlags[3];
  for (int32_t i = 0; i < n; ++i) {
    const TerminalPointRecord& point = device.terminals.point[i];
    const int32_t part = point.placement;
    int32_t flags = kRowWhite;
    const bool selected = i == shown.ToolShownTerminalRow;
    if (selected) record->currentRow = i;
    if (part > 0) flags = part == shown.ToolShownPartCode ? kRowGrey : 0;
    std::string texts[kBoxColumns];
    const std::string name = Text(point.number, sizeof point.number);
    char group[16] = "", label[160] = "";
    if (TerminalGroupNameGet(i, 0, group) && TerminalLabelJoin(label, group, name.c_str())) texts[0] = label;
    else texts[0] = name;
    texts[1] = Text(point.label, sizeof point.label);
    texts[2] = Text(point.secondLabel, sizeof point.secondLabel);
    int32_t columns = 3;
    if (part > 0) {
      const TerminalPlacementRecord& placed = PartRecord(part);
      char text[32] = "";
      std::snprintf(text, sizeof text, "(%i.)", part);
      texts[3] = text;
      const int32_t column = placed.column + point.x / 5;
      const int32_t row = placed.row + (point.y > 0 ? static_cast<int32_t>(point.y / -5.0) : 0);
      std::snprintf(text, sizeof text, "%i", placed.page + PageList().firstPage);
      texts[4] = text;
      char columnText[16] = "", rowText[16] = "";
      RasterPositionText(column, row, sizeof columnText, columnText, rowText);
      texts[5] = columnText;
      texts[6] = rowText;
      columns = 7;
    }
    if (optical) {
      const bool fibre = IsFibreReference(point.fibre), jack = IsJackReference(point.connector);
      if (fibre) {
        std::string fibreTexts[3];
        FibreReferenceTexts(point.fibre, fibreTexts);
        texts[7] = fibreTexts[0];
        texts[8] = fibreTexts[1];
        texts[9] = "µm"_cp.c_str();
        texts[10] = fibreTexts[2];
        texts[11] = "nm";
        char kind[4] = "";
        RxTxKindOfText(point.portDirection, name.c_str(), kind);
        texts[12] = kind;
        texts[13] = "-";
        texts[14] = "-";
      }
      if (jack) JackReferenceTexts(point.connector, texts + 13);
      if (fibre || jack) columns = kBoxColumns;
    }
    AttributeRowAddColumns(list, record, texts, columns, flags, selected);
  }
  ListCtrlSelectionShow(list, record);
}

void CopySymbolLayoutToDevice(int32_t symbolIndex) {
  if (symbolIndex < 0 || symbolIndex >= kApparatusSymbols) return;
  ApparatusSymbolRecord& entry = Apparatus().symbols.symbol[symbolIndex];
  const SymbolDataRecord& layout = DeviceSymbolLayout();
  // The entry holds the places of 16 connection groups.
  const int16_t groups = layout.terminalCount < 0 ? 0 : layout.terminalCount > 16 ? 16 : layout.terminalCount;
  entry.terminalTextCount = groups;
  const float frame[4] = {layout.x1[0], layout.y1[0], layout.x2[0], layout.y2[0]};
  std::memcpy(entry.frame, frame, sizeof frame);
  const float designation[3] = {layout.designation[0].x, layout.designation[0].y, layout.designation[0].angle};
  std::memcpy(entry.designation, designation, sizeof designation);
  entry.designationAlignment = layout.designation[0].alignment;
  const float reference[3] = {layout.reference[0].x, layout.reference[0].y, layout.reference[0].angle};
  std::memcpy(entry.pageNumberText, reference, sizeof reference);
  entry.pageNumberAlignment = layout.reference[0].alignment;
  const float typeText[3] = {layout.typeText[0].x, layout.typeText[0].y, layout.typeText[0].angle};
  std::memcpy(entry.freeTextPosition, typeText, sizeof typeText);
  entry.freeTextAlignment = layout.typeText[0].alignment;
  for (int32_t k = 0; k < groups; ++k) {
    ApparatusTerminalText& text = entry.terminalText[k];
    text.pointX = layout.terminal[k].point[0][0];
    text.pointY = layout.terminal[k].point[0][1];
    text.textX = layout.terminal[k].label[0].x;
    text.textY = layout.terminal[k].label[0].y;
    text.textAngle = layout.terminal[k].label[0].angle;
    text.alignment = layout.terminal[k].label[0].alignment;
  }
}

void LoadDeviceSymbolData() {
  std::memset(g_frameNames, 0, sizeof g_frameNames);
  std::memset(g_frameElements, 0, sizeof g_frameElements);
  ApparatusSymbolBlock& symbols = Apparatus().symbols;
  for (int32_t s = 0; s < SymbolCount(); ++s) {
    ApparatusSymbolRecord& entry = symbols.symbol[s];
    if (entry.symbolNumber < 1) {
      entry.terminalTextCount = kNoSymbolGroups;
      continue;
    }
    entry.rotation = 0;
    const int32_t unit = UnitNumber_From_SymbolNumber(4, entry.symbolNumber, 0);
    const int32_t number = SymbolNumber_From_SymbolNumber(entry.symbolNumber);
    // The frame is the first characteristic value of the symbol's element.
    int16_t values[1] = {};
    const int32_t frame =
        DataBaseJellemzoRead(unit, kSymbolNameLevel, number, values, 1) >= 0 && values[0] > 0 ? values[0] : 0;
    SymbolDataDefaults(DeviceSymbolLayout());
    SymbolDataRecordRead(unit, frame, DeviceSymbolLayout());
    CopySymbolLayoutToDevice(s);
    char name[kFrameNameSize + 1] = "";
    DataBaseNameRead(unit, kSymbolNameLevel, number, name, kFrameNameSize);
    std::memcpy(entry.terminalList, name, sizeof entry.terminalList);
    if (frame > 0) {
      char frameName[kFrameNameSize + 1] = "";
      DataBaseNameRead(unit, kFrameLevel, frame, frameName, kFrameNameSize);
      std::memcpy(g_frameNames[s], frameName, kFrameNameSize);
    }
    g_frameElements[s] = frame;
    if (entry.placed == 0) {
      entry.designationMark = 1;
      entry.pageNumberMark = 1;
    }
  }
}

const char* DeviceSymbolFrameName(int32_t symbolIndex) {
  return symbolIndex >= 0 && symbolIndex < kApparatusSymbols ? g_frameNames[symbolIndex] : "";
}

int32_t DeviceSymbolFrameElement(int32_t symbolIndex) {
  return symbolIndex >= 0 && symbolIndex < kApparatusSymbols ? g_frameElements[symbolIndex] : 0;
}

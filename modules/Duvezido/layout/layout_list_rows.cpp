// The layout list window's row painters.
#include "layout/layout_list_rows.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "cp1250.h"
#include "base/duvezido_module_state.h"
#include "frame/list_ctrl.h"
#include "frame/name_lists.h"
#include "base/layout_table.h"
#include "qualified_db.h"
#include "stores/designations.h"
#include "stores/places.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kEmptyListText = 142;
constexpr int kTypePicture = 5000, kNominalPicture = 10000, kOwnSymbolFirst = 5001, kOwnSymbolLast = 7048;
constexpr int kStripEnd = 9999;
constexpr int kStarWidth = 5;
constexpr UINT kCellFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;

std::string Fixed(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

std::string Format(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

const PlaceRecord* CurrentPlace() {
  const PlaceStore& places = Places();
  const int index = places.currentPlace - 1;
  if (index < 0 || index >= static_cast<int>(places.records.size())) return nullptr;
  return &places.records[static_cast<size_t>(index)];
}

const char* EmptyListText() {
  static char text[260] = "";
  static bool loaded = false;
  if (!loaded) {
    ElSysString(kEmptyListText, text, sizeof text);
    loaded = true;
  }
  return text;
}

bool DepthKnown(const PlaceAparatEntry& e) { return e.value191 != 0; }

// The device does not fit the cabinet's depth: deeper than it (1) or of depth 0 (2);
// 0 when it fits or the test does not apply.
int DepthFault(const PlaceAparatEntry& device) {
  const PlaceAparatEntry& cabinet = CabinetEntry();
  if (device.symbolNumber <= 0 || !DepthKnown(device) || !DepthKnown(cabinet)) return 0;
  if (device.value192 > cabinet.value192) return 1;
  if (device.value192 == 0) return 2;
  return 0;
}

std::string Designation(const PlaceAparatEntry& e) {
  char text[24] = "";
  AppendDevicePrefix(text);
  return text + Fixed(e.designation, sizeof e.designation);
}

std::string Manufacturer(const PlaceAparatEntry& e, int32_t show) {
  ManufacturerReference reference{};
  std::memcpy(&reference, e.manufacturer, sizeof reference);
  char text[64] = "";
  GetManufacturerNameText(reference, show, text, sizeof text);
  return text;
}

std::string SymbolMaker(const PlaceAparatEntry& e) {
  ManufacturerReference reference{};
  std::memcpy(&reference, e.texts234, sizeof reference);
  char text[64] = "";
  GetManufacturerNameText(reference, 1, text, sizeof text);
  return text;
}

std::string Nominal(const char* value) { return std::strcmp(value, "?") == 0 ? "" : value; }

std::string DeviceLocation(const PlaceAparatEntry& e, const PlaceRecord* place) {
  const LayoutModuleState& m = LayoutModule();
  std::string text;
  if (e.railNumber >= 1 && e.railNumber <= kPlaceRails && place) {
    text += m.panelText;
    text += ' ';
    text += Fixed(place->railName[e.railNumber - 1], sizeof place->railName[0]);
    text += ' ';
  }
  if (e.page > 0) {
    char piece[64];
    std::snprintf(piece, sizeof piece, "(%i.%s: ", e.page, m.pageText);
    text += piece + Format("X=%7.2f - ", e.x) + Format("Y=%7.2f)", e.y);
  }
  if (e.symbolNumber < 0) text += "- !!! -";
  return text;
}

std::string StripLocation(const PlaceAparatEntry& e, const PlaceRecord* place) {
  const LayoutModuleState& m = LayoutModule();
  const int strip = std::clamp(static_cast<int>(e.railNumber) - 1, 0, kPlaceRails - 1);
  std::string text = m.stripText;
  if (place) text += Fixed(place->stripName[strip], sizeof place->stripName[0]);
  text += "/";
  if (e.railPosition < 1) {
    text += m.startText;
  } else if (e.railPosition == kStripEnd) {
    text += m.endText;
    if (e.flags & 1) text += "*";
  } else {
    char number[16];
    std::snprintf(number, sizeof number, "%4i.", (place ? place->railValue[strip] : 0) + e.railPosition);
    text += number;
  }
  return text;
}

std::string Picture(const PlaceAparatEntry& e) {
  const int code = e.symbolNumber;
  const bool own = e.values303[0] != 0;
  const std::string symbol = Fixed(e.text267, sizeof e.text267);
  if (code == kTypePicture) return "[Típus képe]"_cp.c_str();
  if (code == kNominalPicture) return "[Névleges adat képe]"_cp.c_str();
  if (code >= kOwnSymbolFirst && code <= kOwnSymbolLast) return own ? "[A->] " + symbol : symbol;
  if (code >= 1 && code < kTypePicture) {
    if (own) return "[T->] " + symbol;
    std::string text = "[";
    text += SymbolMaker(e);
    text += "] ";
    return text + symbol;
  }
  return " ---";
}

void Fill(HDC dc, const RECT& rect, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

void CellDraw(HDC dc, const std::string& text, RECT cell) {
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, "%s", text.c_str());
  TextDrawFitted(dc, buffer, static_cast<int32_t>(std::strlen(buffer)), sizeof buffer, &cell, kCellFormat);
}

}  // namespace

LayoutListRow LayoutListRowMake(int device, UINT itemState) {
  LayoutListRow row;
  const bool empty = device == LIST_MODULE_PLACEHOLDER_ROW || device < 0 || device >= LayoutDeviceCount();
  const PlaceAparatEntry* e = empty ? nullptr : &LayoutDeviceEntry(device);
  const bool strip = e && e->railPosition >= 0;
  const int fault = e ? DepthFault(*e) : 0;
  if (itemState & ODS_SELECTED) {
    row.back = RGB(0, 0, 127);
    row.text = fault ? RGB(255, 196, 196) : RGB(255, 255, 255);
  } else if (itemState & ODS_FOCUS) {
    row.back = RGB(127, 127, 127);
  } else if (empty) {
    row.back = RGB(192, 192, 192);
    row.text = RGB(255, 0, 0);
  } else if (strip) {
    row.back = (e->flags & 1) ? RGB(255, 107, 127) : RGB(214, 214, 255);
  } else if (fault == 1) {
    row.back = RGB(250, 240, 254);
    row.text = RGB(255, 0, 0);
  } else if (fault == 2) {
    row.back = RGB(255, 0, 0);
    row.text = RGB(255, 255, 255);
  } else {
    row.back = GetSysColor(COLOR_WINDOW);
  }
  if (empty) {
    row.cells[0] = EmptyListText();
    return row;
  }
  const LayoutModuleState& m = LayoutModule();
  const PlaceRecord* place = CurrentPlace();
  char nominal[3][21] = {};
  TabTextSplit3(Fixed(e->nominalText, sizeof e->nominalText).c_str(), nominal[0], nominal[1], nominal[2]);
  row.cells[0] = Designation(*e);
  row.cells[1] = Manufacturer(*e, e->typeElement);
  row.cells[2] = Fixed(e->typeText, sizeof e->typeText);
  row.cells[3] = Fixed(e->name, sizeof e->name);
  for (int i = 0; i < 3; ++i) row.cells[4 + i] = Nominal(nominal[i]);
  if (e->state >= 1 && e->state < kDeviceStatusCount) row.cells[7] = m.statusShort[e->state];
  if (e->cablable > 0) row.cells[8] = m.cableableText;
  row.cells[9] = strip ? StripLocation(*e, place) : DeviceLocation(*e, place);
  row.star = !strip && reinterpret_cast<const uint8_t*>(e)[layout_entry::kPlacedOption] != 0;
  row.cells[10] = Picture(*e);
  if (!strip && e->symbolNumber >= 1) row.cells[11] = DepthKnown(*e) ? Format("%6.2f[mm]", e->value192) : "- ?";
  return row;
}

void DrawLayoutListItem(const DRAWITEMSTRUCT* item, ListControlDesc* record) {
  if (!item || !record || item->CtlType != ODT_LISTVIEW || static_cast<int32_t>(item->CtlID) != record->controlId)
    return;
  ListColumnWidthsGet(item, record);
  const LayoutListRow row = LayoutListRowMake(static_cast<int>(item->itemData), item->itemState);
  HDC dc = item->hDC;
  Fill(dc, item->rcItem, row.back);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, row.text);
  if (item->itemData == LIST_MODULE_PLACEHOLDER_ROW) {
    CellDraw(dc, row.cells[0], item->rcItem);
    return;
  }
  RECT cell = item->rcItem;
  for (int column = 0; column < kLayoutListColumns; ++column) {
    cell.right = cell.left + record->currentWidths[column];
    RECT text = cell;
    if (column == 9 && row.star) {
      text.right -= kStarWidth;
      RECT star = {text.right, cell.top, cell.right, cell.bottom};
      DrawTextA(dc, "*", 1, &star, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    CellDraw(dc, row.cells[column], text);
    cell.left = cell.right;
  }
}

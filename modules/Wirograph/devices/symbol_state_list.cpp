// The symbol part list's rows over the module library's device record and symbol grid
// texts (the slot's name with its page reference or its choice mark).
#include "devices/symbol_state_list.h"

#include <cstring>
#include <string>

#include "cp1250.h"
#include "frame/list_ctrl.h"
#include "plans/device_placement.h"
#include "plans/device_signs.h"
#include "plans/device_symbol_grid.h"
#include "stores/apparatus.h"
#include "win32_gdi.h"

namespace {

constexpr COLORREF kSelectedUsable = RGB(0, 0, 127), kSelectedUnusable = RGB(127, 0, 0);
constexpr COLORREF kCurrentRow = RGB(0, 120, 215), kMultiSelected = RGB(30, 150, 255);
constexpr COLORREF kPlacedNeutral = RGB(192, 192, 192), kPlacedCurrent = RGB(255, 222, 206);
constexpr COLORREF kUnplacedOther = RGB(184, 199, 201), kExchangeSlot = RGB(255, 192, 92);
constexpr COLORREF kEmptyExchange = RGB(128, 128, 128);
constexpr COLORREF kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0);
constexpr int kSlotCombo = 31102;
constexpr int kMarkColumn = 260, kSelectedMarkWidth = 50;

COLORREF ExchangeColour(int32_t exchangeClass, bool placed, bool hasSymbol) {
  switch (exchangeClass) {
    case 1: return placed ? RGB(156, 255, 156) : RGB(186, 255, 186);
    case 2: return placed ? RGB(155, 255, 55) : RGB(185, 255, 85);
    case 4: return placed ? RGB(200, 255, 174) : RGB(230, 255, 204);
    default:
      if (!placed && !hasSymbol) return kEmptyExchange;
      return placed ? RGB(255, 84, 84) : RGB(255, 128, 128);
  }
}

COLORREF SelectedItemColour(const SymbolRowFacts& r, int32_t mode) {
  switch (mode) {
    case kListNewDevice: return r.hasSymbol && !r.placed ? kSelectedUsable : kSelectedUnusable;
    case kListPageDevice: return r.placed ? kSelectedUsable : kSelectedUnusable;
    case kListDeviceData: return !r.placed && r.holdsCurrent ? kSelectedUsable : kSelectedUnusable;
    default: return kSelectedUsable;
  }
}

}  // namespace

SymbolRowColours SymbolRowColoursOf(const SymbolRowFacts& r, int32_t mode, COLORREF selection, COLORREF window) {
  if (r.selectedItem) return {r.valid ? SelectedItemColour(r, mode) : kSelectedUsable, kWhite};
  if (r.focusOrDisabled) return {kCurrentRow, kBlack};
  if (!r.valid) return {window, kBlack};
  if (r.placed) {
    switch (mode) {
      case kListPageDevice:
      case kListPreview: return r.selectedSlot ? SymbolRowColours{kCurrentRow, kWhite} : SymbolRowColours{kPlacedNeutral, kBlack};
      case kListDeviceData: return {r.holdsCurrent ? kPlacedCurrent : kPlacedNeutral, kBlack};
      case kListExchange: return {r.exchangeSlot ? kExchangeSlot : ExchangeColour(r.exchangeClass, true, r.hasSymbol), kBlack};
      default: return {kPlacedNeutral, kBlack};
    }
  }
  if (r.selectedSlot) return {kCurrentRow, kWhite};
  switch (mode) {
    case kListNewDevice:
      if (r.multiSelected) return {kMultiSelected, kWhite};
      return {r.hasSymbol ? window : kPlacedNeutral, kBlack};
    case kListDeviceData: return {r.holdsCurrent || !r.hasSymbol ? selection : kUnplacedOther, kBlack};
    case kListExchange: return {ExchangeColour(r.exchangeClass, false, r.hasSymbol), kBlack};
    default: return {window, kBlack};
  }
}

const char* NoSlotText(int32_t mode, bool deviceHasSlots) {
  static std::string text;
  const char* kind = !deviceHasSlots ? "" : mode == kListPageDevice ? "elhelyezett " : mode == kListDeviceData ? "választható " : "kijelölt ";
  text = cp1250::FromUtf8(std::string("Nincs ") + kind + "szimbóluma a készüléknek!");
  return text.c_str();
}

void DeviceSymbolStateList(const DRAWITEMSTRUCT* item, int32_t mode, const uint8_t* exchangeClasses,
                           int32_t exchangeSlot) {
  if (!item || item->CtlType != ODT_COMBOBOX || item->CtlID != kSlotCombo) return;
  const ApparatusStore& store = Apparatus();
  const SymbolGridState& grid = DeviceSymbolGrid();
  const int32_t count = grid.rowCount < 0 ? 0 : (grid.rowCount > kApparatusSymbols ? kApparatusSymbols : grid.rowCount);
  const int32_t slot = static_cast<int32_t>(item->itemID);
  const bool valid = item->itemID != static_cast<UINT>(-1) && slot >= 0 && slot < count;
  SymbolRowFacts facts;
  facts.valid = valid;
  facts.selectedItem = (item->itemState & ODS_SELECTED) != 0;
  facts.focusOrDisabled = (item->itemState & (ODS_FOCUS | ODS_DISABLED)) != 0;
  const int32_t current = DevicePlacingState().symbolNumber;
  if (valid) {
    const ApparatusSymbolRecord& part = store.symbols.symbol[slot];
    facts.placed = part.placed > 0;
    facts.hasSymbol = part.symbolNumber > 0;
    facts.holdsCurrent = part.symbolNumber == current;
    facts.selectedSlot = slot == DeviceEdit().symbolRow;
    if (exchangeClasses) facts.exchangeClass = exchangeClasses[slot];
    facts.exchangeSlot = slot == exchangeSlot;
  }
  const SymbolRowColours colours = SymbolRowColoursOf(facts, mode, static_cast<COLORREF>(grid.unplacedColour),
                                                      GetSysColor(COLOR_WINDOW));
  HDC dc = item->hDC;
  HBRUSH brush = CreateSolidBrush(colours.back);
  FillRect(dc, &item->rcItem, brush);
  DeleteObject(brush);
  if (item->itemID != static_cast<UINT>(-1) && slot >= count) return;
  SetBkColor(dc, colours.back);
  SetTextColor(dc, colours.text);
  RECT text = item->rcItem;
  text.top += 2;
  if (!valid) {
    char line[96];
    std::snprintf(line, sizeof line, "%s", NoSlotText(mode, count > 0));
    TextDrawFitted(dc, line, static_cast<int32_t>(std::strlen(line)), sizeof line, &text, DT_CENTER | DT_SINGLELINE);
    return;
  }
  char name[64] = {};
  std::memcpy(name, grid.rows[slot].name, sizeof grid.rows[slot].name);
  RECT first = text;
  if (!facts.placed && (mode == kListNewDevice || mode == kListDeviceData)) first.right = first.left + kMarkColumn;
  TextDrawFitted(dc, name, static_cast<int32_t>(std::strlen(name)), sizeof name, &first, DT_LEFT | DT_SINGLELINE);
  if (facts.placed || !facts.selectedSlot || (mode != kListNewDevice && mode != kListDeviceData)) return;
  char mark[16];
  std::snprintf(mark, sizeof mark, "%s", "-Kijelölt!"_cp.c_str());
  RECT at = text;
  at.left += kMarkColumn;
  at.right = at.left + kSelectedMarkWidth;
  TextDrawFitted(dc, mark, static_cast<int32_t>(std::strlen(mark)), sizeof mark, &at, DT_LEFT | DT_SINGLELINE);
}

// The symbol part list's rows over the module library's device record and symbol grid
// texts (the slot's name with its page reference or its choice mark).
#include "devices/symbol_state_list.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "cp1250.h"
#include "devices/part_selection.h"
#include "frame/list_ctrl.h"
#include "plans/device_placement.h"
#include "plans/device_signs.h"
#include "plans/device_symbol_grid.h"
#include "stores/apparatus.h"
#include "stores/designations.h"
#include "stores/letter_lists.h"
#include "stores/page_lists.h"
#include "stores/project_data.h"
#include "stores/project_state.h"
#include "symbols/symbol_graphics.h"
#include "win32_gdi.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr COLORREF kSelectedUsable = RGB(0, 0, 127), kSelectedUnusable = RGB(127, 0, 0);
constexpr COLORREF kCurrentRow = RGB(0, 120, 215), kMultiSelected = RGB(30, 150, 255);
constexpr COLORREF kPlacedNeutral = RGB(192, 192, 192), kPlacedCurrent = RGB(255, 222, 206);
constexpr COLORREF kUnplacedOther = RGB(184, 199, 201), kExchangeSlot = RGB(255, 192, 92);
constexpr COLORREF kEmptyExchange = RGB(128, 128, 128);
constexpr COLORREF kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0);
constexpr int kSlotCombo = 31102;
constexpr int kMarkColumn = 260, kSelectedMarkWidth = 60;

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

namespace {

constexpr int kPageRefColumn = 190, kExchangeMarkColumn = 280, kPlaceColumnStep = 80;
// The marks are wider than the original offsets give them, for the fonts here.
constexpr int kPlacedMarkStep = 90, kMarkStep = 60, kChoosableWidth = 100;

void DrawAt(HDC dc, const std::string& text, const RECT& row, int left, int right, UINT alignment = DT_LEFT) {
  if (text.empty() || left >= row.right) return;
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, "%s", text.c_str());
  RECT at{row.left + left, row.top, right > 0 ? std::min<LONG>(row.left + right, row.right) : row.right, row.bottom};
  TextDrawFitted(dc, buffer, static_cast<int32_t>(std::strlen(buffer)), sizeof buffer, &at, alignment | DT_SINGLELINE);
}

std::string Bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

char GroupSeparator() {
  const char c = CurrentProjectSettings().designationChars[3];
  return c > ' ' ? c : ':';
}

// The slot's terminal group, the separator and the symbol name.
std::string SlotName(int32_t slot, const ApparatusSymbolRecord& part) {
  std::string text;
  char group[64] = {};
  if (TerminalGroupNameGet(slot, 0, group) > 0 && group[0]) text = std::string(group) + GroupSeparator();
  return text + Bounded(part.terminalList, sizeof part.terminalList);
}

std::string PageReference(const ApparatusSymbolRecord& part) {
  char reference[48] = {};
  PageGridRefFormat(part.page + PageList().firstPage, part.column, part.row, reference);
  return reference;
}

// The first slot of an appended type in the device's slots.
int32_t AppendedFirstSlot(const ApparatusRecord& record, int32_t type) {
  int32_t first = record.tableAStart;
  for (int32_t i = 0; i < type && i < kApparatusGroups; ++i) first += record.tableA[i];
  return std::clamp<int32_t>(first, 0, kApparatusSymbols);
}

std::string ExchangeMark(bool exchangeSlot, int32_t exchangeClass) {
  if (exchangeSlot) return "Csere!";
  if (exchangeClass == 2) return "-Keret-";
  if (exchangeClass == 4) return "-Felület-"_cp.c_str();
  return "";
}

const std::string& Choosable() {
  static const std::string text = "-Választható....."_cp.c_str();
  return text;
}
const std::string& SelectedMark() {
  static const std::string text = "-Kijelölt!"_cp.c_str();
  return text;
}

}  // namespace

void DeviceSymbolStateList(const DRAWITEMSTRUCT* item, int32_t mode, const uint8_t* exchangeClasses,
                           int32_t exchangeSlot) {
  if (!item || item->CtlType != ODT_COMBOBOX || item->CtlID != kSlotCombo) return;
  const ApparatusStore& store = Apparatus();
  const SymbolGridState& grid = DeviceSymbolGrid();
  const int32_t count = grid.rowCount < 0 ? 0 : (grid.rowCount > kApparatusSymbols ? kApparatusSymbols : grid.rowCount);
  const int32_t index = static_cast<int32_t>(item->itemID);
  const bool valid = item->itemID != static_cast<UINT>(-1) && index >= 0 && index < count;
  // In the appended types' lists a row is a slot of the current appended type.
  const bool appended = mode == kListAppended && grid.partRows && grid.part >= 0 && grid.part < kApparatusGroups;
  const int32_t slot = appended ? AppendedFirstSlot(store.record, grid.part) + index : index;
  const bool validSlot = valid && slot >= 0 && slot < kApparatusSymbols;
  SymbolRowFacts facts;
  facts.valid = validSlot;
  facts.selectedItem = (item->itemState & ODS_SELECTED) != 0;
  facts.focusOrDisabled = (item->itemState & (ODS_FOCUS | ODS_DISABLED)) != 0;
  const int32_t current = DevicePlacingState().symbolNumber;
  int32_t rank = 0;
  if (validSlot) {
    const ApparatusSymbolRecord& part = store.symbols.symbol[slot];
    facts.placed = part.placed > 0;
    facts.hasSymbol = part.symbolNumber > 0;
    facts.holdsCurrent = part.symbolNumber == current;
    facts.selectedSlot = slot == DeviceEdit().symbolRow;
    if (exchangeClasses) facts.exchangeClass = exchangeClasses[slot];
    facts.exchangeSlot = slot == exchangeSlot;
    rank = mode == kListNewDevice ? PartSelectionRank(slot) : 0;
    facts.multiSelected = rank > 0 && PartSelectionMax() > 1;
  }
  SymbolRowColours colours = SymbolRowColoursOf(facts, mode, static_cast<COLORREF>(grid.unplacedColour),
                                                GetSysColor(COLOR_WINDOW));
  if (appended && validSlot && !facts.selectedItem)
    colours = facts.selectedSlot ? SymbolRowColours{kCurrentRow, kWhite}
                                 : SymbolRowColours{facts.placed ? kPlacedNeutral : GetSysColor(COLOR_WINDOW), kBlack};
  HDC dc = item->hDC;
  HBRUSH brush = CreateSolidBrush(colours.back);
  FillRect(dc, &item->rcItem, brush);
  DeleteObject(brush);
  if (item->itemID != static_cast<UINT>(-1) && index >= count) return;
  SetBkColor(dc, colours.back);
  SetTextColor(dc, colours.text);
  RECT text = item->rcItem;
  text.top += 2;
  if (!validSlot) {
    DrawAt(dc, NoSlotText(mode, count > 0), text, 0, 0, DT_CENTER);
    return;
  }
  const ApparatusSymbolRecord& part = store.symbols.symbol[slot];
  const bool marks = mode == kListNewDevice || mode == kListDeviceData || mode == kListExchange;
  const int32_t markColumn = mode == kListExchange ? kExchangeMarkColumn : kMarkColumn;
  // A narrow list (the previews') gives the page reference room from two fifths of its
  // width on.
  const int32_t pageColumn = std::min<int32_t>(kPageRefColumn, (text.right - text.left) * 2 / 5);
  const int32_t firstRight = facts.placed ? pageColumn : marks ? markColumn : 0;
  if (appended) {
    const std::string designation = SymbolFieldText(store.record.groupName[grid.part]);
    const std::string name = Bounded(part.terminalList, sizeof part.terminalList);
    DrawAt(dc, designation.empty() ? name : designation + GroupSeparator() + name, text, 0, firstRight);
    if (facts.placed) DrawAt(dc, PageReference(part), text, pageColumn, 0);
    return;
  }
  // The empty part of a device without type that takes the symbol being placed shows
  // that symbol, as its entry reads.
  const bool placing = grid.rows[index].number == 1;
  DrawAt(dc, placing ? Bounded(grid.rows[index].name, sizeof grid.rows[index].name) : SlotName(slot, part), text, 0,
         firstRight);
  const bool wideClass = facts.exchangeClass == 2 || facts.exchangeClass == 4;
  if (!facts.placed) {
    if (!marks) return;
    int32_t x = markColumn;
    if (mode == kListExchange) {
      DrawAt(dc, ExchangeMark(facts.exchangeSlot, facts.exchangeClass), text, x, x + kMarkStep);
      x += kMarkStep;
    }
    const bool choosable = mode == kListNewDevice ? facts.hasSymbol
                           : mode == kListDeviceData ? facts.holdsCurrent || !facts.hasSymbol
                                                     : facts.holdsCurrent || wideClass;
    if (choosable) DrawAt(dc, Choosable(), text, x, x + kChoosableWidth);
    x += kChoosableWidth;
    if (facts.selectedSlot || facts.multiSelected) DrawAt(dc, SelectedMark(), text, x, x + kSelectedMarkWidth);
    if (facts.multiSelected) {
      char order[24];
      std::snprintf(order, sizeof order, "(-%i.-)", rank);
      DrawAt(dc, order, text, x + kSelectedMarkWidth, 0, DT_CENTER);
    }
    return;
  }
  DrawAt(dc, PageReference(part), text, pageColumn, pageColumn + kPlacedMarkStep);
  if (mode == kListExchange) {
    int32_t x = pageColumn + kPlacedMarkStep;
    DrawAt(dc, ExchangeMark(facts.exchangeSlot, facts.exchangeClass), text, x, x + kMarkStep);
    x += kMarkStep;
    if (facts.holdsCurrent || wideClass) DrawAt(dc, Choosable(), text, x, x + kChoosableWidth);
    x += kChoosableWidth;
    if (facts.selectedSlot) DrawAt(dc, SelectedMark(), text, x, x + kSelectedMarkWidth);
    return;
  }
  // The place and rail the part was placed in (its record keeps them).
  const int32_t place = part.kept4, rail = part.kept6;
  if (place < 1) return;
  std::string where;
  FieldSignAppend(where, place - 1, 1);
  PlaceSignAppend(where, place - 1, rail, 1);
  DrawAt(dc, where, text, pageColumn + kPlaceColumnStep, 0);
}

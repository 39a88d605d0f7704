// The rows and the detail box of the mounting place lists.
#include "moduleentry/place_list.h"

#include <cstdio>
#include <cstring>

#include "cp1250.h"
#include "moduleentry/module_entry.h"
#include "stores/designations.h"
#include "stores/project_data.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace modulelib {

const char* const kPlacePlannedText = "Tervezett...";
const char* const kPlaceDisplayedText = "Megjelenített"_cp;
const char* const kPlacePanelText = "Paneles..";
const char* const kPlaceSmallPanelText = "Kispaneles....";
const char* const kPlaceUnnamedText = "Nincs elnevezve...";

namespace {

constexpr int32_t kCellText = 260;
constexpr uint8_t kFieldInUse = 2;
constexpr COLORREF kBlack = 0x000000, kWhite = 0xFFFFFF, kRed = 0x0000FF, kGrey = 0xC0C0C0;
constexpr UINT kCellFormat = DT_LEFT | DT_SINGLELINE | DT_VCENTER;

enum PanelInfoItem { kInfoField = 13101, kInfoName, kInfoDescription, kInfoState, kInfoKind, kInfoProtection };

const char* EmptyListText() {
  static char text[kCellText] = {};
  if (text[0] == 0) LoadStringA(ModuleResourceInstance(), kPlaceListEmptyString, text, sizeof text);
  return text;
}

int32_t PlaceFieldNumber(const PlaceRecord& place) { return place.field == 0 ? 1 : place.field; }

bool FieldInUse(int32_t field) {
  return field >= 1 && field <= kFieldSlots && ProjectFieldTitles().flag[field - 1] == kFieldInUse;
}

void FieldText(int32_t field, char* out) {
  out[0] = 0;
  AppendFieldPrefix(out);
  if (field >= 1 && field <= kFieldSlots) {
    const size_t used = std::strlen(out);
    std::snprintf(out + used, kCellText - used, "%.16s", ProjectFieldNames().designation[field - 1]);
  }
}

void PlaceNameText(const PlaceRecord& place, char* out) {
  out[0] = 0;
  AppendPlacePrefix(out);
  const size_t used = std::strlen(out);
  std::snprintf(out + used, kCellText - used, "%.16s", place.name);
}

void Cell(HDC dc, const char* text, int32_t& left, int32_t width, const RECT& row) {
  char cell[kCellText];
  std::snprintf(cell, sizeof cell, "%s", text);
  RECT r{left + 2, row.top, left + width - 2, row.bottom};
  TextDrawFitted(dc, cell, static_cast<int32_t>(std::strlen(cell)), sizeof cell, &r, kCellFormat);
  left += width;
}

const char* ListKindText(uint8_t kind) {
  if (kind == 2 || kind == 3) return kPlacePanelText;
  if (kind == 4 || kind == 5) return kPlaceSmallPanelText;
  return "";
}

}  // namespace

void PlaceRowColours(bool placeholder, bool planned, bool current, UINT itemState, int32_t mode, COLORREF* back,
                     COLORREF* text) {
  if (placeholder) {
    *back = kGrey;
    *text = kRed;
  } else if (itemState & ODS_SELECTED) {
    if (mode == kPlaceRowPlain) {
      *back = planned ? 0xFFD9D9 : 0xD6D2F7;
      *text = kBlack;
    } else if (mode == kPlaceRowMarked || current) {
      *back = planned ? 0x7F0000 : 0x00007F;
      *text = kWhite;
    } else {
      *back = planned ? 0xBB0000 : 0x0000BB;
      *text = kWhite;
    }
  } else if (itemState & ODS_FOCUS) {
    if (mode == kPlaceRowCurrent && current) {
      *back = planned ? 0x7F0000 : 0x00007F;
      *text = kWhite;
    } else {
      *back = 0x7F7F7F;
      *text = kBlack;
    }
  } else if (mode == kPlaceRowPlain) {
    *back = planned ? kGrey : 0x929292;
    *text = kBlack;
  } else {
    *back = planned ? 0x3C580C : GetSysColor(COLOR_WINDOW);
    *text = planned ? kWhite : kBlack;
  }
}

void PanelListRowDraw(const DRAWITEMSTRUCT* item, ListControlDesc* record, const PlaceRecord* places,
                      const int32_t* indexMap, int32_t placeCount, PlaceCellCallback callback, int32_t mode) {
  if (item == nullptr || record == nullptr || item->CtlType != ODT_LISTVIEW ||
      static_cast<int32_t>(item->CtlID) != record->controlId)
    return;
  const int32_t columns = record->columnCount < 0 ? 0
                          : record->columnCount > LIST_CONTROL_MAX_COLUMNS ? LIST_CONTROL_MAX_COLUMNS
                                                                     : record->columnCount;
  for (int32_t i = 0; i < columns; ++i)
    record->currentWidths[i] =
        static_cast<int32_t>(SendMessageA(item->hwndItem, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(i), 0));
  const bool placeholder = item->itemData == LIST_MODULE_PLACEHOLDER_ROW || placeCount < 1 || places == nullptr ||
                           indexMap == nullptr || item->itemData >= static_cast<ULONG_PTR>(placeCount);
  int32_t placeIndex = -1;
  if (!placeholder) placeIndex = indexMap[item->itemData];
  const bool valid = placeIndex >= 0 && placeIndex < placeCount;
  const PlaceRecord* place = valid ? &places[placeIndex] : nullptr;
  COLORREF back, text;
  PlaceRowColours(place == nullptr, place && place->planned != 0, valid && placeIndex + 1 == Places().currentPlace,
                  item->itemState, mode, &back, &text);
  HDC dc = item->hDC;
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(dc, &item->rcItem, brush);
  DeleteObject(brush);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, text);
  if (place == nullptr) {
    int32_t left = item->rcItem.left;
    Cell(dc, EmptyListText(), left, item->rcItem.right - item->rcItem.left, item->rcItem);
    return;
  }
  int32_t left = item->rcItem.left;
  const int32_t* widths = record->currentWidths;
  char buffer[kCellText];
  const int32_t field = PlaceFieldNumber(*place);
  FieldText(field, buffer);
  if (!FieldInUse(field)) SetTextColor(dc, kRed);
  if (columns > 0) Cell(dc, buffer, left, widths[0], item->rcItem);
  SetTextColor(dc, text);
  PlaceNameText(*place, buffer);
  if (columns > 1) Cell(dc, buffer, left, widths[1], item->rcItem);
  std::snprintf(buffer, sizeof buffer, "%.32s", place->description);
  if (columns > 2) Cell(dc, buffer, left, widths[2], item->rcItem);
  if (columns > 3) Cell(dc, place->planned ? kPlacePlannedText : kPlaceDisplayedText, left, widths[3], item->rcItem);
  if (columns > 4) Cell(dc, ListKindText(place->kind), left, widths[4], item->rcItem);
  buffer[0] = 0;
  if (place->planned) IPTextSet(place->protection, buffer, sizeof buffer);
  if (columns > 5) Cell(dc, buffer, left, widths[5], item->rcItem);
  if (callback) {
    RECT rest{left, item->rcItem.top, item->rcItem.right, item->rcItem.bottom};
    callback(dc, &rest, placeIndex);
  }
}

void PanelTypeBitmapDraw(HDC dc, int32_t x, int32_t top, int32_t right, int32_t bottom, int32_t kind) {
  (void)right;
  static HBITMAP strip = nullptr;
  if (strip == nullptr) strip = LoadBitmapA(ModuleResourceInstance(), "Select");
  if (dc == nullptr || strip == nullptr) return;
  BITMAP info{};
  if (GetObjectA(strip, sizeof info, &info) == 0 || info.bmHeight <= 0) return;
  const int32_t side = info.bmHeight;
  const int32_t image = kind >= 1 && kind <= 4 ? kind : 0;
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(memory, strip);
  BitBlt(dc, x, top + 1, side, bottom - top, memory, image * side, 0, SRCCOPY);
  SelectObject(memory, old);
  DeleteDC(memory);
}

void PanelInfoShow(HWND dialog) {
  const PlaceStore& store = Places();
  const int32_t current = store.currentPlace;
  char text[kCellText];
  if (current < 1 || current > store.count || static_cast<size_t>(current) > store.records.size()) {
    text[0] = 0;
    AppendFieldPrefix(text);
    std::strcat(text, "ME??");
    SetDlgItemTextA(dialog, kInfoField, text);
    text[0] = 0;
    AppendPlacePrefix(text);
    std::strcat(text, "?????");
    SetDlgItemTextA(dialog, kInfoName, text);
    SetDlgItemTextA(dialog, kInfoDescription, kPlaceUnnamedText);
    SetDlgItemTextA(dialog, kInfoState, kPlaceDisplayedText);
    SetDlgItemTextA(dialog, kInfoKind, "");
    SetDlgItemTextA(dialog, kInfoProtection, "");
    return;
  }
  const PlaceRecord& place = store.records[static_cast<size_t>(current - 1)];
  FieldText(PlaceFieldNumber(place), text);
  SetDlgItemTextA(dialog, kInfoField, text);
  PlaceNameText(place, text);
  SetDlgItemTextA(dialog, kInfoName, text);
  std::snprintf(text, sizeof text, "%.32s", place.description);
  SetDlgItemTextA(dialog, kInfoDescription, text);
  SetDlgItemTextA(dialog, kInfoState, place.planned ? kPlacePlannedText : kPlaceDisplayedText);
  // The detail box names every kind but 0 and 2 a small panel, unlike the list.
  SetDlgItemTextA(dialog, kInfoKind, place.kind == 0 ? "" : place.kind == 2 ? kPlacePanelText : kPlaceSmallPanelText);
  text[0] = 0;
  if (place.planned) IPTextSet(place.protection, text, sizeof text);
  SetDlgItemTextA(dialog, kInfoProtection, text);
}

}  // namespace modulelib

// The place standards dialog and the operations on a standards list.
#include "places/place_standard_dialog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "frame/dialog_pos.h"
#include "frame/list_ctrl.h"
#include "frame/list_routines.h"
#include "frame/module_globals.h"
#include "list_control.h"
#include "network/state_files.h"
#include "places/place_attrib_dialog.h"
#include "places/standard_lists.h"
#include "win32_commctrl.h"

namespace {

constexpr int kList = 2049;
constexpr int kSaveFile = 32101, kLoadFile = 32102;
constexpr int kNewEntryText = 9202;
constexpr int kRowTitle = 9231;
constexpr int kRowHeight = 44;
constexpr COLORREF kNavy = RGB(0, 0, 128), kFocusGrey = 0xA7A7A7, kSilver = RGB(192, 192, 192);

ListControlDesc& StandardListRecord() {
  static const int32_t widths[2] = {90, 280};
  static ListControlDesc record = ListCtrlRecordMake("SetPlaceStandardS", 2, 9232, kList, widths);
  return record;
}

struct StandardBox {
  bool choose = true;
  PlaceStandardList working{};
  HWND list = nullptr;
  bool dragging = false;
  bool filling = false;
};
StandardBox* g_box = nullptr;

PlaceStandardList& Shown() { return PlaceEdit().working; }
const PlaceStandard& Current() { return PlaceEdit().standard; }

std::string ModuleText(int id) {
  char text[128] = "";
  LoadStringA(ModuleResourceInstance(), static_cast<UINT>(id), text, sizeof text);
  return text;
}

// Where the current graphics are already stored, -1 when nowhere.
int32_t StoredAt(const StandardBox& b) { return PlaceStandardListFind(b.working, Current()); }

bool NewEntryRowShown(const StandardBox& b) { return !b.choose && b.working.count < 16 && StoredAt(b) < 0; }

void OkEnable(HWND dialog, const StandardBox& b) {
  const bool differs = std::memcmp(&b.working, &Shown(), sizeof b.working) != 0;
  EnableWindow(GetDlgItem(dialog, IDOK), (b.choose || differs) ? TRUE : FALSE);
}

void RowsFill(HWND dialog, StandardBox& b) {
  b.filling = true;
  PlaceStandardListNormalise(b.working);
  SendMessageA(b.list, LVM_DELETEALLITEMS, 0, 0);
  ListControlDesc& record = StandardListRecord();
  for (int32_t i = 0; i < b.working.count; ++i) ListCtrlRowAppend(b.list, &record, i);
  if (NewEntryRowShown(b)) ListCtrlRowAppend(b.list, &record, kPlaceNewEntryRow);
  if (b.working.selected >= 0) ListRowFocus(b.list, b.working.selected);
  b.filling = false;
  OkEnable(dialog, b);
}

int32_t RowValue(const StandardBox& b, int32_t row) {
  if (row < 0) return -1;
  const LPARAM data = ListRowData(b.list, row);
  return static_cast<int32_t>(data);
}

void RowDraw(const DRAWITEMSTRUCT* item, StandardBox& b) {
  ListColumnWidthsGet(item, &StandardListRecord());
  const int32_t value = static_cast<int32_t>(item->itemData);
  const bool newEntry = value == kPlaceNewEntryRow;
  const bool selected = item->itemState & ODS_SELECTED;
  const bool focused = item->itemState & ODS_FOCUS;
  COLORREF back = RGB(255, 255, 255), fore = RGB(0, 0, 0);
  if (newEntry) back = kSilver, fore = RGB(255, 0, 0);
  else if (selected) back = kNavy, fore = RGB(255, 255, 255);
  else if (focused) back = kFocusGrey;
  HDC dc = item->hDC;
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(dc, &item->rcItem, brush);
  DeleteObject(brush);
  const int32_t firstWidth = StandardListRecord().currentWidths[0] > 0 ? StandardListRecord().currentWidths[0] : 90;
  RECT text = item->rcItem;
  text.right = text.left + firstWidth;
  text.left += 4;
  char label[64];
  if (newEntry) std::snprintf(label, sizeof label, "%s", ModuleText(kNewEntryText).c_str());
  else std::snprintf(label, sizeof label, "%s%c", ModuleText(kRowTitle).c_str(), 'A' + value);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, fore);
  DrawTextA(dc, label, -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  if (newEntry || value < 0 || value >= b.working.count) return;
  RECT preview = item->rcItem;
  preview.left += firstWidth + 2;
  preview.top += 2;
  preview.bottom -= 2;
  preview.right -= 2;
  if (preview.right <= preview.left) return;
  // In store mode the row that will take the current graphics shows them already.
  const bool current = !b.choose && value == b.working.selected;
  const PlaceStandard& shown = current ? Current() : b.working.standards[value];
  PlaceElementRecord place = PlaceEdit().place;
  DrawPlacePreview(dc, PreviewBackground(), preview, place, shown.graphics);
}

void Refuse() { MessageBeep(0); }

// A click on a row.
void RowChosen(HWND dialog, StandardBox& b, int32_t row) {
  const int32_t value = RowValue(b, row);
  if (value < 0) return;
  if (b.choose) {
    b.working.selected = value;
    return;
  }
  const int32_t stored = StoredAt(b);
  if (stored >= 0) {
    if (value != stored) Refuse();
    b.working.selected = stored;
    RowsFill(dialog, b);
    return;
  }
  if (value == kPlaceNewEntryRow) {
    if (!PlaceStandardListInsert(b.working, b.working.count, Current())) Refuse();
    RowsFill(dialog, b);
    return;
  }
  b.working.selected = value;
  ListCtrlRedrawVisible(b.list);
}

void KeyPressed(HWND dialog, StandardBox& b, WORD key) {
  const int32_t row = static_cast<int32_t>(SendMessageA(b.list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
  const int32_t value = RowValue(b, row);
  if (key == VK_DELETE) {
    if (value < 0 || value == kPlaceNewEntryRow || !PlaceStandardListDelete(b.working, value)) return Refuse();
  } else if (key == VK_INSERT && !b.choose) {
    const int32_t at = value == kPlaceNewEntryRow ? b.working.count : value;
    if (at < 0 || StoredAt(b) >= 0 || !PlaceStandardListInsert(b.working, at, Current())) return Refuse();
  } else {
    return;
  }
  RowsFill(dialog, b);
}

void DragEnded(HWND dialog, StandardBox& b, int32_t dropRow) {
  const int32_t from = b.working.selected;
  if (from < 0 || from >= b.working.count) return;
  if (dropRow < 0) {
    PlaceStandardListDelete(b.working, from);
  } else {
    const int32_t to = RowValue(b, dropRow);
    if (to < 0 || to == kPlaceNewEntryRow || !PlaceStandardListMove(b.working, from, to)) return Refuse();
  }
  RowsFill(dialog, b);
}

INT_PTR Notify(HWND dialog, StandardBox& b, const NMHDR* n) {
  if (!n || static_cast<int>(n->idFrom) != kList) return FALSE;
  switch (n->code) {
    case LVN_ITEMCHANGED: {
      const auto* change = reinterpret_cast<const NMLISTVIEW*>(n);
      if (b.filling || !(change->uNewState & LVIS_SELECTED)) return FALSE;
      RowChosen(dialog, b, change->iItem);
      OkEnable(dialog, b);
      return TRUE;
    }
    case LVN_KEYDOWN:
      KeyPressed(dialog, b, reinterpret_cast<const NMLVKEYDOWN*>(n)->wVKey);
      OkEnable(dialog, b);
      return TRUE;
    case LVN_BEGINDRAG: {
      const auto* drag = reinterpret_cast<const NMLISTVIEW*>(n);
      const int32_t value = RowValue(b, drag->iItem);
      if (value < 0 || value == kPlaceNewEntryRow) return FALSE;
      b.working.selected = value;
      b.dragging = true;
      ListDragBegin(dialog, b.list);
      return TRUE;
    }
    default: return FALSE;
  }
}

void TakeResult(StandardBox& b) {
  PlaceAttribEditState& e = PlaceEdit();
  const uint8_t link = e.standard.graphics.standardLink;
  const uint16_t number = e.standard.graphics.labelNumber;
  if (b.choose) {
    if (b.working.selected >= 0 && b.working.selected < b.working.count)
      e.standard = b.working.standards[b.working.selected];
    e.standard.graphics.standardLink = link;
    e.standard.graphics.labelNumber = number;
  } else if (b.working.selected >= 0 && b.working.selected < b.working.count) {
    b.working.standards[b.working.selected] = e.standard;
  }
  if (std::memcmp(&b.working, &e.working, sizeof b.working) != 0) e.working = b.working;
}

INT_PTR CALLBACK PlaceStandardDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  StandardBox* b = g_box;
  if (!b) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      b->list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &StandardListRecord(), kUserListIni);
      if (!b->choose) {
        const int32_t stored = StoredAt(*b);
        if (stored >= 0) b->working.selected = stored;
      }
      RowsFill(dialog, *b);
      return TRUE;
    case WM_MEASUREITEM: {
      auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      if (measure && static_cast<int>(measure->CtlID) == kList) measure->itemHeight = kRowHeight;
      return TRUE;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item && static_cast<int>(item->CtlID) == kList) RowDraw(item, *b);
      return TRUE;
    }
    case WM_NOTIFY: return Notify(dialog, *b, reinterpret_cast<const NMHDR*>(lParam));
    case WM_MOUSEMOVE:
      if (b->dragging) ListDragTrack(wParam, lParam, 1);
      return FALSE;
    case WM_LBUTTONUP:
      if (!b->dragging) return FALSE;
      b->dragging = false;
      DragEnded(dialog, *b, ListDragEnd(lParam));
      OkEnable(dialog, *b);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kSaveFile: SavePlaceTemplatesState(b->working, dialog, 0, 0); return TRUE;
        case kLoadFile:
          LoadPlaceTemplatesState(b->working, 0);
          RowsFill(dialog, *b);
          return TRUE;
        case IDOK:
          TakeResult(*b);
          ListCtrlColumnWidthsSave(&b->list, &StandardListRecord(), kUserListIni);
          EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL:
          ListCtrlColumnWidthsSave(&b->list, &StandardListRecord(), kUserListIni);
          EndDialog(dialog, 0);
          return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

}  // namespace

namespace {

StandardSlots<PlaceStandard> Slots(PlaceStandardList& list) { return {list.count, list.selected, list.standards}; }

}  // namespace

void PlaceStandardListNormalise(PlaceStandardList& list) { StandardSlotsNormalise(Slots(list)); }

int32_t PlaceStandardListFind(const PlaceStandardList& list, const PlaceStandard& standard) {
  const int32_t count = std::clamp(list.count, 0, 16);
  for (int32_t i = 0; i < count; ++i)
    if (PlaceStandardEquals(list.standards[i], standard)) return i;
  return -1;
}

int32_t PlaceStandardListInsert(PlaceStandardList& list, int32_t position, const PlaceStandard& standard) {
  // What the list holds is a standard, not a place: no link and no label of its own.
  PlaceStandard stored = standard;
  stored.graphics.standardLink = 0;
  stored.graphics.labelNumber = 0;
  PlaceStandardListNormalise(list);
  return StandardSlotsInsert(Slots(list), position, stored, PlaceStandardListFind(list, standard));
}

int32_t PlaceStandardListDelete(PlaceStandardList& list, int32_t index) { return StandardSlotsDelete(Slots(list), index); }

int32_t PlaceStandardListMove(PlaceStandardList& list, int32_t from, int32_t to) {
  return StandardSlotsMove(Slots(list), from, to);
}

int32_t OpenPlaceStandardDialog(HWND owner, int32_t choose) {
  auto box = std::make_unique<StandardBox>();
  box->choose = choose != 0;
  box->working = Shown();
  g_box = box.get();
  const INT_PTR result =
      DialogBoxParamA(ModuleResourceInstance(), "KabelPlaceStandardBox", owner, PlaceStandardDlgProc, 0);
  g_box = nullptr;
  return result == 1 ? 1 : 0;
}

// The lists of placed signs and the jump to the chosen one.
#include "potnumbering/potential_result_list.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "potnumbering/potnumbering_command_ids.h"
#include "raster/connections/link_jump.h"
#include "raster/connections/page_connector.h"
#include "drawing_size.h"
#include "cp1250.h"
#include "frame/frame_tools.h"
#include "frame/frame_utils.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "menu_entry.h"
#include "attribute_rows.h"
#include "plans/plan_pages.h"
#include "potnumbering/potential_listing.h"
#include "potential_names.h"
#include "potnumbering/potential_signs.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "view.h"
#include "volmarkmain.h"
#include "window_redraw.h"
#include "raster/wires/marks.h"

using namespace modulekit;
using namespace modulelib;

namespace potnumbering {

namespace {

constexpr int32_t kListViewItem = 102;      // ODT_LISTVIEW
constexpr int32_t kRequestListClosed = 0x200, kRequestJump = 0x400, kRequestNoDesignation = 0x1000;
constexpr int32_t kMenusDrawnByHost = 4;
constexpr int32_t kSearchCommand = IDM_POTNUMBERING_SIGN_SEARCH;
constexpr int32_t kStatePictureX = 607, kStatePictureSize = 13;
constexpr int32_t kListedDeleted = 0x20, kListedSame = 0x40, kListedChosen = 0x100;
constexpr int32_t kJumpMarkKind = 11;
constexpr int32_t kRestoreColumnsText = 1126;

// A text of the module's resources loaded once into a buffer that keeps its dotted
// default when the resource is missing.
struct LoadedText {
  int32_t id;
  char text[64];
  bool loaded;
};
const char* TextOf(LoadedText& t, HINSTANCE instance, int32_t size) {
  if (!t.loaded) {
    t.loaded = true;
    char buffer[64] = "";
    if (instance && LoadStringA(instance, t.id, buffer, size) > 0) BoundedStrCopy(t.text, buffer, sizeof t.text);
  }
  return t.text;
}

const char* KindText(int32_t mainGroup) {
  static LoadedText kinds[4] = {{1100, "AC...................", false},
                                {1101, "DC...................", false},
                                {1102, "Buswire..................", false},
                                {1103, "Unique.................", false}};
  static const int32_t sizes[4] = {22, 22, 26, 24};
  if (mainGroup < 1 || mainGroup > 4) return " -";
  return TextOf(kinds[mainGroup - 1], ModuleResourceInstance(), sizes[mainGroup - 1]);
}

ApplDllVezMu* Host() { return ModuleHost(); }

const logical::Potencial* ResultAt(intptr_t index) {
  const PotentialResultList& results = PotentialResults();
  if (index < 0 || static_cast<size_t>(index) >= results.size()) return nullptr;
  return &results[static_cast<size_t>(index)];
}

void JumpTo(const logical::Potencial& sign) {
  PotentialJumpTarget& target = PotentialJump();
  target.field = sign.POS_FIELD;
  target.page = sign.POS_PAGE;
  target.x = sign.POS_X;
  target.y = sign.POS_Y;
}

void TargetButtonsEnable(HWND dialog, bool on) {
  EnableWindow(GetDlgItem(dialog, IDOK), on ? TRUE : FALSE);
  EnableWindow(GetDlgItem(dialog, kPotentialShowButton), on ? TRUE : FALSE);
}

int32_t PageOffsetOfField(int32_t field) {
  // The shown page numbers of the current field run on from the pages of the kinds
  // before it; another field's pages are shown as they are stored.
  return field == FieldUnit().currentField ? PageList().firstPage : 0;
}

}  // namespace

ListControlDesc& PotentialSearchListRecord() {
  static const int32_t widths[5] = {58, 59, 70, 70, 86};
  static ListControlDesc record = ListCtrlRecordMake("PotencialS2", 5, 1115, kPotentialListControl, widths);
  return record;
}

void FillPotentialList(HWND list, ListControlDesc* record, logical::PotentialDisplayRecord sign, bool showAll) {
  if (!list) return;
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  record->rowCount = 0;
  record->currentRow = 0;
  PotentialResultList& results = PotentialResults();
  bool ownMarked = false;
  for (size_t i = 0; i < results.size(); ++i) {
    logical::Potencial& p = results[i];
    if (!showAll && !PrefixMatches(p, sign)) continue;
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_STATE;
    item.iItem = static_cast<int>(i);
    item.pszText = LPSTR_TEXTCALLBACKA;
    item.cchTextMax = 260;
    item.lParam = static_cast<LPARAM>(i);
    if (!ownMarked && p.ID == sign.id) {
      ownMarked = true;
      p.STATE |= kListedOwn;
      item.state = item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
      record->currentRow = record->rowCount;
    }
    ++record->rowCount;
    SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
  }
  ListCtrlSelectionShow(list, record);
}

void PotentialRowTexts(int32_t index, char texts[5][64]) {
  for (int c = 0; c < 5; ++c) texts[c][0] = 0;
  const logical::Potencial* found = ResultAt(index);
  if (!found) return;
  logical::Potencial sign = *found;
  const logical::PotentialDisplayRecord record = PotencialToSignRecord(sign);
  BuildPotentialDisplayText(record, texts[0], 64);
  BoundedStrCopy(texts[1], sign.PotencialEqualName().c_str(), 64);
  BoundedStrCopy(texts[2], KindText(sign.MAIN_GROUP_ID), 64);
  const bool fieldKnown = sign.POS_FIELD >= 1 && sign.POS_FIELD <= 255;
  if (fieldKnown) {
    const FieldNameTable& names = ProjectFieldNames();
    const char* name = names.designation[sign.POS_FIELD - 1];
    std::snprintf(texts[3], 64, "=%s", std::string(name, strnlen(name, sizeof names.designation[0])).c_str());
  } else {
    std::snprintf(texts[3], 64, "=");
  }
  int32_t column = 0, row = 0;
  PointToGridCell(sign.POS_X, sign.POS_Y, &column, &row);
  char reference[64] = "";
  PageGridRefFormat(sign.POS_PAGE + (fieldKnown ? PageOffsetOfField(sign.POS_FIELD) : 0), column, row, reference);
  BoundedStrCopy(texts[4], reference, 64);
}

void PotentialListDrawItem(const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* record, bool iconColumn) {
  if (!item || item->CtlType != kListViewItem || static_cast<int32_t>(item->CtlID) != record->controlId) return;
  ListColumnWidthsGet(item, record);
  const bool placeholder = item->itemData == LIST_MODULE_PLACEHOLDER_ROW;
  const logical::Potencial* sign = placeholder ? nullptr : ResultAt(static_cast<intptr_t>(item->itemData));
  const int32_t s = sign ? sign->STATE : 0;
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  COLORREF back = GetSysColor(COLOR_WINDOW), fore = RGB(0, 0, 0);
  if (placeholder) {
    back = RGB(192, 192, 192);
    fore = RGB(255, 0, 0);
  } else if (selected) {
    back = RGB(0, 0, 127);
    fore = (s & kListedDiffers) ? RGB(255, 206, 206) : (s & kListedOwn) ? RGB(206, 255, 206) : RGB(255, 255, 255);
  } else if (item->itemState & ODS_FOCUS) {
    back = RGB(127, 127, 127);
  } else if (s & kListedDiffers) {
    back = RGB(255, 206, 206);
  } else if (s & kListedOwn) {
    back = RGB(206, 255, 206);
  }
  HDC dc = item->hDC;
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(dc, &item->rcItem, brush);
  DeleteObject(brush);
  SetBkColor(dc, back);
  SetTextColor(dc, fore);
  SetBkMode(dc, TRANSPARENT);
  RECT cell = item->rcItem;
  if (placeholder) {
    char text[261] = "";
    ListView_GetItemText(list, static_cast<int>(item->itemID), 0, text, 260);
    TextDrawFitted(dc, text, static_cast<int32_t>(std::strlen(text)), sizeof text, &cell,
                   DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    return;
  }
  if (!sign) return;
  char texts[5][64];
  PotentialRowTexts(static_cast<int32_t>(item->itemData), texts);
  int32_t left = item->rcItem.left;
  for (int32_t c = 0; c < record->columnCount && c < 5; ++c) {
    RECT r{left, item->rcItem.top, left + record->currentWidths[c], item->rcItem.bottom};
    left = r.right;
    RECT textRect = r;
    if (c == 0 && iconColumn) {
      const int32_t picture = (s & kListedDeleted) ? 3 : (s & kListedChosen) ? 1 : (s & kListedSame) ? 2 : 0;
      DrawTextPozitionBMP(dc, r.left, r.top, r.right, r.bottom, kStatePictureX, kStatePictureSize, picture, 0, 0, 0,
                          0);
      textRect.left += kStatePictureSize + 4;
    }
    textRect.left += 2;
    TextDrawFitted(dc, texts[c], static_cast<int32_t>(std::strlen(texts[c])), sizeof texts[c], &textRect,
                   DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  }
}

bool PotentialJumpValid() {
  const PotentialJumpTarget& t = PotentialJump();
  return t.field >= 1 && t.field <= 255 && t.page >= 1;
}

void PotentialListSelect(HWND dialog, intptr_t index) {
  const ListControlDesc& record = PotentialSearchListRecord();
  const logical::Potencial* sign = ResultAt(index);
  if (record.rowCount > 0 && record.currentRow >= 0 && sign && sign->ID >= 1) {
    JumpTo(*sign);
    TargetButtonsEnable(dialog, true);
    return;
  }
  PotentialSearchTargetClear(dialog);
}

int32_t PotentialListTargetSet(int32_t index, const ListControlDesc* record) {
  const logical::Potencial* sign = ResultAt(index);
  if (record && record->rowCount > 0 && sign && sign->ID >= 1) {
    JumpTo(*sign);
    return 1;
  }
  PotentialJumpClear();
  return 0;
}

void PotentialSearchTargetClear(HWND dialog) {
  PotentialJumpClear();
  TargetButtonsEnable(dialog, false);
}

void PotentialListDoubleClick(HWND dialog) {
  if (PotentialJumpValid()) PostMessageA(dialog, WM_COMMAND, IDOK, 0);
  else MessageBeep(0);
}

void PotentialListPopupMenu(HWND dialog) {
  static char twice[9] = "Dupla...";
  static LoadedText jump = {1125, "", false};
  static bool loaded = false;
  ApplDllVezMu* host = Host();
  if (!loaded) {
    loaded = true;
    char buffer[9] = "";
    if (host && host->BaseResourceInstance && LoadStringA(host->BaseResourceInstance, 208, buffer, sizeof buffer) > 0)
      BoundedStrCopy(twice, buffer, sizeof twice);
  }
  const char* label = TextOf(jump, ModuleResourceInstance(), 64);
  const std::string hint = std::string("---> ") + twice;
  HMENU menu = CreatePopupMenu();
  const UINT grey = PotentialJumpValid() ? MF_ENABLED : MF_GRAYED;
  static MenuEntry entry{};
  if (host && (host->MouseModeBits & kMenusDrawnByHost) && GetVOLMARKMenuItembyId(kSearchCommand, &entry)) {
    BoundedStrCopy(entry.Text, label, sizeof entry.Text);
    BoundedStrCopy(entry.KeyLabel, hint.c_str(), sizeof entry.KeyLabel);
    HDC dc = GetDC(dialog);
    HGDIOBJ old = dc && host->MenuFont ? SelectObject(dc, host->MenuFont) : nullptr;
    SIZE size{};
    if (dc) {
      GetTextExtentPoint32A(dc, entry.Text, static_cast<int>(std::strlen(entry.Text)), &size);
      entry.TextWidth = static_cast<int16_t>(size.cx);
      GetTextExtentPoint32A(dc, entry.KeyLabel, static_cast<int>(std::strlen(entry.KeyLabel)), &size);
      entry.LabelWidth = static_cast<int16_t>(size.cx);
      if (old) SelectObject(dc, old);
      ReleaseDC(dialog, dc);
    }
    AppendMenuA(menu, MF_OWNERDRAW | grey, IDOK, reinterpret_cast<LPCSTR>(&entry));
  } else {
    AppendMenuA(menu, MF_STRING | grey, IDOK, (std::string(label) + "\t " + hint).c_str());
  }
  POINT at{};
  GetCursorPos(&at);
  TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, dialog, nullptr);
  DestroyMenu(menu);
}

void PotentialTargetShow() {
  if (!PotentialJumpValid()) return;
  const PotentialJumpTarget target = PotentialJump();
  ApplDllVezMu* host = Host();
  if (host) host->MouseModeBits |= kRequestListClosed | kRequestJump | kRequestNoDesignation;
  int32_t column = 0, row = 0;
  PointToGridCell(target.x, target.y, &column, &row);
  if (target.field != FieldUnit().currentField) {
    raster::ConnectionJumpTarget& jump = raster::CurrentJumpTarget();
    jump = raster::ConnectionJumpTarget{};
    jump.field = target.field;
    jump.page = target.page;
    jump.x = jump.viewX = target.x;
    jump.y = jump.viewY = target.y;
    raster::JumpToLinkTarget(0);
  } else if (target.page != CurrentFieldState().pageNumber) {
    GoToPage(target.page);
    SetDrawingSize();
    ViewSet();
    SetSrollButtom();
    SetPageToolbarButtons();
  }
  raster::DrawMarkLine(column, row, column, row, -2.5, -2.5, 2.5, 2.5, 1, 1, 1);
  raster::AddMarkAtRaster(kJumpMarkKind, column, row);
  WindowRedraw();
  if (host) host->MouseModeBits &= ~(kRequestListClosed | kRequestJump);
}

namespace {
constexpr int32_t kRestoreColumns = 1006, kHelpButton = 2082;
constexpr char kUserListIni[] = "TarvoWin32\\UserSettings\\UserList.ini";
}  // namespace

HWND PotentialListDialogInit(HWND dialog, ListControlDesc* record, PotentialListDialogFrame& frame) {
  if (!frame.defaultsTaken) {
    std::memcpy(frame.defaults, record->storedWidths, sizeof frame.defaults);
    frame.defaultsTaken = true;
  }
  if (HMENU menu = GetSystemMenu(dialog, FALSE)) {
    char text[64] = "";
    BoundedStrCopy(text, "Alapméret"_cp.c_str(), sizeof text);
    char loaded[64] = "";
    if (LoadStringA(ModuleResourceInstance(), kRestoreColumnsText, loaded, sizeof loaded) > 0)
      BoundedStrCopy(text, loaded, sizeof text);
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, kRestoreColumns, text);
  }
  frame.shownBits = 0;
  frame.list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), record, kUserListIni);
  ListCtrlRowsReset(frame.list, record, 0, -1);
  return frame.list;
}

bool PotentialListDialogMessage(HWND dialog, ListControlDesc* record, PotentialListDialogFrame& frame,
                                int32_t helpTopic, UINT message, WPARAM wParam) {
  switch (message) {
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFFF) != kRestoreColumns) return false;
      ListCtrlColumnWidthsSet(frame.list, frame.defaults, record->columnCount);
      return true;
    case WM_HELP: LogicalHelpShow(dialog, helpTopic); return true;
    case WM_COMMAND:
      if (LOWORD(wParam) != kHelpButton) return false;
      LogicalHelpShow(dialog, helpTopic);
      return true;
    case WM_DESTROY: ListCtrlColumnWidthsSave(&frame.list, record, kUserListIni); return false;
  }
  return false;
}

bool PotentialListShownFirst(PotentialListDialogFrame& frame, UINT message) {
  const int32_t bit = message == WM_MOVE ? 1 : message == WM_SIZE ? 2 : message == WM_PAINT ? 4 : 0;
  if (!bit || frame.shownBits == 7) return false;
  frame.shownBits |= bit;
  return frame.shownBits == 7;
}

}  // namespace potnumbering

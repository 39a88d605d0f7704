// The channel attribute dialog and the defaults of new channels.
#include "channels/channel_attrib_dialog.h"
#include "channels/channel_delete_command.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "base/dialog_positions.h"
#include "base/cablerun_module_state.h"
#include "base/attribute_edit.h"
#include "channels/channel_section_pages.h"
#include "base/channel_standard.h"
#include "channels/draw_channel_command.h"
#include "frame/dialog_pos.h"
#include "frame/edit_values.h"
#include "frame/list_ctrl.h"
#include "frame/list_routines.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "line_draw.h"
#include "list_control.h"
#include "moduleentry/dialog_tips.h"
#include "moduleentry/preview_view.h"
#include "base/analysis_settings.h"
#include "base/channel_state_files.h"
#include "base/state_files.h"
#include "point_input.h"
#include "point_mouse.h"
#include "shape_draw.h"
#include "spin_buttons.h"
#include "toolbar_state.h"
#include "volmarkmain.h"
#include "work_area.h"
#include "win32_commctrl.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kList = 1651, kTab = 1633, kOutline = 301, kFill = 312, kNoFill = 313;
constexpr int kFirst = 9035, kFirstUp = 9036, kFirstDown = 9037;
constexpr int kSecond = 9038, kSecondUp = 9039, kSecondDown = 9040, kEqual = 9041;
constexpr int kPreview = 1670, kRecommended = 1625, kStore = 2100;
constexpr int kDraw = 13858, kPick = 13861, kClose = 7, kHelp = 2082, kHelpTopic = 160;
constexpr int kTabs = 9, kFirstTabTitle = 8820, kNewEntryText = 9202, kFirstPageTip = 9820;
constexpr double kLimit = 1000000, kStep = 5;
constexpr int kTextSize = 29;
// The kind pictures: one 40-pixel picture a section page, side by side in one strip; the
// tabs are just wide and high enough for one.
constexpr int kKindPicture = 40, kTabWidth = 44, kTabHeight = 27;
constexpr COLORREF kSelectedTab = 0xF0C8C8;
const char kValueFormat[] = "%.2f[mm]";

// The compiled-in column widths of both lists: what system command 1006 puts back,
// whatever the user's kept widths are.
constexpr int kResetWidths = 1006;
constexpr int32_t kListWidths[4] = {26, 26, 42, 93}, kStoreWidths[4] = {30, 30, 42, 137};
// Both lists show the same four columns under the same titles.
constexpr int32_t kColumnTitles = 22001;

ListControlDesc& ListRecord() {
  static ListControlDesc record = ListCtrlRecordMake("SetChanelStandard", 4, kColumnTitles, kList, kListWidths);
  return record;
}

bool ColumnsReset(WPARAM wParam, HWND list, const int32_t* widths) {
  if ((wParam & 0xFFFF) != kResetWidths) return false;
  ListCtrlColumnWidthsSet(list, widths, 4);
  InvalidateRect(list, nullptr, TRUE);
  return true;
}

struct Editing {
  HWND list = nullptr;
  double first = 0, second = 0;
  bool equal = false;
  bool filling = false;
  uint8_t guard = 1;
  ToolTipList tips{};
  HWND page = nullptr;  // the open section page
  int32_t tab = -1;
  HBITMAP kinds = nullptr;  // the "Chanel" strip, while the dialog is open
  bool dragging = false;
};
Editing g;

ChannelStandard& Edit() { return ChannelStandards().edit; }
ChannelStandardList& Working() { return ChannelStandards().working; }
ChanelPlanningSettings& Planning() { return ChannelPlanningSettingsRecord(); }

bool Writable() { return CablerunModule().fieldEditable != 0; }

void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }
void Show(HWND dialog, int id, bool on) { ShowWindow(GetDlgItem(dialog, id), on ? SW_SHOW : SW_HIDE); }
void Repaint(HWND dialog, int id) {
  if (HWND item = GetDlgItem(dialog, id)) InvalidateRect(item, nullptr, TRUE);
}

std::string ModuleText(int id) {
  char text[128] = "";
  LoadStringA(ModuleResourceInstance(), static_cast<UINT>(id), text, sizeof text);
  return text;
}

void ValueShow(HWND dialog, int id, double value, bool open) {
  char text[64];
  std::snprintf(text, sizeof text, kValueFormat, value);
  if (!open) std::strncat(text, " !!!", sizeof text - std::strlen(text) - 1);
  SetDlgItemTextA(dialog, id, text);
}

// The second end's field follows the first while the ends are equal.
void EndFieldsShow(HWND dialog) {
  const ChannelDialogRun& run = ChannelDialog();
  const bool secondOn = run.secondOpen && !g.equal;
  Enable(dialog, kFirst, run.firstOpen);
  Enable(dialog, kFirstUp, run.firstOpen);
  Enable(dialog, kFirstDown, run.firstOpen);
  Enable(dialog, kSecond, secondOn);
  Enable(dialog, kSecondUp, secondOn);
  Enable(dialog, kSecondDown, secondOn);
  Enable(dialog, kEqual, run.firstOpen && run.secondOpen);
  CheckDlgButton(dialog, kEqual, g.equal ? BST_CHECKED : BST_UNCHECKED);
}

// The stored standard equal to the edit standard is selected; the store button is
// enabled only while there is none.
void SyncSelection(HWND dialog) {
  ChannelStandardList& list = Working();
  list.selected = ChannelStandardFind(list, Edit());
  g.filling = true;
  ListCtrlSelectRow(g.list, &ListRecord(), list.selected, list.selected >= 0 ? 1 : 0);
  g.filling = false;
  ListCtrlRedrawVisible(g.list);
  Enable(dialog, kStore, list.selected < 0);
}

// The rows of both lists are higher than the font asks, for the pictures.
void RowsMeasure(LPARAM lParam) {
  if (auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam))
    measure->itemHeight = static_cast<UINT>(measure->itemHeight * 1.6);
}

void RowsFill() {
  g.filling = true;
  // The rows come with the new-entry row while the list is not full.
  ChannelStandardRowsShow(g.list, &ListRecord(), &Working());
  g.filling = false;
}

// `width` pixels of the kind strip from picture `picture` on, put at (x, y) with `rop`.
void KindPictureDraw(HDC dc, HBITMAP strip, int32_t picture, int x, int y, int width, int height, DWORD rop) {
  if (!strip || width <= 0 || height <= 0) return;
  HDC memory = CreateCompatibleDC(dc);
  if (!memory) return;
  HGDIOBJ old = SelectObject(memory, strip);
  BitBlt(dc, x, y, width, height, memory, kKindPicture * picture, 0, rop);
  SelectObject(memory, old);
  DeleteDC(memory);
}

int StripHeight(HBITMAP strip) {
  BITMAP info{};
  return strip && GetObjectA(strip, sizeof info, &info) ? info.bmHeight : 0;
}

// One tab of the section pages: its kind picture ANDed onto the tab's face, the
// selected tab on its own colour.
void ChannelTabImageDraw(const DRAWITEMSTRUCT* item, HBITMAP strip) {
  const RECT& r = item->rcItem;
  if (item->itemState & ODS_SELECTED) {
    HBRUSH brush = CreateSolidBrush(kSelectedTab);
    FillRect(item->hDC, &r, brush);
    DeleteObject(brush);
  }
  const int width = std::min<int>(kKindPicture, r.right - r.left);
  const int height = std::min<int>(StripHeight(strip), r.bottom - r.top - 1);
  KindPictureDraw(item->hDC, strip, static_cast<int32_t>(item->itemID), r.left, r.top + 1, width, height, SRCAND);
}

// One row of either standard list; with `showEdit` the list's selected slot shows the
// edit standard, where the store box will put it.
void ChannelStandardRowDraw(const DRAWITEMSTRUCT* item, ListControlDesc& record, const ChannelStandardList& standards,
                            bool showEdit) {
  ListColumnWidthsGet(item, &record);
  const int32_t value = static_cast<int32_t>(item->itemData);
  const bool newEntry = value == kChannelNewEntryRow;
  COLORREF back = GetSysColor(COLOR_WINDOW), fore = 0, previewBack = PreviewBackground();
  if (item->itemState & ODS_SELECTED) back = 0x7F0000, fore = 0xFFFFFF, previewBack = 0xFFD8D8;
  else if (item->itemState & ODS_FOCUS) back = previewBack = 0xA7A7A7;
  else if (newEntry) back = 0xC0C0C0, fore = 0x0000FF;
  HDC dc = item->hDC;
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(dc, &item->rcItem, brush);
  DeleteObject(brush);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, fore);
  RECT cell = item->rcItem;
  if (newEntry) {
    std::string text = ModuleText(kNewEntryText);
    DrawTextA(dc, text.c_str(), -1, &cell, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    return;
  }
  if (value < 0 || value >= standards.count) return;
  const ChannelStandard& shown = showEdit && value == standards.selected ? Edit() : standards.standard[value];
  const int32_t halves[2] = {shown.leftHalfWidth, shown.rightHalfWidth};
  for (int column = 0; column < 2; ++column) {
    const int32_t width = record.currentWidths[column] > 0 ? record.currentWidths[column] : 26;
    cell.right = cell.left + width;
    char text[32];
    std::snprintf(text, sizeof text, "%i", halves[column]);
    TextDrawFitted(dc, text, static_cast<int32_t>(std::strlen(text)), sizeof text, &cell,
                   DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    cell.left = cell.right;
  }
  const int32_t kindWidth = record.currentWidths[2] > 0 ? record.currentWidths[2] : 42;
  const int32_t planWidth = record.currentWidths[3] > 0 ? record.currentWidths[3] : 93;
  // Every row at the same scale: 2000 mm to 36 pixels.
  KindPictureDraw(dc, g.kinds, ChannelStandardPage(shown), cell.left, item->rcItem.top + 2,
                  std::min<int32_t>(kKindPicture, kindWidth),
                  std::min<int>(StripHeight(g.kinds), item->rcItem.bottom - item->rcItem.top - 2), SRCCOPY);
  const RECT plan{cell.left + kindWidth, item->rcItem.top + 1, cell.left + kindWidth + planWidth, item->rcItem.bottom};
  ChannelPlanPreviewDraw(dc, previewBack, plan, std::max(10, planWidth) * 2000.0 / 36, shown, false);
}

void StandardChosen(HWND dialog, int32_t row) {
  const int32_t value = static_cast<int32_t>(ListRowData(g.list, row));
  if (value < 0 || value >= Working().count) {
    MessageBeep(MB_OK);
    return;
  }
  ListRecord().currentRow = row;
  Edit() = Working().standard[value];
  SectionPageShow(dialog);
  PlanFillCheckSync(dialog);
  SyncSelection(dialog);
  Repaint(dialog, kPreview);
}

// A drag starts only from a stored standard's row, which becomes the list's selected one.
bool RowDragBegin(HWND dialog, HWND listWindow, const NMHDR* n, ChannelStandardList& list, bool* dragging) {
  const int32_t value = static_cast<int32_t>(ListRowData(listWindow, reinterpret_cast<const NMLISTVIEW*>(n)->iItem));
  if (value < 0 || value >= list.count) return false;
  list.selected = value;
  if (const Ell* ell = ModuleEll()) ListDragCursorsSet(ell->CursorDel, ell->CursorNot, ell->CursorSort);
  *dragging = true;
  ListDragBegin(dialog, listWindow);
  return true;
}

// Let go outside the rows the dragged standard is deleted; on a row it moves there (the
// new-entry row stands for the end of the list). True when it moved.
bool RowDragEnd(LPARAM lParam, HWND listWindow, ListControlDesc* record, ChannelStandardList& list, bool* dragging) {
  *dragging = false;
  const int32_t drop = ListDragEnd(lParam);
  if (list.selected < 0 || list.selected >= list.count) return false;
  if (drop >= 0)
    return ChannelStandardMove(static_cast<int32_t>(ListRowData(listWindow, drop)), listWindow, record, &list);
  ChannelStandardDelete(listWindow, record, &list);
  return false;
}

// The row value of the list's selected row, -1 when none is selected.
int32_t SelectedRowValue(HWND list) {
  const int32_t row = static_cast<int32_t>(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
  return row >= 0 ? static_cast<int32_t>(ListRowData(list, row)) : -1;
}

INT_PTR Notify(HWND dialog, const NMHDR* n) {
  if (n && (n->hwndFrom == GetDlgItem(dialog, kTab) || n->code == TTN_NEEDTEXTA))
    return TabNotifyHandle(&g.page, ModuleResourceInstance(), kTab, n, &g.tab, CreateChannelAttribPages,
                           kFirstPageTip) != 0;
  if (!n || static_cast<int>(n->idFrom) != kList) return FALSE;
  ChannelStandardList& list = Working();
  switch (n->code) {
    case LVN_ITEMCHANGED: {
      const auto* change = reinterpret_cast<const NMLISTVIEW*>(n);
      if (g.filling || !(change->uNewState & LVIS_SELECTED) || !(change->uNewState & LVIS_FOCUSED)) return FALSE;
      StandardChosen(dialog, change->iItem);
      return TRUE;
    }
    case LVN_KEYDOWN: {
      const WORD key = reinterpret_cast<const NMLVKEYDOWN*>(n)->wVKey;
      if (key == VK_DELETE) {
        if (list.selected >= 0 && list.selected < list.count) ChannelStandardDelete(g.list, &ListRecord(), &list);
        else MessageBeep(MB_OK);
        SyncSelection(dialog);
      } else if (key == VK_INSERT) {
        // Only the new-entry row takes the edit standard: a standard row is not a place
        // to append to.
        if (SelectedRowValue(g.list) == kChannelNewEntryRow && list.count < kChannelStandardSlots)
          ChannelStandardInsert(g.list, list.count, &ListRecord(), &list);
        else MessageBeep(MB_OK);
        SyncSelection(dialog);
      }
      return TRUE;
    }
    case LVN_BEGINDRAG: return RowDragBegin(dialog, g.list, n, list, &g.dragging) ? TRUE : FALSE;
    case NM_DBLCLK: {
      const int32_t value = SelectedRowValue(g.list);
      if (value == kChannelNewEntryRow) {
        ChannelStandardInsert(g.list, list.count, &ListRecord(), &list);
        SyncSelection(dialog);
      } else if (value >= 0) {
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
      }
      return TRUE;
    }
    default: return FALSE;
  }
}

void ValueTyped(HWND dialog, WPARAM wParam, double* value) {
  double local = *value;
  if (EditDoubleValidate(dialog, wParam, -kLimit, kLimit, &local, kTextSize, kValueFormat, 1)) *value = local;
}

void ValueStep(HWND dialog, int control, int count, double* value) {
  EditDoubleStep(dialog, control, count, kStep, -kLimit, kLimit, kValueFormat, kTextSize, value);
}

void FirstFollowed(HWND dialog) {
  if (!g.equal) return;
  g.second = g.first;
  ValueShow(dialog, kSecond, g.second, ChannelDialog().secondOpen);
}

void Finish(HWND dialog, int32_t followUp) {
  // A field being edited gives its value up first.
  SetFocus(GetDlgItem(dialog, IDOK));
  ChanelPlanningSettings& planning = Planning();
  planning.NewChanelStartElevation = g.first;
  planning.NewChanelEndElevation = g.second;
  planning.NewChanelLevel = g.equal ? 1 : 0;
  ChannelDialog().followUp = followUp;
  EndDialog(dialog, 1);
}

void HelpShow(int topic = kHelpTopic) {
  HtmlHelpA(GetDesktopWindow(), CablerunModule().helpFile, HH_HELP_CONTEXT, topic);
}

// After the edit standard changed under the dialog: its page, plan look and selection.
void EditStandardShown(HWND dialog) {
  SectionPageShow(dialog);
  PlanFillCheckSync(dialog);
  SyncSelection(dialog);
  Repaint(dialog, kPreview);
}

ListControlDesc& StoreRecord() {
  static ListControlDesc record = ListCtrlRecordMake("SetChanelStandardS", 4, kColumnTitles, kList, kStoreWidths);
  return record;
}

struct StoreBox {
  HWND list = nullptr;
  bool filling = false;
  bool dragging = false;
};
StoreBox store;

ChannelStandardList& Store() { return ChannelStandards().store; }

void StoreRowsFill() {
  store.filling = true;
  ChannelStandardRowsShow(store.list, &StoreRecord(), &Store());
  store.filling = false;
}

// Once the edit standard is in the store list the store box's selection stays on its
// slot: no other row may take it, by a click or by a drag.
bool StoreSelectionLocked() { return ChannelStandardFind(Store(), Edit()) >= 0; }

// A click on a row of the store box.
void StoreListSelect(int32_t row) {
  ChannelStandardList& list = Store();
  const int32_t value = static_cast<int32_t>(ListRowData(store.list, row));
  if (StoreSelectionLocked()) {
    if (value != list.selected) MessageBeep(MB_OK);
    StoreRowsFill();
    return;
  }
  if (value == kChannelNewEntryRow) {
    if (list.count < kChannelStandardSlots) ChannelStandardInsert(store.list, list.count, &StoreRecord(), &list);
    else MessageBeep(MB_OK);
    StoreRowsFill();
    return;
  }
  list.selected = value;
  ListCtrlRedrawVisible(store.list);
}

INT_PTR CALLBACK ChannelStoreBoxDlgProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  ChannelStandardList& list = Store();
  switch (message) {
    case WM_INITDIALOG:
      SetDlgSysMenu(box);
      store.list = ListCtrlColumnsCreate(box, ModuleResourceInstance(), &StoreRecord(), kUserListIni);
      StoreRowsFill();
      return TRUE;
    case WM_MEASUREITEM: RowsMeasure(lParam); return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item && static_cast<int>(item->CtlID) == kList && item->CtlType == ODT_LISTVIEW)
        ChannelStandardRowDraw(item, StoreRecord(), list, true);
      return TRUE;
    }
    case WM_NOTIFY: {
      const auto* n = reinterpret_cast<const NMHDR*>(lParam);
      if (!n || static_cast<int>(n->idFrom) != kList) return FALSE;
      if (n->code == LVN_ITEMCHANGED) {
        const auto* change = reinterpret_cast<const NMLISTVIEW*>(n);
        if (!store.filling && (change->uNewState & LVIS_SELECTED)) StoreListSelect(change->iItem);
      } else if (n->code == LVN_KEYDOWN) {
        const WORD key = reinterpret_cast<const NMLVKEYDOWN*>(n)->wVKey;
        const int32_t row = static_cast<int32_t>(SendMessageA(store.list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
        const int32_t value = row >= 0 ? static_cast<int32_t>(ListRowData(store.list, row)) : 0;
        if (key == VK_INSERT) {
          ChannelStandardInsert(store.list, value == kChannelNewEntryRow ? list.count : std::max(0, value), &StoreRecord(), &list);
        } else if (key == VK_DELETE) {
          if (list.selected >= 0) ChannelStandardDelete(store.list, &StoreRecord(), &list);
          else MessageBeep(MB_OK);
        }
        StoreRowsFill();
      } else if (n->code == NM_DBLCLK) {
        PostMessageA(box, WM_COMMAND, IDOK, 0);
      } else if (n->code == LVN_BEGINDRAG) {
        const int32_t dragged =
            static_cast<int32_t>(ListRowData(store.list, reinterpret_cast<const NMLISTVIEW*>(n)->iItem));
        if (StoreSelectionLocked() && dragged != list.selected) {
          MessageBeep(MB_OK);
          StoreRowsFill();
          return FALSE;
        }
        return RowDragBegin(box, store.list, n, list, &store.dragging) ? TRUE : FALSE;
      }
      return TRUE;
    }
    case WM_MOUSEMOVE:
      if (store.dragging) ListDragTrack(wParam, lParam, 1);
      return FALSE;
    case WM_LBUTTONUP:
      if (!store.dragging) return FALSE;
      RowDragEnd(lParam, store.list, &StoreRecord(), list, &store.dragging);
      StoreRowsFill();
      return TRUE;
    case WM_SYSCOMMAND: return ColumnsReset(wParam, store.list, kStoreWidths) ? TRUE : FALSE;
    case WM_HELP: HelpShow(162); return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: EndDialog(box, 1); return TRUE;
        case IDCANCEL: EndDialog(box, 0); return TRUE;
        case kHelp: HelpShow(162); return TRUE;
        default: return FALSE;
      }
    case WM_DESTROY:
      ListCtrlColumnWidthsSave(&store.list, &StoreRecord(), kUserListIni);
      store.list = nullptr;
      return FALSE;
    default: return FALSE;
  }
}

// Button 2100: the edit standard stored where the user puts it in the store box.
void ChannelStandardStore(HWND dialog) {
  Store() = Working();
  ChannelStandardListNormalise(Store());
  if (DialogBoxParamA(ModuleResourceInstance(), "KabelChanelStandardBox", dialog, ChannelStoreBoxDlgProc, 0) != 1)
    return;
  ChannelStandardList& list = Store();
  if (list.selected >= 0 && list.selected < list.count) list.standard[list.selected] = Edit();
  Working() = list;
  RowsFill();
  EditStandardShown(dialog);
}

// "SetRecommendedChanelBox": the built-in default, and the user's own default standard
// and list in the user settings folder.
INT_PTR CALLBACK RecommendedChannelDlgProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND dialog = reinterpret_cast<HWND>(GetWindowLongPtrA(box, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG:
      SetWindowLongPtrA(box, DWLP_USER, lParam);
      DialogBoxGombMellette(box, 0, 0);
      return TRUE;
    case WM_HELP: HelpShow(224); return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      std::vector<uint8_t> bytes;
      switch (id) {
        case 32101: Edit() = ChannelStandardDefault(); break;
        case 32102: SaveChanelSettingsState(Edit(), box, 0, 1); break;
        case 32103:
          Edit() = ChannelStandardDefault();
          if (StateFileLoad(ChannelStateFilePath(kChannelStandardFile, 1), bytes))
            ChannelStandardFileRead(bytes, Edit(), ChannelStandardDefault());
          break;
        case 32104: SaveChanelTemplatesState(Working(), box, 0, 1); break;
        case 32105:
          if (StateFileLoad(ChannelStateFilePath(kChannelStandardListFile, 1), bytes)) {
            const ChannelStandardList kept = Working();
            ChannelStandardListFileRead(bytes, Working(), kept);
          }
          RowsFill();
          break;
        case IDOK: EndDialog(box, 1); return TRUE;
        case IDCANCEL: EndDialog(box, 0); return TRUE;
        case kHelp: HelpShow(224); return TRUE;
        default: return FALSE;
      }
      if (id == 32101 || id == 32103 || id == 32105) EditStandardShown(dialog);
      EndDialog(box, 1);
      return TRUE;
    }
    default: return FALSE;
  }
}

void Init(HWND dialog) {
  ChannelDialogRun& run = ChannelDialog();
  g.guard = 1;
  SetDlgSysMenu(dialog);
  DialogPlaceKept(dialog, Planning().dialogPositions1);
  g.list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &ListRecord(), kUserListIni);
  g.kinds = LoadBitmapA(ModuleResourceInstance(), "Chanel");
  const HICON line = LoadIconA(ModuleResourceInstance(), "SetLineIco");
  const HICON fill = LoadIconA(ModuleResourceInstance(), "SetFillIco");
  if (line) SendDlgItemMessageA(dialog, kOutline, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(line));
  if (fill) SendDlgItemMessageA(dialog, kFill, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(fill));
  TabItemsInsert(dialog, ModuleResourceInstance(), kTab, kTabs, kFirstTabTitle);
  SendDlgItemMessageA(dialog, kTab, TCM_SETITEMSIZE, 0, MAKELPARAM(kTabWidth, kTabHeight));
  SendMessageA(GetDlgItem(dialog, kTab), TCM_SETCURSEL, static_cast<WPARAM>(-1), 0);
  RowsFill();
  SyncSelection(dialog);
  g.page = nullptr;
  SectionPagesBind(dialog, &g.page);
  SectionPageShow(dialog);
  PlanFillCheckSync(dialog);
  const ChanelPlanningSettings& planning = Planning();
  g.first = planning.NewChanelStartElevation;
  g.second = planning.NewChanelEndElevation;
  g.equal = planning.NewChanelLevel != 0 && run.firstOpen && run.secondOpen;
  if (g.equal) g.second = g.first;
  SendDlgItemMessageA(dialog, kFirst, EM_LIMITTEXT, kTextSize, 0);
  SendDlgItemMessageA(dialog, kSecond, EM_LIMITTEXT, kTextSize, 0);
  ValueShow(dialog, kFirst, g.first, run.firstOpen);
  ValueShow(dialog, kSecond, g.second, run.secondOpen);
  EndFieldsShow(dialog);
  // A field not open for writing may be looked at, not drawn in or changed.
  if (!Writable()) {
    Enable(dialog, kDraw, false);
    Enable(dialog, kPick, false);
    Show(dialog, kClose, false);
  } else if (run.pickCommand == 0) {
    Show(dialog, kClose, false);
  } else {
    Enable(dialog, kDraw, false);
    Show(dialog, kRecommended, false);
  }
  g.tips = ToolTipList{};
  const int32_t tips[][2] = {{kStore, 9259}, {kFill, 9260}, {kNoFill, 9261}, {kOutline, 9262}, {kEqual, 9264}};
  for (const auto& [control, text] : tips) SetToolTipWindow(&g.tips, dialog, control, text, 0);
  run.followUp = 0;
}

INT_PTR CALLBACK ChannelAttribDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  ChannelDialogRun& run = ChannelDialog();
  if (message != WM_INITDIALOG && DialogToolTipMessage(&g.tips, dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG: Init(dialog); return TRUE;
    case WM_NOTIFY: return Notify(dialog, reinterpret_cast<const NMHDR*>(lParam));
    case WM_MEASUREITEM: RowsMeasure(lParam); return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item) return FALSE;
      const int id = static_cast<int>(item->CtlID);
      if (id == kList && item->CtlType == ODT_LISTVIEW) ChannelStandardRowDraw(item, ListRecord(), Working(), false);
      else if (id == kTab && item->CtlType == ODT_TAB) ChannelTabImageDraw(item, g.kinds);
      else if (id == kPreview && (item->itemAction & ODA_DRAWENTIRE))
        ChannelPlanPreviewDraw(item->hDC, PreviewBackground(), item->rcItem, 2000, Edit(), true);
      else if (id == kFirstUp || id == kFirstDown || id == kSecondUp || id == kSecondDown)
        CheckIncrementButton(item, (id == kFirstUp || id == kSecondUp) ? 1 : -1, dialog);
      return TRUE;
    }
    case WM_MOUSEMOVE:
      if (g.dragging) ListDragTrack(wParam, lParam, 1);
      return FALSE;
    case WM_LBUTTONUP:
      if (!g.dragging) return FALSE;
      // A standard moved on the main list is the chosen one: it becomes the edit
      // standard as a click on its row makes it.
      if (RowDragEnd(lParam, g.list, &ListRecord(), Working(), &g.dragging)) StandardChosen(dialog, Working().selected);
      else EditStandardShown(dialog);
      return TRUE;
    case WM_TIMER:
      if (wParam == INCREMENT_BUTTON_TIMER) IncrementButtonTimer(nullptr, dialog);
      return TRUE;
    case WM_HELP: HelpShow(); return TRUE;
    case WM_SYSCOMMAND: return ColumnsReset(wParam, g.list, kListWidths) ? TRUE : FALSE;
    // A page or box may have changed the plan fill under the dialog.
    case WM_PAINT: PlanFillCheckSync(dialog); return FALSE;
    case WM_MOVE: DialogPositionKeep(dialog, Planning().dialogPositions1); return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kOutline:
          if (LineAttribEdit(&Edit().planOutline, dialog, &g.guard, kOutline)) {
            Repaint(dialog, kPreview);
            SyncSelection(dialog);
          }
          return TRUE;
        case kFill:
          if (!Edit().planFillOn) {
            Edit().planFillOn = 1;
            PlanFillCheckSync(dialog);
          }
          BrushAttribEdit(&Edit().planFill, dialog, &g.guard, kFill);
          Repaint(dialog, kPreview);
          SyncSelection(dialog);
          return TRUE;
        case kNoFill:
          Edit().planFillOn = Edit().planFillOn ? 0 : 1;
          PlanFillCheckSync(dialog);
          Repaint(dialog, kPreview);
          SyncSelection(dialog);
          return TRUE;
        case kFirst:
          ValueTyped(dialog, wParam, &g.first);
          FirstFollowed(dialog);
          return TRUE;
        case kSecond: ValueTyped(dialog, wParam, &g.second); return TRUE;
        case kFirstUp:
        case kFirstDown:
          ValueStep(dialog, kFirst, LOWORD(wParam) == kFirstUp ? 1 : -1, &g.first);
          FirstFollowed(dialog);
          return TRUE;
        case kSecondUp:
        case kSecondDown: ValueStep(dialog, kSecond, LOWORD(wParam) == kSecondUp ? 1 : -1, &g.second); return TRUE;
        case kEqual:
          if (!run.firstOpen || !run.secondOpen) return TRUE;
          g.equal = !g.equal;
          FirstFollowed(dialog);
          EndFieldsShow(dialog);
          return TRUE;
        case IDOK: Finish(dialog, 0); return TRUE;
        case kPick:
          if (Writable()) Finish(dialog, kPick);
          return TRUE;
        case kDraw:
          if (Writable() && run.pickCommand == 0) Finish(dialog, kDraw);
          return TRUE;
        case IDCANCEL:
          run.followUp = 1;
          EndDialog(dialog, 0);
          return TRUE;
        case kClose: EndDialog(dialog, 0); return TRUE;
        case kHelp: HelpShow(); return TRUE;
        case kStore: ChannelStandardStore(dialog); return TRUE;
        case kRecommended:
          SetGombMellette(GetDlgItem(dialog, kRecommended));
          DialogBoxParamA(ModuleResourceInstance(), "SetRecommendedChanelBox", dialog, RecommendedChannelDlgProc,
                          reinterpret_cast<LPARAM>(dialog));
          return TRUE;
        default: return FALSE;
      }
    case WM_DESTROY:
      KillTimer(dialog, INCREMENT_BUTTON_TIMER);
      if (g.page) DestroyWindow(g.page);
      g.page = nullptr;
      SectionPagesBind(nullptr, nullptr);
      ListCtrlColumnWidthsSave(&g.list, &ListRecord(), kUserListIni);
      DestroyToolTipWindow(&g.tips, dialog);
      if (g.kinds) DeleteObject(g.kinds);
      g.kinds = nullptr;
      g.list = nullptr;
      return FALSE;
    default: return FALSE;
  }
}

}  // namespace

void ChannelStandardSyncSelection(HWND dialog) { SyncSelection(dialog); }

ChannelDialogRun& ChannelDialog() {
  static ChannelDialogRun run;
  return run;
}

void PlanFillCheckSync(HWND dialog) {
  const bool on = Edit().planFillOn != 0;
  CheckDlgButton(dialog, kNoFill, on ? BST_UNCHECKED : BST_CHECKED);
  Enable(dialog, kFill, on);
}

void ChannelPlanPreviewDraw(HDC dc, COLORREF background, const RECT& rect, double worldWidth,
                            const ChannelStandard& standard, bool arrow) {
  const double f = (worldWidth - 100) / 2, a = f - 100;
  const double end = arrow ? f - 300 : a;
  const double world[4] = {-worldWidth / 2, -worldWidth / 4, worldWidth / 2, worldWidth / 4};
  PreviewViewKept kept;
  if (!PreviewViewSet(dc, background, rect, world, 0.0, &kept)) return;
  // The window is fitted keeping its proportions: the rectangle's top edge is the
  // fitted view's, not the asked window's.
  const double top = ModuleBaseState()->ViewRect[3];
  const double h1 = std::min<double>(standard.leftHalfWidth, top), h2 = std::min<double>(standard.rightHalfWidth, top);
  const bool cut1 = standard.leftHalfWidth > top, cut2 = standard.rightHalfWidth > top;
  if (standard.planFillOn) {
    const double outline[8] = {-a, h1, end, h1, end, -h2, -a, -h2};
    SetBrush(&standard.planFill);
    SetLine(&standard.planOutline, 4, outline);
    FillLineDraw(1);
  }
  const LineAttrib cutEdge{2, 2, 6};
  for (const auto& [y, cut] : {std::pair{h1, cut1}, std::pair{-h2, cut2}}) {
    const double normal[4] = {-a, y, end, y}, across[4] = {f, y, -f, y};
    if (cut) SetLine(&cutEdge, 2, across);
    else SetLine(&standard.planOutline, 2, normal);
    LineDraw(1);
  }
  const LineAttrib axisLine{3, 0, 0};
  const double axis[4] = {-f, 0, f, 0};
  SetLine(&axisLine, 2, axis);
  LineDraw(1);
  if (arrow) {
    const LineAttrib head{0, 2, 4};
    const double points[6] = {f - 200, 50, f, 0, f - 200, -50};
    SetLine(&head, 3, points);
    LineDraw(1);
  }
  PreviewViewRestore(kept);
}

INT_PTR RunChannelAttribBox(HWND owner) {
  return DialogBoxParamA(ModuleResourceInstance(), "KabelChanelAttribBox", owner, ChannelAttribDlgProc, 0);
}

void ChannelDefaultsDialog(HWND owner) {
  ChannelStandardState& s = ChannelStandards();
  ChannelDialogRun& run = ChannelDialog();
  run = ChannelDialogRun{};
  // No pick handed a channel over: a finished edit has no command to start again.
  CableRunningCommand() = 0;
  s.edit = s.current;
  s.working = s.list;
  if (RunChannelAttribBox(owner) == 1) {
    s.current = s.edit;
    s.list = s.working;
    SaveChanelTemplatesState(s.list, owner, 0, 0);
    SaveChanelSettingsState(s.current, owner, 0, 0);
  }
  if (run.followUp == kDraw) StartDrawChanelCommand();
  else if (run.followUp == kPick) PostMessageA(ModuleMainWindow(), WM_COMMAND, kPick, 0);
  else EnabledToolBarAll();
}

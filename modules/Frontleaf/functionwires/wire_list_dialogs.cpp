// The function wire list's dialogs: the list box of the field's kinds, the new/modify box
// of one kind, the sort box with its direction box, and the selection box of the wire
// commands. The three lists share their columns, rows and usage marks.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "attribute_dialogs.h"
#include "attribute_samples.h"
#include "base_state.h"
#include "drawing_settings_record.h"
#include "paths.h"
#include "record_api.h"
#include "frame/combo_history.h"
#include "frame/dialog_pos.h"
#include "frame/file_beside.h"
#include "frame/frame_tools.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "logicalnodes/function_wire_list.h"
#include "logicalnodes/function_wire_pages.h"
#include "functionwires/function_wires.h"
#include "list_control.h"
#include "moduleentry/module_boxes.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/project_state.h"
#include "toolbar_state.h"
#include "volmarkmain.h"
#include "win32_commctrl.h"
#include "win32_gdi_shell.h"
#include "win32_user.h"
#include "win32_user_commctrl.h"
#include "win32_user_menus.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kList = 1651, kNameBox = 32101, kSample = 32102, kLineButton = 32103;
constexpr int kHistoryAdd = 2071, kHistoryRemove = 2072, kHelp = 2082;
constexpr int kNew = 1614, kInsert = 1636, kModify = 1616, kDelete = 1615, kSort = 10215;
constexpr int kTemplateSave = 32111, kTemplateLoad = 32112;
constexpr int kSelectListDialog = 32101, kSelectLayer = 32102, kEndButton = 7;
constexpr int kAscending = 32101, kDescending = 32102;
constexpr int32_t kColumnTitles = 651;
constexpr int32_t kUsedBitmap = 607;
constexpr int32_t kNameTaken = 659, kKindDrawn = 660, kTemplateExists = 667, kNoStamp = 668, kCannotOpen = 669,
                  kTemplateFull = 670;
constexpr int32_t kTipSave = 656, kTipLoad = 657, kTipLine = 658;
constexpr int32_t kMenuNew = 661, kMenuModify = 662, kMenuDelete = 663, kMenuInsert = 664;
constexpr int32_t kFilter = 665, kFileTitle = 666, kOpenButton = 1830, kSaveButton = 1831;
constexpr int32_t kListHelp = 309, kEntryHelp = 310, kSortHelp = 311, kDrawHelp = 307, kReassignHelp = 308;
constexpr int32_t kStopIcon = 16;
constexpr int32_t kHistoryNameSize = 64;
constexpr char kHistoryFile[] = "Planwise.Ini";
constexpr char kHistorySection[] = "OperationWire";
constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";

ListControlDesc MakeRecord(const char* section) {
  static const int32_t widths[4] = {234, 280, 39, 39};
  return ListCtrlRecordMake(section, 4, kColumnTitles, kList, widths);
}
ListControlDesc& ListRecord() {
  static ListControlDesc r = MakeRecord("SetFunctionWireList");
  return r;
}
ListControlDesc& SortRecord() {
  static ListControlDesc r = MakeRecord("SetFunctionWireSort");
  return r;
}
ListControlDesc& SelectRecord() {
  static ListControlDesc r = MakeRecord("SetFunctionWireSel");
  return r;
}

logicalnodes::FunctionWireState& W() { return logicalnodes::FunctionWires(); }
void Beep() { MessageBeep(0); }

void Help(int32_t topic) {
  char file[MAX_PATH] = "";
  SetSystemHelpName("Baylogic-CoverPage", file, sizeof file);
  HtmlHelpA(GetDesktopWindow(), file, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(topic));
}

int Ask(HWND owner, int32_t text, const std::string& argument, int type) {
  return ModuleMessageBox(owner, text, argument.c_str(), kStopIcon, type);
}

bool Writable() {
  return FieldUnit().fieldWritable != 0 && ProjectState().projectWritable != 0;
}

// ---- What the three lists share: rows from a display index, the owner-drawn cells.

int32_t RowOfCurrent(const FunctionWireListView& l) {
  for (int32_t row = 0; row < l.rows; ++row)
    if (l.index[row] == W().currentSlot) return row;
  return 0;
}

}  // namespace

void FunctionWireListFill(const FunctionWireListView& l) {
  if (!l.list) return;
  logicalnodes::FunctionWireState& s = W();
  if (s.list.slotCount > 0 && s.currentSlot >= s.list.slotCount) s.currentSlot = s.list.slotCount - 1;
  const int32_t current = RowOfCurrent(l);
  ListCtrlRowsReset(l.list, l.record, l.rows, l.rows ? current : -1);
  if (l.rows) ListView_SetItemState(l.list, current, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  ListCtrlSelectionShow(l.list, l.record);
}

void FunctionWireRowDraw(const FunctionWireListView& l, const DRAWITEMSTRUCT* item) {
  if (!item) return;
  // An empty list shows the kit's placeholder row with its text.
  if (item->itemData == LIST_MODULE_PLACEHOLDER_ROW) {
    if (l.record) ListCtrlRowDraw(item, l.list, l.record, GetFocus() == l.list);
    return;
  }
  if (item->itemID >= static_cast<UINT>(l.rows)) return;
  const int32_t slot = l.index[item->itemID];
  if (slot < 0 || slot >= logicalnodes::kFunctionWireSlots) return;
  const logicalnodes::FunctionWireRecord& r = W().list.slots[slot];
  HDC dc = item->hDC;
  const bool selected = item->itemState & ODS_SELECTED;
  const bool focused = item->itemState & ODS_FOCUS;
  const COLORREF back = selected ? RGB(0, 0, 127) : focused ? RGB(127, 127, 127) : GetSysColor(COLOR_WINDOW);
  const COLORREF ink = selected ? RGB(255, 255, 255) : RGB(0, 0, 0);
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(dc, &item->rcItem, brush);
  DeleteObject(brush);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ink);
  RECT cell = item->rcItem;
  int32_t widths[4] = {};
  for (int col = 0; col < 4; ++col) widths[col] = ListView_GetColumnWidth(l.list, col);
  cell.right = cell.left + widths[0];
  char name[logicalnodes::kFunctionWireNameSize + 4] = {};
  std::snprintf(name, sizeof name, "%.*s", logicalnodes::kFunctionWireNameSize - 1, r.name);
  RECT text = cell;
  text.left += 2;
  DrawTextEllipsis(dc, name, static_cast<int32_t>(std::strlen(name)), sizeof name, &text,
                   DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  cell.left = cell.right;
  cell.right = cell.left + widths[1];
  // On the drawing's background, where the kind's colour shows as it is drawn.
  LineSampleDraw(dc, cell, r.line, 1, 1);
  static HBITMAP used = LoadBitmapA(ModuleResourceInstance(), MAKEINTRESOURCEA(kUsedBitmap));
  const uint8_t* marks[2] = {W().usedHere, W().usedElsewhere};
  for (int col = 2; col < 4; ++col) {
    cell.left = cell.right;
    cell.right = cell.left + widths[col];
    if (!used || !marks[col - 2][slot]) continue;
    const int width = cell.right - cell.left;
    const int x = width > 17 ? cell.left + (width - 16) / 2 : cell.left;
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, used);
    BitBlt(dc, x, cell.top + (cell.bottom - cell.top - 16) / 2, 16, 16, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
  }
}

namespace {

bool Measure(LPARAM lParam) {
  auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
  if (!m || m->CtlID != static_cast<UINT>(kList)) return false;
  m->itemHeight += 2;
  return true;
}

// The row a notification made current; -1 when none (a row beyond the list beeps).
int32_t RowChosen(const FunctionWireListView& l, const NMHDR* header) {
  const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
  if (header->code != LVN_ITEMCHANGED || !(change->uNewState & LVIS_FOCUSED) || change->iItem < 0) return -1;
  if (change->iItem >= l.rows) {
    Beep();
    return -1;
  }
  return change->iItem;
}

// The column of a double click, -1 beyond the columns.
int32_t ClickColumn(HWND list) {
  POINT p{};
  GetCursorPos(&p);
  ScreenToClient(list, &p);
  int32_t x = 0;
  for (int col = 0; col < 4; ++col) {
    x += ListView_GetColumnWidth(list, col);
    if (p.x < x) return col;
  }
  return -1;
}

void OtherPagesRefresh(const FunctionWireListView& l) {
  logicalnodes::FunctionWireUsageScanOtherPages();
  if (l.list) ListCtrlRedrawVisible(l.list);
}

std::string TextOf(HWND dialog, int control, int size) {
  std::vector<char> text(static_cast<size_t>(size) + 1);
  GetDlgItemTextA(dialog, control, text.data(), size + 1);
  return text.data();
}

// The line attribute edited through the graphic base's current one.
bool LineEdit(HWND owner, LineAttrib& line) {
  BaseState* base = ModuleBaseState();
  if (!base) return false;
  const LineAttrib kept = base->LineAttribSetting;
  base->LineAttribSetting = line;
  const bool changed = SetLineAttrib(owner) != 0 &&
                       std::memcmp(&base->LineAttribSetting, &line, sizeof line) != 0;
  if (changed) line = base->LineAttribSetting;
  base->LineAttribSetting = kept;
  return changed;
}

void SamplePaint(const DRAWITEMSTRUCT* item, const LineAttrib* line) {
  HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
  FillRect(item->hDC, &item->rcItem, brush);
  DeleteObject(brush);
  if (line) LineSampleDraw(item->hDC, item->rcItem, *line, 1, 1);
}

// OK ends the box with what `accept` says (-1: the box stays), Cancel with 0.
INT_PTR OkOrCancel(HWND dialog, int command, int32_t (*accept)(HWND)) {
  const int32_t result = command == IDOK ? accept(dialog) : 0;
  if (result >= 0) EndDialog(dialog, result);
  return TRUE;
}

void HistoryButton(HWND dialog, int command) {
  int changed = 0;
  if (command == kHistoryAdd)
    ComboHistoryAddText(dialog, kNameBox, kHistorySection, kHistoryFile, kHistoryNameSize, &changed);
  else
    ComboHistoryRemoveText(dialog, kNameBox, kHistorySection, kHistoryFile, kHistoryNameSize, &changed);
}

// ---- The new/modify box of one kind.

struct EntryBox {
  bool modify = false;
  char name[logicalnodes::kFunctionWireNameSize] = {};
  LineAttrib line{};
  ToolTipList tips{};
};
EntryBox g_entry;

const logicalnodes::FunctionWireRecord& Current() { return W().list.slots[std::clamp(W().currentSlot, 0, logicalnodes::kFunctionWireSlots - 1)]; }

void EntryOkUpdate(HWND dialog) {
  const std::string typed = TextOf(dialog, kNameBox, logicalnodes::kFunctionWireNameSize - 1);
  const bool differs = typed != FunctionWireName(W().list, W().currentSlot) ||
                       std::memcmp(&g_entry.line, &Current().line, sizeof g_entry.line) != 0;
  EnableWindow(GetDlgItem(dialog, IDOK), !g_entry.modify || differs);
}

// OK of the box: 1 stored, 0 nothing stored, -1 the box stays.
int32_t EntryAccept(HWND dialog) {
  const std::string typed = TextOf(dialog, kNameBox, logicalnodes::kFunctionWireNameSize - 1);
  logicalnodes::FunctionWireState& s = W();
  if (!g_entry.modify) {
    if (typed.empty()) return -1;
    if (logicalnodes::FunctionWireNamed(s.list, typed.c_str()) >= 0) {
      Ask(dialog, kNameTaken, typed, 0);
      return -1;
    }
    if (logicalnodes::FunctionWireAppend(typed.c_str(), g_entry.line) < 0) {
      Beep();
      return 0;
    }
    return 1;
  }
  const bool nameChanged = typed != FunctionWireName(s.list, s.currentSlot);
  const bool lineChanged = std::memcmp(&g_entry.line, &Current().line, sizeof g_entry.line) != 0;
  if (!nameChanged && !lineChanged) return 0;
  if (typed.empty()) return -1;
  if (logicalnodes::FunctionWireNamed(s.list, typed.c_str(), s.currentSlot) >= 0)
    return Ask(dialog, kNameTaken, typed, 1) == 2 ? -1 : 0;
  logicalnodes::FunctionWireStore(s.currentSlot, typed.c_str(), g_entry.line);
  return 1;
}

INT_PTR CALLBACK EntryBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      ComboHistoryLoad(dialog, kNameBox, kHistorySection, kHistoryFile);
      SendDlgItemMessageA(dialog, kNameBox, CB_LIMITTEXT, logicalnodes::kFunctionWireNameSize - 1, 0);
      SetDlgItemTextA(dialog, kNameBox, g_entry.name);
      g_entry.tips = ToolTipList{};
      SetModulRc(ModuleResourceInstance());
      SetToolTipWindow(&g_entry.tips, dialog, kHistoryRemove, 15002, 1);
      SetToolTipWindow(&g_entry.tips, dialog, kHistoryAdd, 15001, 1);
      SetToolTipWindow(&g_entry.tips, dialog, kSample, kTipLine, 0);
      EntryOkUpdate(dialog);
      return TRUE;
    case WM_DRAWITEM:
      if (wParam == static_cast<WPARAM>(kSample)) {
        SamplePaint(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), &g_entry.line);
        return TRUE;
      }
      break;
    case WM_SETCURSOR: CallToolTipWindow(&g_entry.tips, dialog, wParam, lParam); break;
    case WM_TIMER:
      if (wParam == TOOLTIP_TIMER) CallTimerToolTipWindow(&g_entry.tips, dialog);
      break;
    case WM_DESTROY: DestroyToolTipWindow(&g_entry.tips, dialog); break;
    case WM_HELP: Help(kEntryHelp); return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kNameBox:
          if (HIWORD(wParam) == CBN_EDITCHANGE || HIWORD(wParam) == CBN_SELENDOK) EntryOkUpdate(dialog);
          return TRUE;
        case kSample:
        case kLineButton:
          if (LineEdit(dialog, g_entry.line)) InvalidateRect(GetDlgItem(dialog, kSample), nullptr, TRUE);
          EntryOkUpdate(dialog);
          return TRUE;
        case kHistoryAdd:
        case kHistoryRemove: HistoryButton(dialog, LOWORD(wParam)); return TRUE;
        case kHelp: Help(kEntryHelp); return TRUE;
        case IDOK:
        case IDCANCEL: return OkOrCancel(dialog, LOWORD(wParam), EntryAccept);
        default: break;
      }
      break;
    default: break;
  }
  return FALSE;
}

int32_t EntryBoxRun(HWND owner, bool modify) {
  g_entry = EntryBox{};
  g_entry.modify = modify;
  if (W().rows > 0 || modify) {
    std::snprintf(g_entry.name, sizeof g_entry.name, "%s", FunctionWireName(W().list, W().currentSlot).c_str());
    g_entry.line = Current().line;
  }
  return static_cast<int32_t>(
      DialogBoxParamA(ModuleResourceInstance(), "IEC_61850_Wire_List_New_Box", owner, EntryBoxProc, 0));
}

// ---- The list box.

struct ListBox {
  FunctionWireListView view;
  std::vector<uint8_t> saved;  // the list as it was when the box opened
  LineAttrib keptLine{};       // the drawing's line while the box is open
  ToolTipList tips{};
  int32_t dragFrom = -1;
};
ListBox g_box;

const logicalnodes::FunctionWireList& SavedCopy() { return *reinterpret_cast<const logicalnodes::FunctionWireList*>(g_box.saved.data()); }

bool ListDiffers() {
  const logicalnodes::FunctionWireList& before = SavedCopy();
  const logicalnodes::FunctionWireList& now = W().list;
  return before.slotCount != now.slotCount ||
         std::memcmp(&before, &now, logicalnodes::FunctionWireStoredLength(now)) != 0;
}

void ViewReindex() {
  logicalnodes::FunctionWireIndexBuild();
  g_box.view.index = W().index;
  g_box.view.rows = W().rows;
}

void NameBefore() {
  std::snprintf(W().nameBefore, sizeof W().nameBefore, "%s", FunctionWireName(W().list, W().currentSlot).c_str());
}

void ControlsUpdate(HWND dialog) {
  const logicalnodes::FunctionWireState& s = W();
  const bool writable = Writable();
  const bool any = s.rows > 0;
  EnableWindow(GetDlgItem(dialog, kNew), writable && s.rows < logicalnodes::kFunctionWireSlots);
  EnableWindow(GetDlgItem(dialog, kInsert), writable && s.rows < logicalnodes::kFunctionWireSlots);
  EnableWindow(GetDlgItem(dialog, kSort), writable && s.rows > 1);
  for (int control : {kDelete, kModify, kTemplateSave, kNameBox, kSample, kLineButton, kHistoryAdd, kHistoryRemove})
    EnableWindow(GetDlgItem(dialog, control), writable && any);
  EnableWindow(GetDlgItem(dialog, kTemplateLoad), TRUE);
  EnableWindow(GetDlgItem(dialog, IDOK), writable && ListDiffers());
  SetDlgItemTextA(dialog, kNameBox, any ? FunctionWireName(s.list, s.currentSlot).c_str() : "-");
  InvalidateRect(GetDlgItem(dialog, kSample), nullptr, TRUE);
}

void Refill(HWND dialog) {
  ViewReindex();
  ControlsUpdate(dialog);
  FunctionWireListFill(g_box.view);
  NameBefore();
}

// The typed name against the name before the edit: 0 nothing to say, else the answer to
// message 659 with the button type given.
int32_t NameCommit(HWND dialog, int type) {
  logicalnodes::FunctionWireState& s = W();
  if (s.rows == 0) return 0;
  logicalnodes::FunctionWireRecord& r = s.list.slots[s.currentSlot];
  const std::string typed = TextOf(dialog, kNameBox, logicalnodes::kFunctionWireNameSize - 1);
  std::memset(r.name, 0, sizeof r.name);
  std::snprintf(r.name, sizeof r.name, "%s", s.nameBefore);
  if (typed.empty() || typed == s.nameBefore) return 0;
  if (logicalnodes::FunctionWireNamed(s.list, typed.c_str(), s.currentSlot) >= 0) {
    const int answer = Ask(dialog, kNameTaken, typed, type);
    ListCtrlRedrawVisible(g_box.view.list);
    return answer;
  }
  std::memset(r.name, 0, sizeof r.name);
  std::snprintf(r.name, sizeof r.name, "%s", typed.c_str());
  NameBefore();
  return 0;
}

// The name box writes through to the kind while the user types.
void NameTyped(HWND dialog) {
  logicalnodes::FunctionWireState& s = W();
  if (s.rows == 0) return;
  logicalnodes::FunctionWireRecord& r = s.list.slots[s.currentSlot];
  const std::string typed = TextOf(dialog, kNameBox, logicalnodes::kFunctionWireNameSize - 1);
  std::memset(r.name, 0, sizeof r.name);
  std::snprintf(r.name, sizeof r.name, "%s", typed.c_str());
  ListCtrlRedrawVisible(g_box.view.list);
  EnableWindow(GetDlgItem(dialog, IDOK), Writable() && ListDiffers());
}

// The name edited in its cell, tied to the name box; the commit as after typing there.
// Leaving the editor for the row above or below goes on editing that row's name.
void NameEditInPlace(HWND dialog) {
  if (W().rows == 0 || !Writable()) return;
  for (;;) {
    char text[logicalnodes::kFunctionWireNameSize] = {};
    std::snprintf(text, sizeof text, "%s", FunctionWireName(W().list, W().currentSlot).c_str());
    ListRecord().currentRow = RowOfCurrent(g_box.view);
    ListRecord().rowCount = g_box.view.rows;
    int32_t key = 0;
    ListCellEditOpen(dialog, g_box.view.list, &ListRecord(), 0, text, logicalnodes::kFunctionWireNameSize - 1, kNameBox, &key, 1,
                     nullptr);
    SetDlgItemTextA(dialog, kNameBox, text);
    NameTyped(dialog);
    const bool refused = NameCommit(dialog, 0) != 0;
    ControlsUpdate(dialog);
    if (refused || key == 0) {
      // The row move the editor handed to the list is not taken after a refused name.
      MSG pending;
      while (PeekMessageA(&pending, g_box.view.list, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE)) {}
      return;
    }
    // The editor handed its move to the list: the list makes the next row current.
    const int32_t slot = W().currentSlot;
    MSG pending;
    while (PeekMessageA(&pending, g_box.view.list, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE)) {
      TranslateMessage(&pending);
      DispatchMessageA(&pending);
    }
    if (W().currentSlot == slot) return;
  }
}

void KindNew(HWND dialog) {
  if (W().rows >= logicalnodes::kFunctionWireSlots) return Beep();
  NameCommit(dialog, 0);
  if (EntryBoxRun(dialog, false) == 1) Refill(dialog);
}

void KindInsert(HWND dialog) {
  if (W().rows >= logicalnodes::kFunctionWireSlots) return Beep();
  NameCommit(dialog, 0);
  const int32_t row = RowOfCurrent(g_box.view);
  if (EntryBoxRun(dialog, false) != 1) return;
  ViewReindex();
  logicalnodes::FunctionWireMoveToRow(row, W().index, W().rows);
  Refill(dialog);
}

void KindModify(HWND dialog) {
  if (W().rows == 0) return;
  NameCommit(dialog, 0);
  if (EntryBoxRun(dialog, true) == 1) Refill(dialog);
}

void KindDelete(HWND dialog) {
  logicalnodes::FunctionWireState& s = W();
  if (s.rows == 0) return;
  NameCommit(dialog, 0);
  // Without the other pages' marks a kind drawn only there would look unused.
  if (!logicalnodes::FunctionWireUsageScanOtherPages()) return;
  ListCtrlRedrawVisible(g_box.view.list);  // the marks just found, before a refusal names the kind
  const int32_t slot = s.currentSlot;
  if (s.usedHere[slot] || s.usedElsewhere[slot]) {
    Ask(dialog, kKindDrawn, FunctionWireName(s.list, slot), 0);
    return;
  }
  logicalnodes::FunctionWireRemove(slot);
  Refill(dialog);
}

void TemplateFileName(char* path, size_t size) {
  const logicalnodes::FunctionWireState& s = W();
  std::snprintf(path, size, "%s%s", s.templateFolder, s.templateName);
}

bool TemplateChoose(HWND dialog, int32_t buttonText) {
  logicalnodes::FunctionWireTemplateSettingsRead();
  logicalnodes::FunctionWireState& s = W();
  char filter[512] = {};
  ModuleStringCopy(kFilter, filter, sizeof filter,
                   "Működési kapcsolat sablonok (*.Ols)|*.Ols|Minden fájl (*.*)|*.*|");
  for (char& c : filter)
    if (c == '|') c = 0;
  const std::string title =
      ModuleString(kFileTitle, "Működési kapcsolat sablon állomány kijelölése:..................");
  char button[128] = {};
  ElSysString(buttonText, button, sizeof button);
  if (!button[0]) std::snprintf(button, sizeof button, "Rendben.........");
  char name[257] = {}, folder[260] = {};
  std::snprintf(name, sizeof name, "%s", s.templateName);
  std::snprintf(folder, sizeof folder, "%s", s.templateFolder);
  if (OpenFileDialogShow(dialog, name, folder, sizeof name, filter, 1, "Ols", title.c_str(), button) != 1) return false;
  std::snprintf(s.templateName, sizeof s.templateName, "%s", name);
  std::snprintf(s.templateFolder, sizeof s.templateFolder, "%s", folder);
  return true;
}

void TemplateLoad(HWND dialog) {
  if (!TemplateChoose(dialog, kOpenButton)) return;
  NameCommit(dialog, 0);
  char path[520] = {};
  TemplateFileName(path, sizeof path);
  switch (logicalnodes::FunctionWireTemplateLoad(path)) {
    case logicalnodes::OperateListResult::kCannotOpen: Ask(dialog, kCannotOpen, path, 0); return;
    case logicalnodes::OperateListResult::kNoStamp: Ask(dialog, kNoStamp, path, 0); return;
    case logicalnodes::OperateListResult::kFull: Ask(dialog, kTemplateFull, path, 0); break;
    case logicalnodes::OperateListResult::kDone: break;
  }
  logicalnodes::FunctionWireTemplateSettingsWrite();
  Refill(dialog);
}

void TemplateSave(HWND dialog) {
  if (!TemplateChoose(dialog, kSaveButton)) return;
  NameCommit(dialog, 0);
  char path[520] = {};
  TemplateFileName(path, sizeof path);
  if (GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES && Ask(dialog, kTemplateExists, path, 4) == IDNO) return;
  if (!logicalnodes::FunctionWireTemplateSave(path)) {
    Ask(dialog, kCannotOpen, path, 0);
    return;
  }
  logicalnodes::FunctionWireTemplateSettingsWrite();
}

int32_t SortBoxRun(HWND owner);

void KindsSort(HWND dialog) {
  NameCommit(dialog, 0);
  if (SortBoxRun(dialog) == 1) Refill(dialog);
}

void PopupOpen(HWND dialog) {
  const bool writable = Writable();
  const int32_t rows = W().rows;
  HMENU menu = CreatePopupMenu();
  auto add = [&](int command, int32_t text, const char* key, bool greyed) {
    std::string entry = ModuleString(text);
    if (key) entry += std::string("\t ") + key;
    AppendMenuA(menu, MF_STRING | (greyed ? MF_GRAYED : 0), static_cast<UINT_PTR>(command), entry.c_str());
  };
  add(kNew, kMenuNew, nullptr, !writable || rows >= logicalnodes::kFunctionWireSlots);
  add(kInsert, kMenuInsert, " /Insert", !writable || rows < 2);
  add(kModify, kMenuModify, nullptr, !writable || rows == 0);
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  add(kDelete, kMenuDelete, " /Delete", !writable || rows == 0);
  POINT p{};
  GetCursorPos(&p);
  TrackPopupMenu(menu, TPM_RIGHTBUTTON, p.x, p.y, 0, dialog, nullptr);
  DestroyMenu(menu);
}

void ListNotify(HWND dialog, const NMHDR* header) {
  FunctionWireListView& l = g_box.view;
  switch (header->code) {
    case LVN_ITEMCHANGED: {
      const int32_t row = RowChosen(l, header);
      if (row < 0 || l.index[row] == W().currentSlot) return;
      NameCommit(dialog, 0);
      W().currentSlot = l.index[row];
      NameBefore();
      ControlsUpdate(dialog);
      return;
    }
    case NM_DBLCLK:
      switch (ClickColumn(l.list)) {
        case 0: NameEditInPlace(dialog); return;
        case 1: SendMessageA(dialog, WM_COMMAND, kLineButton, 0); return;
        case 3: OtherPagesRefresh(l); return;
        default: return;
      }
    case NM_RCLICK: PopupOpen(dialog); return;
    case LVN_KEYDOWN: {
      const auto* key = reinterpret_cast<const NMLVKEYDOWN*>(header);
      if (key->wVKey == VK_DELETE) KindDelete(dialog);
      else if (key->wVKey == VK_INSERT) KindInsert(dialog);
      return;
    }
    case LVN_BEGINDRAG:
      if (Writable() && l.rows > 0) {
        g_box.dragFrom = reinterpret_cast<const NMLISTVIEW*>(header)->iItem;
        SetCapture(dialog);
      }
      return;
    default: return;
  }
}

// Where a dragged row was let go, from the button's release in the capturing dialog:
// the list's row under it (-1 between rows), or kOutsideList.
constexpr int32_t kOutsideList = -2;
int32_t DropRow(HWND dialog, HWND list, LPARAM lParam) {
  ReleaseCapture();
  POINT p{static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))};
  ClientToScreen(dialog, &p);
  RECT r{};
  GetWindowRect(list, &r);
  if (p.x < r.left || p.x >= r.right || p.y < r.top || p.y >= r.bottom) return kOutsideList;
  ScreenToClient(list, &p);
  LVHITTESTINFO hit{};
  hit.pt = p;
  return static_cast<int32_t>(SendMessageA(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
}

// A dragged row dropped on another row moves there; dropped outside the list, deletes.
void DragEnd(HWND dialog, LPARAM lParam) {
  if (g_box.dragFrom < 0) return;
  g_box.dragFrom = -1;
  const int32_t row = DropRow(dialog, g_box.view.list, lParam);
  if (row == kOutsideList) return KindDelete(dialog);
  if (row < 0 || logicalnodes::FunctionWireMoveToRow(row, W().index, W().rows) != 0) return;
  Refill(dialog);
}

void ListBoxStart(HWND dialog) {
  logicalnodes::FunctionWireState& s = W();
  g_box.view.record = &ListRecord();
  g_box.view.list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &ListRecord(), kUserList);
  ComboHistoryLoad(dialog, kNameBox, kHistorySection, kHistoryFile);
  SendDlgItemMessageA(dialog, kNameBox, CB_LIMITTEXT, logicalnodes::kFunctionWireNameSize - 1, 0);
  g_box.tips = ToolTipList{};
  SetModulRc(ModuleResourceInstance());
  SetToolTipWindow(&g_box.tips, dialog, kHistoryRemove, 15002, 1);
  SetToolTipWindow(&g_box.tips, dialog, kHistoryAdd, 15001, 1);
  SetToolTipWindow(&g_box.tips, dialog, kTemplateSave, kTipSave, 0);
  SetToolTipWindow(&g_box.tips, dialog, kTemplateLoad, kTipLoad, 0);
  std::memset(s.nameBefore, 0, sizeof s.nameBefore);
  Refill(dialog);
}

// OK: 1 closes accepted, 0 closes unchanged, -1 stays.
int32_t ListBoxAccept(HWND dialog) {
  switch (NameCommit(dialog, 3)) {
    case 0: return 1;
    case IDNO: return -1;
    case IDYES: return ListDiffers() ? 1 : 0;
    default: return 0;
  }
}

INT_PTR CALLBACK ListBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: ListBoxStart(dialog); return TRUE;
    case WM_MEASUREITEM:
      if (Measure(lParam)) return TRUE;
      break;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (wParam == static_cast<WPARAM>(kList)) FunctionWireRowDraw(g_box.view, item);
      else if (wParam == static_cast<WPARAM>(kSample)) SamplePaint(item, W().rows ? &Current().line : nullptr);
      else break;
      return TRUE;
    }
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header && header->idFrom == static_cast<UINT_PTR>(kList)) ListNotify(dialog, header);
      return TRUE;
    }
    case WM_LBUTTONUP: DragEnd(dialog, lParam); return TRUE;
    case WM_SETCURSOR: CallToolTipWindow(&g_box.tips, dialog, wParam, lParam); break;
    case WM_TIMER:
      if (wParam == TOOLTIP_TIMER) CallTimerToolTipWindow(&g_box.tips, dialog);
      break;
    case WM_HELP: Help(kListHelp); return TRUE;
    case WM_DESTROY:
      DestroyToolTipWindow(&g_box.tips, dialog);
      ListCtrlColumnWidthsSave(&g_box.view.list, &ListRecord(), kUserList);
      break;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kNameBox:
          if (HIWORD(wParam) == CBN_EDITCHANGE || HIWORD(wParam) == CBN_SELENDOK) NameTyped(dialog);
          if (HIWORD(wParam) == CBN_SELENDOK) {
            char text[logicalnodes::kFunctionWireNameSize] = {};
            const LRESULT at = SendDlgItemMessageA(dialog, kNameBox, CB_GETCURSEL, 0, 0);
            SendDlgItemMessageA(dialog, kNameBox, CB_GETLBTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text));
            SetDlgItemTextA(dialog, kNameBox, text);
            NameTyped(dialog);
          }
          return TRUE;
        case kSample:
        case kLineButton:
          if (W().rows > 0 && LineEdit(dialog, W().list.slots[W().currentSlot].line)) {
            InvalidateRect(GetDlgItem(dialog, kSample), nullptr, TRUE);
            ListCtrlRedrawVisible(g_box.view.list);
            ControlsUpdate(dialog);
          }
          return TRUE;
        case kHistoryAdd:
        case kHistoryRemove: HistoryButton(dialog, LOWORD(wParam)); return TRUE;
        case kNew: KindNew(dialog); return TRUE;
        case kInsert: KindInsert(dialog); return TRUE;
        case kModify: KindModify(dialog); return TRUE;
        case kDelete: KindDelete(dialog); return TRUE;
        case kSort: KindsSort(dialog); return TRUE;
        case kTemplateSave: TemplateSave(dialog); return TRUE;
        case kTemplateLoad: TemplateLoad(dialog); return TRUE;
        case kHelp: Help(kListHelp); return TRUE;
        case IDOK:
        case IDCANCEL: return OkOrCancel(dialog, LOWORD(wParam), ListBoxAccept);
        default: break;
      }
      break;
    default: break;
  }
  return FALSE;
}

// ---- The sort box and its direction box.

struct SortBox {
  FunctionWireListView view;
  int32_t index[logicalnodes::kFunctionWireSlots] = {};
  uint8_t positions[logicalnodes::kFunctionWireSlots] = {};
  bool descending = false;
  bool dragging = false;
};
SortBox g_sort;

bool SortDiffers() {
  const logicalnodes::FunctionWireState& s = W();
  for (int32_t row = 0; row < s.list.slotCount && row < logicalnodes::kFunctionWireSlots; ++row)
    if (g_sort.index[row] != s.index[row]) return true;
  return false;
}

INT_PTR CALLBACK DirectionBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: CheckRadioButton(dialog, kAscending, kDescending, g_sort.descending ? kDescending : kAscending); return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)
        return OkOrCancel(dialog, LOWORD(wParam), [](HWND box) {
          g_sort.descending = IsDlgButtonChecked(box, kDescending) == BST_CHECKED;
          return 1;
        });
      break;
    default: break;
  }
  return FALSE;
}

void SortRefill(HWND dialog) {
  FunctionWireListFill(g_sort.view);
  EnableWindow(GetDlgItem(dialog, IDOK), SortDiffers());
}

INT_PTR CALLBACK SortBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      g_sort.dragging = false;
      g_sort.view.record = &SortRecord();
      g_sort.view.list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &SortRecord(), kUserList);
      SortRefill(dialog);
      return TRUE;
    case WM_MEASUREITEM:
      if (Measure(lParam)) return TRUE;
      break;
    case WM_DRAWITEM:
      if (wParam != static_cast<WPARAM>(kList)) break;
      FunctionWireRowDraw(g_sort.view, reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (!header || header->idFrom != static_cast<UINT_PTR>(kList)) return TRUE;
      if (header->code == NM_DBLCLK) {
        if (ClickColumn(g_sort.view.list) == 3) OtherPagesRefresh(g_sort.view);
        else if (SortDiffers()) SendMessageA(dialog, WM_COMMAND, IDOK, 0);
        return TRUE;
      }
      if (header->code == LVN_BEGINDRAG) {
        if (g_sort.view.rows > 0) {
          g_sort.dragging = true;
          SetCapture(dialog);
        }
        return TRUE;
      }
      const int32_t row = RowChosen(g_sort.view, header);
      if (row >= 0 && logicalnodes::FunctionWireMoveToRow(row, g_sort.index, g_sort.view.rows) == 0) SortRefill(dialog);
      return TRUE;
    }
    case WM_LBUTTONUP: {
      // The current kind goes to the row it was let go over, as a chosen row takes it.
      if (!g_sort.dragging) break;
      g_sort.dragging = false;
      const int32_t row = DropRow(dialog, g_sort.view.list, lParam);
      if (row >= 0 && logicalnodes::FunctionWireMoveToRow(row, g_sort.index, g_sort.view.rows) == 0) SortRefill(dialog);
      return TRUE;
    }
    case WM_HELP: Help(kSortHelp); return TRUE;
    case WM_DESTROY: ListCtrlColumnWidthsSave(&g_sort.view.list, &SortRecord(), kUserList); break;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kSort:
          if (DialogBoxParamA(ModuleResourceInstance(), "DirectionSortABCBox", dialog, DirectionBoxProc, 0) == 1 &&
              logicalnodes::FunctionWireSortByName(g_sort.index, g_sort.view.rows, g_sort.descending))
            SortRefill(dialog);
          return TRUE;
        case kHelp: Help(kSortHelp); return TRUE;
        case IDOK: EndDialog(dialog, 1); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        default: break;
      }
      break;
    default: break;
  }
  return FALSE;
}

int32_t SortBoxRun(HWND owner) {
  logicalnodes::FunctionWireState& s = W();
  std::copy(std::begin(s.index), std::end(s.index), g_sort.index);
  g_sort.view.index = g_sort.index;
  g_sort.view.rows = s.rows;
  for (int32_t slot = 0; slot < logicalnodes::kFunctionWireSlots; ++slot) g_sort.positions[slot] = s.list.slots[slot].position;
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "IEC_61850_Wire_List_Sort_Box", owner, SortBoxProc, 0);
  if (result == 1) return 1;
  for (int32_t slot = 0; slot < s.list.slotCount && slot < logicalnodes::kFunctionWireSlots; ++slot)
    s.list.slots[slot].position = g_sort.positions[slot];
  return 0;
}

// ---- The selection box.

struct SelectBox {
  FunctionWireListView view;
  int32_t index[logicalnodes::kFunctionWireSlots] = {};
  int32_t mode = 0;
  bool cancelled = false;
};
SelectBox g_select;

void SelectReindex(HWND dialog) {
  logicalnodes::FunctionWireIndexBuild();
  std::copy(std::begin(W().index), std::end(W().index), g_select.index);
  g_select.view.index = g_select.index;
  g_select.view.rows = W().rows;
  FunctionWireListFill(g_select.view);
  EnableWindow(GetDlgItem(dialog, IDOK), g_select.view.rows > 0);
}

void SelectStart(HWND dialog) {
  if (g_select.mode == 0) ShowWindow(GetDlgItem(dialog, kEndButton), SW_HIDE);
  g_select.view.record = &SelectRecord();
  g_select.view.list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &SelectRecord(), kUserList);
  FillLayerCombo(dialog, kSelectLayer);
  const int32_t* layers = LayerComboIndex();
  for (int32_t entry = 0; entry < LAYER_COMBO_ENTRIES && layers[entry] > 0; ++entry)
    if (layers[entry] == FunctionWireLayer()) SendDlgItemMessageA(dialog, kSelectLayer, CB_SETCURSEL, static_cast<WPARAM>(entry), 0);
  SelectReindex(dialog);
}

INT_PTR CALLBACK SelectBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  const int32_t helpTopic = g_select.mode == 0 ? kDrawHelp : kReassignHelp;
  switch (message) {
    case WM_INITDIALOG: SelectStart(dialog); return TRUE;
    case WM_MEASUREITEM:
      if (Measure(lParam)) return TRUE;
      break;
    case WM_DRAWITEM:
      if (wParam != static_cast<WPARAM>(kList)) break;
      FunctionWireRowDraw(g_select.view, reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (!header || header->idFrom != static_cast<UINT_PTR>(kList)) return TRUE;
      if (header->code == NM_DBLCLK) {
        if (ClickColumn(g_select.view.list) == 3) OtherPagesRefresh(g_select.view);
        else if (g_select.view.rows > 0) SendMessageA(dialog, WM_COMMAND, IDOK, 0);
        return TRUE;
      }
      const int32_t row = RowChosen(g_select.view, header);
      if (row >= 0) W().currentSlot = g_select.index[row];
      return TRUE;
    }
    case WM_HELP: Help(helpTopic); return TRUE;
    case WM_DESTROY: ListCtrlColumnWidthsSave(&g_select.view.list, &SelectRecord(), kUserList); break;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kSelectLayer:
          if (HIWORD(wParam) == CBN_SELCHANGE) {
            const LRESULT entry = SendDlgItemMessageA(dialog, kSelectLayer, CB_GETCURSEL, 0, 0);
            if (entry >= 0 && entry < LAYER_COMBO_ENTRIES && LayerComboIndex()[entry] > 0)
              FunctionWireLayer() = LayerComboIndex()[entry];
          }
          return TRUE;
        case kSelectListDialog:
          if (FunctionWireListDlg(dialog, 0) == 1) SelectReindex(dialog);
          return TRUE;
        case kHelp: Help(helpTopic); return TRUE;
        case IDOK: EndDialog(dialog, 1); return TRUE;
        case IDCANCEL:
          g_select.cancelled = true;
          EndDialog(dialog, 0);
          return TRUE;
        case kEndButton: EndDialog(dialog, 0); return TRUE;
        default: break;
      }
      break;
    default: break;
  }
  return FALSE;
}

bool LayerUsable(int32_t layer) {
  ApplDllVezMu* host = ModuleHost();
  if (!host || !host->DrawingSettingsRecord || layer < 1 || layer > LAYER_COUNT) return false;
  return host->DrawingSettingsRecord->Layers.States[layer - 1] == 1;
}

// The list stored in the field's data file; a failure names the file to the designer.
bool ListStored(HWND owner) {
  if (logicalnodes::FunctionWireListSave(FieldUnit().unit, logicalnodes::kFunctionWireLevel, logicalnodes::kFunctionWireElement, logicalnodes::kFunctionWireSegment) == 0)
    return true;
  char path[kFieldPathSize] = {};
  FieldFilePathMake("Mezo", ".Dat", path);
  FileWriteFailureTell(owner, path, ERROR_WRITE_FAULT);
  return false;
}

}  // namespace

int32_t FunctionWireListDlg(HWND owner, int32_t rescan) {
  logicalnodes::FunctionWireState& s = W();
  g_box = ListBox{};
  g_box.saved.assign(reinterpret_cast<const uint8_t*>(&s.list), reinterpret_cast<const uint8_t*>(&s.list) + sizeof s.list);
  if (rescan) logicalnodes::FunctionWireUsageScan();
  BaseState* base = ModuleBaseState();
  if (base) g_box.keptLine = base->LineAttribSetting;
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "IEC_61850_Wire_List_Box", owner, ListBoxProc, 0);
  if (base) base->LineAttribSetting = g_box.keptLine;
  const logicalnodes::FunctionWireList before = SavedCopy();
  bool accepted = result == 1;
  if (accepted && !ListStored(owner)) accepted = false;
  if (accepted) {
    bool changed[logicalnodes::kFunctionWireSlots] = {};
    if (logicalnodes::FunctionWireLinesChanged(before, s.list, changed)) logicalnodes::FunctionWiresRestyle(changed);
  } else {
    // The list the field keeps is the one the box opened with: the drawn wires keep
    // kinds that list has.
    std::memset(&s.list, 0, sizeof s.list);
    std::memcpy(&s.list, &before, logicalnodes::FunctionWireStoredLength(before));
    logicalnodes::FunctionWireIndexBuild();
  }
  g_box.saved.clear();
  return accepted ? 1 : 0;
}

void FunctionWireListCommand() {
  PressedToolBar(kFunctionWireListCommand);
  logicalnodes::FunctionWireIndexBuild();
  FunctionWireListDlg(ModuleMainWindow(), 1);
  EnabledToolBarAll();
}

int32_t FunctionWireSelectDlg(HWND owner, int32_t mode) {
  g_select = SelectBox{};
  g_select.mode = mode;
  if (mode == 0 && !LayerUsable(FunctionWireLayer())) FunctionWireLayer() = GetWriteLayer();
  logicalnodes::FunctionWireUsageScan();
  PressedToolBar(kFunctionWireListCommand);
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "IEC_61850_Wire_Select_Box", owner, SelectBoxProc, 0);
  EnabledToolBarExact(kFunctionWireListCommand);
  return result == 1 ? 1 : 0;
}

bool FunctionWireSelectCancelled() { return g_select.cancelled; }

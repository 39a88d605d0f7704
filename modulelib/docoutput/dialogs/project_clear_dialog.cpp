// The clean-up dialog of the documentation module and its confirmation box.
#include "docoutput/project_clear_dialog.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cp1250.h"
#include "frame/ell.h"
#include "frame/list_ctrl.h"
#include "frame/user_settings.h"
#include "dialog_place.h"
#include "volmarkmain.h"
#include "win32_commctrl.h"
#include "moduleentry/module_entry.h"
#include "frame/module_shell.h"
#include "frame/segbase_guard.h"
#include "frame/worker.h"
#include "moduleframe/module_frame.h"
#include "../model/project_collection.h"
#include "segbase.h"

using namespace modulekit;
using namespace modulelib;

namespace docoutput {

namespace {

constexpr int kListId = 1651;
constexpr int kResultText = 1653, kResultIcon = 1656;
constexpr int kQuestionArea = 32102;
constexpr int kMarkAll = 32120, kUnmarkAll = 32122, kToRecycle = 32123;
constexpr int kMarkSelected = 32220, kUnmarkSelected = 32222;
constexpr int kHelpButton = 2082;
constexpr int kNo = 7;
constexpr int kHelpTopic = 207, kQuestionHelpTopic = 208;
constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr char kPlaceSection[] = "ProjectClear";
constexpr int32_t kUnplaced = -16384;
constexpr int kAnimation = 201, kAnimationClip = 1001;
constexpr UINT kRestoreCommand = 397;

// The kind check boxes 32111-32118 and their bits, in order.
constexpr int32_t kKindBits[] = {kClearTxt, kClearKab, kClearLis, kClearMis,
                                 kClearKes, kClearDbf, kClearNoPlan, kClearRemade};
constexpr int kFirstKindBox = 32111;
// The controls hidden until a run shows them.
constexpr int kRunControls[] = {kUnmarkAll, 32224, 32324, 32225, 32325, kResultIcon, kResultText};

enum class Worker_ { None, Collect, Run };

struct ClearDialogState {
  HWND dialog = nullptr;
  HWND list = nullptr;
  Worker_ worker = Worker_::None;
  HANDLE thread = nullptr;
  volatile int32_t busy = 0;
  bool stoppedRun = false;
  ClearRecount recount;
  std::vector<int32_t> rows;   // the inventory entry of each row of the list
  HBRUSH white = nullptr, lightGreen = nullptr, lightRed = nullptr;
  // The list shows every file until the collection ends; then the view of the settings.
  bool storedView = false;
  // Moved, painted and sized (1, 2, 4), 8 once the collection was started.
  int32_t firstDraw = 0;
  // The window's place and size as kept in "ProjectClear" (kUnplaced while unset), the
  // template's client size and every control's template rectangle for the layout.
  int32_t place[4] = {kUnplaced, kUnplaced, kUnplaced, kUnplaced}, placeSaved[4] = {kUnplaced, kUnplaced, kUnplaced, kUnplaced};
  SIZE templateClient{};
  SIZE minimum{};
  HBITMAP select = nullptr;    // the state icons, one square cell per state
  int32_t currentRow = -1;     // the row the last item change named
  std::vector<std::pair<HWND, RECT>> templateRects;
  bool laying = false;
};
ClearDialogState g_state;
// While the collection runs the list shows every entry in the order the walk found it,
// row i being entry i; the first fill by a view ends that.
std::atomic<int32_t> g_rowsFollowInventory{0};

// The window as the first dialog of the process came up, for the system menu's restore.
struct KeptPlace {
  bool kept = false;
  RECT rect{};
};
KeptPlace g_keptPlace;

ListControlDesc& ClearListRecord() {
  static ListControlDesc record = [] {
    ListControlDesc r{};
    std::snprintf(r.name, sizeof r.name, "%s", "ProjectClear");
    r.columnCount = 6;
    r.currentRow = -1;
    r.titleId = 20601;
    r.controlId = kListId;
    const int32_t widths[6] = {54, 70, 202, 254, 100, 66};
    for (int i = 0; i < 6; ++i) r.storedWidths[i] = r.currentWidths[i] = widths[i];
    r.alignment[0] = 1;
    r.alignment[5] = 2;
    return r;
  }();
  return record;
}

std::string Text(int id, const char* fallback) {
  char text[256] = "";
  if (ModuleResourceInstance() && LoadStringA(ModuleResourceInstance(), static_cast<UINT>(id), text, sizeof text) > 0)
    return text;
  return fallback;
}

std::string Grouped(int32_t value) {
  char text[32];
  FormatGroupedNumber(text, value, sizeof text);
  return text;
}

void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }
void ShowItem(HWND dialog, int id, bool on) { ShowWindow(GetDlgItem(dialog, id), on ? SW_SHOW : SW_HIDE); }

void HelpShow(HWND dialog, int topic) {
  HtmlHelpA(dialog, ModuleFrame().helpFile, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(topic));
}

int32_t View() {
  if (!g_state.storedView) return kClearViewAll;
  const int32_t settings = ProjectInventory().settings;
  if (settings & kClearViewAll) return kClearViewAll;
  return (settings & kClearViewNoPlanParts) ? kClearViewNoPlanParts : kClearViewDelete;
}

const char* StateWord(int32_t cell) {
  switch (cell) {
    case 11: return "tömörítve"_cp;
    case 5: return "projekt"_cp;
    case 10: return "törölve"_cp;
    case 9:
    case 2:
    case 8:
    case 7: return "törlendő"_cp;
    case 3: return "törölhető"_cp;
    default: return "idegen"_cp;
  }
}

// One square cell of the state strip, as wide as the strip is high, centred in the cell.
void IconCellDraw(HDC dc, HBITMAP select, int32_t index, const RECT& cell) {
  BITMAP info{};
  if (!select || !GetObjectA(select, sizeof info, &info) || info.bmHeight <= 0) return;
  const int side = info.bmHeight;
  if (index < 0 || (index + 1) * side > info.bmWidth) return;
  const int x = cell.left + (cell.right - cell.left - side) / 2;
  const int y = cell.top + (cell.bottom - cell.top - side) / 2;
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(memory, select);
  BitBlt(dc, x, y, side, side, memory, index * side, 0, SRCCOPY);
  SelectObject(memory, old);
  DeleteDC(memory);
}

void RowTexts(const ProjectFileEntry& entry, std::string (&cells)[6]) {
  cells[0] = StateWord(ProjectClearStateCell(entry, ProjectInventory().settings));
  char field[48];
  ProjectClearFieldText(entry.field, Text(1131, "Adatlista").c_str(), Text(20621, "Mező"_cp).c_str(), field,
                        sizeof field);
  cells[1] = field;
  cells[2] = std::string(entry.folder, strnlen(entry.folder, sizeof entry.folder)) +
             std::string(entry.name, strnlen(entry.name, sizeof entry.name));
  cells[3] = std::string(entry.description, strnlen(entry.description, sizeof entry.description));
  char date[64] = "";
  DateString(date, entry.time, 9);
  cells[4] = date;
  cells[5] = (entry.flags & PfDirectory) ? "<Dir>" : Grouped(entry.size);
}

}  // namespace

void ProjectClearRowColours(const ProjectFileEntry* entry, UINT itemState, COLORREF* text, COLORREF* back) {
  if (itemState & ODS_SELECTED) {
    *text = RGB(255, 255, 255);
    *back = RGB(0, 0, 127);
  } else if (itemState & ODS_FOCUS) {
    *text = RGB(0, 0, 0);
    *back = RGB(127, 127, 127);
  } else if (!entry) {
    *text = RGB(255, 0, 0);
    *back = RGB(192, 192, 192);
  } else if (entry->flags & PfFailed) {
    *text = RGB(128, 0, 0);
    *back = RGB(255, 128, 128);
  } else {
    *text = RGB(0, 0, 0);
    if (entry->flags & (PfProject | PfDeletable)) *back = RGB(228, 255, 228);
    else if (entry->flags & PfDeleted) *back = RGB(255, 212, 212);
    else *back = GetSysColor(COLOR_WINDOW);
  }
}

void ProjectClearRowDraw(const DRAWITEMSTRUCT* item, HBITMAP select, const ProjectFileEntry* entry, int32_t settings,
                         const int32_t* widths, int32_t columns) {
  HDC dc = item->hDC;
  COLORREF text = 0, back = 0;
  ProjectClearRowColours(entry, item->itemState, &text, &back);
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(dc, &item->rcItem, brush);
  DeleteObject(brush);
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  const COLORREF oldText = SetTextColor(dc, text);
  if (!entry) {
    char line[256];
    std::snprintf(line, sizeof line, "%s", Text(1130, "Nincsenek állományok a kijelölésben!!!"_cp).c_str());
    RECT r = item->rcItem;
    r.left += 2;
    TextDrawFitted(dc, line, static_cast<int32_t>(std::strlen(line)), sizeof line, &r,
                   DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  } else {
    std::string cells[6];
    RowTexts(*entry, cells);
    int32_t left = item->rcItem.left;
    for (int column = 0; column < columns && column < 6; ++column) {
      const int32_t width = widths[column] & 0xFFFF;
      const RECT cell{left, item->rcItem.top, left + width, item->rcItem.bottom};
      left += width;
      if (column == 0) {
        IconCellDraw(dc, select, ProjectClearStateCell(*entry, settings), cell);
        continue;
      }
      char buffer[320];
      std::snprintf(buffer, sizeof buffer, "%s", cells[column].c_str());
      RECT r{cell.left + 2, cell.top, cell.right - 2, cell.bottom};
      TextDrawFitted(dc, buffer, static_cast<int32_t>(std::strlen(buffer)), sizeof buffer, &r,
                     (column == 5 ? DT_RIGHT : DT_LEFT) | DT_VCENTER | DT_SINGLELINE);
    }
  }
  SetTextColor(dc, oldText);
  SetBkMode(dc, oldMode);
}

namespace {

void RowDraw(const DRAWITEMSTRUCT* item) {
  const int32_t row = static_cast<int32_t>(item->itemID);
  ProjectFileEntry entry{};
  const ListControlDesc& record = ClearListRecord();
  bool real = false;
  if (g_rowsFollowInventory) {
    // A row the list has before its entry is there draws the empty entry.
    real = record.rowCount > 0 && row >= 0;
    if (real) InventoryGet(row, &entry);
  } else {
    real = !g_state.rows.empty() && row >= 0 && row < static_cast<int32_t>(g_state.rows.size()) &&
           InventoryGet(g_state.rows[static_cast<size_t>(row)], &entry) == 1;
  }
  ProjectClearRowDraw(item, g_state.select, real ? &entry : nullptr, ProjectInventory().settings, record.currentWidths,
                      record.columnCount);
}

// The empty list's single row says that the view holds no file.
void EmptyRowText() {
  if (!g_state.rows.empty()) return;
  const std::string text = Text(1130, "Nincsenek állományok a kijelölésben!!!"_cp);
  LVITEMA item{};
  item.pszText = const_cast<char*>(text.c_str());
  SendMessageA(g_state.list, LVM_SETITEMTEXTA, 0, reinterpret_cast<LPARAM>(&item));
}

// The collection's rows, told by the inventory from the worker.
void RowsCleared() {
  g_rowsFollowInventory = 1;
  if (!g_state.list) return;
  ListCtrlRowsReset(g_state.list, &ClearListRecord(), 0, -1);
  EmptyRowText();
}

void RowAdded(int32_t index) {
  if (!g_rowsFollowInventory || !g_state.list) return;
  ListControlDesc& record = ClearListRecord();
  // The first row takes the place of the empty list's row.
  if (record.rowCount <= 0) ListCtrlRowsReset(g_state.list, &record, 1, -1);
  else ListCtrlRowAppend(g_state.list, &record, index);
}

void RowChanged(int32_t index) {
  if (!g_rowsFollowInventory || !g_state.list || index >= ClearListRecord().rowCount) return;
  SendMessageA(g_state.list, LVM_REDRAWITEMS, static_cast<WPARAM>(index), index);
}

void ListFill() {
  if (!g_state.list) return;
  const int32_t view = View(), settings = ProjectInventory().settings;
  std::vector<int32_t>& rows = g_state.rows;
  rows.clear();
  for (int32_t i = 0; i < InventoryCount(); ++i) {
    ProjectFileEntry entry{};
    if (InventoryGet(i, &entry) == 1 && ProjectClearViewShows(entry, view, settings)) rows.push_back(i);
  }
  g_rowsFollowInventory = 0;
  ListCtrlRowsReset(g_state.list, &ClearListRecord(), static_cast<int32_t>(rows.size()), -1);
  for (size_t row = 0; row < rows.size(); ++row) {
    ProjectFileEntry entry{};
    InventoryGet(rows[row], &entry);
    std::string cells[6];
    RowTexts(entry, cells);
    for (int column = 0; column < 6; ++column) {
      LVITEMA item{};
      item.iSubItem = column;
      item.pszText = const_cast<char*>(cells[column].c_str());
      SendMessageA(g_state.list, LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
    }
  }
  EmptyRowText();
  ListCtrlSelectionShow(g_state.list, &ClearListRecord());
}

void CountsShow(HWND dialog) {
  g_state.recount = ProjectClearRecount();
  const Ell* ell = ModuleEll();
  const bool writable = ell && ell->ProjectWritable != 0;
  const bool after = ProjectInventory().done != 0;
  Enable(dialog, IDOK, after || (writable && g_state.recount.deleteEnabled));
  Enable(dialog, kMarkAll, !after && g_state.recount.markAllEnabled);
  Enable(dialog, kUnmarkAll, !after && g_state.recount.unmarkEnabled);
  ShowItem(dialog, kUnmarkAll, true);
}

// After a marking: the delete view is filled again (what it lists follows the marks);
// the other two list the same rows, which are redrawn where they stand, so the
// selection and the scroll position stay.
void Refresh(HWND dialog) {
  if (View() == kClearViewDelete) ListFill();
  else if (g_state.list) ListCtrlRedrawVisible(g_state.list);
  CountsShow(dialog);
}

void ChecksShow(HWND dialog) {
  const int32_t settings = ProjectInventory().settings;
  for (int k = 0; k < 8; ++k)
    CheckDlgButton(dialog, kFirstKindBox + k, (settings & kKindBits[k]) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kToRecycle, (settings & kClearToRecycle) ? BST_CHECKED : BST_UNCHECKED);
}

// -1 for the empty list's row or a row the last fill did not make.
int32_t RowEntry(int row) {
  if (g_rowsFollowInventory) return row >= 0 && row < ClearListRecord().rowCount && row < InventoryCount() ? row : -1;
  if (row < 0 || static_cast<size_t>(row) >= g_state.rows.size()) return -1;
  return g_state.rows[static_cast<size_t>(row)];
}

std::vector<int32_t> SelectedEntries() {
  std::vector<int32_t> entries;
  if (!g_state.list) return entries;
  const int count = ListView_GetItemCount(g_state.list);
  for (int row = 0; row < count; ++row) {
    if (!(SendMessageA(g_state.list, LVM_GETITEMSTATE, row, LVIS_SELECTED) & LVIS_SELECTED)) continue;
    const int32_t entry = RowEntry(row);
    if (entry >= 0) entries.push_back(entry);
  }
  return entries;
}

void MarkSelected(HWND dialog, bool on) {
  const std::vector<int32_t> entries = SelectedEntries();
  if (!InventoryMarkSelected(entries.data(), static_cast<int32_t>(entries.size()), on)) {
    MessageBeep(MB_OK);
    return;
  }
  Refresh(dialog);
}

void ToggleRow(HWND dialog, int row) {
  const int32_t entry = RowEntry(row);
  if (entry < 0 || !InventoryToggleMark(entry)) {
    MessageBeep(MB_OK);
    return;
  }
  Refresh(dialog);
}

// A worker's job in one Segbase sequence while the dialog waits, then the dialog told.
void WorkerJob(void (*job)()) {
  {
    SegbaseGuard sequence;
    job();
  }
  g_state.busy = 0;
  PostMessageA(g_state.dialog, WM_COMMAND, kWorkerEndedCommand, 0);
}


void WorkerStart(Worker_ kind) {
  g_state.worker = kind;
  g_state.busy = 1;
  g_state.thread =
      CreateThread(nullptr, 0, kind == Worker_::Run ? ProjectClearThread : ProjectInventoryThread, nullptr,
                   CREATE_SUSPENDED, nullptr);
  if (!g_state.thread) {
    g_state.busy = 0;
    g_state.worker = Worker_::None;
    MessageBeep(MB_OK);
    return;
  }
  if (kind == Worker_::Collect) {
    // The turning clip over the list while the files are collected.
    if (HWND animation = GetDlgItem(g_state.dialog, kAnimation)) {
      RECT list{};
      GetWindowRect(GetDlgItem(g_state.dialog, kListId), &list);
      POINT centre{(list.left + list.right) / 2 - 32, (list.top + list.bottom) / 2 - 32};
      ScreenToClient(g_state.dialog, &centre);
      MoveWindow(animation, centre.x, centre.y, 64, 64, FALSE);
      Animate_OpenEx(animation, ModuleResourceInstance(), MAKEINTRESOURCEA(kAnimationClip));
      ShowWindow(animation, SW_SHOW);
      Animate_Play(animation, 0, static_cast<UINT>(-1), static_cast<UINT>(-1));
    }
  }
  SetThreadPriority(g_state.thread, THREAD_PRIORITY_BELOW_NORMAL);
  ResumeThread(g_state.thread);
}

void RunControlsShow(HWND dialog, bool running) {
  for (int id = 32103; id <= 32105; ++id) ShowItem(dialog, id, !running);
  for (int k = 0; k < 8; ++k) ShowItem(dialog, kFirstKindBox + k, !running);
  for (int id : {32224, 32324, 32225, 32325}) ShowItem(dialog, id, running);
}

// The end of either worker: a stop that asked to close closes now.
void WorkerEnded(HWND dialog) {
  if (g_state.thread) {
    WorkerThreadWait(g_state.thread);
    CloseHandle(g_state.thread);
    g_state.thread = nullptr;
  }
  const Worker_ ended = g_state.worker;
  g_state.worker = Worker_::None;
  if (HWND animation = GetDlgItem(dialog, kAnimation)) {
    Animate_Stop(animation);
    ShowWindow(animation, SW_HIDE);
  }
  const int32_t stop = ProjectInventory().stopWord;
  if (stop == IDCANCEL || stop == kNo) {
    PostMessageA(dialog, WM_COMMAND, static_cast<WPARAM>(stop), 0);
    return;
  }
  if (ended == Worker_::Collect) {
    if (stop != 0) return;  // the totals stay as counted
    for (int id = 32103; id <= 32105; ++id) Enable(dialog, id, true);
    for (int k = 0; k < 8; ++k) Enable(dialog, kFirstKindBox + k, true);
    ShowItem(dialog, kUnmarkAll, true);
    ChecksShow(dialog);
    g_state.storedView = true;
    const int32_t view = View();
    CheckRadioButton(dialog, 32103, 32105,
                     view == kClearViewNoPlanParts ? 32104 : view == kClearViewDelete ? 32105 : 32103);
    ListFill();
    CountsShow(dialog);
    return;
  }
  RunControlsShow(dialog, false);
  g_state.stoppedRun = stop != 0;
  ProjectClearResultShow(dialog, kResultText);
  ShowItem(dialog, kResultText, true);
  Enable(dialog, kResultText, true);
  ShowItem(dialog, kResultIcon, true);
  ListFill();
  CountsShow(dialog);
  InvalidateRect(GetDlgItem(dialog, kResultText), nullptr, TRUE);
}

// The confirmation painted into its area: icons at the left, the texts in their
// colours, the byte and count columns right-aligned, in the bold face of the box.
struct QuestionPaint {
  HFONT font = nullptr;
  int lineHeight = 16, iconRow = 34;
};
QuestionPaint g_question;

int ClearQuestionRowHeight(const ClearQuestionRow& row) {
  if (row.rule) return 6;
  return row.icon ? g_question.iconRow : g_question.lineHeight;
}

// Paints the rows into the area; the height they take.
int ClearQuestionPaint(HWND area, HDC dc, bool draw) {
  RECT client{};
  GetClientRect(area, &client);
  HGDIOBJ oldFont = g_question.font ? SelectObject(dc, g_question.font) : nullptr;
  SIZE wide{};
  const char* widest = "10 000 000 000";
  GetTextExtentPoint32A(dc, widest, static_cast<int>(std::strlen(widest)), &wide);
  TEXTMETRICA metric{};
  GetTextMetricsA(dc, &metric);
  g_question.lineHeight = metric.tmHeight + 4;
  g_question.iconRow = std::max(g_question.lineHeight, 36);
  const int countWidth = wide.cx / 2 + 24;
  const int countRight = client.right - 4, bytesRight = countRight - countWidth - 8;
  const int textLeft = 44;
  if (draw) {
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    SetBkMode(dc, TRANSPARENT);
  }
  int y = 2;
  for (const ClearQuestionRow& row : ClearQuestionRows(ProjectInventory().counters, ProjectInventory().settings)) {
    const int height = ClearQuestionRowHeight(row);
    if (draw) {
      if (row.rule) {
        HPEN pen = CreatePen(PS_SOLID, 1, RGB(128, 128, 128));
        HGDIOBJ old = SelectObject(dc, pen);
        MoveToEx(dc, 4, y + height / 2, nullptr);
        LineTo(dc, client.right - 4, y + height / 2);
        SelectObject(dc, old);
        DeleteObject(pen);
      } else {
        if (row.icon)
          if (HICON icon = LoadIconA(ModuleResourceInstance(), row.icon)) DrawIcon(dc, 4, y + (height - 32) / 2, icon);
        SetTextColor(dc, row.colour);
        RECT text{textLeft, y, bytesRight - wide.cx - 8, y + height};
        DrawTextA(dc, row.text.c_str(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
        const auto column = [&](const std::string& value, int right, int width) {
          RECT cell{right - width, y, right, y + height};
          DrawTextA(dc, value.c_str(), -1, &cell, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        };
        if (row.header) {
          column(Text(1129, "Mérete...."_cp) + ": [byte] ", bytesRight, wide.cx + 60);
          column(Text(1174, "Száma..."_cp) + " [" + Text(1128, "darab...."_cp) + "]", countRight, countWidth);
        } else {
          if (row.bytes >= 0) column(Grouped(static_cast<int32_t>(row.bytes)) + " byte", bytesRight, wide.cx + 60);
          if (row.count >= 0) column(Grouped(static_cast<int32_t>(row.count)), countRight, countWidth);
        }
      }
    }
    y += height;
  }
  if (oldFont) SelectObject(dc, oldFont);
  return y + 2;
}

// The box fitted to what it paints: the buttons under the area, centred on the dialog.
void ClearQuestionBoxLayout(HWND box) {
  HWND area = GetDlgItem(box, kQuestionArea);
  HDC dc = GetDC(area);
  const int needed = ClearQuestionPaint(area, dc, false);
  ReleaseDC(area, dc);
  RECT areaRect{}, boxRect{}, client{}, button{};
  GetWindowRect(area, &areaRect);
  GetWindowRect(box, &boxRect);
  GetClientRect(box, &client);
  GetWindowRect(GetDlgItem(box, IDOK), &button);
  POINT corner{areaRect.left, areaRect.top};
  ScreenToClient(box, &corner);
  const int areaWidth = areaRect.right - areaRect.left, buttonHeight = button.bottom - button.top;
  MoveWindow(area, corner.x, corner.y, areaWidth, needed, TRUE);
  const int buttonTop = corner.y + needed + 8;
  for (int id : {kHelpButton, IDOK, kNo, IDCANCEL}) {
    HWND b = GetDlgItem(box, id);
    RECT r{};
    GetWindowRect(b, &r);
    POINT at{r.left, r.top};
    ScreenToClient(box, &at);
    MoveWindow(b, at.x, buttonTop, r.right - r.left, buttonHeight, TRUE);
  }
  const int frameHeight = (boxRect.bottom - boxRect.top) - client.bottom;
  const int width = boxRect.right - boxRect.left, height = frameHeight + buttonTop + buttonHeight + 8;
  RECT owner{};
  GetWindowRect(GetParent(box) ? GetParent(box) : box, &owner);
  MoveWindow(box, owner.left + ((owner.right - owner.left) - width) / 2, owner.top + ((owner.bottom - owner.top) - height) / 2,
             width, height, TRUE);
}

INT_PTR CALLBACK ClearQuestionDlgProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      LOGFONTA face{};
      face.lfHeight = -11;
      face.lfWeight = 600;
      face.lfCharSet = EASTEUROPE_CHARSET;
      std::snprintf(face.lfFaceName, sizeof face.lfFaceName, "%s", "MS Sans Serif");
      g_question.font = CreateFontIndirectA(&face);
      char text[2048];
      ProjectClearQuestionText(ProjectInventory().counters, ProjectInventory().settings, text, sizeof text);
      SetDlgItemTextA(box, kQuestionArea, text);
      ClearQuestionBoxLayout(box);
      SetFocus(GetDlgItem(box, IDOK));
      return FALSE;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item || static_cast<int>(item->CtlID) != kQuestionArea) return FALSE;
      ClearQuestionPaint(item->hwndItem, item->hDC, true);
      return TRUE;
    }
    case WM_DESTROY:
      if (g_question.font) DeleteObject(g_question.font);
      g_question.font = nullptr;
      return FALSE;
    case WM_HELP: HelpShow(box, kQuestionHelpTopic); return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
        case IDCANCEL:
        case kNo: EndDialog(box, LOWORD(wParam)); return TRUE;
        case kHelpButton: HelpShow(box, kQuestionHelpTopic); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

void Confirm(HWND dialog) {
  const INT_PTR answer =
      DialogBoxParamA(ModuleResourceInstance(), "QuestionForBarBox", dialog, ClearQuestionDlgProc, 0);
  if (answer != IDOK && answer != IDCANCEL) {
    ProjectInventory().stopWord = 0;
    return;
  }
  ProjectClearSettingsWrite();
  if (answer == IDCANCEL) {
    EndDialog(dialog, IDOK);
    return;
  }
  RunControlsShow(dialog, true);
  Enable(dialog, IDOK, false);
  Enable(dialog, kMarkAll, false);
  Enable(dialog, kUnmarkAll, false);
  WorkerStart(Worker_::Run);
}

void ViewSet(HWND dialog, int id) {
  int32_t& settings = ProjectInventory().settings;
  settings &= ~(kClearViewAll | kClearViewNoPlanParts | kClearViewDelete);
  settings |= id == 32103 ? kClearViewAll : id == 32104 ? kClearViewNoPlanParts : kClearViewDelete;
  CheckRadioButton(dialog, 32103, 32105, id);
  g_state.storedView = true;
  ListFill();
}

void Command(HWND dialog, int id) {
  ProjectInventoryState& s = ProjectInventory();
  if (id == kWorkerStartCommand) {
    if (!g_state.busy && !g_state.thread) WorkerStart(Worker_::Collect);
    return;
  }
  if (id == kWorkerEndedCommand) {
    WorkerEnded(dialog);
    return;
  }
  const bool busy = g_state.busy != 0 || g_state.thread != nullptr;
  switch (id) {
    case IDOK:
      if (busy) s.stopWord = 1;
      else if (s.done) EndDialog(dialog, IDOK);
      else Confirm(dialog);
      return;
    case IDCANCEL:
    case 1615:
      s.stopWord = IDCANCEL;
      if (!busy) EndDialog(dialog, 0);
      return;
    case kNo:
      s.stopWord = kNo;
      if (busy) return;
      ProjectClearSettingsWrite();
      EndDialog(dialog, IDOK);
      return;
    case kHelpButton: HelpShow(dialog, kHelpTopic); return;
    case 32103:
    case 32104:
    case 32105: ViewSet(dialog, id); return;
    case kToRecycle:
      s.settings ^= kClearToRecycle;
      ChecksShow(dialog);
      return;
    case kMarkAll:
    case kUnmarkAll:
      if (!InventoryMarkAll(id == kMarkAll)) MessageBeep(MB_OK);
      else Refresh(dialog);
      return;
    case kMarkSelected:
    case kUnmarkSelected: MarkSelected(dialog, id == kMarkSelected); return;
    default: break;
  }
  if (id >= kFirstKindBox && id < kFirstKindBox + 8) {
    s.settings ^= kKindBits[id - kFirstKindBox];
    ChecksShow(dialog);
    Refresh(dialog);
  }
}

void ContextMenu(HWND dialog) {
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  const bool greyed = g_state.busy != 0 || ProjectInventory().done != 0;
  bool canMark = false, canUnmark = false;
  for (int32_t index : SelectedEntries()) {
    ProjectFileEntry entry{};
    InventoryGet(index, &entry);
    if (entry.flags & PfMarked) canUnmark = true;
    else if (!(entry.flags & PfProject)) canMark = true;
  }
  const auto add = [&](int id, int text, const char* fallback, const char* key, bool on) {
    std::string item = Text(text, fallback);
    if (key) item += std::string("\t ") + key;
    AppendMenuA(menu, MF_STRING | (!greyed && on ? MF_ENABLED : MF_GRAYED), static_cast<UINT_PTR>(id), item.c_str());
  };
  add(kMarkSelected, 1132, "Kijelölés törlésre"_cp, "/Delete", canMark);
  add(kUnmarkSelected, 1133, "Törlés kijelölés visszavonása"_cp, "/Insert", canUnmark);
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  add(kMarkAll, 1134, "Minden törölhető kijelölése törlésre"_cp, nullptr, g_state.recount.markAllEnabled);
  add(kUnmarkAll, 1135, "Minden törlés kijelölés visszavonása"_cp, nullptr, g_state.recount.unmarkEnabled);
  POINT at{};
  GetCursorPos(&at);
  TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, dialog, nullptr);
  DestroyMenu(menu);
}

// The row that became selected is remembered; a click on its icon cell toggles its mark.
void ItemChanged(HWND dialog, const NMLISTVIEW* change) {
  if (!change || change->iItem < 0) return;
  if (!(change->uNewState & LVIS_SELECTED) || (change->uOldState & LVIS_SELECTED)) return;
  g_state.currentRow = change->iItem;
  POINT mouse{};
  if (!g_state.list || !GetCursorPos(&mouse) || !ScreenToClient(g_state.list, &mouse)) return;
  RECT client{};
  GetClientRect(g_state.list, &client);
  const int32_t iconWidth = ClearListRecord().currentWidths[0] & 0xFFFF;
  if (mouse.x >= 0 && mouse.x < iconWidth && mouse.y >= 0 && mouse.y < client.bottom) ToggleRow(dialog, change->iItem);
}

BOOL Notify(HWND dialog, const NMHDR* n) {
  if (n->idFrom != static_cast<UINT_PTR>(kListId)) return FALSE;
  switch (n->code) {
    case LVN_KEYDOWN: {
      const auto* key = reinterpret_cast<const NMLVKEYDOWN*>(n);
      if (key->wVKey == VK_DELETE) MarkSelected(dialog, true);
      else if (key->wVKey == VK_INSERT) MarkSelected(dialog, false);
      return TRUE;
    }
    case LVN_ITEMCHANGED: ItemChanged(dialog, reinterpret_cast<const NMLISTVIEW*>(n)); return TRUE;
    case NM_DBLCLK: ToggleRow(dialog, g_state.currentRow); return TRUE;
    case NM_RCLICK: ContextMenu(dialog); return TRUE;
    default: return FALSE;
  }
}

void PlaceRead() {
  const int32_t maxWidth = GetSystemMetrics(SM_CXMAXTRACK), maxHeight = GetSystemMetrics(SM_CYMAXTRACK);
  const struct {
    const char* key;
    int32_t minimum, maximum;
  } keys[4] = {{"Point.X", GetSystemMetrics(SM_XVIRTUALSCREEN), maxWidth - 100},
               {"Point.Y", GetSystemMetrics(SM_YVIRTUALSCREEN), maxHeight - 100},
               {"Size.X", 100, maxWidth},
               {"Size.Y", 100, maxHeight}};
  for (int i = 0; i < 4; ++i)
    SettingIntRead(kPlaceSection, keys[i].key, &g_state.place[i], &g_state.placeSaved[i], keys[i].minimum,
                   keys[i].maximum);
}

void PlaceWrite() {
  const char* const keys[4] = {"Point.X", "Point.Y", "Size.X", "Size.Y"};
  for (int i = 0; i < 4; ++i) SettingIntWrite(kPlaceSection, keys[i], g_state.placeSaved[i], g_state.place[i]);
  std::memcpy(g_state.placeSaved, g_state.place, sizeof g_state.place);
}

bool Placed() {
  for (int32_t v : g_state.place)
    if (v == kUnplaced) return false;
  return true;
}

// The list takes what the window grows by; what lies below it keeps its distance from
// the bottom edge, and what lies right of the list's middle its distance from the right.
void Layout(HWND dialog) {
  if (g_state.laying || g_state.templateRects.empty()) return;
  RECT client{};
  GetClientRect(dialog, &client);
  const int dx = std::max<int>(0, client.right - g_state.templateClient.cx);
  const int dy = std::max<int>(0, client.bottom - g_state.templateClient.cy);
  HWND list = GetDlgItem(dialog, kListId);
  RECT listRect{};
  for (const auto& [control, r] : g_state.templateRects)
    if (control == list) listRect = r;
  const int middle = (listRect.left + listRect.right) / 2;
  g_state.laying = true;
  for (const auto& [control, r] : g_state.templateRects) {
    if (control == list) {
      MoveWindow(control, r.left, r.top, r.right - r.left + dx, r.bottom - r.top + dy, TRUE);
      continue;
    }
    const int x = r.left + (r.left > middle ? dx : 0);
    MoveWindow(control, x, r.top + dy, r.right - r.left, r.bottom - r.top, TRUE);
  }
  g_state.laying = false;
  InvalidateRect(dialog, nullptr, TRUE);
}

void TemplateLayoutKeep(HWND dialog) {
  RECT client{}, window{};
  GetClientRect(dialog, &client);
  GetWindowRect(dialog, &window);
  g_state.templateClient = {client.right, client.bottom};
  g_state.minimum = {window.right - window.left, window.bottom - window.top};
  g_state.templateRects.clear();
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    RECT r{};
    GetWindowRect(child, &r);
    POINT corner{r.left, r.top};
    ScreenToClient(dialog, &corner);
    g_state.templateRects.push_back({child, RECT{corner.x, corner.y, corner.x + (r.right - r.left), corner.y + (r.bottom - r.top)}});
  }
}

// Where the user left the window, else where the template puts it.
void PlaceApply(HWND dialog) {
  if (!Placed()) return;
  int32_t x = g_state.place[0], y = g_state.place[1];
  const int32_t width = std::max<int32_t>(g_state.place[2], g_state.minimum.cx);
  const int32_t height = std::max<int32_t>(g_state.place[3], g_state.minimum.cy);
  MoveDialogBoxToPoint(&x, &y, width, height);
  MoveWindow(dialog, x, y, width, height, TRUE);
  Layout(dialog);
}

void PlaceKeep(HWND dialog, bool size) {
  if (g_state.laying || g_state.templateRects.empty()) return;
  RECT r{};
  GetWindowRect(dialog, &r);
  if (size) {
    g_state.place[2] = std::max<int32_t>(r.right - r.left, g_state.minimum.cx);
    g_state.place[3] = std::max<int32_t>(r.bottom - r.top, g_state.minimum.cy);
  } else {
    g_state.place[0] = r.left;
    g_state.place[1] = r.top;
  }
}

// The system menu's entry that puts the window and the columns back as they came.
void RestoreEntryAdd(HWND dialog) {
  HMENU menu = GetSystemMenu(dialog, FALSE);
  if (!menu) return;
  char text[64] = "";
  ElSysString(1536, text, sizeof text);
  if (!text[0]) std::snprintf(text, sizeof text, "%s", "Alapméretek visszaállítása"_cp.c_str());
  InsertMenuA(menu, 0, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
  InsertMenuA(menu, 0, MF_BYPOSITION | MF_STRING, kRestoreCommand, text);
}

void RestoreTemplatePlace(HWND dialog) {
  RECT r{};
  GetWindowRect(dialog, &r);
  if (g_keptPlace.kept) r = g_keptPlace.rect;
  else r = RECT{r.left, r.top, r.left + g_state.minimum.cx, r.top + g_state.minimum.cy};
  MoveWindow(dialog, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
  Layout(dialog);
  ListCtrlColumnWidthsSet(g_state.list, ClearListRecord().storedWidths, 6);
}

void InitDialog(HWND dialog) {
  if (!g_keptPlace.kept) g_keptPlace.kept = GetWindowRect(dialog, &g_keptPlace.rect) != 0;
  g_state = ClearDialogState{};
  g_state.dialog = dialog;
  g_state.white = CreateSolidBrush(RGB(255, 255, 255));
  g_state.lightGreen = CreateSolidBrush(RGB(228, 255, 228));
  g_state.lightRed = CreateSolidBrush(RGB(255, 228, 228));
  ProjectInventoryState& s = ProjectInventory();
  s.stopWord = 0;
  s.done = 0;
  s.counters = InventoryCounters{};
  s.dialog = dialog;
  s.rowsCleared = RowsCleared;
  s.rowAdded = RowAdded;
  s.rowChanged = RowChanged;
  g_rowsFollowInventory = 1;
  SetNewHwnd(dialog);
  for (int id : kRunControls) ShowItem(dialog, id, false);
  ProjectClearSettingsRead();
  g_state.select = LoadBitmapA(ModuleResourceInstance(), "Select");
  g_state.list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &ClearListRecord(), kUserList);
  ListCtrlRowsReset(g_state.list, &ClearListRecord(), 0, -1);
  EmptyRowText();
  RestoreEntryAdd(dialog);
  CreateWindowExA(0, "SysAnimate32", "", WS_CHILD | ACS_CENTER | ACS_TRANSPARENT, 0, 0, 64, 64, dialog,
                  reinterpret_cast<HMENU>(static_cast<intptr_t>(kAnimation)), nullptr, nullptr);
  TemplateLayoutKeep(dialog);
  PlaceRead();
  PlaceApply(dialog);
  CheckRadioButton(dialog, 32103, 32105, 32103);
  Enable(dialog, IDOK, false);
  Enable(dialog, kMarkAll, false);
  SetFocus(GetDlgItem(dialog, IDOK));
  // Placed and laid out, the collection starts as soon as the window is up.
  g_state.firstDraw = 1 | 2 | 4 | 8;
  PostMessageA(dialog, WM_COMMAND, kWorkerStartCommand, 0);
}

// The totals in black, green and red on white; the result black on green when the run
// ended without a stop or a failure, else on red.
INT_PTR StaticColours(HDC dc, HWND control) {
  const int id = GetDlgCtrlID(control);
  const InventoryCounters& c = ProjectInventory().counters;
  if (id == kResultText) {
    const bool clean = !g_state.stoppedRun && c.failedFiles == 0 && c.failedFolders == 0;
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, clean ? RGB(228, 255, 228) : RGB(255, 228, 228));
    return reinterpret_cast<INT_PTR>(clean ? g_state.lightGreen : g_state.lightRed);
  }
  COLORREF text;
  if (id == 32207 || id == 32307) text = RGB(0, 0, 0);
  else if (id == 32208 || id == 32308) text = RGB(0, 128, 0);
  else if (id == 32209 || id == 32309) text = RGB(128, 0, 0);
  else return FALSE;
  SetTextColor(dc, text);
  SetBkColor(dc, RGB(255, 255, 255));
  return reinterpret_cast<INT_PTR>(g_state.white);
}

// The result's icon in its sunken frame: stopped, something failed, or all done.
void ResultIconDraw(const DRAWITEMSTRUCT* item) {
  const InventoryCounters& c = ProjectInventory().counters;
  const char* name = g_state.stoppedRun ? "IconStop" : (c.failedFiles > 0 || c.failedFolders > 0) ? "IconHand" : "IconOk";
  HDC dc = item->hDC;
  const RECT r = item->rcItem;
  FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
  const struct {
    COLORREF colour;
    int inset;
    bool topLeft;
  } lines[] = {{RGB(255, 255, 255), 0, true}, {RGB(128, 128, 128), 1, true}, {RGB(0, 0, 0), 0, false},
               {RGB(128, 128, 128), 1, false}};
  for (const auto& l : lines) {
    HPEN pen = CreatePen(PS_SOLID, 1, l.colour);
    HGDIOBJ old = SelectObject(dc, pen);
    if (l.topLeft) {
      MoveToEx(dc, r.left + l.inset, r.bottom - 1 - l.inset, nullptr);
      LineTo(dc, r.left + l.inset, r.top + l.inset);
      LineTo(dc, r.right - 1 - l.inset, r.top + l.inset);
    } else {
      MoveToEx(dc, r.right - 1 - l.inset, r.top + l.inset, nullptr);
      LineTo(dc, r.right - 1 - l.inset, r.bottom - 1 - l.inset);
      LineTo(dc, r.left + l.inset, r.bottom - 1 - l.inset);
    }
    SelectObject(dc, old);
    DeleteObject(pen);
  }
  if (HICON icon = LoadIconA(ModuleResourceInstance(), name)) DrawIcon(dc, r.left + 6, r.top + 6, icon);
}

INT_PTR CALLBACK ProjectClearDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: InitDialog(dialog); return FALSE;
    case WM_COMMAND: Command(dialog, LOWORD(wParam)); return TRUE;
    case WM_NOTIFY: return Notify(dialog, reinterpret_cast<const NMHDR*>(lParam));
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item && static_cast<int>(item->CtlID) == kResultIcon) ResultIconDraw(item);
      else if (item) RowDraw(item);
      return TRUE;
    }
    case WM_HELP: HelpShow(dialog, kHelpTopic); return TRUE;
    case WM_CTLCOLORSTATIC: return StaticColours(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_MOVE:
      g_state.firstDraw |= 1;
      PlaceKeep(dialog, false);
      return FALSE;
    case WM_SIZE:
      g_state.firstDraw |= 4;
      PlaceKeep(dialog, true);
      Layout(dialog);
      return FALSE;
    case WM_PAINT: g_state.firstDraw |= 2; return FALSE;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) != (kRestoreCommand & 0xFFF0) && wParam != kRestoreCommand) return FALSE;
      RestoreTemplatePlace(dialog);
      return TRUE;
    case WM_DESTROY:
      if (HWND animation = GetDlgItem(dialog, kAnimation)) Animate_Close(animation);
      PlaceWrite();
      ProjectInventory().stopWord = 1;
      if (g_state.thread) {
        WorkerThreadWait(g_state.thread);
        CloseHandle(g_state.thread);
        g_state.thread = nullptr;
      }
      ProjectInventory().rowsCleared = nullptr;
      ProjectInventory().rowAdded = nullptr;
      ProjectInventory().rowChanged = nullptr;
      g_rowsFollowInventory = 0;
      ListCtrlColumnWidthsSave(&g_state.list, &ClearListRecord(), kUserList);
      ProjectInventory().dialog = nullptr;
      InventoryClear();
      for (HBRUSH brush : {g_state.white, g_state.lightGreen, g_state.lightRed})
        if (brush) DeleteObject(brush);
      if (g_state.select) DeleteObject(g_state.select);
      g_state.select = nullptr;
      return FALSE;
    default: return FALSE;
  }
}

}  // namespace

bool ProjectClearViewShows(const ProjectFileEntry& entry, int32_t view, int32_t settings) {
  if (view == kClearViewNoPlanParts) return !(entry.flags & (PfProject | PfDeletable));
  if (view == kClearViewDelete) return ClearSelects(entry, settings);
  return true;
}

int32_t ProjectClearStateCell(const ProjectFileEntry& entry, int32_t settings) {
  const int16_t f = entry.flags;
  if (f & PfCompressed) return 11;
  if (f & PfProject) return 5;
  if (f & PfDeleted) return 10;
  if (f & PfDeletable) {
    if (f & PfMarked) return 9;
    const bool chosen = ((f & PfNoPlanPart) && (settings & kClearNoPlan)) || ((f & PfRemade) && (settings & kClearRemade));
    return chosen ? 2 : 3;
  }
  if (f & PfMarked) return 8;
  if ((f & PfListKinds) && ClearSelects(entry, settings)) return 7;
  return 6;
}

void ProjectClearFieldText(int32_t field, const char* dataListWord, const char* fieldWord, char* out, size_t size) {
  if (field == 0) std::snprintf(out, size, "<Root>");
  else if (field == -1) std::snprintf(out, size, "<%s>", dataListWord);
  else if (field == 255) std::snprintf(out, size, "<Project>");
  else if (field >= 1 && field <= 254) std::snprintf(out, size, "<%i.%s>", field, fieldWord);
  else std::snprintf(out, size, "<\?\?\?>");
}

void ProjectClearQuestionText(const InventoryCounters& c, int32_t settings, char* out, size_t size) {
  const auto line = [](int id, const char* fallback, int32_t bytes, int32_t count) {
    return Text(id, fallback) + " " + Grouped(bytes) + " byte, " + Grouped(count) + " " +
           std::string("db") + "\r\n";
  };
  std::string text = line(1175, "A projekt összes állománya:"_cp, c.totalBytes, c.totalCount);
  text += line(1176, "Törölhető állományok:"_cp, c.candidateBytes, c.candidateCount);
  text += line(1177, "Törlésre kijelölt állományok:"_cp, c.selectedBytes, c.selectedCount);
  if (settings & kClearNoPlan) {
    text += Text(1178, "Figyelem!"_cp);
    for (int id = 1181; id <= 1185; ++id) text += " " + Text(id, "");
    text += "\r\n";
  }
  if (settings & kClearRemade) {
    text += Text(1186, "Figyelem!"_cp);
    for (int id = 1187; id <= 1189; ++id) text += " " + Text(id, "");
    text += "\r\n";
  }
  text += Text(1190, "Az állományok helye:"_cp) + " ";
  if (settings & kClearToRecycle) text += Text(1179, "Lomtár"_cp) + " " + Text(1191, "(visszaállítható)"_cp);
  else text += Text(1180, "Végleges törlés"_cp) + " " + Text(1192, "(nem állítható vissza)"_cp);
  text += "\r\n" + Text(1193, "Elindítja a tisztítást?"_cp);
  std::snprintf(out, size, "%s", text.c_str());
}

std::vector<ClearQuestionRow> ClearQuestionRows(const InventoryCounters& c, int32_t settings) {
  constexpr COLORREF kBlack = RGB(0, 0, 0), kBlue = RGB(0, 0, 192), kRed = RGB(192, 0, 0);
  std::vector<ClearQuestionRow> rows;
  const auto add = [&](const char* icon, std::string text, COLORREF colour, int64_t bytes, int64_t count) {
    ClearQuestionRow row;
    row.icon = icon;
    row.text = std::move(text);
    row.colour = colour;
    row.bytes = bytes;
    row.count = count;
    rows.push_back(std::move(row));
  };
  add("IconHand", "", kBlack, -1, -1);
  rows.back().header = true;
  rows.push_back(ClearQuestionRow{});
  rows.back().rule = true;
  add(nullptr, Text(1175, "A projekt összes állománya:"_cp), kBlack, c.totalBytes, c.totalCount);
  add(nullptr, Text(1176, "Törölhető állományok:"_cp), kBlue, c.candidateBytes, c.candidateCount);
  add(nullptr, Text(1177, "Törlésre kijelölt állományok:"_cp), kRed, c.selectedBytes, c.selectedCount);
  if (settings & kClearNoPlan) {
    std::string warning = Text(1178, "Figyelem!"_cp);
    for (int id = 1181; id <= 1185; ++id)
      if (const std::string part = Text(id, ""); !part.empty()) warning += " " + part;
    add("IconStop", warning, kRed, -1, -1);
  }
  if (settings & kClearRemade) {
    std::string warning = Text(1186, "Figyelem!"_cp);
    for (int id = 1187; id <= 1189; ++id)
      if (const std::string part = Text(id, ""); !part.empty()) warning += " " + part;
    add("IconStop", warning, kRed, -1, -1);
  }
  const bool recycle = (settings & kClearToRecycle) != 0;
  add(recycle ? "IsRecycle" : "NoRecycle",
      Text(1190, "Az állományok helye:"_cp) + " " +
          (recycle ? Text(1179, "Lomtár"_cp) + " " + Text(1191, "(visszaállítható)"_cp)
                   : Text(1180, "Végleges törlés"_cp) + " " + Text(1192, "(nem állítható vissza)"_cp)),
      recycle ? kBlue : kRed, -1, -1);
  add("IconQuest", Text(1193, "Elindítja a tisztítást?"_cp), kBlack, -1, -1);
  return rows;
}

DWORD WINAPI ProjectInventoryThread(LPVOID) {
  WorkerJob(ProjectInventoryCollect);
  return 0;
}

DWORD WINAPI ProjectClearThread(LPVOID) {
  WorkerJob(ProjectClearRun);
  return 0;
}

void ProjectClearResultShow(HWND dialog, int control) {
  if (GetWindowLongA(GetDlgItem(dialog, kResultIcon), GWL_STYLE) & SS_OWNERDRAW)
    InvalidateRect(GetDlgItem(dialog, kResultIcon), nullptr, TRUE);
  char text[512];
  ProjectClearResultText(text, sizeof text, g_state.stoppedRun);
  SetDlgItemTextA(dialog, control, text);
}

INT_PTR ProjectClearBoxOpen(HWND owner) {
  static bool textsLoaded = false;
  if (!textsLoaded) {
    textsLoaded = true;
    std::snprintf(ProjectInventory().countSuffix, sizeof ProjectInventory().countSuffix, " %.9s ",
                  Text(1128, "darab").c_str());
  }
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "ProjectClearBox", owner, ProjectClearDlgProc, 0);
  SetNewHwnd(owner);
  return result;
}

}  // namespace docoutput

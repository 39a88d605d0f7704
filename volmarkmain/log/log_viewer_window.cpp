// The log viewer window: a top-most window with the lines of one log file, a toolbar
// with the scroll buttons, the filter by error code, the count of findings and the steps
// from finding to finding, and the menus that mark findings on the pages or open the
// file in the text editor.
#include <cstdio>
#include <cstring>
#include <string>

#include "attribute_rows.h"
#include "dialog_place.h"
#include "frame/list_ctrl.h"
#include "list_control.h"
#include "log_file.h"
#include "log_marks.h"
#include "log_internal.h"
#include "log_viewer_command_ids.h"
#include "message_box.h"
#include "paths.h"
#include "user_state.h"
#include "log.h"
#include "records/records.h"
#include "context/shell_context.h"
#include "volmarkmain.h"
#include "volmarkmain_command_ids.h"

using namespace modulekit;

namespace volmark {
namespace {

// The page tool's redraw, once it is there.
void (*&ChangedHook())() {
  static void (*changed)() = nullptr;
  return changed;
}

void ViewerChanged() {
  if (ChangedHook()) ChangedHook()();
}

constexpr char kTitle[] = "TarvoCAD Viewer";
constexpr char kClass[] = "TarvoViewer";
constexpr char kStripClass[] = "TarvoViewerToolbar";
constexpr char kSection[] = "LogWiewer";
constexpr int32_t kListId = 101;
constexpr int32_t kStatusId = 102;
constexpr int32_t kFilterId = 1009;
constexpr int32_t kStripHeight = 34;
constexpr int32_t kShowCommand = 2050;
constexpr int32_t kButtonCommands[6] = {2001, 2002, 2003, 2005, 2006, 2007};
constexpr int32_t kHelpTopic = 108;

struct Viewer {
  HWND window = nullptr, list = nullptr, strip = nullptr, toolbar = nullptr, filter = nullptr, status = nullptr;
  LogRect rect{0, 0, 0, 0};
  int32_t widths[3] = {0, 0, 36};
  int8_t buttons[6] = {-1, -1, -1, -1, -1, -1};
  HICON icons[3] = {};  // quest, ok, stop
  char help[MAX_PATH] = {};
  char path[MAX_PATH] = {};
  bool placementRead = false;
  bool classRegistered = false, stripRegistered = false;
  bool hintsSet = false;
  ListControlDesc desc{};
};
Viewer g_v;

// A text of the shell's string table; the default, padded with dots to the buffer size
// when asked, where the entry is missing.
std::string Text(int32_t id, const char* fallback, int32_t size, bool dots = false) {
  char buffer[512] = {};
  if (ShellResources()) LoadStringA(ShellResources(), static_cast<UINT>(id), buffer, size < 512 ? size : 512);
  if (buffer[0]) return buffer;
  std::string text = fallback ? fallback : "";
  if (dots)
    while (static_cast<int32_t>(text.size()) < size - 1) text += '.';
  return text;
}

struct MenuText {
  int32_t id;
  const char* fallback;
  int32_t size;
};
const MenuText kMenuTexts[10] = {
    {1563, "A kijel\xF6lt hiba megjel\xF6l\xE9se a tervlapon", 65},
    {1564, "A kijel\xF6lt hiba megjel\xF6l\xE9s visszavon\xE1sa a tervlapon", 77},
    {1565, "Minden, a kijel\xF6lt hib\xE1val azonos hiba megjel\xF6l\xE9se a tervlapon", 88},
    {1566, "Minden, a kijel\xF6lt hib\xE1val azonos hiba megjel\xF6l\xE9s visszavon\xE1sa a tervlapon", 100},
    {1567, "Minden hiba megjel\xF6l\xE9se a tervlapon", 61},
    {1568, "Minden hiba megjel\xF6l\xE9s visszavon\xE1sa a tervlapon", 73},
    {1569, "Minden, a kijel\xF6lt hib\xE1val azonos hiba megjel\xF6l\xE9se a tervben", 86},
    {1570, "Minden, a kijel\xF6lt hib\xE1val azonos hiba megjel\xF6l\xE9s visszavon\xE1sa a tervben", 98},
    {1571, "Minden hiba megjel\xF6l\xE9se a tervben", 59},
    {1572, "Minden hiba megjel\xF6l\xE9s visszavon\xE1sa a tervben", 71},
};

std::string MenuItemText(int32_t index) {
  const MenuText& t = kMenuTexts[index];
  return Text(t.id, t.fallback, t.size, true);
}

// The hint after a tab: the double click for the first two, the keys for 32105-32106.
std::string MenuHint(int32_t index) {
  if (index == 0 || index == 1) {
    char name[16] = {};
    if (ShellHost() && ShellHost()->BaseResourceInstance) LoadStringA(ShellHost()->BaseResourceInstance, 208, name, 9);
    return std::string("\t") + (name[0] ? name : "Dupla...");
  }
  if (index == 4) return "\t /Insert";
  if (index == 5) return "\t /Delete";
  return "";
}

const char* MainIni() { return ShellHost() ? ShellHost()->MainIniPath : ""; }

// The editor as the menu names it: the default without the Windows folder.
std::string EditorName() {
  char editor[MAX_PATH] = {};
  GetPrivateProfileStringA("Editor", "Editor", "*", editor, sizeof editor, MainIni());
  if (!editor[0] || std::strcmp(editor, "*") == 0) return "NotePad.exe";
  return LogEditorProgram(MainIni());
}

void PlacementRead() {
  const int32_t top = GetSystemMetrics(SM_YVIRTUALSCREEN) - 16;
  const int32_t left = GetSystemMetrics(SM_XVIRTUALSCREEN) - 16;
  const int32_t height = GetSystemMetrics(SM_CYMAXTRACK) + 16;
  const int32_t width = GetSystemMetrics(SM_CXMAXTRACK) + 16;
  UserState_Int(kSection, "Top", "%i", 0, &g_v.rect.top, 0, top, height);
  UserState_Int(kSection, "Bottom", "%i", 0, &g_v.rect.bottom, 0, top, height);
  UserState_Int(kSection, "Left", "%i", 0, &g_v.rect.left, 0, left, width);
  UserState_Int(kSection, "Right", "%i", 0, &g_v.rect.right, 0, left, width);
  UserState_Int(kSection, "Colum1", "%i", 0, &g_v.widths[0], 0, 0, 1024);
  UserState_Int(kSection, "Colum3", "%i", 36, &g_v.widths[2], 0, 0, 1024);
}

void PlacementWrite() {
  const int32_t top = GetSystemMetrics(SM_YVIRTUALSCREEN) - 16;
  const int32_t left = GetSystemMetrics(SM_XVIRTUALSCREEN) - 16;
  const int32_t height = GetSystemMetrics(SM_CYMAXTRACK) + 16;
  const int32_t width = GetSystemMetrics(SM_CXMAXTRACK) + 16;
  UserState_Int(kSection, "Top", "%i", 0, &g_v.rect.top, 1, top, height);
  UserState_Int(kSection, "Bottom", "%i", 0, &g_v.rect.bottom, 1, top, height);
  UserState_Int(kSection, "Left", "%i", 0, &g_v.rect.left, 1, left, width);
  UserState_Int(kSection, "Right", "%i", 0, &g_v.rect.right, 1, left, width);
  UserState_Int(kSection, "Colum1", "%i", 0, &g_v.widths[0], 1, 0, 1024);
  UserState_Int(kSection, "Colum3", "%i", 36, &g_v.widths[2], 1, 0, 1024);
}

void ButtonEnable(int32_t index, bool enabled) {
  if (!g_v.toolbar) return;
  const int8_t state = enabled ? 1 : 0;
  if (g_v.buttons[index] == state) return;
  g_v.buttons[index] = state;
  SendMessageA(g_v.toolbar, TB_ENABLEBUTTON, static_cast<WPARAM>(kButtonCommands[index]), MAKELONG(state, 0));
}

int32_t RowCount() { return g_v.list ? static_cast<int32_t>(SendMessageA(g_v.list, LVM_GETITEMCOUNT, 0, 0)) : 0; }

void RowsFill() {
  if (!g_v.list) return;
  SendMessageA(g_v.list, LVM_DELETEALLITEMS, 0, 0);
  const std::vector<int32_t>& rows = ViewerList().rows;
  for (size_t i = 0; i < rows.size(); ++i) {
    LVITEMA item{};
    item.mask = LVIF_PARAM | LVIF_TEXT;
    item.iItem = static_cast<int>(i);
    item.pszText = const_cast<char*>("");
    item.lParam = rows[i];
    SendMessageA(g_v.list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
  }
}

void Scroll(int32_t command) {
  if (!g_v.list || RowCount() == 0) return;
  RECT row{};
  row.left = LVIR_BOUNDS;
  const int32_t top = static_cast<int32_t>(SendMessageA(g_v.list, LVM_GETTOPINDEX, 0, 0));
  SendMessageA(g_v.list, LVM_GETITEMRECT, static_cast<WPARAM>(top), reinterpret_cast<LPARAM>(&row));
  const int32_t height = row.bottom - row.top;
  const int32_t page = static_cast<int32_t>(SendMessageA(g_v.list, LVM_GETCOUNTPERPAGE, 0, 0));
  int32_t dy = 0;
  if (command == 2001) dy = -top * height;
  if (command == 2002) dy = -page * height;
  if (command == 2003) dy = (RowCount() - page) * height;
  if (command == 2005) dy = page * height;
  SendMessageA(g_v.list, LVM_SCROLL, 0, dy);
  LogViewerScrollButtons();
}

void Step(int32_t direction) {
  LogViewerList& list = ViewerList();
  const int32_t row = LogNeighbourRow(list, direction);
  if (row < 0) {
    MessageBeep(MB_OK);
    return;
  }
  list.currentRow = row;
  list.selected = list.rows[static_cast<size_t>(row)];
  g_v.desc.currentRow = row;
  ListSelectCurrent(g_v.list, &g_v.desc);
  ListControlDesc shown{};
  shown.rowCount = RowCount();
  shown.currentRow = row;
  ListCtrlSelectionShow(g_v.list, &shown);
  LogViewerClearDrawLogElem();
  LogViewerRequest(list.selected, '-');
  LogViewerStepButtons();
}

void SelectedRequest(char letter) { LogViewerRequest(ViewerList().selected, letter); }

void OnSelect(HWND, intptr_t itemData) {
  LogViewerList& list = ViewerList();
  list.currentRow = g_v.desc.currentRow;
  if (itemData >= 0) list.selected = static_cast<int32_t>(itemData);
  LogViewerStepButtons();
  // A click on the jump picture of the row shows the finding.
  POINT cursor{};
  GetCursorPos(&cursor);
  ScreenToClient(g_v.list, &cursor);
  const int32_t jumpMiddle = g_v.widths[0] + g_v.widths[1] + g_v.widths[2] / 2;
  RECT client{};
  GetClientRect(g_v.list, &client);
  const bool onList = cursor.y >= client.top && cursor.y < client.bottom;
  if (onList && cursor.x >= jumpMiddle - 12 && cursor.x < jumpMiddle + 8)
    LogViewerRequest(list.selected, '-');
  else
    LogViewerRowsRedraw();
}

void OnInsert(HWND) { SelectedRequest('C'); }
void OnDelete(HWND) { SelectedRequest('D'); }

void OnDoubleClick(HWND) {
  const LogViewerList& list = ViewerList();
  if (!LogElementHasPosition(list, list.selected)) {
    MessageBeep(MB_OK);
    return;
  }
  SelectedRequest(LogMarkIndex(list, list.selected) >= 0 ? 'B' : 'A');
}

void MarkItemsState(HMENU menu, const LogMarkMenu& state) {
  for (int32_t i = 0; i < 10; ++i)
    EnableMenuItem(menu, static_cast<UINT>(IDM_LOG_VIEWER_MARK_SELECTED + i),
                   MF_BYCOMMAND | (state.enabled[i] ? MF_ENABLED : MF_GRAYED));
}

void OnRightClick(HWND window) {
  const LogMarkMenu state = LogMarkMenuState();
  HMENU menu = CreatePopupMenu();
  const int32_t order[] = {0, 1, 2, 3, -1, 4, 5, -1, 6, 7, 8, 9};
  for (int32_t i : order) {
    if (i < 0) {
      AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    const std::string text = MenuItemText(i) + MenuHint(i);
    AppendMenuA(menu, MF_STRING | (state.enabled[i] ? MF_ENABLED : MF_GRAYED),
                static_cast<UINT_PTR>(IDM_LOG_VIEWER_MARK_SELECTED + i), text.c_str());
  }
  POINT cursor{};
  GetCursorPos(&cursor);
  TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, cursor.x, cursor.y, 0, window, nullptr);
  DestroyMenu(menu);
}

void EditorMenuText(HMENU menu) {
  char text[MAX_PATH] = {};
  if (GetMenuStringA(menu, IDM_LOG_VIEWER_EDITOR_OPEN, text, sizeof text, MF_BYCOMMAND) <= 0) return;
  if (char* colon = std::strchr(text, ':')) *colon = 0;
  const std::string item = std::string(text) + ": " + EditorName();
  ModifyMenuA(menu, IDM_LOG_VIEWER_EDITOR_OPEN, MF_BYCOMMAND | MF_STRING, IDM_LOG_VIEWER_EDITOR_OPEN, item.c_str());
}

void MarkMenuTexts(HMENU menu) {
  const LogMarkMenu state = LogMarkMenuState();
  MarkItemsState(menu, state);
  for (int32_t i = 0; i < 2; ++i) {
    const std::string text = MenuItemText(i) + (state.enabled[i] ? MenuHint(i) : "");
    ModifyMenuA(menu, static_cast<UINT>(IDM_LOG_VIEWER_MARK_SELECTED + i),
                MF_BYCOMMAND | MF_STRING | (state.enabled[i] ? 0 : MF_GRAYED),
                static_cast<UINT_PTR>(IDM_LOG_VIEWER_MARK_SELECTED + i), text.c_str());
  }
  if (!g_v.hintsSet) {
    g_v.hintsSet = true;
    for (int32_t i = 4; i < 6; ++i) {
      const std::string text = MenuItemText(i) + MenuHint(i);
      ModifyMenuA(menu, static_cast<UINT>(IDM_LOG_VIEWER_MARK_SELECTED + i),
                  MF_BYCOMMAND | MF_STRING | (state.enabled[i] ? 0 : MF_GRAYED),
                  static_cast<UINT_PTR>(IDM_LOG_VIEWER_MARK_SELECTED + i), text.c_str());
    }
  }
}

void EditorStart() {
  if (LogEditorStart(MainIni(), g_v.path))
    LogViewerClearDrawLogElem();
  else
    VolmarkBoxQuestion(g_v.window, ShellResources(), 71, g_v.path, 16, 0);
}

void Layout() {
  if (!g_v.window) return;
  RECT client{};
  GetClientRect(g_v.window, &client);
  const int32_t width = client.right - client.left;
  if (g_v.strip) MoveWindow(g_v.strip, 0, 0, width, kStripHeight, TRUE);
  if (g_v.list) {
    MoveWindow(g_v.list, 0, kStripHeight, width, client.bottom - kStripHeight, TRUE);
    g_v.widths[1] = width - g_v.widths[0] - g_v.widths[2] - 18;
    if (g_v.widths[1] < 0) g_v.widths[1] = 0;
    SendMessageA(g_v.list, LVM_SETCOLUMNWIDTH, 1, g_v.widths[1]);
  }
}

void RowDraw(const DRAWITEMSTRUCT* item) {
  const LogViewerList& list = ViewerList();
  for (int32_t c = 0; c < 3; ++c)
    g_v.widths[c] = static_cast<int32_t>(SendMessageA(g_v.list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(c), 0));
  LogViewerScrollButtons();
  const int32_t element = static_cast<int32_t>(item->itemData);
  const bool placeholder = element == -1;
  const bool valid = LogElementValid(list, element);
  const bool marked = valid && LogMarkIndex(list, element) >= 0;
  const bool placed = LogElementHasPosition(list, element);
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  const bool focused = (item->itemState & ODS_FOCUS) != 0;
  bool sameFinding = false;
  if (valid && LogElementValid(list, list.selected)) {
    const int32_t number = list.log.elements[static_cast<size_t>(list.selected)].errorNumber;
    sameFinding = number > 0 && list.log.elements[static_cast<size_t>(element)].errorNumber == number;
  }
  COLORREF back = GetSysColor(COLOR_WINDOW), fore = RGB(0, 0, 0);
  const COLORREF white = RGB(255, 255, 255);
  if (selected)
    back = marked ? RGB(236, 0, 0) : placed ? RGB(127, 0, 0) : RGB(0, 0, 127), fore = white;
  else if (focused)
    back = marked ? RGB(187, 127, 127) : placed ? RGB(167, 127, 127) : RGB(127, 127, 127);
  else if (placeholder)
    back = RGB(192, 192, 192), fore = RGB(192, 0, 0);
  else if (sameFinding)
    back = marked ? RGB(196, 196, 255) : RGB(230, 230, 255);
  else if (marked)
    back = RGB(255, 240, 240);
  HDC dc = item->hDC;
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(dc, &item->rcItem, brush);
  DeleteObject(brush);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, fore);
  RECT cell = item->rcItem;
  cell.left += 2;
  if (placeholder) {
    DrawTextA(dc, " - - - ", -1, &cell, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
    return;
  }
  cell.right = item->rcItem.left + g_v.widths[0];
  char number[24];
  std::snprintf(number, sizeof number, "%s", LogRowNumber(element).c_str());
  TextDrawFitted(dc, number, static_cast<int32_t>(std::strlen(number)), sizeof number, &cell,
                 DT_LEFT | DT_SINGLELINE | DT_VCENTER);
  cell.left = item->rcItem.left + g_v.widths[0] + 2;
  cell.right = item->rcItem.left + g_v.widths[0] + g_v.widths[1];
  std::string text = valid ? list.log.elements[static_cast<size_t>(element)].text : " ???";
  std::vector<char> buffer(text.begin(), text.end());
  buffer.push_back(0);
  buffer.resize(buffer.size() + 4, 0);
  TextDrawFitted(dc, buffer.data(), static_cast<int32_t>(text.size()), static_cast<int32_t>(buffer.size()), &cell,
                 DT_LEFT | DT_SINGLELINE | DT_VCENTER);
  if (!placed) return;
  const int32_t jumpLeft = item->rcItem.left + g_v.widths[0] + g_v.widths[1];
  const int32_t extra = g_v.widths[2] > 24 ? (g_v.widths[2] - 24) / 2 : 0;
  const int32_t jumpWidth = g_v.widths[2] < 24 ? g_v.widths[2] : 24 + extra;
  const int32_t x = jumpLeft + jumpWidth - 24;
  const int32_t y = item->rcItem.top + (item->rcItem.bottom - item->rcItem.top - 13) / 2;
  const bool otherProject = list.project != LastProjectName();
  DrawTextPozitionBMP(dc, x, y, x + 20, y + 13, otherProject ? 587 : 567, 20, 0, 0, 0, 0, 0);
}

void StatusDraw(const DRAWITEMSTRUCT* item) {
  const LogViewerList& list = ViewerList();
  HDC dc = item->hDC;
  HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
  FillRect(dc, &item->rcItem, face);
  int32_t errors = 0;
  for (const LogViewerElement& e : list.log.elements)
    if (e.firstLine && e.errorCode > 0) ++errors;
  std::string text;
  HICON icon = nullptr;
  if (list.log.elements.empty()) {
    icon = g_v.icons[0];
  } else if (errors == 0) {
    icon = g_v.icons[1];
    text = Text(28, "", 260);
  } else {
    icon = g_v.icons[2];
    char line[300];
    std::snprintf(line, sizeof line, "%s %i.", Text(118, "", 256).c_str(), static_cast<int>(errors));
    text = line;
  }
  if (icon) DrawIconEx(dc, item->rcItem.left, item->rcItem.top, icon, 0, 0, 0, nullptr, DI_NORMAL);
  if (text.empty()) return;
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  SetTextColor(dc, RGB(255, 0, 0));
  HGDIOBJ old = nullptr;
  if (ShellHost() && ShellHost()->DialogFont) old = SelectObject(dc, ShellHost()->DialogFont);
  RECT r = item->rcItem;
  r.left = 34;
  r.right = 160;
  DrawTextA(dc, text.c_str(), -1, &r, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
  if (old) SelectObject(dc, old);
}

LRESULT CALLBACK StripProc(HWND strip, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DESTROY:
      g_v.toolbar = g_v.filter = g_v.status = nullptr;
      return 0;
    case WM_DRAWITEM:
      if (wParam == kStatusId) {
        StatusDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
      }
      break;
    case WM_NOTIFY: {
      auto* n = reinterpret_cast<NMHDR*>(lParam);
      if (n && n->code == TTN_NEEDTEXTA) {
        auto* info = reinterpret_cast<NMTTDISPINFOA*>(lParam);
        const int32_t id = static_cast<int32_t>(n->idFrom);
        const std::string text = (id >= 2001 && id <= 2007) ? Text(id, "", 144) : Text(3, "", 144);
        std::snprintf(info->szText, sizeof info->szText, "%s", text.c_str());
        info->lpszText = info->szText;
        return 0;
      }
      break;
    }
    case WM_COMMAND: {
      const int32_t id = LOWORD(wParam);
      if (id == kFilterId && HIWORD(wParam) == CBN_SELCHANGE) {
        char text[64] = {};
        const LRESULT index = SendMessageA(g_v.filter, CB_GETCURSEL, 0, 0);
        if (index >= 0) SendMessageA(g_v.filter, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
        LogFilterApply(text);
        return 0;
      }
      if (id == 2001 || id == 2002 || id == 2003 || id == 2005) Scroll(id);
      if (id == 2006) Step(-1);
      if (id == 2007) Step(1);
      return 0;
    }
    default:
      break;
  }
  return DefWindowProcA(strip, message, wParam, lParam);
}

void Help() { HtmlHelpA(g_v.window, g_v.help, HH_HELP_CONTEXT, kHelpTopic); }

LRESULT CALLBACK ViewerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOVE:
    case WM_SIZE: {
      RECT r{};
      GetWindowRect(window, &r);
      const LogRect moved{r.left, r.top, r.right, r.bottom};
      if (LogPlacementRemembered(moved)) g_v.rect = moved;
      Layout();
      return 0;
    }
    case WM_DRAWITEM:
      if (wParam == kListId) {
        RowDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
      }
      break;
    case WM_NOTIFY:
      ListControlNotify(window, kListId, reinterpret_cast<const NMHDR*>(lParam), &g_v.desc, OnSelect, OnDelete,
                        OnInsert, OnDoubleClick, OnRightClick, 0);
      return 0;
    case WM_KEYDOWN:
      if (lParam & (1 << 24)) {
        if (wParam == VK_INSERT) OnInsert(window);
        if (wParam == VK_DELETE) OnDelete(window);
      }
      return 0;
    case WM_INITMENUPOPUP: {
      const int32_t index = LOWORD(lParam);
      HMENU popup = reinterpret_cast<HMENU>(wParam);
      if (index == 0 || index == 2) EditorMenuText(popup);
      if (index == 1) MarkMenuTexts(popup);
      return 0;
    }
    case WM_COMMAND: {
      const int32_t id = LOWORD(wParam);
      if (id == IDM_LOG_VIEWER_CLOSE) DestroyWindow(window);
      if (id == IDM_LOG_VIEWER_ABOUT) PostMessageA(ShellMainWindow(), WM_COMMAND, IDM_VOLMARK_ABOUT, 0);
      if (id == IDM_LOG_VIEWER_HELP) Help();
      if (id == IDM_LOG_VIEWER_EDITOR_OPEN) EditorStart();
      if (id >= IDM_LOG_VIEWER_MARK_SELECTED && id <= IDM_LOG_VIEWER_UNMARK_ALL_IN_PLAN)
        SelectedRequest(static_cast<char>('A' + (id - IDM_LOG_VIEWER_MARK_SELECTED)));
      return 0;
    }
    case WM_HELP:
      Help();
      return TRUE;
    case WM_SETFOCUS:
      LogTipDestroy();
      return 0;
    case WM_MOUSEMOVE:
      if (GetFocus() != window) SetFocus(window);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      BeginPaint(window, &paint);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_DESTROY: {
      LogTipDestroy();
      LogViewerList& list = ViewerList();
      list.log = LogFileContents{};
      list.rows.clear();
      list.marks.clear();
      list.selected = list.currentRow = 0;
      PlacementWrite();
      g_v.window = g_v.list = g_v.strip = nullptr;
      for (int8_t& b : g_v.buttons) b = -1;
      ViewerChanged();
      return 0;
    }
    default:
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// Registers a class once; a failed registration is undone and tried once more.
bool ClassRegister(bool& registered, const char* name, WNDPROC proc, const char* caption) {
  if (registered) return true;
  WNDCLASSA c{};
  c.style = CS_DBLCLKS | CS_SAVEBITS | CS_HREDRAW | CS_VREDRAW;
  c.lpfnWndProc = proc;
  c.hInstance = ShellResources();
  c.hIcon = LoadIconA(ShellResources(), "TarvoWin");
  c.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  c.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_SCROLLBAR + 1);
  c.lpszClassName = name;
  if (!RegisterClassA(&c)) {
    UnregisterClassA(name, ShellResources());
    if (!RegisterClassA(&c)) {
      BaseMessageBox(nullptr, "Window ERROR!!!", caption, 0x10);
      return false;
    }
  }
  registered = true;
  return true;
}

void ToolbarCreate() {
  g_v.strip = CreateWindowExA(0, kStripClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 100, kStripHeight, g_v.window,
                              nullptr, ShellResources(), nullptr);
  if (!g_v.strip) return;
  g_v.toolbar = CreateWindowExA(0, TOOLBARCLASSNAMEA, "", WS_CHILD | WS_VISIBLE | TBSTYLE_TOOLTIPS | TBSTYLE_FLAT,
                                0, 0, 0, 0, g_v.strip, nullptr, ShellResources(), nullptr);
  if (g_v.toolbar) {
    SendMessageA(g_v.toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    SendMessageA(g_v.toolbar, TB_SETBITMAPSIZE, 0, MAKELONG(22, 22));
    const int32_t bitmaps[6] = {2001, 2002, 2003, 2005, 2006, 2007};
    for (int32_t id : bitmaps) {
      TBADDBITMAP add{ShellResources(), static_cast<UINT_PTR>(id)};
      SendMessageA(g_v.toolbar, TB_ADDBITMAP, 1, reinterpret_cast<LPARAM>(&add));
    }
    TBBUTTON buttons[23] = {};
    for (int32_t i = 0; i < 23; ++i) {
      buttons[i].fsStyle = BTNS_SEP;
      buttons[i].idCommand = 0;
    }
    const struct {
      int32_t position, command, image;
    } placed[] = {{0, 2001, 0}, {1, 2002, 1}, {3, 2003, 2}, {4, 2005, 3}, {21, 2006, 4}, {22, 2007, 5}};
    for (const auto& p : placed) {
      buttons[p.position].iBitmap = p.image;
      buttons[p.position].idCommand = p.command;
      buttons[p.position].fsStyle = BTNS_BUTTON;
      buttons[p.position].fsState = 0;  // every button starts disabled
    }
    SendMessageA(g_v.toolbar, TB_ADDBUTTONS, 23, reinterpret_cast<LPARAM>(buttons));
  }
  g_v.filter = CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, 136, 4, 100,
                               200, g_v.strip, reinterpret_cast<HMENU>(static_cast<intptr_t>(kFilterId)),
                               ShellResources(), nullptr);
  g_v.status = CreateWindowExA(0, "BUTTON", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 320, 1, 200, kStripHeight,
                               g_v.strip, reinterpret_cast<HMENU>(static_cast<intptr_t>(kStatusId)), ShellResources(),
                               nullptr);
  if (ShellHost() && ShellHost()->DialogFont && g_v.filter)
    SendMessageA(g_v.filter, WM_SETFONT, reinterpret_cast<WPARAM>(ShellHost()->DialogFont), 0);
}

void ListCreate() {
  g_v.list = CreateWindowExA(0, WC_LISTVIEWA, "",
                             WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_OWNERDRAWFIXED |
                                 LVS_NOSORTHEADER,
                             0, kStripHeight, 100, 100, g_v.window,
                             reinterpret_cast<HMENU>(static_cast<intptr_t>(kListId)), ShellResources(), nullptr);
  if (!g_v.list) return;
  if (ShellHost() && ShellHost()->DialogFont)
    SendMessageA(g_v.list, WM_SETFONT, reinterpret_cast<WPARAM>(ShellHost()->DialogFont), 0);
  Layout();
  const std::string headers[3] = {Text(1573, "Sor....", 20), Text(1574, "Sz\xF6veg....", 20),
                                  Text(1575, "Ugr\xE1s....", 20)};
  for (int32_t c = 0; c < 3; ++c) {
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    column.cx = g_v.widths[c];
    column.pszText = const_cast<char*>(headers[c].c_str());
    column.iSubItem = c;
    SendMessageA(g_v.list, LVM_INSERTCOLUMNA, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&column));
  }
  ViewerList().rows = {-1};
  RowsFill();
  std::snprintf(g_v.desc.name, sizeof g_v.desc.name, "%s", kSection);
  g_v.desc.columnCount = 3;
  g_v.desc.controlId = kListId;
}

void ViewerShow() {
  if (g_v.window) {
    LogFileLoad(g_v.path);
    ShowWindow(g_v.window, SW_SHOWNORMAL);
    return;
  }
  if (!ClassRegister(g_v.classRegistered, kClass, ViewerProc, "Create TarvoViewerWnd")) return;
  if (!ClassRegister(g_v.stripRegistered, kStripClass, StripProc, "Create TarvoViewerToolbar")) return;
  g_v.rect = LogPlacementFix(g_v.rect, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  int32_t x = g_v.rect.left, y = g_v.rect.top;
  const int32_t width = g_v.rect.right - g_v.rect.left, height = g_v.rect.bottom - g_v.rect.top;
  MoveDialogBoxToPoint(&x, &y, width, height);
  g_v.rect = {x, y, x + width, y + height};
  HMENU menu = LoadMenuA(ShellResources(), "TarvoViewer");
  g_v.window = CreateWindowExA(WS_EX_TOPMOST, kClass, kTitle, WS_OVERLAPPEDWINDOW, x, y, width, height, nullptr,
                               menu, ShellResources(), nullptr);
  if (!g_v.window) return;
  for (int32_t i = 0; i < 3; ++i) {
    static const char* const kIcons[3] = {"IconQuest", "IconOk", "IconStop"};
    if (!g_v.icons[i]) g_v.icons[i] = LoadIconA(ShellResources(), kIcons[i]);
  }
  ListCreate();
  ToolbarCreate();
  Layout();
  ShowWindow(g_v.window, SW_SHOWNORMAL);
  LogFileLoad(g_v.path);
}

std::string FileRead(const char* path, bool* opened) {
  std::string bytes;
  *opened = false;
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return bytes;
  *opened = true;
  char chunk[4096];
  DWORD read = 0;
  while (ReadFile(file, chunk, sizeof chunk, &read, nullptr) && read > 0) bytes.append(chunk, read);
  CloseHandle(file);
  return bytes;
}

}  // namespace

void LogViewerChangedHookSet(void (*changed)()) { ChangedHook() = changed; }

HWND LogViewerWindow() { return g_v.window; }
const char* LogViewerPath() { return g_v.path; }

void LogViewerScrollButtons() {
  if (!g_v.list || !g_v.toolbar) return;
  const int32_t rows = RowCount();
  const int32_t top = static_cast<int32_t>(SendMessageA(g_v.list, LVM_GETTOPINDEX, 0, 0));
  const int32_t page = static_cast<int32_t>(SendMessageA(g_v.list, LVM_GETCOUNTPERPAGE, 0, 0));
  ButtonEnable(0, top > 0);
  ButtonEnable(1, top >= page && page > 0);
  ButtonEnable(2, top + page < rows);
  ButtonEnable(3, rows - page >= top + page);
}

void LogViewerStepButtons() {
  ButtonEnable(4, LogNeighbourExists(ViewerList(), -1));
  ButtonEnable(5, LogNeighbourExists(ViewerList(), 1));
}

void LogViewerStatusRefresh() {
  if (g_v.status) InvalidateRect(g_v.status, nullptr, TRUE);
}

void LogViewerRowsRedraw() {
  if (g_v.list) ListRedrawVisible(g_v.list);
}

void LogFilterFill() {
  if (!g_v.filter) return;
  SendMessageA(g_v.filter, CB_RESETCONTENT, 0, 0);
  static std::string all;
  if (all.empty()) all = Text(1577, "Minden", 17, true);
  const std::vector<std::string> texts = LogFilterTexts(ViewerList().log, all);
  if (texts.empty()) {
    SendMessageA(g_v.filter, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("---"));
    SendMessageA(g_v.filter, CB_SETCURSEL, 0, 0);
    EnableWindow(g_v.filter, FALSE);
    return;
  }
  for (const std::string& t : texts) SendMessageA(g_v.filter, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t.c_str()));
  SendMessageA(g_v.filter, CB_SETCURSEL, 0, 0);
  EnableWindow(g_v.filter, TRUE);
}

void LogFilterApply(const char* codeText) {
  LogViewerList& list = ViewerList();
  const int32_t code = LogFilterCodeOf(codeText);
  if (code == list.filterCode) return;
  list.filterCode = code;
  list.selected = list.currentRow = 0;
  g_v.desc.currentRow = 0;
  list.rows = LogFilterRows(list.log, code);
  LogViewerScrollButtons();
  RowsFill();
  LogViewerStepButtons();
}

void LogFileLoad(const char* path) {
  LogViewerList& list = ViewerList();
  list.project.clear();
  list.log = LogFileContents{};
  list.rows.clear();
  list.marks.clear();
  list.selected = list.currentRow = 0;
  g_v.desc.currentRow = 0;
  list.filterCode = -1;
  RowsFill();
  LogViewerScrollButtons();
  LogViewerStepButtons();
  LogViewerStatusRefresh();
  LogFilterFill();
  bool opened = false;
  const std::string bytes = path && path[0] ? FileRead(path, &opened) : std::string();
  if (!opened) {
    list.rows = {-1};
    RowsFill();
    if (g_v.window) SetWindowTextA(g_v.window, kTitle);
    ViewerChanged();
    return;
  }
  list.project = LastProjectName();
  list.path = std::string(path).substr(0, MAX_PATH - 1);
  list.log = LogFileParse(bytes);
  list.rows = LogFilterRows(list.log, -1);
  RowsFill();
  LogFilterFill();
  std::string title = kTitle;
  const char* at = ProjectNamed(list.project.c_str()) ? std::strstr(path, list.project.c_str()) : nullptr;
  title += at ? std::string(": \\") + at : std::string(":") + path;
  if (g_v.window) SetWindowTextA(g_v.window, title.c_str());
  LogViewerStepButtons();
  LogViewerStatusRefresh();
  ViewerChanged();
}

void LogViewerClose() {
  if (g_v.window) DestroyWindow(g_v.window);
  LogTipDestroy();
}

}  // namespace volmark

using namespace volmark;

TARVO_EXPORT int32_t OpenLogFile(const char* path, int32_t* shown) {
  if (!path || !path[0]) {
    if (shown) *shown = 0;
    return 1;
  }
  if (!g_v.placementRead) {
    g_v.placementRead = true;
    SetSystemHelpName("Analyze", g_v.help, sizeof g_v.help);
    PlacementRead();
  }
  std::snprintf(g_v.path, sizeof g_v.path, "%s", path);
  PostMessageA(LogDrawingWindow(), WM_COMMAND, kShowCommand, 0);
  if (shown) *shown = 1;
  return 1;
}

TARVO_EXPORT int32_t LogViewerMessage(WPARAM commandId, LPARAM) {
  if (LOWORD(commandId) != kShowCommand) return 0;
  ViewerShow();
  return 1;
}

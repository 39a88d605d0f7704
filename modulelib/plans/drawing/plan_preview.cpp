// The page preview of the technical plan dialogs.
#include "frame/frame_tools.h"
#include "plans/plan_preview.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "frame/ell.h"
#include "frame/list_ctrl.h"
#include "moduleentry/module_entry.h"
#include "drawing_preview.h"
#include "plans/page_lock.h"
#include "plandata/technical_plan_database.h"
#include "stores/page_lists.h"
#include "stores/project_services.h"
#include "stores/project_state.h"
#include "volmarkmain.h"
#include "win32_commctrl.h"
#include "win32_user.h"
#include "win32_user_commctrl.h"
#include "base_command_ids.h"
#include "plans/page_command_ids.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr int kCaptionControl = 1670;
constexpr int kPageListId = 1513;
constexpr char kToolClass[] = "DlgToolBar";

struct ButtonEntry {
  int command;
  int resource;
};
constexpr ButtonEntry kButtons[] = {
    {13003, 1105}, {0, 0},     {13004, 1106}, {13005, 1107}, {0, 0},     {1007, 1108}, {0, 0},
    {29008, 701},  {29004, 704}, {29005, 705}, {29252, 712}, {29250, 710}, {29256, 715}, {29254, 713},
};

HWND g_owner = nullptr;
HWND g_toolWindow = nullptr;
HWND g_toolbar = nullptr;
char g_caption[160];
char g_label[18] = "Rajzlap minta:...";
bool g_labelLoaded = false;
char g_pageWord[8] = "lap..";
bool g_pageWordLoaded = false;

ListControlDesc& PageListRecord() {
  static ListControlDesc record = [] {
    ListControlDesc r{};
    std::snprintf(r.name, sizeof r.name, "%s", "SetPageList");
    r.columnCount = 2;
    r.currentRow = -1;
    r.titleId = 15030;
    r.controlId = kPageListId;
    r.storedWidths[0] = r.currentWidths[0] = 60;
    r.storedWidths[1] = r.currentWidths[1] = 300;
    return r;
  }();
  return record;
}
HWND g_pageList = nullptr;
ToolTipList g_tips{};

int CurrentPage() { return CurrentFieldState().pageNumber; }
int PageCount() { return PageList().currentCount; }

TechnicalPlanEntry* CurrentEntry() {
  TechnicalPlanState& s = TechnicalPlans();
  if (s.list == nullptr) return nullptr;
  const int row = s.currentRow >= 1 && s.currentRow <= 255 ? s.currentRow : 0;
  return &s.list[row];
}

void ButtonState(int command, bool enabled) {
  if (g_toolbar == nullptr) return;
  LRESULT state = SendMessageA(g_toolbar, TB_GETSTATE, static_cast<WPARAM>(command), 0);
  if (state < 0) return;
  state = enabled ? (state | TBSTATE_ENABLED) : (state & ~TBSTATE_ENABLED);
  SendMessageA(g_toolbar, TB_SETSTATE, static_cast<WPARAM>(command), state);
}

void ViewApply() {
  ProjectServices().setDrawingSize();
  if (PreviewHooks().applyPreviewView) PreviewHooks().applyPreviewView();
}

// The preview's page becomes the module's page; in difference mode without a lock.
void PageShow(int page) {
  const int current = CurrentPage();
  if ((current == 1) != (page == 1) || current == 0) ProjectStepCall(ProjectServices().stampFileLoad, "StampFileLoad", kTechnicalPlanKind, page, 1);
  if (TechnicalPlanEntry* entry = CurrentEntry(); entry && TechnicalPlans().currentRow >= 0)
    entry->shownPage = static_cast<int16_t>(page);
  const bool difference = ProjectServices().isDifferent(4) != 0;
  const int32_t before = DifferenceWord();
  if (difference) DifferenceWordSet(DifferenceWord() | kDifferencePageWalk);
  CurrentPageSet(page);
  if (difference) DifferenceWordSet((DifferenceWord() & ~kDifferencePageWalk) | (before & kDifferencePageWalk));
  ViewApply();
  PreviewCaptionUpdate();
}

// The title of a page as the page titles hold it, up to its line feed.
std::string PageTitle(int page) {
  const PageListState& pages = PageList();
  if (page < 1 || page > kPageMaximum) return "";
  const int32_t start = pages.titleStart[page - 1];
  if (start < 0 || start >= pages.titleLength || start >= static_cast<int32_t>(pages.titles.size())) return "";
  std::string title;
  for (int32_t i = start; i < pages.titleLength && i < static_cast<int32_t>(pages.titles.size()) && title.size() < 255; ++i) {
    const char c = pages.titles[static_cast<size_t>(i)];
    if (c == '\n' || c == '\r' || c == 0) break;
    title += c;
  }
  return title;
}

void PageRowsReset(HWND dialog) {
  if (g_pageList) {
    ListCtrlRowsReset(g_pageList, &PageListRecord(), PageCount(), CurrentPage() - 1);
    for (int row = 0; row < PageCount(); ++row) {
      const std::string texts[2] = {std::to_string(row + 1 + PageList().firstPage) + ".", PageTitle(row + 1)};
      for (int column = 0; column < 2; ++column) {
        LVITEMA item{};
        item.iSubItem = column;
        item.pszText = const_cast<char*>(texts[column].c_str());
        SendMessageA(g_pageList, LVM_SETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
      }
    }
  }
  PreviewPageButtonsUpdate(dialog);
}

}  // namespace

PreviewViewHooks& PreviewHooks() {
  static PreviewViewHooks hooks;
  return hooks;
}

void PreviewOwnerSet(HWND dialog) { g_owner = dialog; }
HWND PreviewOwner() { return g_owner; }
const char* PreviewCaptionText() { return g_caption; }

HWND CreateDialogToolbarWindow(HWND dialog, int x, int y, int width, int height) {
  static bool registered = false;
  WNDCLASSA type{};
  type.style = CS_HREDRAW | CS_VREDRAW;
  type.lpfnWndProc = PreviewToolbarWndProc;
  type.hInstance = ModuleResourceInstance();
  type.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  type.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
  type.lpszClassName = kToolClass;
  if (!ModuleWindowClassRegister(registered, type, "Dlg ERROR!!!", "Create ToolbarWindow")) return nullptr;
  HWND window = CreateWindowExA(0, kToolClass, "", WS_CHILD | WS_VISIBLE, x, y, width, height, dialog, nullptr,
                                ModuleResourceInstance(), nullptr);
  // A module's own tool bar is its own to keep and destroy.
  if (PreviewHooks().toolbarFill) {
    if (window) PreviewHooks().toolbarFill(window);
    return window;
  }
  g_toolWindow = window;
  if (g_toolWindow) PreviewToolbarCreate(g_toolWindow);
  return g_toolWindow;
}

void DialogToolbarButtonHeld(HWND toolbar, int command, bool held) {
  const LRESULT state = toolbar ? SendMessageA(toolbar, TB_GETSTATE, static_cast<WPARAM>(command), 0) : -1;
  if (state < 0) return;
  const LRESULT marks = TBSTATE_CHECKED | TBSTATE_PRESSED;
  SendMessageA(toolbar, TB_SETSTATE, static_cast<WPARAM>(command), held ? state | marks : state & ~marks);
}

void PreviewToolbarCreate(HWND window) {
  TBBUTTON buttons[sizeof kButtons / sizeof kButtons[0]] = {};
  int image = 0;
  for (size_t i = 0; i < sizeof kButtons / sizeof kButtons[0]; ++i) {
    TBBUTTON& b = buttons[i];
    b.idCommand = kButtons[i].command;
    b.fsState = TBSTATE_ENABLED;
    b.fsStyle = kButtons[i].command ? TBSTYLE_BUTTON : TBSTYLE_SEP;
    b.iBitmap = kButtons[i].command ? image++ : 0;
  }
  g_toolbar = CreateToolbarEx(window, WS_CHILD | WS_VISIBLE | TBSTYLE_TOOLTIPS, kPreviewToolbarId, 0, nullptr, 0,
                              buttons, static_cast<int>(sizeof kButtons / sizeof kButtons[0]), 16, 16, 16, 16,
                              sizeof(TBBUTTON));
  if (g_toolbar == nullptr) return;
  for (const ButtonEntry& entry : kButtons) {
    if (entry.resource == 0) continue;
    TBADDBITMAP bitmap{ModuleResourceInstance(), static_cast<UINT_PTR>(entry.resource)};
    SendMessageA(g_toolbar, TB_ADDBITMAP, 1, reinterpret_cast<LPARAM>(&bitmap));
  }
}

void PreviewToolTipText(NMHDR* notification) {
  if (notification == nullptr || notification->code != TTN_NEEDTEXT) return;
  auto* info = reinterpret_cast<NMTTDISPINFOA*>(notification);
  static char text[144];
  int id = 2201;
  for (const ButtonEntry& entry : kButtons)
    if (entry.command != 0 && static_cast<UINT_PTR>(entry.command) == notification->idFrom) id = entry.resource;
  text[0] = 0;
  if (ModuleResourceInstance()) LoadStringA(ModuleResourceInstance(), static_cast<UINT>(id), text, sizeof text);
  info->lpszText = text;
}

LRESULT CALLBACK PreviewToolbarWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (PreviewHooks().toolbarProc && window != g_toolWindow)
    return PreviewHooks().toolbarProc(window, message, wParam, lParam);
  switch (message) {
    case WM_CREATE:
      return 0;
    case WM_DESTROY:
      PreviewToolbarClose();
      return 0;
    case WM_NOTIFY:
      PreviewToolTipText(reinterpret_cast<NMHDR*>(lParam));
      return 0;
    case WM_COMMAND: {
      const int command = LOWORD(wParam);
      DialogToolbarButtonHeld(g_toolbar, command, true);
      switch (command) {
        case IDM_BASE_DRAWING_SETTINGS:
          if (PreviewHooks().layerDialog) PreviewHooks().layerDialog(g_owner);
          break;
        case IDM_PAGE_SELECT:
          PreviewPageSelectOpen();
          break;
        case IDM_PAGE_PREVIOUS:
        case IDM_PAGE_NEXT:
          PreviewPageStep(command == IDM_PAGE_NEXT ? 1 : 0);
          break;
        case IDM_VIEW_ZOOM_IN:
        case IDM_VIEW_ZOOM_OUT:
        case 29250:
        case 29252:
        case 29254:
        case 29256:
          if (PreviewHooks().zoomPanPreviewView) PreviewHooks().zoomPanPreviewView(command);
          if (PreviewHooks().applyPreviewView) PreviewHooks().applyPreviewView();
          break;
        case IDM_VIEW_WHOLE_PAGE:
          ViewApply();
          break;
      }
      DialogToolbarButtonHeld(g_toolbar, command, false);
      return 0;
    }
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

void PreviewCaptionUpdate() {
  const int page = CurrentPage();
  const int count = PageCount();
  ButtonState(13003, count > 0);
  ButtonState(1007, count > 0);
  ButtonState(13004, page >= 2);
  ButtonState(13005, page < count);
  if (!g_labelLoaded) {
    g_labelLoaded = true;
    char label[sizeof g_label] = {};
    if (ModuleResourceInstance() && LoadStringA(ModuleResourceInstance(), 605, label, sizeof label) > 0)
      std::memcpy(g_label, label, sizeof label);
  }
  if (!g_pageWordLoaded && ModuleEll() != nullptr) {
    g_pageWordLoaded = true;
    ElSysString(101, g_pageWord, sizeof g_pageWord);
  }
  const TechnicalPlanEntry* entry = CurrentEntry();
  const std::string drawing = entry ? std::string(entry->drawingNumber, strnlen(entry->drawingNumber, 25)) : "";
  if (count > 0)
    std::snprintf(g_caption, sizeof g_caption, "%s  %s: %i./(%i) %s", g_label, drawing.c_str(), page, count,
                  g_pageWord);
  else
    std::snprintf(g_caption, sizeof g_caption, "%s  %s: -./(-)", g_label, drawing.c_str());
  if (g_owner) SetDlgItemTextA(g_owner, kCaptionControl, g_caption);
}

void PreviewPageStep(int forward) {
  const int page = CurrentPage();
  const int count = PageCount();
  if (forward ? page > count : page <= 1) {
    MessageBeep(MB_OK);
    return;
  }
  PageShow(forward ? page + 1 : page - 1);
}

void PreviewPageSelectOpen() {
  PreviewEnable(0);
  PageTitlesLoad();
  DialogBoxParamA(ModuleResourceInstance(), "LapKijelolDlgBox", g_owner, PreviewPageSelectDlgProc, 0);
  PreviewEnable(1);
}

void PreviewPageButtonsUpdate(HWND dialog) {
  if (dialog == nullptr) return;
  EnableWindow(GetDlgItem(dialog, 13004), CurrentPage() > 1);
  EnableWindow(GetDlgItem(dialog, 13005), CurrentPage() < PageCount());
}

void PreviewPageRowSelect(HWND dialog, int row) {
  if (row < 0 || row >= PageCount()) {
    MessageBeep(MB_OK);
    return;
  }
  if (row + 1 == CurrentPage()) return;
  PageShow(row + 1);
  PreviewPageButtonsUpdate(dialog);
}

INT_PTR CALLBACK PreviewPageSelectDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      g_pageList = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &PageListRecord(),
                                         "TarvoWin32\\UserSettings\\UserList.ini");
      PageRowsReset(dialog);
      SetModulRc(ModuleResourceInstance());
      g_tips = ToolTipList{};
      SetToolTipWindow(&g_tips, dialog, 13004, 15004, 0);
      SetToolTipWindow(&g_tips, dialog, 13005, 15005, 0);
      return TRUE;
    case WM_DRAWITEM:
      ListCtrlRowDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), g_pageList, &PageListRecord(), 1);
      return TRUE;
    case WM_NOTIFY: {
      const auto* n = reinterpret_cast<const NMHDR*>(lParam);
      if (n && n->idFrom == static_cast<UINT_PTR>(kPageListId)) {
        const auto* view = reinterpret_cast<const NMLISTVIEW*>(lParam);
        if (n->code == NM_DBLCLK) PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        if (n->code == LVN_ITEMCHANGED && (view->uNewState & LVIS_SELECTED) && !(view->uOldState & LVIS_SELECTED))
          PreviewPageRowSelect(dialog, view->iItem);
      }
      return FALSE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
        case IDCANCEL:
          EndDialog(dialog, 0);
          return TRUE;
        case 13004:
        case 13005:
          PreviewPageStep(LOWORD(wParam) == 13005 ? 1 : 0);
          PageRowsReset(dialog);
          return TRUE;
      }
      return FALSE;
    case WM_SETCURSOR:
      CallToolTipWindow(&g_tips, dialog, wParam, lParam);
      return FALSE;
    case WM_MOUSEACTIVATE:
      CloseToolTipWindow(&g_tips, dialog);
      return FALSE;
    case WM_TIMER:
      CallTimerToolTipWindow(&g_tips, dialog);
      return FALSE;
    case WM_DESTROY:
      DestroyToolTipWindow(&g_tips, dialog);
      ListCtrlColumnWidthsSave(&g_pageList, &PageListRecord(), "TarvoWin32\\UserSettings\\UserList.ini");
      return FALSE;
  }
  return FALSE;
}

void PreviewToolbarClose() {
  if (g_toolbar) DestroyWindow(g_toolbar);
  g_toolbar = nullptr;
}

void PreviewToolWindowClose() {
  HWND window = g_toolWindow;
  g_toolWindow = nullptr;
  if (window) DestroyWindow(window);
  g_toolbar = nullptr;
}

}  // namespace modulelib

// The work-area window procedure: the host's main window, whose client area is the
// drawing work area. Its creation starts the sub-system, its first paint the base;
// its paints lay the base's controls out around the view; it routes commands to the
// base command dispatcher, mouse and keys to the point input and to drags, scrolls the
// view, keeps the menu entries' states and shuts the base down when the window closes.
#include "base_command_ids.h"
#include "clipboard.h"
#include "work_area_window.h"
#include "designation.h"

#include <cstdio>
#include <cstring>

#include "../base/base_messages.h"
#include "../base/context.h"
#include "../database/database.h"
#include "../render/render_state.h"
#include "base_commands.h"
#include "drawing_settings.h"
#include "element_tool.h"
#include "floating_menus.h"
#include "message_box.h"
#include "point_input.h"
#include "point_keys.h"
#include "point_mouse.h"
#include "record_api.h"
#include "routewise_channel.h"
#include "rubber_tool.h"
#include "selection_lists.h"
#include "shell_internal.h"
#include "shell_startup.h"
#include "subsystem_binding.h"
#include "text_draw.h"
#include "toolbar_state.h"
#include "undo.h"
#include "user_state.h"
#include "view.h"
#include "window_redraw.h"
#include "../base/base.h"
#include "../command/command.h"
#include "../render/render.h"
#include "shell.h"

using drawbase::Host;
using drawbase::SymbolWindow;
using drawbase::UserStateValues;
using drawbase::UserValues;

namespace drawshell {
namespace {

constexpr int kLayerComboId = 1009;
constexpr int kHorizontalBarId = 2222;
constexpr int kVerticalBarId = 4444;
constexpr int kScrollBarSize = 18;
constexpr UINT kBoundaryHit = 0x93;
constexpr UINT kLastMouseMessage = 0x20B;
constexpr int32_t kHelpContextSelection = 323;
constexpr int32_t kCommandExitAsk = IDM_BASE_EXIT;
constexpr int32_t kCommandExitNoAsk = 104;
constexpr int32_t kModuleRunsCloseText = 191;
constexpr int32_t kCommandRepeat = IDM_BASE_REPEAT_LAST;
constexpr int32_t kSelectionDelete = 1101;
constexpr int32_t kCommandTakePoint = IDM_BASE_REPEAT_KEY;
constexpr int32_t kCommandSymbolWindow = IDM_BASE_SYMBOL_WINDOW;
constexpr int32_t kClipboardCleared = 128002;

struct WorkAreaState {
  bool firstPaint = true;
  bool layout = true;
  bool mouseInput = true;
  bool scrolling = false;
  bool menuLoop = false;
  bool comboFocus = false;
  // Set while a paint runs: a message box of the start-up or of a redraw runs a modal
  // loop that hands the still pending paint to this procedure again.
  bool painting = false;
  // A paint handed in while one ran was let go unpainted: the window is painted again
  // once the running paint ends.
  bool paintMissed = false;
  // The window variable published at creation: it outlives the creating call.
  HWND createdWindow = nullptr;
  char helpFile[MAX_PATH] = {};
  // A symbol module whose window announced its end while its code was still running.
  HMODULE symbolModulePending = nullptr;
};
WorkAreaState g;

bool PointInputRunning() { return IsPointInputFlag() != 0; }

int32_t SelectedCount() { return GetDesignationElemNumber(); }

// The base refuses to close while modules are chained in front of it or busy.
bool ModulesHoldTheWindow() {
  const ApplDllVezMu* host = Host();
  return host->BusyCount > 0 || host->ChainedModuleCount > 0;
}

HWND DrawingWindow() {
  const ApplDllVezMu* host = Host();
  return host->ActiveWindowRef && *host->ActiveWindowRef ? *host->ActiveWindowRef
                                                         : host->MainWindowHandle;
}

bool DrawsIntoMainWindow() {
  const ApplDllVezMu* host = Host();
  return host->ActiveWindowRef && *host->ActiveWindowRef == host->MainWindowHandle;
}

void SavedWindowRectKeep(HWND window) {
  if (g.firstPaint) return;
  RECT r{};
  GetWindowRect(window, &r);
  UserStateValues& v = UserValues();
  v.WindowLeft = r.left;
  v.WindowTop = r.top;
  v.WindowRight = r.right;
  v.WindowBottom = r.bottom;
}

// The element tool windows close at every message but those that come by themselves
// while the mouse rests; of the mouse messages only a button press closes them.
bool ClosesElementTools(UINT message) {
  switch (message) {
    case WM_SETCURSOR:
    case WM_WINDOWPOSCHANGING:
    case WM_WINDOWPOSCHANGED:
    case WM_NCACTIVATE:
    case WM_ACTIVATEAPP:
    case kBoundaryHit:
    case WM_TIMER:
      return false;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      return true;
    default:
      return message != WM_NCHITTEST && (message < WM_MOUSEFIRST || message > kLastMouseMessage);
  }
}

// --- start-up and painting -------------------------------------------------------

void ViewGeometryUpdate() {
  if (!SystemDataReady()) return;
  drawrender::LayoutDrawingWindow();
}

void ControlsInvalidate(HWND window) {
  if (auto* table = static_cast<RootIconEntry*>(Host()->RootIconTable))
    for (int i = 0; i < ROOT_ICON_COUNT; ++i)
      if (table[i].Button) InvalidateRect(table[i].Button, nullptr, TRUE);
  for (int id : {kHorizontalBarId, kVerticalBarId})
    if (HWND bar = GetDlgItem(window, id)) InvalidateRect(bar, nullptr, TRUE);
}

// The first paint moves the window to where the user left it and shows it.
void FirstPaintPlace(HWND window) {
  const UserStateValues& v = UserValues();
  MoveWindow(window, v.WindowLeft, v.WindowTop, v.WindowRight - v.WindowLeft,
             v.WindowBottom - v.WindowTop, FALSE);
  ShowWindow(window, SW_SHOWNORMAL);
  g.firstPaint = false;
  drawbase::MainWindowAwaitingPlaceSet(false);
}

LRESULT PaintNested(HWND window) {
  PAINTSTRUCT ps{};
  BeginPaint(window, &ps);
  EndPaint(window, &ps);
  g.paintMissed = true;
  return 0;
}

LRESULT PaintBody(HWND window) {
  if (g.firstPaint) {
    drawbase::MainWindowAwaitingPlaceSet(true);
    if (GetSystemData() != 0) {
      drawbase::MainWindowAwaitingPlaceSet(false);
      DestroyWindow(window);
      return 1;
    }
    TarvoIniGetTextExtent();
    g.layout = true;
  }
  if (g.layout) {
    // The work area follows the window; the off-screen copy of the view takes the new
    // size before the view is drawn into it again.
    drawrender::LayoutDrawingWindow();
    drawrender::CreateVirtualDisplay();
    ControlsInvalidate(window);
    PageToolHookCall(3, nullptr);
    drawrender::SizePaint();
    g.layout = false;
    ToolBarsMovedCall();
    if (g.firstPaint) FirstPaintPlace(window);
  } else {
    drawrender::WindowPaint(window);
  }
  WorkAreaControlsLayout();
  g.mouseInput = true;
  g.scrolling = false;
  SetDbElemHosszEllFlag(0);
  if (SubSystemStartPending()) {
    SubSystemDestroyCall();
    // The sub-system's menu and toolbars have just taken their room from the work area:
    // the empty start drawing's sheet is fitted again into what is left, whole.
    if (!SubSystemStartPending() && EmptyStartSheetTake()) drawdb::SheetFitRenew();
  }
  return 0;
}

// The work area is erased in the drawing's background colour, the colour its redraws
// paint, not in the window class's brush: else it stood white while the electrical
// shell's start waits for the designer, and black once the drawing was drawn.
LRESULT EraseBackground(HWND window, HDC dc) {
  const LRESULT erased = DefWindowProcA(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  const RECT work = Host()->WorkAreaRect;
  if (!SystemDataReady() || !dc || work.right <= work.left || work.bottom <= work.top) return erased;
  HBRUSH background = CreateSolidBrush(drawbase::State().BackgroundColor);
  FillRect(dc, &work, background);
  DeleteObject(background);
  return 1;
}

LRESULT Paint(HWND window) {
  if (g.painting) return PaintNested(window);
  g.painting = true;
  g.paintMissed = false;
  const LRESULT result = PaintBody(window);
  g.painting = false;
  // The designer's selection of the start waits inside the paint that builds the shell:
  // what its box uncovered, the shell's layer box and the status line are drawn by the
  // next paint, or they stayed away until something else repainted the window.
  if (g.paintMissed && result == 0) InvalidateRect(window, nullptr, TRUE);
  g.paintMissed = false;
  return result;
}

// --- closing ----------------------------------------------------------------------

void CursorClipRestore() {
  const RECT& clip = Host()->CursorClipRect;
  ClipCursor(clip.right > clip.left && clip.bottom > clip.top ? &clip : nullptr);
}

LRESULT Close(HWND window) {
  if (ModulesHoldTheWindow()) {
    // The close box and the window manager's keys reach the system here, past the
    // module's own procedure: the designer is told how to leave the module first.
    if (Host()->ChainedModuleCount > 0) BoxMessage(kModuleRunsCloseText);
    return 0;
  }
  CursorClipRestore();
  if (SystemExit(0) != 0) return 0;
  return DefWindowProcA(window, WM_CLOSE, 0, 0);
}

void Destroy() {
  ApplDllVezMu* host = Host();
  // A window taken down without the close (a forced end) takes the base with it, so
  // that the sub-system is closed and no hook into it stays behind.
  if (SystemDataReady()) SystemShutdown();
  if (host->BaseResourceInstance) FreeLibrary(host->BaseResourceInstance);
  host->BaseResourceInstance = nullptr;
  FontSetDialogDestroy();
  if (host->MenuFont) DeleteObject(host->MenuFont);
  host->MenuFont = nullptr;
  if (host->ActiveWindowRef == &g.createdWindow) g.createdWindow = nullptr;
  PostQuitMessage(0);
}

// --- commands -----------------------------------------------------------------------

void LayerComboCommand(HWND window, WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == CBN_KILLFOCUS) {
    g.comboFocus = false;
    return;
  }
  g.comboFocus = true;
  if (HIWORD(wParam) != CBN_SELCHANGE) return;
  if (Host()->BusyCount > 0 || SubsSystemOkCall(wParam, lParam) != 0) return;
  const LRESULT entry = SendDlgItemMessageA(window, kLayerComboId, CB_GETCURSEL, 0, 0);
  if (entry >= 0) drawdb::ActiveLayerComboSelect(static_cast<int32_t>(entry));
}

void Command(HWND window, WPARAM wParam, LPARAM lParam) {
  ApplDllVezMu* host = Host();
  const int32_t id = LOWORD(wParam);
  if (id == kCommandExitAsk) {
    if (host->OpenMessageBoxCount > 0) {
      MessageBeep(MB_OK);
      return;
    }
    if (ModulesHoldTheWindow() || SubsSystemOkCall(wParam, lParam) != 0 || SystemExit(1) != 0)
      return;
    DestroyWindow(window);
    return;
  }
  if (id == kCommandExitNoAsk) {
    // The user who cancels the save question keeps the drawing and the program.
    if (SystemExit(0) != 0) return;
    DestroyWindow(window);
    return;
  }
  if (id == kLayerComboId) {
    LayerComboCommand(window, wParam, lParam);
    return;
  }
  if (host->BusyCount > 0) return;
  if (id == kCommandTakePoint && PointInputRunning()) {
    PostMessageA(window, WM_LBUTTONDOWN, 0, 0);
    return;
  }
  if (PointInputMenuCommand(id, 1) == 0) return;
  if (host->BaseCommandDispatch) host->BaseCommandDispatch(wParam, lParam);
  PointInputMenuCommand(id, 0);
}

// --- menus --------------------------------------------------------------------------

void MenuEnable(HMENU menu, UINT id, bool enabled) {
  EnableMenuItem(menu, id, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

void EditPopupInit(HMENU popup) {
  const ApplDllVezMu* host = Host();
  if (GetMenuState(popup, kCommandRepeat, MF_BYCOMMAND) != static_cast<UINT>(-1)) {
    RemoveMenu(popup, kCommandRepeat, MF_BYCOMMAND);
    CheckCommandRepeat(popup, 1);
  }
  const bool ready = SystemDataReady();
  MenuEnable(popup, 1005, ready && Is_Undo_Command(1) != 0);
  MenuEnable(popup, 1006, ready && Is_Undo_Command(2) != 0);
  const bool editing = host->EditAllowed != 0;
  const bool clipboard = IsDataInBaseClipboard() != 0;
  MenuEnable(popup, 8003, clipboard && editing);
  MenuEnable(popup, 8004, clipboard && editing);
  const bool selected = SelectedCount() > 0;
  MenuEnable(popup, 8001, editing && (selected || CallApplicationHook(13, 0, 0, 0) == 1));
  for (UINT id : {8002u, 8005u, 8006u, 8007u, 8008u}) MenuEnable(popup, id, selected && editing);
}

void MenuPopupInit(HWND window, HMENU popup, int32_t position) {
  const ApplDllVezMu* host = Host();
  HMENU bar = GetMenu(window);
  const int n = bar ? GetMenuItemCount(bar) : 0;
  if (position == 0 && n < 10) {
    const bool changed = (host->DrawingPositionRecord && host->DrawingPositionRecord->changed == 1) ||
                         (host->DrawingSettingsRecord && host->DrawingSettingsRecord->Modified != 0);
    MenuEnable(popup, 1003, changed);
  }
  if (n < 7) return;
  const int editAt = n < 10 ? 4 : 5;
  if (position == editAt) EditPopupInit(popup);
  const bool ofTheBar = GetSubMenu(bar, position) == popup;
  if (position == editAt + 1 || (!ofTheBar && position == 10 && GetMenuItemCount(popup) == 31)) {
    const int32_t translation = host->TranslationSettingsRecord ? host->TranslationSettingsRecord->On : 0;
    MenuEnable(popup, 654, translation != 0);
  }
}

// --- other messages -----------------------------------------------------------------

void SymbolWindowEnded(HWND window, WPARAM wParam) {
  ApplDllVezMu* host = Host();
  auto module = reinterpret_cast<HMODULE>(wParam);
  if (SymbolWindow()) {
    SymbolWindow() = nullptr;
    SetRegisterBaseFormat("Tarvo Base Grafiks V8.20");
    EnabledToolBarExact(kCommandSymbolWindow);
    if (host->GorgetoKerekZoom != 0 && (host->MouseModeBits & 0x1)) RajzFrissitVirtKeprol();
  }
  if (!module) return;
  // The symbol window sends this from its own code, which must not be unmapped under
  // it: the library is freed when the message comes round again through the queue.
  if (g.symbolModulePending != module) {
    g.symbolModulePending = module;
    PostMessageA(window, WORK_AREA_SYMBOL_WINDOW_ENDED, wParam, 0);
    return;
  }
  g.symbolModulePending = nullptr;
  FreeLibrary(module);
  DanglingHooksClear();
}

void Timer(WPARAM id) {
  switch (id) {
    case WORK_AREA_SELECTION_TIMER:
      DesignationHoverTimer();
      break;
    case WORK_AREA_RUBBER_TOOL_TIMER:
      RubberToolShow();
      break;
    case WORK_AREA_ELEMENT_TOOL_TIMER:
      ElemToolTimer();
      break;
    default:
      break;
  }
}

void Scroll(UINT message, WPARAM wParam) {
  if (LOWORD(wParam) > SB_THUMBTRACK) return;
  if (message == WM_VSCROLL && !DrawsIntoMainWindow() && !Host()->ModuleDrawDC) return;
  WorkAreaScrollingBegin();
  SetDbElemHosszEllFlag(1);
  const auto command = static_cast<int32_t>(wParam);
  if (message == WM_HSCROLL)
    drawrender::HorizontalScrollCommand(command);
  else
    drawrender::VerticalScrollCommand(command);
}

// 1 when the key was used up here.
bool KeyDown(WPARAM key) {
  if (key == VK_F1) {
    BaseHelpShow();
    return true;
  }
  if (!PointInputRunning()) {
    if (key == VK_RETURN) {
      PostMessageA(Host()->MainWindowHandle, WM_COMMAND, kCommandRepeat, 0);
      return true;
    }
    if (key == VK_END) {
      if (SelectedCount() > 0) RefreshScreenGrafiks();
      return true;
    }
    // Delete takes the picked elements out, as the selection's own delete command does.
    if (key == VK_DELETE && SelectedCount() > 0) {
      PostMessageA(Host()->MainWindowHandle, WM_COMMAND, kSelectionDelete, 0);
      return true;
    }
    return false;
  }
  return PointInputKey(static_cast<int32_t>(key)) != 0;
}

// A drag of a module's toolbar piece or page bar: the mouse goes to its callback.
bool Drag(UINT message, WPARAM wParam, LPARAM lParam) {
  ApplDllVezMu* host = Host();
  if (!host->FloatingCursorSuppress) return false;
  if (message == WM_LBUTTONUP || message == WM_NCLBUTTONUP) {
    host->FloatingCursorSuppress = 0;
    if (host->DragProc) host->DragProc(lParam, 1);
    return true;
  }
  if (message != WM_MOUSEMOVE) return false;
  if (wParam & MK_LBUTTON) {
    if (host->DragProc) host->DragProc(lParam, -1);
    SetFocus(DrawingWindow());
    SetCursor(host->DragCursorShown);
    return true;
  }
  host->FloatingCursorSuppress = 0;
  if (host->DragProc) host->DragProc(lParam, 0);
  return true;
}

LRESULT Other(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ApplDllVezMu* host = Host();
  if (message == WM_MBUTTONDOWN && host->GorgetoKerekZoom == 0 && !PointInputRunning()) {
    PostMessageA(window, WM_COMMAND, kCommandRepeat, 0);
    return 0;
  }
  if (Drag(message, wParam, lParam)) return 0;
  if (!g.mouseInput) return DefWindowProcA(window, message, wParam, lParam);
  if (PointInputMouse(message, wParam, lParam) != 1) return 0;
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

void WorkAreaScrollingBegin() {
  g.mouseInput = false;
  g.scrolling = true;
}

bool MenuLoopActive() { return g.menuLoop; }

bool WorkAreaComboFocus() { return g.comboFocus; }

void BaseHelpShow() {
  if (SubsSystemHelpCall() == 0) return;
  if (!g.helpFile[0]) SetSystemHelpName("ReveRozara", g.helpFile, sizeof g.helpFile);
  if (!g.helpFile[0]) return;
  if (SelectedCount() > 0)
    HtmlHelpA(GetDesktopWindow(), g.helpFile, HH_HELP_CONTEXT, kHelpContextSelection);
  else
    HtmlHelpA(GetDesktopWindow(), g.helpFile, HH_DISPLAY_TOPIC, 0);
}

}  // namespace drawshell

using namespace drawshell;

TARVO_EXPORT int32_t SystemExit(int32_t ask) {
  const int32_t refused = SubSystemSaveCall(ask);
  if (refused != 0) return refused;
  SystemShutdown();
  return 0;
}

TARVO_EXPORT int32_t WorkAreaCreate(HWND window) {
  ApplDllVezMu* host = Host();
  g.createdWindow = window;
  host->ActiveWindowRef = &g.createdWindow;
  host->MainWindowHandle = window;
  host->RootIconPlacement = 0;
  host->LayerComboMode = 2;
  host->ScrollBarsShown = 1;
  host->StatusLineMode = 3;
  host->ToolbarCallbacksOn = 0;
  host->FloatingCursorSuppress = 0;
  host->DragCursorShown = nullptr;
  host->EnableToolbarProc = nullptr;
  host->PressedToolbarProc = nullptr;
  host->DragProc = nullptr;
  host->ToolbarCommandProc = nullptr;
  host->ToolbarRelayoutProc = nullptr;
  std::memset(host->Reserved8982, 0, sizeof host->Reserved8982);
  host->OpenMessageBoxCount = 0;

  if (!host->MainIniPath[0]) {
    BaseMessageBox(GetFocus(), "SubSystemName from Q_WIN.INI", "TarvoCAD ERROR", 0);
    return 1;
  }
  char name[36] = {};
  GetPrivateProfileStringA("subsystem", "DefModul", "", name, sizeof name, host->MainIniPath);
  if (!SubSystemStart(name)) {
    DestroyWindow(window);
    return 1;
  }
  return 0;
}

TARVO_EXPORT void WorkAreaControlsLayout(void) {
  ApplDllVezMu* host = Host();
  HWND main = host->MainWindowHandle;
  if (!main) return;
  const RECT area = host->WorkAreaRect;
  const int32_t mode = host->RootIconPlacement;
  const int32_t barsShown = host->ScrollBarsShown;

  const bool right = mode == 1 || mode == 2;
  const int columnX = right ? area.right + (barsShown ? kScrollBarSize + 1 : 1) : 1;
  const int show = mode == 1 || mode == 3 ? SW_SHOW : SW_HIDE;
  const int iconW = GetSystemMetrics(SM_CXICON);
  const int iconH = GetSystemMetrics(SM_CYICON);
  if (auto* table = static_cast<RootIconEntry*>(host->RootIconTable)) {
    int x = columnX, y = area.top, inRow = 0;
    for (int i = 0; i < ROOT_ICON_COUNT; ++i) {
      if (!RootIconGroupShown(i)) continue;
      RootIconEntry& e = table[i];
      if (e.Button) {
        ShowWindow(e.Button, show);
        MoveWindow(e.Button, x, y, iconW, iconH, TRUE);
      }
      e.X = x;
      e.Y = y;
      x += iconW + 1;
      if (RootIconGroupEnd(i)) {
        x = columnX;
        y += iconH + 3;
        inRow = 0;
      } else if (++inRow == 3) {
        x = columnX;
        y += iconH + 1;
        inRow = 0;
      }
    }
  }

  const int32_t left = area.left, rightEdge = area.right, bottom = area.bottom;
  const int32_t optionsBefore = host->SystemOptionBits;
  PageToolHookCall(2, &host->WorkAreaRect);
  const bool lowered = (optionsBefore & 0xC) == 0xC;
  if (HWND bar = GetDlgItem(main, kHorizontalBarId)) {
    MoveWindow(bar, left, lowered ? bottom + kScrollBarSize : bottom, rightEdge - left,
               kScrollBarSize, TRUE);
    ShowWindow(bar, barsShown ? SW_SHOW : SW_HIDE);
  }
  const RECT after = host->WorkAreaRect;
  const int32_t options = host->SystemOptionBits;
  const bool sidePanel = (options & 0x8001) == 0x8001 && (mode == 3 || mode == 4);
  const bool lengthened = (options & 0xC) == 0xC;
  if (HWND bar = GetDlgItem(main, kVerticalBarId)) {
    MoveWindow(bar, sidePanel ? after.right - host->SidePanelWidth : after.right, after.top,
               kScrollBarSize, after.bottom - after.top + (lengthened ? kScrollBarSize : 0), TRUE);
    ShowWindow(bar, barsShown ? SW_SHOW : SW_HIDE);
  }
  if (HWND combo = GetDlgItem(main, kLayerComboId)) {
    const int32_t comboMode = host->LayerComboMode;
    if (comboMode == 2 || comboMode == 4)
      ShowWindow(combo, SW_SHOW);
    else if (comboMode < 5)
      ShowWindow(combo, SW_HIDE);
  }
}

TARVO_EXPORT LRESULT CALLBACK MenuWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ApplDllVezMu* host = Host();
  if (ClosesElementTools(message)) ClearGrafikAreaTools();
  if (SystemDataReady()) host->ModuleEndedFlag = 0;

  switch (message) {
    case WM_CREATE:
      g = WorkAreaState{};
      SetSystemHelpName("ReveRozara", g.helpFile, sizeof g.helpFile);
      WorkAreaCreate(window);
      return 0;
    case WM_DESTROY:
      Destroy();
      return 0;
    case WM_MOVE:
      ViewGeometryUpdate();
      SavedWindowRectKeep(window);
      ToolBarsMovedCall();
      return 0;
    case WM_EXITSIZEMOVE:
      ToolBarsMovedCall();
      return 0;
    case WM_SIZE:
      SavedWindowRectKeep(window);
      g.layout = true;
      return 0;
    case WM_PAINT:
      return Paint(window);
    case WM_ERASEBKGND:
      return EraseBackground(window, reinterpret_cast<HDC>(wParam));
    case WM_CLOSE:
      return Close(window);
    case WM_QUERYENDSESSION:
      // An end that cannot be refused: what the modules hold is stored by their own end,
      // then the base's drawing goes to its recovery file, and the system shuts down.
      if (static_cast<DWORD>(lParam) & ENDSESSION_CRITICAL) {
        // The sub-system is told also while its start still holds the window (the
        // designer selection open): its log must close the start.
        SubSystemSessionEndCall();
        drawcmd::DrawingRecoverySave();
      }
      if (ModulesHoldTheWindow() || SystemExit(0) != 0) return 0;
      return DefWindowProcA(window, message, wParam, lParam);
    case WM_ENDSESSION:
      if (ModulesHoldTheWindow()) return 0;
      if (wParam == 1) SystemStateSave();
      return DefWindowProcA(window, message, wParam, lParam);
    case WM_ACTIVATEAPP:
    case WM_INITMENU:
    case WM_CAPTURECHANGED:
      return 0;
    case WM_DRAWITEM: {
      auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
      if (MenuBarOwnerDraw(wParam, item) == 0)
        RootIconDrawItem(static_cast<int32_t>(wParam), item);
      return 1;
    }
    case WM_MEASUREITEM:
      return MeasureMenuBar(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)) != 0 ? 1 : 0;
    case WM_ENTERMENULOOP:
      g.menuLoop = true;
      return 0;
    case WM_EXITMENULOOP:
      g.menuLoop = false;
      return 0;
    case WM_COMMAND:
      Command(window, wParam, lParam);
      return 0;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == SC_CLOSE && host->OpenMessageBoxCount > 0) {
        MessageBeep(MB_OK);
        return 1;
      }
      return DefWindowProcA(window, message, wParam, lParam);
    case WM_TIMER:
      Timer(wParam);
      return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
      Scroll(message, wParam);
      return 0;
    case WM_INITMENUPOPUP:
      MenuPopupInit(window, reinterpret_cast<HMENU>(wParam), LOWORD(lParam));
      return 0;
    case WM_DESTROYCLIPBOARD:
      if (host->ToolbarCallbacksOn && host->EnableToolbarProc)
        host->EnableToolbarProc(kClipboardCleared, -1, -1, -1, -1, -1, 0, 0);
      return 0;
    case WM_DDE_INITIATE:
      return RoutewiseDdeInitiate(window, message, reinterpret_cast<HWND>(wParam), lParam) != 0 ? 1
                                                                                              : 0;
    case WORK_AREA_SYMBOL_WINDOW_ENDED:
      SymbolWindowEnded(window, wParam);
      return 0;
    case WM_KEYDOWN:
      if (KeyDown(wParam)) return 0;
      break;
    default:
      break;
  }
  return Other(window, message, wParam, lParam);
}

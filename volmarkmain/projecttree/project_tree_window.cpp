// The project tree pages window "TreePagesBox": a modeless dialog owned by the drawing
// window with the tree of the project's plans beside the list of their pages. Its
// requests 8802-8804, its creation, its layout with the sizing bar between tree and
// list, and the dialog procedure that hands the tree and the list to their own units.
#include <cstdio>
#include <cstring>

#include "dialog_place.h"
#include "frame/dialog_pos.h"
#include "frame/frame_utils.h"
#include "frame/list_routines.h"
#include "frame/worker.h"
#include "log/log.h"
#include "projecttree_internal.h"
#include "records/records.h"
#include "services/services.h"
#include "context/shell_context.h"
#include "context/running_module.h"
#include "routewise/routewise_link.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace volmark {
namespace {

constexpr char kSizingBarClass[] = "TarvoSizeingWnd";
constexpr int32_t kStopIcon = 16;
constexpr int32_t kHelpTopic = 102;
constexpr int32_t kHelpTopicDifferences = 205;
constexpr int32_t kDifferenceDisplay = 4;
constexpr int32_t kSevenColumns = 0x10004;

HWND Item(HWND dialog, int32_t id) { return GetDlgItem(dialog, id); }

// How long a request waits for the start thread's step, in milliseconds.
constexpr DWORD kStartStepWait = 10000;

// The menu is enabled again when the start window ends, a moment before the start
// thread's step has read the tree's settings and texts: a request in that moment waits
// for the step, answering what is sent meanwhile; false when the step did not end in
// time. The step's own thread never waits for itself.
bool StartStepAwait() {
  ProjectTreeState& g = ProjectTree();
  if (g.startStepThread == GetCurrentThreadId()) return true;
  const DWORD begun = GetTickCount();
  MSG message;
  while (g.startStepPending) {
    if (GetTickCount() - begun >= kStartStepWait) return false;
    PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);
    Sleep(2);
  }
  return true;
}

int32_t Metric(int index) { return GetSystemMetrics(index); }

// The sizing bar between tree and list: its left button starts the drag, the button's
// release or a move without it ends the drag.
LRESULT CALLBACK SizingBarProc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam) {
  ProjectTreeState& g = ProjectTree();
  switch (message) {
    case WM_LBUTTONDOWN:
      g.dragging = true;
      SetCapture(bar);
      return 0;
    case WM_MOUSEMOVE:
      if (!(wParam & MK_LBUTTON)) {
        if (g.dragging) ReleaseCapture();
        g.dragging = false;
        return 0;
      }
      if (g.dragging) SendMessageA(GetParent(bar), WM_SETCURSOR, reinterpret_cast<WPARAM>(bar), HTCLIENT);
      return 0;
    case WM_LBUTTONUP:
      if (g.dragging) ReleaseCapture();
      g.dragging = false;
      return 0;
    case WM_SETCURSOR:
      SetCursor(LoadCursorA(nullptr, IDC_SIZEWE));
      return TRUE;
  }
  return DefWindowProcA(bar, message, wParam, lParam);
}

HWND CreateSizingBarWindow(HWND dialog) {
  static bool registered = false;
  if (!registered) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = SizingBarProc;
    wc.hCursor = LoadCursorA(nullptr, IDC_SIZEWE);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kSizingBarClass;
    // A class left by an earlier load of the library would call its unloaded procedure.
    UnregisterClassA(kSizingBarClass, nullptr);
    registered = RegisterClassA(&wc) != 0;
  }
  return CreateWindowExA(0, kSizingBarClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 1, 1, dialog, nullptr, nullptr, nullptr);
}

bool SettingsUnset() {
  for (int32_t i = 0; i < 4; ++i)
    if (TreeSetting(i) == kTreeUnset) return true;
  return false;
}

// The drawing area of the host on the screen, 1 pixel smaller each way, fitted to the
// monitor: where a window without stored settings opens.
void DrawingAreaPlace(HWND dialog) {
  const ApplDllVezMu* host = ShellHost();
  if (!host) return;
  RECT area = host->WorkAreaRect;
  POINT corner{area.left, area.top};
  if (HWND drawing = LogDrawingWindow()) ClientToScreen(drawing, &corner);
  int32_t placement[4] = {corner.x, corner.y, area.right - area.left - 1, area.bottom - area.top - 1};
  if (placement[2] < 100 || placement[3] < 100) return;
  MoveDialogBoxToPoint_EX(placement);
  MoveWindow(dialog, placement[0], placement[1], placement[2], placement[3], TRUE);
}

void Place(HWND dialog, int32_t id, int32_t x, int32_t y, int32_t width, int32_t height) {
  if (HWND item = Item(dialog, id)) MoveWindow(item, x, y, width > 0 ? width : 1, height > 0 ? height : 1, TRUE);
}

void ProjectTreeLayout(HWND dialog) {
  ProjectTreeState& g = ProjectTree();
  if (SettingsUnset()) {
    // Placing the window runs WM_MOVE and WM_SIZE, which set the settings and lay out.
    for (int32_t i = 0; i < 4; ++i)
      if (TreeSetting(i) == kTreeUnset) TreeSetting(i) = 0;
    DrawingAreaPlace(dialog);
  }
  const int32_t fx = Metric(SM_CXDLGFRAME), fy = Metric(SM_CYDLGFRAME);
  RECT ok{}, client{};
  GetClientRect(Item(dialog, IDOK), &ok);
  GetClientRect(dialog, &client);
  const int32_t bw = ok.right, bh = ok.bottom;
  const int32_t W = client.right, H = client.bottom;
  const bool russian = ShellHost() && std::strncmp(ShellHost()->SecondLanguageCode, "Rus", 3) == 0;
  const int32_t wider = russian ? bw - 8 * fx : 0;
  const int32_t bottomRow = H - fy - bh, upperRow = bottomRow - fy - bh;
  const int32_t okX = W - fx - bw;
  const int32_t openWidth = 2 * bw + 7 * fx + wider, testWidth = 3 * bw + 8 * fx + wider;
  Place(dialog, IDOK, okX, bottomRow, bw, bh);
  Place(dialog, kTreeOpenPageButton, okX - fx - openWidth, bottomRow, openWidth, bh);
  Place(dialog, kTreeRoutewiseButton, okX - fx - testWidth, upperRow, testWidth, bh);
  Place(dialog, kTreeHelpButton, fx, bottomRow, bw, bh);
  Place(dialog, kTreeStatusLine, 2 * fx + bw, bottomRow + 2, okX - 3 * fx - openWidth - (2 * fx + bw), bh - 2);
  Place(dialog, kTreeStartLoadCheck, fx, upperRow, okX - 2 * fx - testWidth - fx, bh);
  Place(dialog, kTreeAnimation, (W - 2 * bw) / 2, upperRow - fy - 2 * bh, 2 * bw, 2 * bh);
  const int32_t frameWidth = W - 2 * fx;
  const int32_t frameHeight = H - fy - (3 * fy + 2 * bh);
  Place(dialog, kTreeFrame, fx, fy, frameWidth, frameHeight);
  int32_t treeWidth = 0, listWidth = 0;
  ProjectTreeSplitWidths(frameWidth, fx, TreeSetting(4), &treeWidth, &listWidth);
  const int32_t top = fy + g.treeTop;
  const int32_t height = frameHeight - g.treeTop - fy;
  Place(dialog, kTreeControl, 2 * fx, top, treeWidth, height);
  if (g.sizingBar) MoveWindow(g.sizingBar, 2 * fx + treeWidth, top, fx, height, TRUE);
  Place(dialog, kPageListControl, 3 * fx + treeWidth, top, listWidth, height);
  InvalidateRect(dialog, nullptr, TRUE);
}

void ProjectTreeSplitDrag(HWND dialog) {
  ProjectTreeState& g = ProjectTree();
  RECT tree{}, list{};
  GetWindowRect(Item(dialog, kTreeControl), &tree);
  GetWindowRect(Item(dialog, kPageListControl), &list);
  const int32_t space = (tree.right - tree.left) + (list.right - list.left);
  if (space <= 0) return;
  POINT cursor{};
  GetCursorPos(&cursor);
  const int32_t ratio = static_cast<int32_t>(static_cast<int64_t>(cursor.x - tree.left) * 100000 / space);
  if (ProjectTreeSplitRatio(ratio, &TreeSetting(4))) {
    if (g.dragging) ReleaseCapture();
    g.dragging = false;
  }
  ProjectTreeLayout(dialog);
}

void ColumnsCreate(HWND dialog) {
  ProjectTreeState& g = ProjectTree();
  ListControlDesc& r = g.list;
  if (!r.name[0]) {
    std::snprintf(r.name, sizeof r.name, "%s", "ProjectPlanList");
    r.titleId = 20621;
    r.controlId = kPageListControl;
    const int32_t widths[7] = {70, 90, 76, 96, 70, 200, 80};
    for (int32_t i = 0; i < 7; ++i) r.storedWidths[i] = r.currentWidths[i] = widths[i];
  }
  r.columnCount = IsDiffrent(kSevenColumns) ? 7 : 6;
  r.rowCount = 0;
  r.currentRow = -1;
  ListCtrlColumnsCreate(dialog, ShellResources(), &r, kTreeUserListIni);
}

void Help(HWND dialog) {
  HtmlHelpA(dialog, HelpDialogsFile(), HH_HELP_CONTEXT,
            IsDiffrent(kDifferenceDisplay) ? kHelpTopicDifferences : kHelpTopic);
}

// OK and Cancel: while the loader runs it is asked to stop and posts OK when it has.
void Close(HWND dialog) {
  ProjectTreeState& g = ProjectTree();
  g.stopRequest = true;
  EllWordStore(&EllRecord().KeepRunning, 1);
  if (g.busy) return;
  ShowWindow(dialog, SW_HIDE);
}

void InitDialog(HWND dialog) {
  ProjectTreeState& g = ProjectTree();
  g.window = dialog;
  g.progress = 0;
  g.selectedRow = -1;
  g.selectedNode = 0;
  g.busy = false;
  g.deferredCommand = 0;
  g.stopRequest = false;
  EllWordStore(&EllRecord().KeepRunning, 1);
  ColumnsCreate(dialog);
  ProjectTreeImagesAttach(dialog);
  g.rowCount = 0;
  g.changedCount = 0;
  ListCtrlSelectionShow(Item(dialog, kPageListControl), &g.list);
  WindowOffsetsGet(dialog, Item(dialog, IDOK), g.offsets);
  RECT frame{}, tree{};
  GetWindowRect(Item(dialog, kTreeFrame), &frame);
  GetWindowRect(Item(dialog, kTreeControl), &tree);
  g.treeTop = tree.top - frame.top;
  g.sizingBar = CreateSizingBarWindow(dialog);
  CreateWindowExA(0, ANIMATE_CLASSA, "", WS_CHILD | ACS_CENTER | ACS_TRANSPARENT, 0, 0, 32, 32, dialog,
                  reinterpret_cast<HMENU>(static_cast<intptr_t>(kTreeAnimation)), nullptr, nullptr);
  if (!SettingsUnset()) {
    int32_t x = TreeSetting(0), y = TreeSetting(1);
    const int32_t width = TreeSetting(2), height = TreeSetting(3);
    MoveDialogBoxToPoint(&x, &y, width, height);
    MoveWindow(dialog, x, y, width, height, TRUE);
  }
  ProjectTreeLayout(dialog);
  // Placed and laid out: the load waits only for the first painting.
  g.progress |= kTreeMoved | kTreeSized;
  CheckDlgButton(dialog, kTreeStartLoadCheck, (g.startLoad & 1) ? BST_CHECKED : BST_UNCHECKED);
  SetFocus(Item(dialog, IDOK));
}

void Destroy(HWND dialog) {
  ProjectTreeState& g = ProjectTree();
  g.stopRequest = true;
  EllWordStore(&EllRecord().KeepRunning, 1);
  if (g.sizingBar) DestroyWindow(g.sizingBar);
  g.sizingBar = nullptr;
  HWND list = Item(dialog, kPageListControl);
  ListCtrlColumnWidthsSave(&list, &g.list, kTreeUserListIni);
  if (HWND animation = Item(dialog, kTreeAnimation)) Animate_Close(animation);
  g.window = nullptr;
}

BOOL Notify(HWND dialog, const NMHDR* n) {
  if (!n) return FALSE;
  if (static_cast<int32_t>(n->idFrom) == kPageListControl) {
    if (n->code == LVN_ITEMCHANGED) {
      const auto* change = reinterpret_cast<const NMLISTVIEW*>(n);
      if ((change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED))
        ProjectTreeRowSelected(dialog, change->lParam);
    } else if (n->code == NM_DBLCLK) {
      ProjectTreePageOpen(dialog);
    } else if (n->code == NM_RCLICK) {
      ProjectTreeRowMenu(dialog);
    }
    return TRUE;
  }
  TreeSelChangeHandle(dialog, static_cast<int32_t>(n->idFrom), n,
                      [](HWND d, LPARAM data, HTREEITEM) { ProjectTreeNodeSelect(d, static_cast<int32_t>(data)); });
  return FALSE;
}

// Creates the window: the field title table first, without which there is no tree.
void ProjectTreeWindowCreate() {
  ProjectTreeState& g = ProjectTree();
  if (g.titleMemory) {
    GlobalUnlock(g.titleMemory);
    GlobalFree(g.titleMemory);
  }
  g.titleMemory = nullptr;
  g.titles = static_cast<FieldTitleTable*>(TarvoMemLock(&g.titleMemory, sizeof(FieldTitleTable)));
  if (!g.titles) {
    VolmarkBoxQuestion(LogDrawingWindow(), nullptr, 0, "Memory Alocation Error!!! [Page Tree]", kStopIcon, 0);
    return;
  }
  std::memset(g.titles, 0, sizeof(FieldTitleTable));
  HWND dialog = CreateDialogParamA(ShellResources(), "TreePagesBox", LogDrawingWindow(), TreePagesDlgProc, 0);
  if (!dialog) return;
  ShowWindow(dialog, SW_SHOW);
  g.created = true;
}

}  // namespace

bool ProjectTreeSplitRatio(int32_t ratio, int32_t* size) {
  if (ratio <= 8999) {
    *size = 10000;
    return true;
  }
  if (ratio >= 91001) {
    *size = 90000;
    return true;
  }
  *size = ratio < 10000 ? 10000 : ratio > 90000 ? 90000 : ratio;
  return false;
}

void ProjectTreeSplitWidths(int32_t frameWidth, int32_t fx, int32_t size, int32_t* tree, int32_t* list) {
  const int64_t space = frameWidth - 3 * fx;
  *tree = static_cast<int32_t>(space * size / 100000);
  *list = static_cast<int32_t>(space * (100000 - size) / 100000);
}

void ProjectTreeStatusShow(HWND dialog) {
  ProjectTreeState& g = ProjectTree();
  HWND list = Item(dialog, kPageListControl);
  char text[256] = {};
  if (g.rowCount > 0) {
    std::snprintf(text, sizeof text, TreeText(282), static_cast<int>(g.rowCount));
    if (IsDiffrent(kDifferenceDisplay)) {
      const size_t used = std::strlen(text);
      char changed[128] = {};
      if (g.changedCount > 0) std::snprintf(changed, sizeof changed, TreeText(283), static_cast<int>(g.changedCount));
      else std::snprintf(changed, sizeof changed, "%s", TreeText(284));
      std::snprintf(text + used, sizeof text - used, "   ---   %s", changed);
    }
    EnableWindow(list, TRUE);
  } else {
    g.list.rowCount = 0;
    ListCtrlSelectionShow(list, &g.list);
    g.rowCount = 1;
    std::snprintf(text, sizeof text, "%s", TreeText(281));
  }
  SetDlgItemTextA(dialog, kTreeStatusLine, text);
}

const char* TreeText(int32_t id) {
  const int32_t offset = TextBlockOffset(id);
  const uint8_t* block = EllRecord().TextBlock;
  return offset >= 0 && block ? reinterpret_cast<const char*>(block + offset) : "";
}

void ProjectTreeRequest(int32_t command) {
  ProjectTreeState& g = ProjectTree();
  // A running module has the databases open and serves the tree's page opens itself: a
  // tree that started and stopped the database manager on its own would stop them under
  // the module, and its page open would only repeat the running module's start command.
  // So the menu's request while a module runs is served as the page strip's. With no
  // module running nobody holds them open (an ended module's library stays loaded, its
  // databases closed): the tree starts its own, whichever request came.
  const bool moduleDatabases = command != kTreeOpenAtStart && ModuleRunning();
  g.ownDatabaseStart = moduleDatabases ? 0 : 1;
  HWND window = g.window;
  if (command == kTreeOpenAtStart) {
    if (!window) ProjectTreeWindowCreate();
    else ShowWindow(window, SW_SHOW);
    return;
  }
  if (!window) {
    ProjectTreeWindowCreate();
    return;
  }
  bool current = g.treeComplete;
  for (int32_t f = 0; current && f < kProjectFields; ++f)
    if (g.titles && g.titles->flag[f] == 2 && !g.fieldLoaded[f]) current = false;
  if (current || g.busy) {
    ShowWindow(window, SW_SHOW);
    return;
  }
  // A reload starts on the next row drawing after the window was painted again.
  g.progress = kTreeMoved | kTreeSized;
  g.selectedRow = -1;
  g.selectedNode = 0;
  g.busy = false;
  g.deferredCommand = 0;
  g.stopRequest = false;
  EllWordStore(&EllRecord().KeepRunning, 0);
  HWND tree = Item(window, kTreeControl);
  if (HTREEITEM root = TreeView_GetRoot(tree)) TreeView_SelectItem(tree, root);
  ShowWindow(window, SW_SHOW);
  InvalidateRect(window, nullptr, TRUE);
}

int32_t ProjectTreeCommand(int32_t commandId) {
  if (commandId < kTreeOpenOwnStart || commandId > kTreeOpenWithModule) return 0;
  if (!StartStepAwait()) {
    MessageBeep(MB_OK);
    return 1;
  }
  ProjectTreeRequest(commandId);
  return 1;
}

INT_PTR CALLBACK TreePagesDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  ProjectTreeState& g = ProjectTree();
  // The size and place the frame is given while it is made, before its controls, are
  // not the user's settings.
  if ((message == WM_MOVE || message == WM_SIZE) && !GetWindow(dialog, GW_CHILD)) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      InitDialog(dialog);
      return FALSE;
    case WM_MOVE: {
      g.progress |= kTreeMoved;
      RECT r{};
      GetWindowRect(dialog, &r);
      TreeSetting(0) = r.left;
      TreeSetting(1) = r.top;
      return FALSE;
    }
    case WM_SIZE: {
      int32_t size[2] = {};
      WindowMinSizeCalc(dialog, g.offsets[2], g.offsets[3], GetSystemMetrics(SM_CXDLGFRAME),
                        GetSystemMetrics(SM_CYDLGFRAME), size);
      TreeSetting(2) = size[0];
      TreeSetting(3) = size[1];
      ProjectTreeLayout(dialog);
      g.progress |= kTreeSized;
      return FALSE;
    }
    case WM_PAINT:
      g.progress |= kTreePainted;
      // The list may have drawn its rows before the dialog was painted: it draws again,
      // and its first row starts the load.
      if ((g.progress & 0xF) == (kTreeMoved | kTreePainted | kTreeSized))
        InvalidateRect(Item(dialog, kPageListControl), nullptr, FALSE);
      return FALSE;
    case WM_KEYDOWN:
      if (wParam == VK_F2) g.progress |= kTreePainted;
      return FALSE;
    case WM_DRAWITEM:
      if ((g.progress & 0xF) == (kTreeMoved | kTreePainted | kTreeSized)) {
        g.progress |= kTreeLoaderStarted;
        ProjectTreeLoaderStart(dialog);
      }
      ProjectTreeRowDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_NOTIFY:
      return Notify(dialog, reinterpret_cast<const NMHDR*>(lParam));
    case kTreeListMessage:
      ProjectTreeListAction(dialog, wParam, lParam);
      return TRUE;
    case WM_SETCURSOR:
      if (g.dragging) {
        ProjectTreeSplitDrag(dialog);
        return TRUE;
      }
      return FALSE;
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP:
      g.dragging = false;
      return FALSE;
    case WM_MOUSEMOVE:
      if (!(wParam & MK_LBUTTON)) g.dragging = false;
      return FALSE;
    case WM_GETMINMAXINFO:
      SetSizeableDlgMaxSize(dialog, reinterpret_cast<MINMAXINFO*>(lParam));
      return TRUE;
    case WM_HELP:
      Help(dialog);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
        case IDCANCEL:
          Close(dialog);
          return TRUE;
        case kTreeHelpButton:
          Help(dialog);
          return TRUE;
        case kTreeRoutewiseButton:
          RoutewiseTestBox(dialog);
          return TRUE;
        case kTreeOpenPageButton:
          ProjectTreePageOpen(dialog);
          return TRUE;
        case kTreeStartLoadCheck:
          g.startLoad ^= 1;
          CheckDlgButton(dialog, kTreeStartLoadCheck, (g.startLoad & 1) ? BST_CHECKED : BST_UNCHECKED);
          return TRUE;
      }
      return FALSE;
    case WM_DESTROY:
      Destroy(dialog);
      return FALSE;
  }
  return FALSE;
}

}  // namespace volmark

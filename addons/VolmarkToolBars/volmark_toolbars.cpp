// VolmarkToolBars: the electrical toolbars in the strip at the top of the main window,
// behind the base's layer combo box: first the root toolbar (or the running module's
// toolbar in its place), then the electrical main toolbar with the module buttons.
// While they exist they follow the base's toolbar callbacks in the host record.
#include "volmark_toolbars.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

#include "base_command_ids.h"
#include "toolbar_tips.h"
// VolmarkMain loads this library and carries out the module buttons' commands; of its
// face the library takes only their ids, so the header is named by its path.
#include "../../volmarkmain/include/volmarkmain_command_ids.h"

namespace {

struct ToolButton {
  int32_t command;  // 0 for a gap
  int32_t bitmap;   // picture of the resource library
};

// Without an open field only the project commands make sense.
constexpr ToolButton kRootNoField[] = {
    {IDM_VOLMARK_PROJECT_MANAGER, 200}, {IDM_VOLMARK_MODULE_SETTINGS, 201}, {0, 0},
    {IDM_VOLMARK_MASTER_DATA, 217}, {IDM_BASE_OPEN, 302},
};
constexpr ToolButton kRootField[] = {
    {IDM_VOLMARK_PROJECT_MANAGER, 200}, {IDM_VOLMARK_MODULE_SETTINGS, 201}, {0, 0},
    {IDM_VOLMARK_MASTER_DATA, 217}, {IDM_BASE_OPEN, 302}, {IDM_BASE_SAVE, 303},
    {IDM_BASE_PRINT, 310}, {0, 0}, {IDM_BASE_UNDO, 305}, {IDM_BASE_REDO, 306},
};
// The module buttons in the order of the work: drawings, then the lists made from them.
constexpr ToolButton kMainButtons[] = {
    {IDM_VOLMARK_CIRCUIT_DIAGRAMS, 206}, {IDM_VOLMARK_COVER_PAGE, 205},
    {IDM_VOLMARK_SINGLE_LINE, 210}, {IDM_VOLMARK_STATION_BUS, 220},
    {IDM_VOLMARK_FITTING_PLANS, 209}, {IDM_VOLMARK_CABINET_LAYOUT, 208},
    {IDM_VOLMARK_CABLE_LAYING, 219}, {IDM_VOLMARK_TECHNICAL, 211}, {0, 0},
    {IDM_VOLMARK_DOCUMENTATION, 202}, {IDM_VOLMARK_PLAN_ANALYSIS, 203},
    {IDM_VOLMARK_PLAN_REGISTER, 204}, {IDM_VOLMARK_CABLE_LISTS, 212}, {IDM_VOLMARK_MATERIALS, 213},
    {IDM_VOLMARK_DBASE_LISTS, 214}, {IDM_VOLMARK_DATABASE_LISTS, 215},
    {IDM_VOLMARK_STAMP_EDITOR, 216},
};
// The module buttons that the main toolbar's state greys; the others stay usable.
constexpr int32_t kNeedsField[] = {
    IDM_VOLMARK_DOCUMENTATION, IDM_VOLMARK_PLAN_ANALYSIS, IDM_VOLMARK_PLAN_REGISTER,
    IDM_VOLMARK_COVER_PAGE, IDM_VOLMARK_CIRCUIT_DIAGRAMS, IDM_VOLMARK_CIRCUIT_CHARTS,
    IDM_VOLMARK_CABINET_LAYOUT, IDM_VOLMARK_FITTING_PLANS, IDM_VOLMARK_SINGLE_LINE,
    IDM_VOLMARK_TECHNICAL, IDM_VOLMARK_CABLE_LISTS, IDM_VOLMARK_MATERIALS, IDM_VOLMARK_DBASE_LISTS,
    IDM_VOLMARK_CABLE_LAYING, IDM_VOLMARK_STATION_BUS,
};

constexpr int kRootBarId = 0x7B11;
constexpr int kMainBarId = 0x7B12;
constexpr int kAfterLayerCombo = 186;

struct Bar {
  HWND window = nullptr;
  std::vector<ToolButton> buttons;
};

struct ToolBarsState {
  ApplDllVezMu* host = nullptr;
  HINSTANCE resources = nullptr;
  bool loaded = false;
  int32_t rootNoField = 1;
  int32_t mainState = VOLMARK_BAR_ENABLED;
  Bar root;  // the root toolbar or a module's toolbar
  Bar main;
  int32_t pressed = 0;
};
ToolBarsState g;

bool Has(const Bar& bar, int32_t command) {
  if (!bar.window || command == 0) return false;
  for (const ToolButton& b : bar.buttons)
    if (b.command == command) return true;
  return false;
}

void ForEachBar(void (*f)(Bar&, int32_t, int32_t), int32_t command, int32_t value) {
  f(g.root, command, value);
  f(g.main, command, value);
}

void CheckIn(Bar& bar, int32_t command, int32_t down) {
  if (Has(bar, command)) SendMessageA(bar.window, TB_CHECKBUTTON, static_cast<WPARAM>(command), down != 0);
}

void EnableIn(Bar& bar, int32_t command, int32_t enable) {
  if (Has(bar, command)) SendMessageA(bar.window, TB_ENABLEBUTTON, static_cast<WPARAM>(command), enable != 0);
}

// The strip's order: the root (or module) toolbar, then the main toolbar.
void Layout() {
  if (!g.host || !g.host->MainWindowHandle) return;
  RECT client{};
  GetClientRect(g.host->MainWindowHandle, &client);
  int x = kAfterLayerCombo;
  for (Bar* bar : {&g.root, &g.main}) {
    if (!bar->window) continue;
    const LRESULT size = SendMessageA(bar->window, TB_GETBUTTONSIZE, 0, 0);
    int width = 0;
    for (const ToolButton& b : bar->buttons) width += b.command ? LOWORD(size) : 8;
    width = std::min<int>(width + 4, std::max<int>(0, client.right - x));
    MoveWindow(bar->window, x, 0, width, HIWORD(size) + 4, TRUE);
    x += width + 4;
  }
}

HWND MakeBar(Bar& bar, int id, const ToolButton* buttons, size_t count, HINSTANCE pictures) {
  if (!g.host || !g.host->MainWindowHandle) return nullptr;
  bar.window = CreateWindowExA(0, TOOLBARCLASSNAMEA, "",
                               WS_CHILD | WS_VISIBLE | CCS_NORESIZE | CCS_NOPARENTALIGN | TBSTYLE_TOOLTIPS, 0, 0,
                               0, 0, g.host->MainWindowHandle,
                               reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
  if (!bar.window) return nullptr;
  bar.buttons.assign(buttons, buttons + count);
  SendMessageA(bar.window, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  std::vector<TBBUTTON> made(count);
  for (size_t i = 0; i < count; ++i) {
    made[i].iBitmap = buttons[i].command ? -1 : 0;
    if (pictures && buttons[i].command && buttons[i].bitmap) {
      TBADDBITMAP picture{pictures, static_cast<UINT_PTR>(buttons[i].bitmap)};
      made[i].iBitmap = static_cast<int>(
          SendMessageA(bar.window, TB_ADDBITMAP, 1, reinterpret_cast<LPARAM>(&picture)));
    }
    made[i].idCommand = buttons[i].command;
    made[i].fsState = TBSTATE_ENABLED;
    // Plain buttons: only the base's callbacks show one pressed while its command runs.
    made[i].fsStyle = buttons[i].command ? BTNS_BUTTON : BTNS_SEP;
  }
  SendMessageA(bar.window, TB_ADDBUTTONS, count, reinterpret_cast<LPARAM>(made.data()));
  ToolBarTipsGive(bar.window);
  SendMessageA(bar.window, TB_AUTOSIZE, 0, 0);
  Layout();
  return bar.window;
}

void DestroyBar(Bar& bar) {
  if (bar.window) DestroyWindow(bar.window);
  bar.window = nullptr;
  bar.buttons.clear();
}

void MainBarStateApply() {
  for (int32_t command : kNeedsField) EnableIn(g.main, command, g.mainState == VOLMARK_BAR_ENABLED);
}

void Pressed(int32_t command) {
  if (g.pressed) ForEachBar(CheckIn, g.pressed, 0);
  g.pressed = (Has(g.root, command) || Has(g.main, command)) ? command : 0;
  ForEachBar(CheckIn, command, 1);
}

void Enabled(int32_t command, int32_t changed, int32_t undo, int32_t redo, int32_t, int32_t,
             int32_t, int32_t) {
  if (command == 0 || command == g.pressed) {
    if (g.pressed) ForEachBar(CheckIn, g.pressed, 0);
    g.pressed = 0;
  }
  EnableIn(g.root, 1003, changed);
  EnableIn(g.root, 1005, undo);
  EnableIn(g.root, 1006, redo);
}

void Disabled(int32_t command, int32_t disable) { ForEachBar(EnableIn, command, disable == 0); }

}  // namespace

TARVO_EXPORT int32_t ToolBarsMain(ApplDllVezMu* host, const char* toolTipIni,
                                  const char* resourceLibrary) {
  if (!host) return 0;
  g.host = host;
  ToolBarTipsFile(toolTipIni);
  if (!g.resources && resourceLibrary && resourceLibrary[0])
    g.resources = LoadLibraryA(resourceLibrary);
  return 1;
}

TARVO_EXPORT void LoadAllToolBars(void) {
  if (!g.host || g.loaded) return;
  g.loaded = true;
  g.host->PressedToolbarProc = Pressed;
  g.host->EnableToolbarProc = Enabled;
  g.host->DisableToolbarProc = Disabled;
  g.host->ToolbarCallbacksOn = 1;
}

TARVO_EXPORT void CreateVolmarkMainToolbar(void) {
  if (g.main.window) return;
  MakeBar(g.main, kMainBarId, kMainButtons, std::size(kMainButtons), g.resources);
  MainBarStateApply();
}

TARVO_EXPORT void ClearVolmarkMainToolbar(void) {
  DestroyBar(g.main);
  Layout();
}

TARVO_EXPORT void SetVolmarkMainBar(int32_t state) {
  g.mainState = state;
  MainBarStateApply();
}

TARVO_EXPORT void SetVolmarkROOT_Toolbar(int32_t noField) { g.rootNoField = noField; }

TARVO_EXPORT void CreateVolmarkROOT_Toolbar(void) {
  DestroyBar(g.root);
  if (g.rootNoField)
    MakeBar(g.root, kRootBarId, kRootNoField, std::size(kRootNoField), g.resources);
  else
    MakeBar(g.root, kRootBarId, kRootField, std::size(kRootField), g.resources);
  Layout();
}

TARVO_EXPORT void ClearVolmarkToolbar(void) {
  DestroyBar(g.root);
  Layout();
}

// The module toolbars belong to the modules (AddVOLMARKToolBar); an id names the two
// toolbars of this library.
TARVO_EXPORT void CreateVolmarkToolbar(int32_t toolbarId) {
  if (toolbarId == VOLMARK_TOOLBAR_MAIN)
    CreateVolmarkMainToolbar();
  else
    CreateVolmarkROOT_Toolbar();
}

// The layer sub-window of the modules is the base's layer combo box.
TARVO_EXPORT void LayerSubWindow(int32_t show) {
  if (!g.host || !g.host->MainWindowHandle) return;
  if (HWND combo = GetDlgItem(g.host->MainWindowHandle, 1009)) ShowWindow(combo, show ? SW_SHOW : SW_HIDE);
}

TARVO_EXPORT void DisabledAllModulToolBar(void) {
  if (!g.root.window) return;
  for (const ToolButton& b : g.root.buttons)
    if (b.command < 32100 || b.command > 32129) EnableIn(g.root, b.command, 0);
}

TARVO_EXPORT void DisabledEXTERN_VOLMARKToolBar(int32_t commandId, int32_t state) {
  ForEachBar(EnableIn, commandId, state == 0);
}

TARVO_EXPORT int32_t IsBaseToolBarMenu(int32_t commandId, HINSTANCE* instance) {
  if (instance) *instance = g.resources;
  if (!g.resources || commandId <= 0) return 0;
  auto find = [&](const ToolButton* begin, const ToolButton* end) -> int32_t {
    for (const ToolButton* b = begin; b != end; ++b) {
      if (b->command != commandId) continue;
      HBITMAP picture = LoadBitmapA(g.resources, MAKEINTRESOURCEA(b->bitmap));
      if (!picture) return 0;
      DeleteObject(picture);
      return b->bitmap;
    }
    return 0;
  };
  if (int32_t id = find(std::begin(kRootField), std::end(kRootField))) return id;
  if (int32_t id = find(std::begin(kRootNoField), std::end(kRootNoField))) return id;
  return find(std::begin(kMainButtons), std::end(kMainButtons));
}

// The tool state belongs to the circuit diagram module's toolbar, which it makes itself.
TARVO_EXPORT void SetReveRozaraTools(int32_t state) { (void)state; }

TARVO_EXPORT void CloseAllToolBarsGroup(void) {
  DestroyBar(g.root);
  Layout();
}

TARVO_EXPORT void CloseAllToolBars(void) {
  if (g.host) {
    // The callbacks point into this library, which may be unloaded after this.
    g.host->ToolbarCallbacksOn = 0;
    g.host->PressedToolbarProc = nullptr;
    g.host->EnableToolbarProc = nullptr;
    g.host->DisableToolbarProc = nullptr;
  }
  DestroyBar(g.root);
  DestroyBar(g.main);
  g.loaded = false;
  g.pressed = 0;
  if (g.resources) FreeLibrary(g.resources);
  g.resources = nullptr;
}

TARVO_EXPORT int32_t AddVOLMARKToolBar(HINSTANCE instance, const int32_t* commands,
                                       const int32_t* bitmaps, int32_t count) {
  if (!commands || !bitmaps || count <= 0 || count > 64) return 0;
  std::vector<ToolButton> buttons;
  for (int32_t i = 0; i < count; ++i) buttons.push_back({commands[i], bitmaps[i]});
  DestroyBar(g.root);
  return MakeBar(g.root, kRootBarId, buttons.data(), buttons.size(), instance) != nullptr;
}

// A module's start passes 0 and its end 1: the button is down while the module runs and
// back up, as a button at rest, once it has ended.
TARVO_EXPORT void CheckVOLMARKToolBar(int32_t commandId, int32_t state) {
  ForEachBar(CheckIn, commandId, state == 0);
}

TARVO_EXPORT HWND VolmarkToolbarWindow(int32_t toolbarId) {
  return toolbarId == VOLMARK_TOOLBAR_MAIN ? g.main.window : g.root.window;
}

// ToolBars: the base toolbar of the generic sub-system library. One toolbar control at
// the top of the main window with the file, edit and drawing commands of the base; it
// follows the base's toolbar callbacks in the host record (pressed, enabled,
// disabled) while it exists.
#include "toolbars.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "base_command_ids.h"
#include "toolbar_tips.h"

namespace {

constexpr int kToolbarId = 0x7B01;

struct ToolButton {
  int32_t command;
  int32_t bitmap;  // picture of the resource library, 0 for a gap
};

// The file, undo, drawing and view commands of the base, in their groups.
constexpr ToolButton kBaseButtons[] = {
    {IDM_BASE_NEW_DRAWING, 101}, {IDM_BASE_OPEN, 102}, {IDM_BASE_SAVE, 103}, {IDM_BASE_PRINT, 104},
    {0, 0}, {IDM_BASE_UNDO, 105}, {IDM_BASE_REDO, 106}, {IDM_BASE_PASTE, 107}, {0, 0},
    {IDM_BASE_POLYLINE, 108}, {IDM_BASE_CIRCLE_CENTRE, 109}, {IDM_BASE_RECTANGLE, 110},
    {IDM_BASE_ELLIPSE, 111}, {IDM_BASE_TEXT_PLACE, 112}, {IDM_BASE_SYMBOL_PLACE, 113}, {0, 0},
    {IDM_BASE_DRAWING_CLEAR, 114}, {IDM_BASE_TRANSLATION_DRAW, 115},
};

struct ToolBarsState {
  ApplDllVezMu* host = nullptr;
  HINSTANCE resources = nullptr;
  HWND toolbar = nullptr;
  int32_t pressed = 0;
};
ToolBarsState g;

bool HasButton(int32_t command) {
  for (const ToolButton& b : kBaseButtons)
    if (b.command && b.command == command) return true;
  return false;
}

void ButtonPress(int32_t command, bool down) {
  if (g.toolbar && HasButton(command))
    SendMessageA(g.toolbar, TB_CHECKBUTTON, static_cast<WPARAM>(command), down);
}

void Pressed(int32_t command) {
  if (g.pressed) ButtonPress(g.pressed, false);
  g.pressed = HasButton(command) ? command : 0;
  ButtonPress(command, true);
}

// Every button comes up enabled; the save button shows whether there is anything to
// save, undo and redo whether there is a step.
void Enabled(int32_t command, int32_t changed, int32_t undo, int32_t redo, int32_t, int32_t,
             int32_t, int32_t) {
  if (!g.toolbar) return;
  if (command == 0 || command == g.pressed) {
    if (g.pressed) ButtonPress(g.pressed, false);
    g.pressed = 0;
  }
  SendMessageA(g.toolbar, TB_ENABLEBUTTON, 1003, changed != 0);
  SendMessageA(g.toolbar, TB_ENABLEBUTTON, 1005, undo != 0);
  SendMessageA(g.toolbar, TB_ENABLEBUTTON, 1006, redo != 0);
}

void Disabled(int32_t command, int32_t disable) {
  if (g.toolbar && HasButton(command))
    SendMessageA(g.toolbar, TB_ENABLEBUTTON, static_cast<WPARAM>(command), disable == 0);
}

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
  if (!g.host || g.toolbar || !g.host->MainWindowHandle) return;
  g.toolbar = CreateWindowExA(0, TOOLBARCLASSNAMEA, "",
                              WS_CHILD | WS_VISIBLE | CCS_NORESIZE | CCS_NOPARENTALIGN | TBSTYLE_TOOLTIPS, 0,
                              0, 0, 0, g.host->MainWindowHandle,
                              reinterpret_cast<HMENU>(static_cast<intptr_t>(kToolbarId)), nullptr,
                              nullptr);
  if (!g.toolbar) return;
  SendMessageA(g.toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  // Each button's picture from the resource library; without it the buttons stay blank.
  TBBUTTON buttons[std::size(kBaseButtons)] = {};
  for (size_t i = 0; i < std::size(kBaseButtons); ++i) {
    buttons[i].iBitmap = kBaseButtons[i].command ? -1 : 0;  // a gap: its width
    if (g.resources && kBaseButtons[i].bitmap) {
      TBADDBITMAP picture{g.resources, static_cast<UINT_PTR>(kBaseButtons[i].bitmap)};
      buttons[i].iBitmap = static_cast<int>(
          SendMessageA(g.toolbar, TB_ADDBITMAP, 1, reinterpret_cast<LPARAM>(&picture)));
    }
    buttons[i].idCommand = kBaseButtons[i].command;
    buttons[i].fsState = TBSTATE_ENABLED;
    // Plain buttons: only the base's callbacks show one pressed while its command runs.
    buttons[i].fsStyle = kBaseButtons[i].command ? BTNS_BUTTON : BTNS_SEP;
  }
  SendMessageA(g.toolbar, TB_ADDBUTTONS, std::size(buttons), reinterpret_cast<LPARAM>(buttons));
  ToolBarTipsGive(g.toolbar);
  SendMessageA(g.toolbar, TB_AUTOSIZE, 0, 0);
  // The strip at the top of the main window begins with the base's layer combo box;
  // the toolbar takes the rest of it.
  RECT client{};
  GetClientRect(g.host->MainWindowHandle, &client);
  const int height = HIWORD(SendMessageA(g.toolbar, TB_GETBUTTONSIZE, 0, 0)) + 4;
  constexpr int kAfterLayerCombo = 186;
  MoveWindow(g.toolbar, kAfterLayerCombo, 0, std::max<int>(0, client.right - kAfterLayerCombo),
             height, TRUE);
  ApplDllVezMu* host = g.host;
  host->PressedToolbarProc = Pressed;
  host->EnableToolbarProc = Enabled;
  host->DisableToolbarProc = Disabled;
  host->ToolbarCallbacksOn = 1;
}

TARVO_EXPORT void CloseAllToolBars(void) {
  if (g.host) {
    // The callbacks point into this library, which may be unloaded after this.
    g.host->ToolbarCallbacksOn = 0;
    g.host->PressedToolbarProc = nullptr;
    g.host->EnableToolbarProc = nullptr;
    g.host->DisableToolbarProc = nullptr;
  }
  if (g.toolbar) DestroyWindow(g.toolbar);
  g.toolbar = nullptr;
  g.pressed = 0;
  if (g.resources) FreeLibrary(g.resources);
  g.resources = nullptr;
}

TARVO_EXPORT int32_t IsBaseToolBarMenu(int32_t commandId, HINSTANCE* instance) {
  if (instance) *instance = g.resources;
  if (!g.resources || commandId <= 0) return 0;
  for (const ToolButton& b : kBaseButtons) {
    if (b.command != commandId) continue;
    HBITMAP picture = LoadBitmapA(g.resources, MAKEINTRESOURCEA(b.bitmap));
    if (!picture) return 0;
    DeleteObject(picture);
    return b.bitmap;
  }
  return 0;
}

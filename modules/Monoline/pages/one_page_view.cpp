// The one-page view window's tool bar and close.
#include "pages/one_page_view.h"

#include <cstring>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "drawing_size.h"
#include "frame/module_shell.h"
#include "highlight.h"
#include "plandata/stamp.h"
#include "record_api.h"
#include "stores/project_state.h"
#include "win32_commctrl.h"

using namespace modulekit;

namespace {

constexpr ViewToolbarButton kButtons[kViewToolbarButtons] = {
    {1007, 1108}, {0, 0}, {29008, 701}, {0, 0}, {29004, 704}, {29005, 705},
    {0, 0},       {29252, 712}, {29250, 710}, {29256, 715}, {29254, 713}};
constexpr int32_t kSingleLinePageKind = 6;

}  // namespace

const ViewToolbarButton* ViewToolbarButtons() { return kButtons; }

OnePageViewState& OnePageView() {
  static OnePageViewState state;
  return state;
}

void ViewToolbarCreate(HWND toolWindow) {
  OnePageViewState& v = OnePageView();
  v.toolWindow = toolWindow;
  // The buttons in this build's layout (20 bytes where pointers are 32-bit).
  TBBUTTON buttons[kViewToolbarButtons] = {};
  int image = 0;
  for (int i = 0; i < kViewToolbarButtons; ++i) {
    TBBUTTON& b = buttons[i];
    b.idCommand = kButtons[i].command;
    b.fsState = TBSTATE_ENABLED;
    b.fsStyle = kButtons[i].command ? TBSTYLE_BUTTON : TBSTYLE_SEP;
    b.iBitmap = kButtons[i].command ? image++ : 0;
  }
  v.toolbar = CreateToolbarEx(toolWindow, WS_CHILD | WS_VISIBLE | TBSTYLE_TOOLTIPS, kViewToolbarId, 0, nullptr, 0,
                              buttons, kViewToolbarButtons, 16, 16, 16, 16, sizeof(TBBUTTON));
  if (v.toolbar == nullptr) return;
  for (const ViewToolbarButton& entry : kButtons) {
    if (entry.bitmap == 0) continue;
    TBADDBITMAP bitmap{ModuleResourceInstance(), static_cast<UINT_PTR>(entry.bitmap)};
    SendMessageA(v.toolbar, TB_ADDBITMAP, 1, reinterpret_cast<LPARAM>(&bitmap));
  }
}

void ViewToolbarDestroy() {
  OnePageViewState& v = OnePageView();
  if (v.toolbar != nullptr) DestroyWindow(v.toolbar);
  v.toolbar = nullptr;
}

void ViewToolbarWindowDestroy() {
  OnePageViewState& v = OnePageView();
  if (v.toolWindow != nullptr) DestroyWindow(v.toolWindow);
  v.toolWindow = nullptr;
  v.toolbar = nullptr;   // went with its window
}

void OnePageViewClose() {
  OnePageViewState& v = OnePageView();
  if (v.viewWindow == nullptr) return;
  ApplDllVezMu* host = ModuleHost();
  const int which = v.singleLinePage == 1 ? 0 : 1;
  if (host && host->DrawingSettingsRecord) std::memcpy(host->DrawingSettingsRecord, &v.savedSettings[which],
                                                       sizeof(DrawingSettings));
  SetDrawingSize();
  if (BaseState* state = ModuleBaseState()) std::memcpy(state->ViewRect, v.savedView, sizeof v.savedView);
  std::memset(v.onePageFlags, 0, sizeof v.onePageFlags);
  if (v.savedDrawing != nullptr) DrawingDataAdressExt(v.savedDrawing, 1);
  FieldStateRecord& field = CurrentFieldState();
  field.pageKind = kSingleLinePageKind;
  field.pageNumber = static_cast<int16_t>(v.singleLinePage);
  StampFieldsPrepare();
  DestroyWindow(v.viewWindow);
  v.viewWindow = nullptr;
  ViewToolbarWindowDestroy();
  SetDrawLight();
}

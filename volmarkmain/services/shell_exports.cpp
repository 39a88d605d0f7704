// The shell's services to the modules that need nothing of its menus: the toolbar
// groups, the last command and the mouse option in the host record, the colour choice,
// a dialog's system menu entry and the sorted layer table's reset.
#include "context/shell_context.h"
#include "record_api.h"
#include "toolbar_state.h"
#include "volmark_toolbars.h"
#include "volmarkmain.h"
#include "win32_user_commdlg.h"

using namespace volmark;

TARVO_EXPORT void CloseAllBarsGroupModul(void) { CloseAllToolBarsGroup(); }

TARVO_EXPORT void DisabledAllNonFunkcionTool(void) { DisabledAllModulToolBar(); }

TARVO_EXPORT void DisabledVOLMARKToolBar(int32_t button, int32_t state) { DisabledToolBar(button, state); }

TARVO_EXPORT void LastCommand(int32_t commandId) {
  if (ShellHost()) ShellHost()->LastCommandId = commandId;
}

TARVO_EXPORT int32_t SetBaseCheckMouseSkip(int32_t value) {
  if (!ShellHost()) return 0;
  const int32_t previous = ShellHost()->MouseStateOption;
  ShellHost()->MouseStateOption = value;
  return previous;
}

TARVO_EXPORT int32_t SetColor(HWND owner, int32_t* colour, int32_t) {
  if (!colour) return 1;
  static COLORREF custom[16];
  for (COLORREF& c : custom) c = static_cast<COLORREF>(*colour);
  CHOOSECOLORA choose{};
  choose.lStructSize = sizeof choose;
  choose.hwndOwner = owner;
  choose.rgbResult = static_cast<COLORREF>(*colour);
  choose.lpCustColors = custom;
  choose.Flags = CC_FULLOPEN | CC_RGBINIT;
  if (!ChooseColorA(&choose)) return 1;
  *colour = static_cast<int32_t>(choose.rgbResult);
  return 0;
}

TARVO_EXPORT void SetDlgSysMenu(HWND dialog) {
  HMENU menu = GetSystemMenu(dialog, FALSE);
  if (!menu) return;
  char text[64] = {};
  if (!LoadStringA(ShellResources(), 1636, text, sizeof text)) return;
  InsertMenuA(menu, 0, MF_BYPOSITION | MF_STRING, 1006, text);
  InsertMenuA(menu, 1, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
}

TARVO_EXPORT void Sort_grafik_layers_clear(void) {
  ApplDllVezMu* host = volmark::ShellHost();
  if (host && host->SortLayerTableRecord) {
    host->SortLayerTableRecord->Count = 0;
    host->SortLayerTableRecord->Second = 0;
    host->SortLayerTableRecord->Changed = 1;
  }
  record_write(REC_EMPTY);
}

// The line settings dialog of the text lists.
#include "dialogs/list_line_settings.h"

#include <cstring>

#include "frame/edit_values.h"
#include "frame/module_shell.h"
#include "base/list_settings.h"
#include "base/rowlister_module_state.h"
#include "dialogs/symbol_list_settings.h"
#include "spin_buttons.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace {

constexpr int kLinesEdit = 1851, kDown = 1852, kUp = 1853, kFormFeed = 1854;
constexpr int32_t kHelpContext = 101;
constexpr int32_t kSuffixText = 154;

struct LineDialogState {
  int32_t lines = 80;
  int32_t formFeed = 1;
  RECT button{};
  char suffix[6] = "sor..";
};
LineDialogState g_lines;

int32_t Field(size_t offset) {
  int32_t v;
  std::memcpy(&v, reinterpret_cast<const uint8_t*>(&ListSettings()) + offset, sizeof v);
  return v;
}

void FieldSet(size_t offset, int32_t v) { std::memcpy(reinterpret_cast<uint8_t*>(&ListSettings()) + offset, &v, sizeof v); }

void InitDialog(HWND dialog) {
  SendDlgItemMessageA(dialog, kLinesEdit, EM_LIMITTEXT, 8, 0);
  listsettings::PlaceAtButton(dialog, g_lines.button);
  char suffix[6] = "";
  ElSysString(kSuffixText, suffix, sizeof suffix);
  std::memcpy(g_lines.suffix, suffix[0] ? suffix : "sor..", sizeof g_lines.suffix);
  g_lines.suffix[sizeof g_lines.suffix - 1] = 0;
  DlgIntValueClamp(dialog, kLinesEdit, kUp, kDown, kListLinesLeast, kListLinesMost, &g_lines.lines, g_lines.suffix, 0, 1);
  CheckDlgButton(dialog, kFormFeed, g_lines.formFeed ? BST_CHECKED : BST_UNCHECKED);
}

void Step(HWND dialog, int count) {
  EditIntStep(dialog, kLinesEdit, count, kListLinesLeast, kListLinesMost, g_lines.suffix);
}

BOOL Command(HWND dialog, int id, WPARAM wParam) {
  switch (id) {
    case kLinesEdit:
      EditIntValidate(dialog, wParam, kListLinesLeast, kListLinesMost, &g_lines.lines, g_lines.suffix);
      SpinButtonsEnable(dialog, kUp, kDown, kListLinesLeast, kListLinesMost, g_lines.lines);
      return TRUE;
    case kUp: Step(dialog, 1); return TRUE;
    case kDown: Step(dialog, -1); return TRUE;
    case kFormFeed:
      g_lines.formFeed = g_lines.formFeed ? 0 : 1;
      CheckDlgButton(dialog, kFormFeed, g_lines.formFeed ? BST_CHECKED : BST_UNCHECKED);
      return TRUE;
    case IDOK: EndDialog(dialog, 1); return TRUE;
    case IDCANCEL: EndDialog(dialog, 0); return TRUE;
    case 2082: RowlisterHelpContext(kHelpContext); return TRUE;
    default: return FALSE;
  }
}

}  // namespace

INT_PTR CALLBACK ListLinesDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  static constexpr listsettings::SettingsDialog kLines{
      InitDialog, [](HWND d, int id, int) { return Command(d, id, 0); }, [](int id) { return id == kUp; },
      [](int id) { return id == kDown; }, kHelpContext};
  // The edit's validation reads the notification with the control from the wParam.
  if (message == WM_COMMAND && LOWORD(wParam) == kLinesEdit) return Command(dialog, kLinesEdit, wParam);
  return listsettings::SettingsDialogMessage(kLines, dialog, message, wParam, lParam);
}

INT_PTR EditListLines(HWND dialog, int button, size_t linesOffset, size_t formFeedOffset) {
  GetWindowRect(GetDlgItem(dialog, button), &g_lines.button);
  g_lines.lines = Field(linesOffset);
  g_lines.formFeed = Field(formFeedOffset);
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "ListaSorSet", dialog, ListLinesDlgProc, 0);
  if (result != 1) return result;
  if (g_lines.lines == Field(linesOffset) && g_lines.formFeed == Field(formFeedOffset)) return result;
  FieldSet(linesOffset, g_lines.lines);
  FieldSet(formFeedOffset, g_lines.formFeed);
  ListSettings().changed = kListSettingsChanged;
  return result;
}

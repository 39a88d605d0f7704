// The field selection dialog of the circuit diagram module. It is the library's field
// selection with its cable number starts; only F1 opens the module's own topic.
#include "frame/wirograph_field_selection.h"

#include "raster/base/module_run.h"
#include "plandata/field_groups.h"
#include "plans/field_group_dialogs.h"
#include "wirograph.h"

using namespace modulelib;

namespace {

constexpr DWORD_PTR kHelpTopic = 248;

}  // namespace

extern "C" TARVO_EXPORT INT_PTR CALLBACK MezoKijelolDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_HELP) {
    HtmlHelpA(GetDesktopWindow(), raster::CircuitRun().helpFile, HH_HELP_CONTEXT, kHelpTopic);
    return TRUE;
  }
  return FieldMarkDlgProc(dialog, message, wParam, lParam);
}

void CircuitFieldSelectionInstall(bool install) { FieldSelectDlgProcSet(install ? MezoKijelolDlg : nullptr); }

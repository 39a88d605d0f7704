// The single-line module's state that its features share: the resource texts and help
// files loaded at the start, the field the module works in, the dialogs' help and
// places, the about box and the page jump of the page strip.
#include "base/monoline_module_state.h"

#include <cstdio>
#include <cstring>
#include <string>
#include "base_state.h"
#include "bus_wire_list.h"
#include "cp1250.h"
#include "dbf_reader.h"
#include "device_kinds.h"
#include "designation.h"
#include "docfiles/plan_kinds.h"
#include "drawing_settings_dialog.h"
#include "moduleentry/module_entry.h"
#include "paths.h"
#include "plan_page_file.h"
#include "moduleframe/module_data.h"
#include "moduleentry/project_open.h"
#include "pageprint/page_post_redraw.h"
#include "plans/page_lock.h"
#include "plandata/plan_data.h"
#include "plans/plan_pages.h"
#include "plandata/stamp.h"
#include "qualified_db.h"
#include "record_api.h"
#include "marked_plans.h"
#include "segbase.h"
#include "single_line_stamp.h"
#include "single_line_templates.h"
#include "moduleframe/page_module.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "iec/voltage_levels.h"
#include "stores/project_state.h"
#include "stores/project_settings.h"
#include "symbols/symbol_place.h"
#include "symbols/symbol_position_box.h"
#include "toolbar_state.h"
#include "utilitymode/utility_mode.h"
#include "base/utility_settings.h"
#include "base/variants.h"
#include "view.h"
#include "volmarkmain.h"
#include "window_redraw.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr const char* kVersion = "V10.1.230228";

}  // namespace

const int32_t kSingleLineDefaultTextIds[30] = {121, 122, 109, 139, 143, 144, 145, 256, 518, 146,
                                               147, 148, 180, 196, 197, 198, 140, 141, 255, 519,
                                               199, 200, 237, 238, 239, 204, 205, 101, 206, 106};

bool SingleLineProjectLevel() { return CurrentProjectSettings().currentField == kProjectLevelField; }

bool SingleLineIecOption() {
  const ApplDllVezMu* host = ModuleHost();
  return host && (host->SystemOptionBits & kIecOptionBit);
}

SingleLineModuleState& SingleLineModule() {
  static SingleLineModuleState state;
  return state;
}

const char* SingleLineDefaultText(int32_t id) {
  for (int i = 0; i < 30; ++i)
    if (kSingleLineDefaultTextIds[i] == id) return SingleLineModule().defaultTexts[i];
  return "";
}

void SingleLineHelpShow() { HtmlHelpA(GetDesktopWindow(), SingleLineModule().helpFile1, HH_DISPLAY_TOPIC, 0); }

void SingleLineDialogHelp(HWND dialog, int topic) {
  const SingleLineModuleState& m = SingleLineModule();
  const bool special = SingleLineVariantNow() != SingleLineVariant::kBase;
  HtmlHelpA(dialog, special ? m.helpFile1 : m.helpFile2, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(topic));
}

void SingleLineVariantHelp(HWND dialog, int topic) {
  const SingleLineModuleState& m = SingleLineModule();
  HtmlHelpA(dialog, m.helpFile1, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(topic));
}

POINT DialogCornerInMainClient(HWND dialog) {
  RECT own{};
  GetWindowRect(dialog, &own);
  POINT at{own.left, own.top};
  ScreenToClient(ModuleMainWindow(), &at);
  return at;
}

int32_t SingleLineAboutTitleId(int32_t utilityMode, bool iecOption, bool projectLevel) {
  if (utilityMode == 1) return 1999;
  if (utilityMode == 2) return 3000;
  if (projectLevel && iecOption) return 999;
  return 1;
}

INT_PTR SingleLineAboutBox(HWND owner) {
  return BoxAbout(owner, ModuleResourceInstance(),
                  SingleLineAboutTitleId(SingleLineModule().utilityMode, SingleLineIecOption(), SingleLineProjectLevel()), kVersion);
}

bool SingleLineTitleBlockChanges(int32_t from, int32_t to) { return (from == 1) != (to == 1); }

void SingleLinePageJump(int32_t target) {
  FieldStateRecord& state = CurrentFieldState();
  const int32_t current = state.pageNumber;
  // A page that cannot be stored stays shown with its changes.
  const bool titleBlockChanges = SingleLineTitleBlockChanges(current, target);
  if (!PageLeaveStored(current, PageList().firstPage + current, titleBlockChanges, PageNumberRegister)) return;
  if (titleBlockChanges) SingleLineStampFileLoad(state.pageKind, target, 1);
  CurrentPageSet(target);
  state.changed = 1;
  ViewSet();
  SetSrollButtom();
  WindowRedraw();
  SetPageToolbarButtons();
}

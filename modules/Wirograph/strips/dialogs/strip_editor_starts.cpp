// The strip editors' command starts: the connection files held open and the editor's
// records allocated while its dialog runs.
#include "strips/dialogs/strip_editors.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cp1250.h"
#include "pointfiles/point_files.h"
#include "raster/base/module_run.h"
#include "frame/dialog_pos.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "plans/place_dialogs.h"
#include "segbase.h"
#include "settings/terminal_list_edit.h"
#include "settings/terminal_select.h"
#include "stores/designations.h"
#include "stores/field_records.h"
#include "moduleentry/module_boxes.h"
#include "stores/places.h"
#include "stores/project_state.h"
#include "strips/model/strip_apply.h"
#include "strips/model/strip_entry_fields.h"
#include "strips/model/strip_plans.h"
#include "strips/drawing/strip_rows.h"
#include "strips/edits/strip_edits.h"
#include "strips/edits/strip_slots.h"
#include "strips/drawing/strip_change_summary.h"
#include "strips/model/strip_texts.h"
#include "terminals/connection_point_search.h"
#include "strips/dialogs/strip_editor_ui.h"
#include "terminals/strip_tables.h"
#include "moduleentry/dialog_tips.h"
#include "toolbar_state.h"
#include "volmarkmain.h"

using namespace strip_dialogs;

namespace {

struct EditorRun {
  int command;
  StripEditorKind kind;
  const char* dialog;
  DLGPROC procedure;
};

void EditorCommand(const EditorRun& run) {
  PressedToolBar(run.command);
  if (!StripConnectionFilesOpen()) {
    EnabledToolBarAll();
    return;
  }
  StripPlaceFromPage();
  int32_t saved = 0;
  if (run.kind == StripEditorKind::Renumbering)
    SettingIntRead("TerminalNumber", "InsertNumber", &StripInsertCount(), &saved, 1, 1022);
  if (StripEditorAllocate(run.kind)) {
    Ui() = EditorUi{};
    DialogBoxParamA(ModuleResourceInstance(), run.dialog, ModuleMainWindow(), run.procedure, 0);
    if (run.kind == StripEditorKind::Renumbering)
      SettingIntWrite("TerminalNumber", "InsertNumber", saved, StripInsertCount());
  }
  StripEditorFree();
  StripGlyphsFree();
  StripConnectionFilesClose();
  EnabledToolBarAll();
}

}  // namespace

void StripExchangeCommandStart() {
  EditorCommand({16004, StripEditorKind::Exchange, "SorkapocsLecCsereBox", StripExchangeDlgProc});
}
void StripRenumberCommandStart() {
  EditorCommand({16005, StripEditorKind::Renumbering, "SorkapocsLecSorszamBox", StripRenumberDlgProc});
}
void StripTypeChangeCommandStart() {
  EditorCommand({16001, StripEditorKind::TypeChange, "SorkapocsLecTipusBox", TypeChangeDlgProc});
}

// The strip editors' command starts: the connection files held open and the editor's
// records allocated while its dialog runs.
#include "strips/dialogs/strip_editors.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "frame/user_settings.h"
#include "terminals/connection_point_search.h"
#include "strips/dialogs/strip_editor_ui.h"
#include "toolbar_state.h"

using namespace modulekit;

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

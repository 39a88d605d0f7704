// The strip editor's steps that wait for the layout module's terminal row code, and for
// the strip settings dialog, the rail dialog, the part popups and the findings logs.
#include "frame/module_log.h"
#include "strip_content_list.h"
#include "strip_editor.h"
#include "terminal_catalogue_state.h"
#include "terminal_strip_rows.h"

namespace {

constexpr int32_t kNotInThisBuild = 1399;
constexpr int32_t kInformationIcon = 64;

void Tell(HWND owner) {
  const terminalcatalogue::CatalogueGlobals& g = terminalcatalogue::Globals();
  g.box(owner, g.resources, kNotInThisBuild, "", kInformationIcon, 0);
}

}  // namespace

void StripRowsRebuildStandIn(HWND, int32_t) { ModuleSystemLog("Strip step not available", "StripRowsRebuild"); }

// The picture cell keeps the row's background until the layout module draws it.
void StripRowPictureDrawStandIn(int32_t, const RECT&, HDC, HDC) {}

void StripSettingsOpenStandIn(HWND owner) { Tell(owner); }

int32_t RailChoiceRecordsReadStandIn() {
  ModuleSystemLog("Strip step not available", "RailChoiceRecordsRead");
  return 0;
}

int32_t RailChoiceRecordsWriteStandIn() {
  ModuleSystemLog("Strip step not available", "RailChoiceRecordsWrite");
  return 0;
}

int32_t StripRailDialogStandIn(HWND owner) {
  Tell(owner);
  return 0;
}

void StripErrorLogDeleteStandIn(int32_t, TerminalStripRowList* const*) { ModuleSystemLog("Strip step not available", "StripErrorLogDelete"); }

void PlaceErrorLogMergeStandIn() { ModuleSystemLog("Strip step not available", "PlaceErrorLogMerge"); }

void StripErrorLogOpenStandIn(HWND owner, int32_t, int32_t, int32_t) { Tell(owner); }

void StripCellPopupRequestStandIn(HWND editor, HWND, ListControlDesc*, int32_t, int32_t, int32_t, int32_t, int32_t,
                                  int32_t, int32_t, int32_t beep) {
  if (beep) Tell(editor);
  else ModuleSystemLog("Strip step not available", "StripCellPopupRequest");
}

// Every cursor move comes here: the system log hears of it once.
void StripHoverCursorTrackStandIn(LPARAM, HWND) {
  static bool told = false;
  if (told) return;
  told = true;
  ModuleSystemLog("Strip step not available", "StripHoverCursorTrack");
}

void StripHoverTimerCheckStandIn(HWND, HWND, ListControlDesc*) { ModuleSystemLog("Strip step not available", "StripHoverTimerCheck"); }

void StripPopupCloseOnLeaveStandIn(HWND) { ModuleSystemLog("Strip step not available", "StripPopupCloseOnLeave"); }

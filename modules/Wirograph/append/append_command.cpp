// The page append command.
#include "append/append_command.h"

#include "append/append_cables.h"
#include "append/append_dialog.h"
#include "append/append_redirect.h"
#include "append/append_run.h"
#include "append/append_source.h"
#include "append/append_state.h"
#include "append/append_texts.h"
#include "moduleentry/progress_dialogs.h"
#include "frame/worker.h"
#include "plans/plan_pages.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/places.h"
#include "stores/project_state.h"
#include "toolbar_state.h"
#include "ui/wirograph_command_ids.h"

using namespace modulekit;
using namespace modulelib;

namespace {
constexpr int32_t kPageAppendCommand = IDM_WIROGRAPH_PAGE_APPEND;

void CurrentPagePreselect() {
  const int32_t page = CurrentFieldState().pageNumber;
  if (page >= 1 && page < kAppendPages) PageAppend().pageSelection[page - 1] = 1;
}
}  // namespace

void PageAppendStart(HWND owner) {
  if (PageAppend().busy) {
    MessageBeep(0);
    return;
  }
  // The run goes on the progress dialog's worker, with the dialog's switches and place
  // as the user left them.
  AppendProgressSettingsRead();
  PageAppendSettings& set = AppendSettings();
  ProgressOptionSet(kOptionShowPages, set.graphics);
  ProgressOptionSet(kOptionShowTexts, set.messages);
  Worker().savedPosition = POINT{set.progressX, set.progressY};
  PageJobRun(owner, "PagesCopyGeneralasBox", PageAppendRun, PageProgressDlgProc);
  set.graphics = ProgressOption(kOptionShowPages);
  set.messages = ProgressOption(kOptionShowTexts);
  set.progressX = Worker().savedPosition.x;
  set.progressY = Worker().savedPosition.y;
  AppendProgressSettingsWrite();
  SetPageToolbarButtons();
  InvalidateRect(owner, nullptr, TRUE);
  UpdateWindow(owner);
}

void PageAppendCommand(HWND owner) {
  PressedToolBar(kPageAppendCommand);
  AppendSettingsRead();
  PageAppendState& s = PageAppend();
  s = PageAppendKept();
  s.snapshotsLoaded = 0;
  AppendCablesFree();
  AppendSourceCablesFree();
  // The append works on the target field's records as its data file holds them.
  PlacesRead(CurrentFieldState().placeNumber, 0);
  BusWireDataRead();
  TerminalTypesRead();
  WireTypesRead();
  NumberMapRead();
  SignCodesRead(FieldUnit().unit);
  if (!s.otherProject && (!s.sourceField || s.sourceField == FieldUnit().currentField)) {
    // From the current field: its own records, its current page alone, scanned at once.
    s.sourceField = 0;
    AppendSourceFieldSet(owner, FieldUnit().currentField);
    for (int16_t& page : s.pageSelection) page = 0;
    CurrentPagePreselect();
    AppendCurrentPageOnlyCheck();
    AppendUsageScan(nullptr);
  } else {
    AppendMatchAll(false, true);
    s.snapshotsLoaded = 1;
    // The page cables are not kept with the state: the kept pages are scanned again, or
    // their cable marks would reach no cable of the target.
    AppendUsageScan(nullptr);
  }
  if (PageAppendDialogRun(owner) == IDOK) PageAppendStart(owner);
  EnabledToolBarAll();
}

// The page append command.
#include "append/append_command.h"

#include "append/append_cables.h"
#include "append/append_run.h"
#include "append/append_source.h"
#include "append/append_state.h"
#include "plans/field_groups.h"
#include "plans/plan_pages.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/places.h"
#include "stores/project_state.h"
#include "toolbar_state.h"

namespace {
constexpr int32_t kPageAppendCommand = 13762;
}  // namespace

int32_t PageAppendDialogStandIn(HWND owner) {
  PageAppendState& s = PageAppend();
  const int32_t field = FieldSelectDlg(owner, 0, 0, s.sourceField ? s.sourceField : FieldUnit().currentField);
  if (field < 1 || field > 254) return IDCANCEL;
  if (AppendSourceFieldSet(owner, field) != 0 && field != s.sourceField) return IDCANCEL;
  for (int32_t page = 1; page <= kAppendPages; ++page)
    s.pageSelection[page - 1] = page <= s.sourcePageCount ? 1 : 0;
  if (AppendSelectedCount() == 0 || AppendUsageScan(owner) != 0) return IDCANCEL;
  AppendLimitCheck();
  if (s.statistics.limitErrors) {
    MessageBeep(MB_ICONHAND);
    return IDCANCEL;
  }
  return IDOK;
}

void PageAppendStart(HWND owner) {
  if (PageAppend().busy) {
    MessageBeep(0);
    return;
  }
  PageAppendExecute(owner);
  SetPageToolbarButtons();
  InvalidateRect(owner, nullptr, TRUE);
  UpdateWindow(owner);
}

void PageAppendCommand(HWND owner) {
  PageAppendState& s = PageAppend();
  PressedToolBar(kPageAppendCommand);
  PageCablesClear();
  // The append works on the target field's records as its data file holds them.
  PlacesRead(CurrentFieldState().placeNumber, 0);
  BusWireDataRead();
  TerminalTypesRead();
  WireTypesRead();
  NumberMapRead();
  SignCodesRead(FieldUnit().unit);
  // The first append of the module starts from the current field and its current page.
  if (!s.sourceField) {
    AppendSourceFieldSet(owner, FieldUnit().currentField);
    const int32_t page = CurrentFieldState().pageNumber;
    if (page >= 1 && page < kAppendPages) s.pageSelection[page - 1] = 1;
  }
  if (PageAppendDialogStandIn(owner) == IDOK) PageAppendStart(owner);
  EnabledToolBarAll();
}

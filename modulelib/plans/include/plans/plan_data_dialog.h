// The plan data dialog ("PecsetDialogBox") with the revision list, and the dialog of the
// plan's own title block names ("EgyediPecsetDialogBox"). Both work on a copy of the
// record; a confirmed change replaces the record and is written.
#pragma once

#include <cstdint>

#include "plandata/plan_data.h"
#include "win32.h"

namespace modulelib {

// The names the new revision entries and the own names take: the logged-on user and the
// user's chiefs, read from the electrical record where the user selection puts them
// (empty without it), and where boss and controller of a new entry come from (0 the
// user's, 1 the project header's, 2 the field header's).
struct PlanDataUser {
  char name[31] = "";
  char boss[31] = "";
  char firstDesigner[31] = "";
  char controller[31] = "";
  char editor[31] = "";
  int32_t revisionNameSource = 0;
};
PlanDataUser PlanDataUserGet();
// The choice of the source radio buttons, kept in the project settings record.
uint8_t& PlanRevisionNameSource();

// The working copy of the open dialog and whether it differs from the record.
struct PlanDataDialogState {
  modulekit::PlanDataRecord copy{};
  int32_t changed = 0;
  int32_t selected = -1;
  modulekit::PlanOwnStampData own{};       // the own-names dialog's working copy
  modulekit::PlanOwnStampData ownAtStart{};
};
PlanDataDialogState& PlanDataDialog();

// The dialog on a copy of the current plan's record: a confirmed change replaces the
// record and is written. 0 when the dialog was cancelled or the write failed: the record
// is then as before, and the failure is told naming `file` (none: the current field's
// "Mezo.Dat" when the record is the field's).
INT_PTR PlanDataListBox(HWND owner, int redraw, const char* file = nullptr);
INT_PTR CALLBACK PlanDataListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK IndividualStampDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void RevisionEntryAdd(HWND dialog);
void DeletePlanRevisionEntry(HWND dialog, int ask);
void RevisionEditsStore(HWND dialog);
void RevisionEntryShow(HWND dialog, int index);
void RevisionListFill(HWND list, int selected);
void RevisionListSelect(HWND dialog, int row);
void IndividualStampOkUpdate(HWND dialog, const modulekit::PlanOwnStampData& working,
                             const modulekit::PlanOwnStampData& atStart);

}  // namespace modulelib

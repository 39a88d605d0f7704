// The deviation register window "ExternalListingBox": the tree of the project's field
// groups, fields and plan kinds beside the list of their pages, filled by the register's
// walk on a worker thread; a chosen page is opened in its own module.
#pragma once

#include <cstdint>
#include <vector>

#include "deviation_register.h"
#include "stores/project_records.h"
#include "win32.h"

constexpr int kDeviationEmptyRow = 32000;

// The page table indexes a tree node lists (by its item code) and how many of them are
// deviation pages.
struct DeviationNodeRows {
  std::vector<int> rows;
  int deviations = 0;
};
DeviationNodeRows DeviationRowsOfNode(uint32_t code, bool fieldGroups);

// The common part's general plan page that its technical plan database names as the
// communication page.
bool DeviationIsCommunicationPage(const deviationlists::DeviationPageRecord& page);

// Writes the page's position (and the extra values of its kind) into a field state
// record: the module command that opens the page, or 0 when the record is refused.
int DeviationPageOpenState(const deviationlists::DeviationPageRecord& page, modulekit::FieldStateRecord& state);

// Makes the page's field the current one, also for what the module's end leaves current,
// and writes the page into that field's state record: the command of the module that
// edits the page, or 0 when the record names no page of an existing field or the field
// does not open.
int PageMadeCurrentInItsField(HWND owner, const deviationlists::DeviationPageRecord& page);

// Ends the module's main dialog and the module, then asks the shell for the page's
// module (`command`) and, when `entry` is not 0, for that element of the page.
void PageModuleStart(HWND mainDialog, int command, LPARAM entry);

// Where the window stands and how its tree and list share the frame, section
// "ExternalList" of the user settings file: Point.X, Point.Y, Size.X, Size.Y
// (kDeviationUnset while the window keeps its template layout) and the tree's share
// "Size" in thousandths of a percent, 10000-90000.
constexpr int32_t kDeviationUnset = -16384;
struct DeviationWindowPlace {
  int32_t x = kDeviationUnset, y = kDeviationUnset, width = kDeviationUnset, height = kDeviationUnset;
  int32_t share = 20000;
};
void DeviationWindowSettingsRead(DeviationWindowPlace& place, DeviationWindowPlace& saved);
void DeviationWindowSettingsWrite(const DeviationWindowPlace& place, DeviationWindowPlace& saved);

// The tree's share for a splitter dragged to `ratio` (of 100000): beyond 9000 or 91000
// the share snaps to its end and the drag ends (true), else it is held in 10000-90000.
bool DeviationSplitterShare(int32_t ratio, int32_t* share);

// Runs the window; 1 when the user took a page and its module was asked to open it.
int OpenDeviationRegisterWindow(HWND owner);

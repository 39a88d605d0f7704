// The project manager's project list: every project of the project folder with its two
// texts, its owner and the version of its data, each row in the colours of its version
// class, the open project's version with its utility single-line handling. The list
// is scanned in the project unit, which the manager's own project has left free.
#pragma once

#include <string>

#include "win32.h"

struct ListControlDesc;
struct ListColumnSortState;

namespace zadodozodod {

// Rebuilds the list; the row of the current project becomes the selected row (which
// opens it). With no row selected the empty panels are shown with `enables`.
void ProjectListFill(HWND list, HWND dialog, ListControlDesc* record, ListColumnSortState* sort, int enables);
void ProjectListItemDraw(const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* record);
// The version text of column 4 of a row: the open project's version in a utility
// single-line mode carries the utility's name.
void ProjectVersionColumnText(int code, bool current, int utilityMode, char* out, int size);
// The owner column of a project whose comparison edition has deviation entries holds
// these three bytes, which the row shows as the deviation mark.
extern const char kDeviationMarkCell[4];
// The colours of such a row (neither selected nor focused) for the version classes that
// show it (1 and 2): true with text and background set.
bool ProjectRowDeviationColours(int versionClass, COLORREF* text, COLORREF* background);

}  // namespace zadodozodod

// The comparison edition's folder the shell names, empty when it names none.
std::string DifferenceFolder();
// Fills the module's per-field deviation table for the project in the comparison
// edition's folder: 1 when a field (every field when stopping at the first) has a
// difference drawing. 0 also when the comparison folder does not exist.
int ProjectHasPageFiles(const char* projectName, int stopAtFirst, int versionCode);

// The list of the projects in the projects folder, with their header texts and the
// version of their data, each row painted in the colours of its version class so that
// projects of older or other versions stand out.
#pragma once

#include <cstdint>

#include "win32.h"

struct ListControlDesc;
struct ListColumnSortState;

namespace modulelib {

constexpr int kProjectVersionCodes = 40;

// The label of a version code ("V8.40L.Demo"); "Vx.xz" outside 0..39.
const char* ProjectVersionLabel(int code);
// What becomes of a project of that version when it is opened ("-->V10.1" converted on
// read, "->V10.1!", "-", "V10.1" current, "!" not recognised); "!" outside 0..39.
const char* ProjectVersionConversionText(int code);
// The texts of the project chosen in a project pick dialog: 2001 its name, or "Nincs...  "
// for none (a null name: its data file was not read); 2007 `versionText`; 2003 and 2004
// the project header's name and first text; 2005 its second text, or "Nincs...  " when
// that is empty.
void ProjectHeaderTextsShow(HWND dialog, const char* projectName, const char* versionText);
// The code of a label, 0 when no label matches.
int ProjectVersionCodeOfLabel(const char* label);
// The colour class 0..5 of a version code.
int ProjectVersionClass(int code);
// Text and background of a row: selected and focused rows first, then the no-project
// row (item data 32000), then the class. A background of CLR_DEFAULT means the window
// colour.
void ProjectRowColours(int versionClass, bool selected, bool focused, bool placeholder, COLORREF* text,
                       COLORREF* background);
// Paints an owner-drawn project row's background in its version class's colours and
// sets the device context's text colour for the row's texts.
void ProjectRowPaint(const DRAWITEMSTRUCT* item, int versionCode, bool placeholder);

// Inserts a row for every project folder ("*.All") of the projects folder whose data file
// opens on `unit` (item data: the row): its name, header texts and version label. The
// module's header stays as it was. The row of the project named `currentName`, or -1;
// the rows inserted in *rowCount.
int ProjectListRowsInsert(HWND list, int unit, const char* currentName, int* rowCount);
// Fills the list with every project folder ("*.All") of the projects folder and selects
// the current project; the module's own project stays open and its header as it was.
void ProjectListFill(HWND list, HWND dialog, ListControlDesc* record, ListColumnSortState* sort, int fieldList);
void ProjectListItemDraw(const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* record);

}  // namespace modulelib

// The source of a page append in another project: the list of the projects folder with
// the current project selected, the dialog "ProjectSetForPlansAppendBox" that chooses a
// project and one of its fields, and the choice itself, after which the open project's
// tables are as they were and the page append knows its source project.
#pragma once

#include <cstdint>

#include "list_control.h"
#include "win32.h"

struct ListColumnSortState;

// Fills the project list (the shared project list of the module library) and selects
// the current project; without it the owner shows the current project's texts and the
// field list the current field. `state` gets the row count and the current row; with a
// sort state the list sorts by its column clicks and shows the saved sort column.
void FillProjectList(HWND list, HWND owner, ListControlDesc* state, ListColumnSortState* sort = nullptr);
// Reads the project named in the module's project name: header, field names, titles and
// states. 0 read; 1 it does not open (no field chosen, the name "................").
int32_t SourceProjectHeaderLoad();
// The state icon 10501 and its text 10502 of the source dialog; OK follows it.
void AppendStateIconShow(HWND dialog, int32_t fieldCheck);
INT_PTR CALLBACK ProjectSetForPlansAppendProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Lets the user choose the source project and field: non-zero when a choice was made
// (the source project, its texts and tables, and the chosen field are then kept in the
// page append state; the caller makes the field the source).
int32_t AppendSourceProjectSelect(HWND owner, int32_t* chosenField);

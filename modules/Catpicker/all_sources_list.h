// What the list dialogs over all sources (device types, materials) do alike: the fixed
// fields they fill, the case rule of their text filters, which opened source is the
// marked or the last one, the run of the dialog and the units it leaves open.
#pragma once

#include <cstddef>
#include <cstdint>

#include "frame/list_ctrl.h"
#include "list_rows.h"
#include "win32.h"

namespace catpicker {

// Where the lists keep their column widths.
constexpr char kUserListIni[] = "TarvoWin32\\UserSettings\\UserList.ini";

// A text into a fixed field: the rest zeroed, cut to leave the terminating zero.
void ListTextSet(char* to, size_t size, const char* text);
// True when the text filters of the kind tell capitals apart.
bool ListCaseExact(int32_t kind);
// True when the text of a fixed field holds the pattern; an empty field holds nothing.
bool ListFieldContains(const char* field, size_t size, const char* pattern, bool caseExact);
// True when an opened source is the one a code names; a manufacturer database also by
// its name.
bool ListSourceIs(const ListSource& source, int32_t code, const char* manufacturer);
// The code of the source the caller's last selection came from.
int32_t ListLastSourceCode();
// The kind's remembered source, as the preset radios set it.
void ListKindSourceSet(int32_t kind, int32_t qualified, const char* name);
// True for the messages the common dialog handling may take: the source combo and the
// preset radios are the list's own.
bool ListCommonHears(UINT message, WPARAM wParam);
// The source combo and the preset radios of a list, handed to the list's own routines:
// true when `id` is one of them.
bool ListSourceCommand(HWND dialog, int id, int code, void (*sourceChanged)(HWND), void (*presetRadio)(HWND, int));
// True when a list change notice selects a row that was not selected.
bool ListRowNewlySelected(LPARAM notice);
// Saves the column widths and forgets the list.
void ListColumnsSave(HWND* list, ListControlDesc* columns);
// A filter switch kept in Qualified.Ini.
void ListFlagSave(HWND owner, int32_t kind, const char* key, bool stored, bool now);
// Runs a list dialog in the all-sources mode and keeps whether it was left over all of
// them; the owner of the database messages is given back afterwards.
INT_PTR ListDialogRun(HWND owner, int32_t kind, const char* name, DLGPROC proc);
// Closes the units the all-sources mode opened, when nothing was taken.
void ListUnitsClose();

}  // namespace catpicker

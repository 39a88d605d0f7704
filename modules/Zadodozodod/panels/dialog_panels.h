// The main dialog's project list and field list with the panels beside them: what a
// job calls to show the dialog again when it has changed a project or a field, and the
// closing of the open field and project, which stores what the panels' boxes hold.
#pragma once

#include <cstddef>
#include <string>

#include "win32.h"

struct ListControlDesc;
struct ListColumnSortState;

namespace dialogpanel {

constexpr int kProjectList = 2006;
constexpr int kFieldList = 2025;

// The two lists of the dialog, their records and the project list's sort.
extern ListControlDesc g_projectList;
extern ListControlDesc g_fieldList;
extern ListColumnSortState g_projectSort;
extern HWND g_projectListWindow;
extern HWND g_fieldListWindow;

// The field's index in the project's field tables.
int Index(int field);
void Enable(HWND dialog, int id, bool on);
void Show(HWND dialog, int id, const std::string& text);
// A record's text field up to its first zero.
std::string Text(const char* text, size_t size);
std::string EditText(HWND dialog, int id, int limit);
// The owner's name, or the module's "none" text when the record names nobody.
std::string OwnerOf(const char* owner);

}  // namespace dialogpanel

// What the panels' boxes hold written into the open project's header and the current
// field's header (and the project's field tables) where it differs.
void ProjectHeaderTextsStore(HWND dialog);
void FieldHeaderTextsStore(HWND dialog);
void ProjectClose(HWND dialog, int save);
void FieldClose(HWND dialog, int save);
void ProjectPanelShow(HWND dialog, int enable, int setEnables);
void FieldPanelShow(HWND dialog, int enable, int setEnables);
void ProjectListRefresh(HWND dialog);

// The lists filled again: the project list with the current project selected (which
// opens it), the field list with the current field selected.
void ProjectListRefill(HWND dialog);
void FieldListRefill(HWND dialog);
// The rows of the field list; also the field lists of the other dialogs of the module.
void ProjectFieldListItemDraw(const DRAWITEMSTRUCT* item, struct ListControlDesc* record, int showOwner);

// The documentation versions of the open project in "DokumentListBox": a tree of the
// versions with their field groups, fields and plan kinds beside the list of the plans
// chosen in the tree, the chosen version's texts above; "DokumentModifyBox", where an
// older version's date, sort name and description are changed; and the check dialog of
// a list that a refresh has just made.
#pragma once

#include <string>
#include <vector>

#include "base/document_versions.h"
#include "win32.h"

// The documents button of the main dialog.
void ShowDocumentListDlg(HWND owner);
INT_PTR CALLBACK DocumentListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK DocumentModifyDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The version tree of the list dialog filled again (after a version was stored).
void DocumentListTreeRefill(HWND dialog);
// "CheckDokumentListBox": the list a refresh has just made, before it is stored.
void ShowCheckDocumentListDlg(HWND owner);
INT_PTR CALLBACK CheckDocumentListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The entries (indexes) of a list that the tree's choice shows: a group's rows (group 65
// also those of no group), else a field's (0 any); kind 0 every plan kind, 9 the layout
// and fitting kinds; sub-index 0 any place. Filter bit 0 takes new and changed plans, bit
// 1 unchanged ones; a field or group header stands only above a plan row taken.
std::vector<int> DocumentListRows(const DocumentList& list, int group, int field, int kind, int subIndex, int filter);

// The plan list's rows (entry indexes) in place of what it showed; an empty list gets
// the placeholder row.
struct ListControlDesc;
void DocumentListFill(HWND list, ListControlDesc* desc, const std::vector<int>& rows);
// The rows of the loaded version's list that the tree's choice and the filter word take.
void FillDocumentList(HWND list, ListControlDesc* columns, int group, int field, int kind, int subIndex, int filter);

// Today's date as the version forms offer it.
std::string DocumentToday();

// "D001" from 1 (the number with blanks as zeros).
void DocumentVersionNumber(int version, char* buffer, int size);

// The texts of a version form that may not stay empty; 0 when none is, else the message
// listing them was shown.
int DocumentFormCheck(HWND owner, const char* description, const char* sortName, const char* date);

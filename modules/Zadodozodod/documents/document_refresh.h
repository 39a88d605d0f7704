// The documentation refresh: a worker walks every field with data, group by group, and
// per field every plan kind in the configured order, listing each plan from its title
// block data into the module's document list; the list is then compared with the
// version before. It runs under "DokumentRedyBox" (a new version) or
// "DokumentRefreshRedyBox" (the last one made again), which then shows the version's
// form, and whose OK stores the version under the project's new name.
#pragma once

#include "win32.h"

// The options of section "DocumentsHandle" and the plan kinds of "PlansLists" of
// User.ini, with the texts of the form that makes a version.
struct DocumentOptions {
  int loaded = 0;
  int messages = 1, errors = 1, writeErrorMap = 1, newErrorMap = 1, newVersionMode = 1;
  char errorMap[21] = "";
  char planTypeName[8][72] = {};
  int planTypeSort[8] = {0, 1, 2, 3, 4, 5, 6, 7};
  char fittingPlans[72] = "";
  int combined = 1;
  // The form's texts, which become the version's header and description.
  char date[20] = "";
  char sortName[72] = "";
};
DocumentOptions& DocumentSettings();
// The version list's log lies beside the project: it covers every field.
constexpr int32_t kDocumentLogKind = -1;
// Read once per module run (the defaults from the string tables); the save writes the
// DocumentsHandle keys only.
void LoadDocumentOptions();
void SaveDocumentOptions();

// Appends the current plan of the current field (selected, its plan data and page
// counts loaded) as entry `kind`, with the field's header first. For layout and fitting
// plans `subIndex` is the place index, for general plans and attached documents the
// value kept; below 0 none. 0, or 1 when the list is full.
int DocumentListAddPlan(int kind, int subIndex);

// Lists the current field's attached documents of one placement group (0 before the
// plans, 1 after them), each kind's documents together under a kind named after them.
void ListAttachedDocuments(int group);

// The walk itself, on the calling thread: 1 when the list holds a new or changed plan,
// 0 when not, -1 when it was cancelled or its log could not be started.
int DocumentRefreshRun(HWND dialog);
DWORD WINAPI DocumentRefreshThread(LPVOID unused);
INT_PTR CALLBACK DocumentReadyDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Whether the refresh dialog's walk is running.
bool DocumentRefreshBusy();
// Runs the refresh dialog; refused with a beep (0) while a worker runs.
INT_PTR ShowDocumentReadyDlg(HWND owner);
// The log button 1816 of a dialog: enabled when the log is written and is there.
void DocumentLogButtonEnable(HWND dialog);

// Stores the module's version: a new one first gives the project the version's name
// (copied or renamed by NewVersionMode). 0 stored, 1 not.
int StoreDocumentVersion(HWND dialog);

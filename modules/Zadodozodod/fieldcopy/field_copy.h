// The field copy (button 2030): a field of the open project or of another one copied
// into the field current in the project manager. The dialog "FieldCopyBox" picks the
// source; the worker of "MadeFieldCopyFilesBox" copies the field's folder, takes over
// its header, name and titles, fits its data to the target project's field numbering
// and copies its potentials and IEC 61850 objects. A copy whose files cannot all be
// copied, or that is stopped while they are copied, leaves no target folder behind and
// the target field as it was.
#pragma once

#include <memory>
#include <string>

#include "base/field_copy_map.h"
#include "stores/project_records.h"
#include "win32.h"

struct FieldCopyState {
  char sourceProject[33] = "";
  char targetProject[33] = "";
  int sameProject = 0;
  int sourceField = 0;
  int targetField = 0;
  char newName[17] = "";
  char newTitle[37] = "";
  char newTitle2[37] = "";
  std::unique_ptr<modulekit::FieldNameTable> sourceNames;
  std::unique_ptr<modulekit::FieldTitleTable> sourceTitles;
  char sourceDirectory[MAX_PATH] = "";
  modulekit::FieldHeaderRecord sourceHeader{};
  int deviceConversion = 0;    // the source's data are older than V9.0
  int stampOwn = 0;            // the source field was its own stamp source
  int16_t stampSource = 0;
  int copied = 0;              // the worker took the field over
  int sourceUtilityKind = 0;   // the source's single-line utility mode (1, 2), when the target has none
  char sourceCentre[65] = "";  // and its utility centre folder, which holds its catalogues
  uint8_t pageMarks[kCircuitPageMarks] = {};  // circuit pages with free symbols
  int mergeFailed = 0;         // the merge could not be done whole and was undone
};
FieldCopyState& FieldCopy();

void ShowFieldCopyDlg(HWND owner);
INT_PTR CALLBACK FieldCopyDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The status line of the dialog for control 10501: text, icon and whether OK is enabled.
void FieldCopyStatusShow(HWND dialog, int picked, int control);
// The status text id of a pick: 151-155 (155 the only one that may be copied).
int FieldCopyStatusText(int picked, int targetField, int currentField, int headerState);
void FieldCopySourceFieldSelect(HWND dialog, int index);
void FieldCopySourceProjectSelect(HWND dialog);

// The worker keeps a journal in the target project's folder from before it makes the
// target folder until the copied field is defined with its data, which its field title
// table says last.
DWORD WINAPI FieldCopyThread(LPVOID);
// At the open for writing of a project of the current version, its tables read: what a
// copy that did not end left is cleared (the target folder with its half-copied files,
// the catalogues as they were before its merge, its rows of the project database), the
// target field's name and header are put back, and the user is told. The journal of a
// copy still running (the worker's own open of the target, another program's copy) is
// left to it.
void FieldCopyJournalRecover(HWND dialog);
// The files of the source folder (folders skipped) into a new target folder, each
// checked whole. 0 copied; 1 the target folder exists or cannot be made (nothing done);
// 2 a file failed or the keep-running word was cleared, and the target folder is gone.
int FieldFolderCopy(HWND progress, const std::string& source, const std::string& target);
// The step of the worker that fits the copied field's data (target field open) to the
// target project.
void FieldCopyCommand(HWND progress);
// "FieldCopyDataBox": IDOK to merge the copied field's catalogue data.
INT_PTR CALLBACK FieldCopyDataDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK FieldDataListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

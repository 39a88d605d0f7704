// The documentation print job: one engine that walks the documentation scope (current
// page, current field, several fields), each field's page selections and the plan types
// in the user's order, and for every selected page prints it, writes it as a DXF file
// or adds a row to the print list. Printing and export run on a worker under the
// progress dialog "NyomtatasBox" ("DXFFilesBox"); the list "NyomtatasListaBox" is built
// on its dialog's own thread.
#pragma once

#include <atomic>
#include <cstdint>

#include "win32.h"

namespace docoutput {

struct DocJobState {
  std::atomic<int32_t> dxfMode{0};
  std::atomic<int32_t> counting{0};
  std::atomic<int32_t> cancel{0};
  std::atomic<int32_t> busy{0};
  int32_t running = 0;          // running page number of the pass
  int32_t pagesDone = 0;
  int32_t total = 0;            // copies x pages, the progress bar's whole
  int32_t pageCount = 0;        // pages the counting pass found
  int32_t documentOpen = 0;     // a document of the several-fields scope is open
  int32_t oneDocumentWalk = 1;  // the one-document switch as the current walk sees it
  int32_t output = 0;           // the pass's output mode: 1 print or export, 0 list
  int32_t pageField = 0;        // field and place of the page, for its DXF name
  int32_t pagePlace = 1;
  int32_t userField = 0;        // the user's current field, made current again at the end
  int32_t symbolUnitOpen = 0;
  int32_t sheetAsked = 0;       // the user was told that a page does not fit the paper
  HWND progress = nullptr;
  HWND list = nullptr;
};
DocJobState& DocJob();

// The job's output of one page; a test installs its own recorder through this hook
// (null restores the job's own page action).
typedef void (*DocJobPageHook)(int32_t page, const char* planType, const char* placeText);
void DocJobPageHookSet(DocJobPageHook hook);

void DocPrintCommand();
void PrintListCommand(HWND parent);
// Shows the progress dialog of the job (print mode or DXF mode) over the main window.
void DocJobDialogShow(const char* templateName);
INT_PTR CALLBACK DocJobDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
DWORD WINAPI DocJobThread(LPVOID parameter);
void DocJobRun(int32_t output);
int DocJobFieldStep(int fieldIndex);
void DocJobPlanTypes(int32_t output);
void DocJobPlanRegister(int32_t output);
void DocJobCircuit(int32_t output);
void DocJobLayoutFirst(int32_t output);
void DocJobFittingFirst(int32_t output);
void DocJobSingleLine(int32_t output);
void DocJobGeneral(int32_t output);
void DocJobCable(int32_t output);
void DocJobMaterialList(int32_t output);
void DocJobPlaceLayout(int32_t output, int32_t place);
void DocJobPlaceFitting(int32_t output, int32_t place);
void DocJobPage(int32_t page, const char* planType, const char* placeText);
void PrintListRowAdd(int32_t page, const char* planType, const char* placeText);
INT_PTR CALLBACK PrintListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void PrintListCreate(HWND dialog);
// The place text of a layout or fitting page: the field's prefix and name when the place
// belongs to another field than the current one, then the place prefix and name.
void DocJobPlaceText(int32_t place, char* out, int32_t size);
// The plan type text of a plan kind (module texts 1111-1121).
void DocJobKindText(int32_t kind, char* out, int32_t size);

}  // namespace docoutput

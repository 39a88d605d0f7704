// The two cable list jobs behind the module's progress dialog: the processing of the
// list in memory into the document of the chosen format ("Feldolgozas") and the
// collection of the list from the project's fields ("Generalas"); the dialogs that start
// them ("KabelListaFeldolgoz", "KabelListaGeneral").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "win32.h"

namespace cablelists {

struct CableListSettings;

// The document's path: the data folder, the list's name and the extension of the format
// (".Txt", ".Dbf", ".Csv", ".Xls", ".Html").
std::string CableListOutputPath();
// Control 32101 of the processing dialog: "...\", the last name of the folder the
// document goes to, "\" and the document's name.
void CableListDocumentPathShow(HWND dialog);
// The list kinds that the cable list of an Excel or HTML run is written in, by the
// optical settings: 1 the main list, 2 the optical cables, 3 the optical patch cables.
std::vector<int32_t> CableListOpticalRuns(const CableListSettings& s);
// The progress total of a processing run over `cables` cables.
int32_t CableListProgressTotal(const CableListSettings& s, int32_t cables);

// 1 while one of the two jobs runs.
int32_t CableListJobBusy();

// The workers. The document is written beside its place and put there only when the
// run was not broken off, so a cancelled run leaves the previous document as it was.
DWORD WINAPI CableListProcessingThread(LPVOID);
DWORD WINAPI CableListCollectThread(LPVOID);

// The runs of the two dialogs: 1 keeps the dialog open, 0 lets it close.
int CableListProcessRun(HWND dialog);
int CableListGenerateRun(HWND dialog);

INT_PTR CALLBACK KabelListaFeldolgozDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK KabelListaGeneralDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The format-dependent controls of the processing dialog brought into line with the
// settings and the open project.
void CableListFormatControlsUpdate(HWND dialog);
// "SetOpticalCablesBox": the three optical switches on a working copy; 1 on OK.
INT_PTR CALLBACK OpticalCablesDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace cablelists

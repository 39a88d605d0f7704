// The deviation list's output dialog "ExternalListBox" (folder, name, form, text paging
// and error log of the list) and the run of the list under the progress dialog
// "ElteresListaBox": a module gives its settings section, the folder of its list, what
// its worker collects and writes, and opens the dialog.
#pragma once

#include <cstdint>
#include <string>

#include "deviationlists/deviation_list_settings.h"
#include "win32.h"

namespace deviationlists {

// What the module that writes the list gives the dialog and its worker.
struct DeviationListModule {
  const char* section = "";                 // its section of User.ini
  // The project's folder of the list (ending in a backslash), used with PathSet 0.
  std::string (*projectFolder)() = nullptr;
  // Run on the worker before the list when set: gathers the pages; false when the user
  // stopped it.
  bool (*collect)() = nullptr;
  // The records the writer walks, counted as the run's progress total.
  int32_t (*pageCount)() = nullptr;
  // Writes the form of TypeSet at the path: 0 written, else reported and cancelled.
  int (*write)(const DeviationListSettings& settings, const std::string& path) = nullptr;
};

// The settings dialog over the owner window: reads the module's settings at the first
// opening of the module's life; 1 after OK, 0 after Cancel.
int OpenDeviationListDialog(HWND owner, const DeviationListModule& module);
// The output path of the settings in use for the open project.
std::string DeviationListPath();
// The start button: the list is written by the worker under the progress dialog; a
// beep while a run goes on.
void ShowDeviationListDialog(HWND owner);
// The worker of the run: the error log, the module's collection and writer, the closing
// lines, the settings dialog's buttons brought up to date.
DWORD WINAPI DeviationListThread(LPVOID);
// Whether a list run is going on.
bool DeviationListBusy();
// The settings dialog while it is open, else null.
HWND DeviationListDialogWindow();

}  // namespace deviationlists

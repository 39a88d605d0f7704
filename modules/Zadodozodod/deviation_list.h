// The station's secondary documentation deviation list: a text file that names, field
// by field and plan kind by plan kind, every page of the station that carries deviation
// entries, in pages of a set number of lines with their head and foot; and the scan
// that marks which fields of a project have difference drawings in the comparison
// edition.
#pragma once

#include <string>
#include <vector>

#include "station_page_list.h"
#include "win32.h"

constexpr int kDeviationDialogUnset = -16384;

// Section "LetModDiffrentLists" of User.ini.
struct DeviationListSettings {
  int pathSet = 0, nameSet = 0, typeSet = 0;
  char path[256] = "";
  char fileName[64] = "";
  int pageFeed = 0;
  int linePage = 64;
  int pageField = 0;
  // The worker dialog's options, its log and where it stood.
  int messages = 1, errors = 1, writeErrorMap = 1, newErrorMap = 1;
  char errorMap[21] = "";
  int mainDlgX = kDeviationDialogUnset, mainDlgY = kDeviationDialogUnset;
  int genDlgX = kDeviationDialogUnset, genDlgY = kDeviationDialogUnset;
};
DeviationListSettings& DeviationSettings();
void DeviationSettingsRead();
// The worker dialog's place, kept for the next list.
void DeviationSettingsWrite();

// What the list's heads and feet show.
struct DeviationListHead {
  std::string projectName;
  std::string projectText;   // the project's second text
  SYSTEMTIME date{};
  bool english = false;      // "Created:" with the day first
};

// The text list of the pages with deviation entries, every line written as CR LF, four
// blanks and its text. The count of listed pages in `listed`.
std::string DeviationListText(const std::vector<StationPage>& pages, const DeviationListHead& head,
                              const DeviationListSettings& settings, int* listed);
// The output file's path by the settings: the folder "Path" or the comparison edition's
// folder of the project, the name "FileName" or the project's, and the extension of the
// chosen form (".Txt", ".Dbf", ".Html").
std::string DeviationListFileName(const DeviationListSettings& settings);
// Writes the list of the collected pages; 0 written, 1 not (message 2101 with the path,
// logged with its code). The count of listed pages in `listed`.
int WriteDeviationListTxt(HWND owner, const std::string& path, const std::vector<StationPage>& pages,
                          int* listed = nullptr);
// The list in the form "TypeSet" chooses: 0 the text above, 1 the dBASE table and 2 the
// HTML page of the deviation lists' library, over the collected pages. 0 written, 1 not
// (reported and logged with code 2101, the run cancelled).
int WriteDeviationListChosen(HWND owner, const std::string& path, const std::vector<StationPage>& pages, int typeSet,
                             int* listed = nullptr);

// Fills the module's per-field deviation table for the project in the comparison
// edition's folder: 1 when a field (every field when stopping at the first) has a
// difference drawing. 0 also when the comparison folder does not exist.
int ProjectHasPageFiles(const char* projectName, int stopAtFirst, int versionCode);

// Button 1681 of the station page list: a station not collected whole yet is collected
// by the dialog's worker into records of its own, which the station page list takes
// when the dialog has ended.
void ShowDeviationListDialog(HWND owner);

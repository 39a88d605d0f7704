// The DXF export of documentation pages: one DXF file per selected page, into one folder
// per field, named by the settings of section "DXF_Files"; the dialog "DXFFileMadeBox"
// that sets them; the page written by the output engine's DXF writer.
#pragma once

#include <cstddef>
#include <cstdint>

#include "win32.h"

namespace docoutput {

constexpr int kDxfPlanGroups = 8;
// The paths of the export, as the setting "sDXFPath" holds them, with their zero.
constexpr size_t kDxfPathSize = 256;

struct DxfNamingSettings {
  char path[kDxfPathSize] = "";  // target folder, ending with '\'
  int32_t projectFolder = 1;    // "bProjetName"
  char fieldText[17] = "";      // "sDXFField"
  int32_t fieldMode = 0;        // "bFieldMod": 0 default text + number, 1 own text + number, 2 field name
  int32_t planMode = 0;         // "bPlanMod": 0 group name, 1 plan number, 2 own group text
  int32_t placeMode = 0;        // "bPlaceMod"
  int32_t noTitleTexts = 0;     // "bMadeByTarvoCADFlag"
  char planTexts[kDxfPlanGroups][17] = {};
};

struct DxfPagesState {
  DxfNamingSettings value;
  DxfNamingSettings saved;      // as last read or written, so that only changes are written
  int32_t loaded = 0;
  char defaultFieldText[17] = "Mezo";
  char groupNames[kDxfPlanGroups][32] = {};
  int32_t release14 = 1;        // the dialog preselects R14 whenever it opens
  int32_t lineWidths = 1;
};
DxfPagesState& DxfPages();

// The plan group (0-7) of a plan kind.
int32_t DxfPlanGroupOf(int32_t kind);
// "__1", "_12", "123": the field number right-aligned in three with blanks as '_'.
void DxfFieldNumberText(int32_t field, char* out4);

void DxfSettingsLoad();
void DxfSettingsSave();
// The folder of the current field for the running export (its path ending with '\');
// 0 made or there already, 1 failed or too long (message 80 shown, the job cancelled).
int32_t DxfFieldFolderCreate();
// false, and `out` empty, when the path does not fit its kDxfPathSize characters.
bool DxfFieldFolderPath(char* out);
// The full DXF path of the current page.
bool ExportPageToDxfFile(char* path);

void DxfFolderShow(HWND dialog);
void DxfFieldFolderSample(HWND dialog);
void DxfPlanRowsShow(HWND dialog);
void DxfPlanNameSample(int group, char* name, char* sample);

void DxfExportCommand(HWND parent);
// The logical page of a circuit page through the DXF record writers: its field names
// and borders, the marked cells of the paste buffer, the page itself; the progress
// wheel turns before each.
void DxfLogicalPageWrite();
// The output engine's hook after a page's drawing records: what the drawing does not hold.
void PageExportOverlayHook();
INT_PTR CALLBACK DxfFilesDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Writes the current page as a DXF file (the page action of the job in DXF mode); the
// progress dialog gets the path and the writer's status texts.
void DxfPageWrite(HWND progress);

}  // namespace docoutput

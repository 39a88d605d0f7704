// The function list's settings: one record kept in the "FunctionList" section of the
// user's ini file and of the project's, the output path they name, and the export
// dialog "Function_List_Export_Box" that edits them and starts the list.
#pragma once

#include <cstddef>
#include <cstdint>

#include "win32.h"

#pragma pack(push, 1)
struct [[gnu::packed]] FunctionListColumn {
  char name[33];
  int32_t width;
};
static_assert(sizeof(FunctionListColumn) == 37);

struct [[gnu::packed]] HtmlTableSettings {
  char HTMFontName[32];
  int8_t HTMFontSize;
  int32_t HTMDeviceSum, HTMGrid, HTMMerge, HTMHeadLine;
  uint32_t HTMFieldColor, HTMHeaderColor, HTMDataColor;   // red in the low byte
  char HTMHeadLineName[128];
  FunctionListColumn device[6];
  FunctionListColumn terminal[5];
};
static_assert(sizeof(HtmlTableSettings) == 596);
static_assert(offsetof(HtmlTableSettings, HTMDeviceSum) == 33);
static_assert(offsetof(HtmlTableSettings, HTMFieldColor) == 49);
static_assert(offsetof(HtmlTableSettings, HTMHeadLineName) == 61);
static_assert(offsetof(HtmlTableSettings, device) == 189);
static_assert(offsetof(HtmlTableSettings, terminal) == 411);

struct [[gnu::packed]] XlsTableSettings {
  char XLSFontName[32];
  int8_t XLSFontSize;
  int32_t XLSHeaderColor, XLSDeviceColor, XLSTerminalColor;   // palette positions
  int32_t XLSGrid;
  FunctionListColumn column[6];
};
static_assert(sizeof(XlsTableSettings) == 271);
static_assert(offsetof(XlsTableSettings, XLSGrid) == 45);
static_assert(offsetof(XlsTableSettings, column) == 49);

struct [[gnu::packed]] FunctionListSettings {
  int32_t PathMode;          // 0 project folder, 1 current field's folder, 2 PathName
  char PathName[260];
  char Name[33];             // empty: the project name
  int32_t ErrorMessage, Error, ErrorWrite, ErrorNew;
  char ErrorName[33];
  int32_t Content;           // 0 current field, 1 selected fields, 2 all fields
  int32_t Format;            // 0 CSV, 1 Excel, 2 HTML
  int32_t Device, Terminal, IsPlaceName, IsSubDevice;
  char Delemiter, TextDelemiter;
  HtmlTableSettings HtmlTable;
  HtmlTableSettings HtmlTableDefaults;
  XlsTableSettings XlsTable;
  XlsTableSettings XlsTableDefaults;
  uint8_t FieldSelected[255];   // field n+1 chosen for Content 1
};
#pragma pack(pop)
static_assert(sizeof(FunctionListSettings) == 2361);
static_assert(offsetof(FunctionListSettings, PathName) == 4);
static_assert(offsetof(FunctionListSettings, Name) == 264);
static_assert(offsetof(FunctionListSettings, ErrorMessage) == 297);
static_assert(offsetof(FunctionListSettings, ErrorName) == 313);
static_assert(offsetof(FunctionListSettings, Content) == 346);
static_assert(offsetof(FunctionListSettings, Delemiter) == 370);
static_assert(offsetof(FunctionListSettings, HtmlTable) == 372);
static_assert(offsetof(FunctionListSettings, XlsTable) == 1564);
static_assert(offsetof(FunctionListSettings, FieldSelected) == 2106);

// The record as a fresh installation has it.
FunctionListSettings FunctionListDefaults();
FunctionListSettings& FunctionListOpt();
// The paths of the two ini files that hold the section.
void FunctionListIniPaths(char* userFile, char* projectFile, size_t size);

// Reads the section once per module load: the user file, then the project file with
// the selection of the used fields. A later call does nothing.
void FunctionListSettingsLoad();
// Forgets the load, so that the next load reads the files again (the module's end).
void FunctionListSettingsReset();
// Writes what differs from the last load or save: the changed keys to the user file,
// every key to the project file, the field selection where it changed.
void FunctionListSettingsSave();

// The output path of the settings, at most size-1 characters.
void FunctionListPathBuild(char* out, size_t size);
int FunctionListFileExists();
// The default title of the HTML page; a text already in the buffer is kept.
void FunctionListTitleBuild(char* title, size_t size);

void FunctionListFieldsSelect(HWND owner);
void FunctionListOutputOpen(HWND owner);
// The export dialog; beeps while the module's page output job runs.
void ShowFunctionListExportDialog(HWND owner);

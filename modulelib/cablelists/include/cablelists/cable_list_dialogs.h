// The routines the cable list dialogs share: the list file dialog's file list and
// deletion, the painting of one row of the editor's list with its column captions and
// button states, the material pick of a row, and the log controls of the generation
// dialogs.
#pragma once

#include <cstdint>

#include "list_control.h"
#include "qualified_db.h"
#include "win32.h"

namespace cablelists {

// Controls of the list file dialog and of the editor and generation dialogs.
constexpr int32_t kKabNameEdit = 1846;
constexpr int32_t kKabFileList = 1847;
constexpr int32_t kLogNameEdit = 1815;

// The base name of a path in place: after the last backslash, up to the last dot, at
// most 16 characters. A path that ends with a backslash stays.
void KabFileBaseName(char* path);
// Deletes data folder + the typed name + each extension given, then refills the list;
// nothing without a first extension.
void KabFilesDelete(HWND dialog, const char* pattern, const char* firstExtension, const char* secondExtension);
void KabFileListFill(HWND dialog, const char* pattern);

// What the editor shows of its rows.
struct CableListEditorView {
  int32_t placeInfoOption = 0;  // the source fields of generated rows
  const char* emptyText = nullptr;  // the placeholder row's text
};
CableListEditorView& CableListEditor();

// The colours of a row: background and text.
struct CableRowColours {
  COLORREF background;
  COLORREF text;
};
// By its state: selected (current or not), focused, the placeholder row, or by origin.
CableRowColours CableListRowColours(int32_t row, bool selected, bool focused, bool current);
void CableListRowDraw(const DRAWITEMSTRUCT* item, ListControlDesc* descriptor);
// The thirteen cell texts of row `row` as the editor's columns show them.
constexpr int32_t kCableListColumns = 13;
void CableListRowCells(int32_t row, char cells[kCableListColumns][128]);
void CableListColumnTitles(HWND list, ListControlDesc* descriptor, int32_t mode, int32_t force);
void CableListButtonsEnable(HWND dialog);
// A project database of the current version is open (the electrical record's version).
bool CurrentProjectDatabase();

// The material of an other-material row, as the editor hands it in and takes it back.
struct RowMaterialValues {
  int32_t subgroup = 0;
  int32_t material = 0;
  char subgroupName[41] = {};
  char materialName[41] = {};
  char code[15] = {};
  char costUnit[12] = {};
  ManufacturerReference manufacturer{};
  int32_t picked = 0;
};
void RowMaterialPick(HWND dialog, RowMaterialValues* values);

void LogNameRead(HWND dialog);
void LogOptionsShow(HWND dialog);
void FieldGroupChangedRefill(HWND dialog, ListControlDesc* fieldList);

}  // namespace cablelists

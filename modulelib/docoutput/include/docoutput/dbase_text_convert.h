// The code page conversion of dBASE texts: the switch and the ".klp" table name kept in
// the section "DbaseTxtKonvert" of the current settings file, the dialog "DbaseTextBox"
// that edits them, and the conversion of a run's texts through the settings add-on.
#pragma once

#include <cstdint>

#include "win32.h"

namespace docoutput {

constexpr int32_t kKlpNameSize = 21;  // 20 characters and the zero
inline constexpr char kKlpDefaultName[] = "1250_852.klp";

struct DbaseTextConvertState {
  int32_t konvertIs = 1;
  int32_t konvertIsRead = 1;
  char fileName[kKlpNameSize] = "1250_852.klp";
  char fileNameRead[kKlpNameSize] = "1250_852.klp";
  // The switch the dialog edits and a dBASE run goes by; a table that cannot be used
  // leaves it on (only that run goes without conversion).
  int32_t working = 1;
};
DbaseTextConvertState& DbaseTextConvert();

// Reads KonvertIs (0..1) and FileName; an empty name becomes the default first, so a
// missing key leaves the default.
void DbaseTextConvertSettingsRead();
// Writes what changed since the read.
void DbaseTextConvertSettingsWrite();

// Runs "DbaseTextBox": OK takes the edited switch and name and sets *changed to 1;
// Cancel leaves everything as it was. ownerControl: the control the dialog goes beside.
void ShowDbaseTextConvertDialog(HWND owner, int32_t* changed, int32_t ownerControl);
// The table name, or " - - -" while the conversion is off, and the switch in the box.
void ShowDbaseTextConvertState(HWND owner, int32_t textId, int32_t checkId);
INT_PTR CALLBACK DbaseTextConvertDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The conversion of one dBASE run through the settings add-on (C:\TarvoWin32\Qv_Settings.dll)
// with the chosen table. Open: with the working switch on, loads the add-on and the
// table; a missing library or entry shows message 52 of the graphic base with the
// missing name, and this run goes without conversion. True while converting.
bool DbaseConvertOpen();
// Converts a text in place while the run converts; otherwise leaves it.
void DbaseConvertText(char* text);
// Frees the add-on at the end of the run.
void DbaseConvertClose();

}  // namespace docoutput

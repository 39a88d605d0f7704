// The code page conversion of dBASE texts: the switch and the ".klp" table name kept in
// the section "DbaseTxtKonvert" of the current settings file, the dialog "DbaseTextBox"
// that edits them, and the table itself, read from the installation root and applied to
// a text byte by byte before it goes into a dBASE file.
#pragma once

#include <cstdint>

#include "win32.h"

constexpr int32_t kKlpNameSize = 21;  // 20 characters and the zero
inline constexpr char kKlpDefaultName[] = "1250_852.klp";

struct DbaseTextConvertState {
  int32_t konvertIs = 1;
  int32_t konvertIsRead = 1;
  char fileName[kKlpNameSize] = "1250_852.klp";
  char fileNameRead[kKlpNameSize] = "1250_852.klp";
  // The switch the dialog edits and a dBASE run goes by: a run turns it off for
  // itself when the table cannot be used.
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

// A ".klp" table: 256 bytes, the byte at i is what byte i becomes.
struct KlpTable {
  uint8_t to[256];
};
// Reads the named table from "\TarvoWin32\" of the installation drive: false when the
// file is missing or not exactly 256 bytes long.
bool KlpTableLoad(const char* name, KlpTable* table);
// Maps every byte of the zero-terminated text through the table, in place; the end
// stays where it was even where a table maps a byte to 0.
void KlpTableApply(const KlpTable& table, char* text);

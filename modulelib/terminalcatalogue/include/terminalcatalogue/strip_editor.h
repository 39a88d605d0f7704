// The terminal strip editor's working state: the strips of all 62 rails of a mounting
// place in working copies, the current rail, and the changed strips handed back to the
// layout module on OK.
#pragma once

#include <cstdint>

#include "list_control.h"
#include "terminalcatalogue/strip_check.h"
#include "win32.h"

namespace modulelib {
struct ConnectionPointTable;
}  // namespace modulelib
namespace modulekit {
struct PlaceRecord;
}  // namespace modulekit

namespace terminalcatalogue {


// What the layout module keeps of each rail of the place: the changed byte it reads
// after the editor, the rail's connection points and its stored row list (none when
// the caller has not the rail's rows: the editor then shows it empty and writes nothing
// of it back).
struct StripPlaceRail {
  uint8_t changed = 0;
  int32_t devices = 0;  // the placed devices mounted on the rail
  const modulelib::ConnectionPointTable* points = nullptr;
  int32_t pointCount = 0;
  StripConnectionPoints strip;
  connectionplace::TerminalStripRowList* stored = nullptr;
};
struct StripEditorPlace {
  int32_t field = 1;
  int32_t place = 1;  // 1-based
  int32_t rail = 0;   // 0..61, handed back
  StripPlaceRail rails[kStripsOfPlace];
};
StripEditorPlace& StripEditorPlaceData();
// The record of that place in the field's place table (null when it has none) and its
// field's number (a place's field 0 counts as field 1).
const modulekit::PlaceRecord* StripEditorPlaceRecord();
int32_t StripEditorFieldNumber();

// The editor's state: the working copies and the current rail and row.
struct StripEditorState {
  connectionplace::TerminalStripRowList* rows[kStripsOfPlace] = {};
  StripAccessoryRecord* accessories[kStripsOfPlace] = {};
  int32_t rail = 0;
  int32_t row = -1;
};
StripEditorState& StripEditor();

// The maker most terminal rows of the current strip carry (1 wins a tie with 0, the
// lowest number among 1..7 otherwise; 1 without terminal rows) made current.
void DominantMakerFind();
// The rail text of the current strip in control 1633: "Tartósin: -TS 32", "-TS 35"
// ("-NS 35" for the third maker) or "-???", "*" when the rail data changed.
void RailTypeTextShow(HWND dialog);
// The maker and terminal type tables as the editor starts, after
// `TerminalTypeMakersBuild`: each terminal type of the field in use with a catalogue
// item gets the unit of its manufacturer's qualified terminal database (the general terminal
// catalogue, unit 9, for a type without manufacturer) and its manufacturer's terminal
// data file as it is (never made); types of one manufacturer outside the known ones
// share the units opened for the first of them, and a known manufacturer's units are
// opened once for all its types. Each maker with a type gets the unit, name and slot of
// its database, at least unit 9, and its file.
void TerminalTypeUnitsOpen(HWND owner);
// The terminal data file of type entry `type` (0-29) made sure of, created when missing:
// the unit opened, or -1 when it was open already, the type has no manufacturer or the
// file could not be had. A type of a manufacturer outside the known ones shares its file
// with the earlier types of the same name; a known manufacturer's file serves all its
// types.
int32_t TerminalTypeFileOpen(int32_t type);
// The tables emptied (the state units kept) and each terminal type entry of the field in
// use given its maker and manufacturer name, its units still to be opened (0).
void TerminalTypeMakersBuild();
// At the module's end: each terminal data file of the types and makers closed once,
// every unit reset to -1.
void TerminalTypeUnitsClose();
// The working copies of every rail from the place's stored lists and the makers'
// accessory records: 0, or 1 when memory ran out (the copies made so far freed).
int32_t StripEditorBuffersPrepare();
// With `accepted` the changed accessory records are written and the changed row lists
// handed back (their changed byte set); the working copies are freed in any case. The
// number of rails changed in the editor that the caller gave no list for, whose changes
// therefore could not be handed back; into `unwritten` the number of rails changed in
// the editor whose accessory record could not be stored (its unit open for reading only,
// a failed write): their stored rows are left as they were.
int32_t StripEditorFinish(int32_t accepted, int32_t* unwritten = nullptr);
// "Terminal-<field>-<place>", with `withRail` and a rail of 0 or more "-<rail>".
void StripLogBaseName(char* out /* 260 */, int32_t rail, int32_t withRail);
// Makes `rail` the current one: rows, accessory record and connection points.
void StripEditorRailSwitch(int32_t rail);

// The rails of the current place in a combo, one item each: "%2i." (with `withWord` and
// the word "léc.."), ":  " and the rail's strip name, its terminal and reserve counts,
// the reserve and "+Készülék..." for a rail with devices.
void RailComboFill(HWND combo, int32_t withWord);

// What the editor takes of the module that opens it: its about box and its help file
// name, which the editor names "TerminalManufacturer" for its run (the settings dialog's
// help follows the same buffer).
struct StripEditorModule {
  void (*aboutBox)(HWND owner) = nullptr;
  char* helpFile = nullptr;
  int32_t helpFileSize = 0;
};
StripEditorModule& StripEditorModuleFaces();
void StripEditorModuleBind(void (*aboutBox)(HWND owner), char* helpFile, int32_t helpFileSize);

// The editor on the current place's rails (`StripEditorPlaceData`) from the owner's
// current rail: 1 after OK (the changed strips handed back), 0 after Cancel or when the
// working copies could not be had. Only the dialog (`dialogFlag` 1) is offered; the
// rail flags belong to the batch check without a dialog, which no caller uses.
int32_t TerminalStripEditor(HWND owner, int32_t dialogFlag, int32_t railFlags);
INT_PTR CALLBACK TerminalMakerSetupDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The logo of the current strip's dominant maker in the static control.
void MakerLogoShow(HWND dialog, int32_t control);
// "<string 100> =<field>+<place> (<comment>) <shell's 160> -<rail>" and the logo.
void StripEditorCaptionSet(HWND dialog);
// The lengths, the click action, the operation and the before/after switch.
void StripEditorControlsSet(HWND dialog);
// Question 501; on Yes the current rail is rebuilt and checked (0), on No 1.
int32_t StripRebuildAsk(HWND dialog);
// The editor's operation on row `row` of the current strip, as the setting OperationMod
// numbers it: 0 a part end, 1 a separator, 2 the fitted separator of a terminal, 3 an
// empty part of SpaceLong; `before` 1 in front of the row. A row of the operation's
// kind is removed, else one is put in; a refusal beeps, the row limit shows message 500
// over `owner`: 0 done, 1 refused.
int32_t StripRowOperation(HWND owner, int32_t row, int32_t operation, int32_t before);
// The list's callbacks: a row chosen, the current row double-clicked.
void StripRowSelected(HWND dialog, intptr_t row);
void StripRowDoubleClicked(HWND dialog);

}  // namespace terminalcatalogue

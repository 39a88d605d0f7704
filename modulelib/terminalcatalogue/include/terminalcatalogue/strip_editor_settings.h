// The terminal strip editor's working options: how a click in the strip list acts, what
// the strip check reports, the hover information, the strip and empty part lengths and
// the colours of the strip settings dialogs, kept in section "TerminalState" of the
// module's user settings file, and their dialog "SetUp".
#pragma once

#include <cstddef>
#include <cstdint>

#include "win32.h"

namespace terminalcatalogue {

constexpr char kTerminalStateSection[] = "TerminalState";

#pragma pack(push, 1)
// One copy of the values, in the order of their keys: 22 integers, then two lengths.
struct [[gnu::packed]] TerminalStateValues {
  int32_t aktionMod;     // 1 a row opens its part dialog; 0 a double-click applies operationMod
  int32_t operationMod;  // 0 part end, 1 separator, 2 fitted separator, 3 empty part
  int32_t isBehind;      // 1 insert before the clicked row
  int32_t errMapWrite;
  int32_t errMapMod;     // open the log: 0 always, 1 with findings, 2 never
  int32_t errSzumma;
  int32_t errSign;
  int32_t errTypeBonto;
  int32_t errTypeRovid;
  int32_t errTypeRovidNo;
  int32_t errNormalTypeBonto;
  int32_t errNormalTypeRovid;
  int32_t errNormalRovid;
  int32_t errTypeVegLap;
  int32_t errTypeValasz;
  int32_t errTypeKisVal;
  int32_t isWorkArea;
  int32_t backColor;  // 0x00BBGGRR
  int32_t textColorType;
  int32_t textColorAttrib;
  int32_t backNoColor;
  int32_t workTime;     // ms
  double terminalLong;  // mm
  double spaceLong;     // mm
};
static_assert(sizeof(TerminalStateValues) == 104);
static_assert(offsetof(TerminalStateValues, workTime) == 84);
static_assert(offsetof(TerminalStateValues, terminalLong) == 88);
static_assert(offsetof(TerminalStateValues, spaceLong) == 96);

// The values the program uses and the values last read from or written to the file.
struct [[gnu::packed]] TerminalStateSettings {
  TerminalStateValues current;
  TerminalStateValues saved;
};
static_assert(sizeof(TerminalStateSettings) == 208);
#pragma pack(pop)

TerminalStateSettings& TerminalState();
const TerminalStateValues& TerminalStateDefaults();

// Once while the library stays loaded: the defaults, then every key of the current
// settings file (a missing key keeps the default, a present one is held to its range
// and sets both copies), then the error list's options under "Terminal".
void TerminalStateLoad();
// The error list's options, then every key whose value changed (or all while the
// settings force writing).
void TerminalStateSave();

// The module's help file: the module binds the buffer that names it (the strip editor
// names another there for its run), so the dialog's help opens the file named at that
// moment. Unbound, help only beeps.
void StripEditorHelpFileBind(const char* helpFile);
// The file named by the bound buffer now; null while unbound.
const char* StripEditorHelpFile();
// Topic `topic` of that help file; a beep while none is bound.
void StripEditorHelpShow(HWND dialog, int32_t topic);

// The dialog "SetUp" of the module's resources: the check options, the hover time and
// the four colours on a private copy, taken over on OK.
INT_PTR TerminalSetupDialog(HWND owner);
INT_PTR CALLBACK TerminalSetupDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The private copy and the controls from the 19 values of the dialog (the current ones
// at its start, the defaults from button 32125).
void TerminalSetupControlsSet(HWND dialog, const TerminalStateValues& values);
// A colour box: black frame, filled, the control's caption (at most 63 characters)
// centred in the text colour inside a 1-pixel inset, in the dialog's font.
void ColourBoxPaint(HWND dialog, int32_t control, HFONT font, COLORREF fill, COLORREF text);

}  // namespace terminalcatalogue

// The circuit diagram settings box "SetAramTervBox": the four default terminal rows of
// the current field, the potential options of the settings record, the module switches
// of the user settings file and the two question switches of the system paths record.
#pragma once

#include <cstdint>

#include "settings/terminal_select.h"
#include "stores/project_settings.h"
#include "win32.h"

namespace settings {

constexpr int kCircuitRows = 4;
constexpr int32_t kCircuitHelpTopic = 105;
constexpr int32_t kMessageJunctionRefused = 890;
constexpr int32_t kMessageScrewRefused = 891;
// The potential options word (8988) and its companion value (8992).
constexpr int32_t kPotentialsInUse = 0x1;
constexpr int32_t kPotentialOptionA = 0x200;
constexpr int32_t kPotentialOptionB = 0x400;
constexpr int32_t kPotentialGostDefaults = 0x601;
constexpr int32_t kCableSignMarked = 0x1000;

// A row (0-based: row 1 is 0) as the record holds it, and stored back.
TerminalSelection CircuitRowGet(const modulekit::ProjectSettingsRecord& record, int row);
void CircuitRowSet(modulekit::ProjectSettingsRecord& record, int row, const TerminalSelection& selection);
// The corrections a row gets before it is shown: what the row may not hold, or a type
// the field's list no longer has, becomes nothing with the plain options. True (and the
// record marked) when the row changed.
bool CircuitRowValidate(modulekit::ProjectSettingsRecord& record, const modulekit::TerminalTypesRecord& types, int row);
// 0 when the row may hold the selection code, else the message that refuses it.
int32_t CircuitRowRefusal(int row, int32_t code);
// The rows' codes to and from the per-field tables of a field (1-254).
void CircuitRowsToField(modulekit::ProjectSettingsRecord& record, int field);
void CircuitRowsFromField(modulekit::ProjectSettingsRecord& record, int field);
// Defaults: no rows, and the potential options of the drawing standard.
void CircuitSettingsDefaults(modulekit::ProjectSettingsRecord& record, bool gostStandard);

// The switches of the user settings file: the value last read or written and the value
// being edited. The wire cable pair is read once per loading of the module, the other
// two by the opener before every opening.
struct CircuitSwitch {
  int32_t saved = 0;
  int32_t current = 0;
};
struct CircuitSwitches {
  CircuitSwitch cableMode, cableSignWithinPlace, animate, boxConnect;
  int32_t wireCableRead = 0;
};
CircuitSwitches& CircuitUserSwitches();
void CircuitBoxSwitchesRead();

INT_PTR CALLBACK SetAramTervDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The per-field route of the circuit diagram module: the rows of the current field are
// edited, a Cancel after changes gives the whole record back, and the state is saved.
// The module may run the box with its own procedure over the library's.
INT_PTR SetAramTervBoxRun(HWND owner);
INT_PTR SetAramTervBoxRun(HWND owner, DLGPROC procedure);

}  // namespace settings

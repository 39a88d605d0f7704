// The check of one single-line device of a utility project against the utility's
// rules: the symbol is one the device catalogue assigns to the device, it belongs to the
// symbol group of the device's kind, the phases marked on the device agree with the
// phases the symbol stands for, and the device's voltage with its field's. Findings go
// to the question-error dialog (accept or cancel) or, in report mode, to the error list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "win32.h"

constexpr int32_t kNoSymbolGroup = 2183, kSymbolNotInCatalogue = 2184;
constexpr int32_t kGroupError = 2185, kPhaseError = 2186, kVoltageError = 2187, kSymbolAssignmentError = 2188;
constexpr int32_t kEnclosedKindError = 2193;
constexpr int32_t kAssignedSymbolsMost = 248;

struct DeviceCheckState {
  int32_t groupError = 0, phaseError = 0, voltageError = 0, symbolError = 0, enclosedError = 0;
  int32_t kind = 0, voltage = 0;
  int32_t placementVoltage = 0;  // BELIX 0-7 (8 undetermined), PELO/SORAN 0-11 (12)
  int32_t symbol = 0, symbolIndex = -1;
  int32_t phases = 0;
  int32_t place = 0;
  char typeText[64] = "";
  int32_t cancel = 0;
  int32_t pelo = 0;              // the PELO/SORAN tables and template
  int32_t assigned[kAssignedSymbolsMost] = {};
  int32_t assignedCount = 0;
  int32_t symbolPhases = 0;      // the symbol's phase count
  // Where the device lies on the page being checked, for the report lines, and their
  // location flag (kind 6 on the export's one page).
  int32_t page = 0;
  double x = 0, y = 0, angle = 0;
  int32_t locationFlag = 0;
};
DeviceCheckState& DeviceCheck();
// The device's place on the checked page, taken by the report lines of the checks.
void DeviceCheckLocate(int32_t page, double x, double y, double angle, int32_t locationFlag);

// The arguments of both checks: owner, utility code, element of the device in the device
// catalogue, type text, symbol identifier, phase bits (1 R, 2 S, 4 T, 8 N), mounting
// place (1-based), the voltage, phase and group checks wanted, the Cancel button shown,
// report mode (findings into the error list, the catalogue already open as unit 2, no
// window). 0 when the device passes, is accepted with OK or is not checked; 1 when the
// user cancelled or, in report mode, when a finding was written.
int32_t DeviceCheckBelix(HWND owner, int32_t code, int32_t element, const char* typeText, int32_t symbol,
                         int32_t phases, int32_t place, int32_t checkVoltage, int32_t checkPhases,
                         int32_t checkGroup, int32_t cancel, int32_t report);
int32_t DeviceCheckPelo(HWND owner, int32_t code, int32_t element, const char* typeText, int32_t symbol,
                        int32_t phases, int32_t place, int32_t checkVoltage, int32_t checkPhases,
                        int32_t checkGroup, int32_t cancel, int32_t report);
// A BELIX enclosed device without a symbol: its kind must be the enclosed device's and
// its voltage its field's.
int32_t EnclosedDeviceCheckBelix(HWND owner, int32_t code, int32_t element, const char* typeText, int32_t place,
                                 int32_t cancel, int32_t report);

// The lines of the question-error dialog and the report, from the check state.
struct DeviceCheckLine {
  enum Kind { kSeparator, kMessage, kRow } kind;
  int32_t id;           // the message of a kMessage line
  std::string label;    // of a row (CP1250)
  std::string value;
  bool red;
};
std::vector<DeviceCheckLine> DeviceCheckLines();
// The texts of the check state for the report and the dialog.
std::string DeviceCheckKindName();
std::string DeviceCheckVoltageText();
std::string DeviceCheckPlacementText();
std::string DeviceCheckPhaseText();
// The question-error dialog over the check state ("QuestionErrorBox", for PELO/SORAN
// "QuestionErrorBoxQXVPelo"): 1 when it ends with Cancel, 0 with OK.
int32_t DeviceCheckDialog(HWND owner);

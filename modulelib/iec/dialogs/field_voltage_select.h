// The field selection of a voltage level ("SelectedFieldBox"): the fields in use with
// the level each has, by its identifier, its name or an individual assignment; the
// individually assigned ones can be assigned to the chosen level or released.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "win32.h"

namespace modulelib {

constexpr int kFieldVoltageNone = 255;   // working level of a field without a level
// Mode bits of a field while the dialog runs.
constexpr uint8_t kVoltageByIdentifier = 1, kVoltageByName = 2, kVoltageIndividual = 4, kVoltageInfoOpen = 8;

// The commands of the dialog's keys, double-click and popup menu.
constexpr int kFieldVoltageAssign = 1614, kFieldVoltageRelease = 1615, kFieldVoltageToggle = 1616;

struct FieldVoltageSelectState {
  int level = 0;                          // the level the dialog assigns to
  uint8_t working[255] = {};              // per field index: 0..11, kFieldVoltageNone
  uint8_t mode[255] = {};
  char voltageTexts[12][8] = {};          // the levels' voltages as the dialog opened
  int focusedField = -1;                  // kept between runs
};
FieldVoltageSelectState& FieldVoltageSelect();

// The working levels and modes of every field in use, from `FieldVoltageLevel`.
void FieldVoltageWorkingFill();
// The fields the list shows: the common-plans field first when in use, then every field
// in use in index order.
std::vector<int> FieldVoltageListedFields();
// One field assigned to the dialog's level, released, or toggled; false when nothing
// changed (a field of a fixed level never changes).
bool FieldVoltageAssign(int field);
bool FieldVoltageRelease(int field);
bool FieldVoltageToggle(int field);
// Whether some changeable field's working level differs from what is stored (OK).
bool FieldVoltageSelectionChanged();
// OK: the working levels of the changeable fields in use become their stored numbers.
void FieldVoltageSelectionStore();

// The dialog's texts (module strings 3701-3708 over their defaults), loaded once.
const char* FieldVoltageText(int id);
// The level's description: voltage, prefix and unit, then its name in brackets.
std::string FieldVoltageLevelDescription(int level);

// The items of the row popup menu for the selected fields (`focused` the focused one).
struct FieldVoltageMenuItem {
  int command;   // 0 a separator
  std::string text;
  bool enabled;
};
std::vector<FieldVoltageMenuItem> FieldVoltageMenuItems(const std::vector<int>& selected, int focused);

// Runs the dialog for level 0..11 over the working bay record: 1 OK, 0 cancelled.
int SelectFieldsForVoltage(HWND parent, int level);
INT_PTR CALLBACK SetVoltageListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace modulelib

// The voltage levels and bays of the substation model: the twelve fixed voltage levels
// of the project with their names, voltages and colours, the level of every field, both
// records kept in element (1, 3) of the project data file, and the voltage-levels page
// on which the user edits the levels.
#pragma once

#include <cstddef>
#include <cstdint>

#include "win32.h"

#pragma pack(push, 1)

namespace modulelib {

struct [[gnu::packed]] IecVoltageLevelEntry {
  char name[16];          // at most 15 characters; default the level's letter
  double voltage;         // in units of the prefix (kV)
  char prefix[3];         // "k"
  double multiplier;      // 1000
  char unit[3];           // "V"
  uint32_t colour;        // COLORREF
  uint8_t reserved[64];
};
static_assert(sizeof(IecVoltageLevelEntry) == 106);
static_assert(offsetof(IecVoltageLevelEntry, voltage) == 16);
static_assert(offsetof(IecVoltageLevelEntry, prefix) == 24);
static_assert(offsetof(IecVoltageLevelEntry, multiplier) == 27);
static_assert(offsetof(IecVoltageLevelEntry, unit) == 35);
static_assert(offsetof(IecVoltageLevelEntry, colour) == 38);
static_assert(offsetof(IecVoltageLevelEntry, reserved) == 42);

constexpr int kIecVoltageLevelCount = 12;

// Segment (1, 3, 2) of the project data file.
struct [[gnu::packed]] IecVoltageLevels {
  char id[18];   // "IEC Voltage V8.50"
  IecVoltageLevelEntry level[kIecVoltageLevelCount];
};
static_assert(sizeof(IecVoltageLevels) == 1290);
static_assert(offsetof(IecVoltageLevels, level) == 18);

struct [[gnu::packed]] IecBayEntry {
  int32_t levelNumber;   // 1..12 = level 0..11; 0 none
  int32_t bayRow;        // the row of the field's bay in the model's table, 0 never built
  uint8_t reserved[68];
};
static_assert(sizeof(IecBayEntry) == 76);

constexpr int kIecBayCount = 255;   // field index 0-253 = field 1-254, 254 the common plans

// Segment (1, 3, 1) of the project data file.
struct [[gnu::packed]] IecBayTable {
  char id[14];   // "IEC Bay V8.50"
  IecBayEntry bay[kIecBayCount];
};
static_assert(sizeof(IecBayTable) == 19394);
static_assert(offsetof(IecBayTable, bay) == 14);

#pragma pack(pop)

// The working copies that the dialogs and checks use; the saved copies beside them say
// what the project data file holds.
IecVoltageLevels& IecVoltageLevelsWorking();
IecBayTable& IecBayTableWorking();

// The level letters "BCDEFGHJKLMN" and each level's voltage range [lower, upper) in kV.
char IecVoltageLevelLetter(int level);
double IecVoltageLevelLower(int level);
double IecVoltageLevelUpper(int level);
// A level's voltage moves in steps of 0.1 kV, and a typed one within 0.01 of a range's
// end counts as in it.
constexpr double kIecVoltageStep = 0.1;
constexpr double kIecVoltageTolerance = 0.01;

// The working voltage record with its identification and the defaults of every level.
void IecVoltageLevelsDefault();
// Both records from the project data file `unit`; what is missing or not recognised
// starts from the defaults and zero entries.
void IecVoltageBayLoad(int unit);
// Writes what differs from the saved copies (segment 1 the bays, 2 the levels); with
// nothing changed nothing is written. 0 done, 1 not written.
int IecVoltageBaySave(int unit);

// "%.1f" of the value, its ".0" dropped (110.0 -> 110, 0.4 stays).
void VoltageValueText(char* buffer, size_t size, double value);
// The first level (highest voltage first) whose voltage with its unit, such as "110kV",
// the text holds; for the identifier letter 'T' the voltage followed by "/" ("110/").
// A match right after a '.' does not count, but at the start of the text and for the
// lowest level it does. -1 when none.
int VoltageLevelFromName(char letter, const char* text);
// The level (0..11) of field index 0-254 and how it was found: 1 by the identifier's
// letter, 2 by the voltage in the field's name, 4 assigned to the field; -1 and mode 0
// for a field not in use or without a level.
int FieldVoltageLevel(int fieldIndex, int* mode);
// Whether a field in use has the level (0..11) stored in its bay entry.
bool IecVoltageLevelInUse(int level);

// The voltage-levels page ("IEC_61850_SingleLine_Dlg_Box_A"), a child page of the
// dialog that shows it; its records are saved when it closes.
INT_PTR CALLBACK VoltageLevelPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// Applies a typed voltage to level `level`: a value out of its range is brought to the
// range's nearer end, with a beep. The stored voltage.
double VoltageLevelVoltageSet(int level, double voltage);
// One step of 0.1 up (+1) or down (-1); at the end of the range a beep and no step.
double VoltageLevelVoltageStep(int level, int direction);

}  // namespace modulelib

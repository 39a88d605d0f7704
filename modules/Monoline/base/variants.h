// What every single-line device function shares: the module's four variants (decided
// afresh at each use from the utility mode, the IEC 61850 option and the current
// field) with their dialog templates and help files, the numbering of single-line
// symbols over the module's own and the qualified symbol database, the equipment state
// texts, and the edit state of the device being entered or modified.
#pragma once

#include <cstdint>
#include <string>

#include "grafik_record.h"

enum class SingleLineVariant { kBase, kBelix, kQxv, kIec };

constexpr int32_t kProjectLevelField = 255;
constexpr int32_t kIecOptionBit = 0x400;
constexpr int32_t kNewSingleLineDevice = -1000;

// The inputs of the decision, read from the records in force.
struct SingleLineVariantInputs {
  int32_t currentField = 0;
  int32_t utilityMode = 0;   // `UtilityDataMode`: 0 outside the project level
  int32_t iecOption = 0;
};
SingleLineVariant SingleLineVariantOf(const SingleLineVariantInputs& inputs);
SingleLineVariantInputs SingleLineVariantInputsNow();
SingleLineVariant SingleLineVariantNow();
// 1 at the project level in utility mode 2.
int IsQxvSingleLineProject();

enum class SingleLineDialog { kDeviceList, kModify, kEnter };
const char* SingleLineDialogTemplate(SingleLineDialog dialog, SingleLineVariant variant);
// Help file 1 of the module, chosen at its start.
const char* SingleLineHelpName(const SingleLineVariantInputs& inputs);

// Where a symbol number's graphics lie: 1-2048 the element of the module's own symbol
// database ("Monoline.Msf", unit 5), above 2048 element number-2048 of the qualified
// single-line symbol database; 0 is no symbol.
struct SingleLineSymbolSource {
  bool qualified = false;
  int32_t element = 0;
};
SingleLineSymbolSource SingleLineSymbolSourceOf(int32_t number);
constexpr int32_t kSingleLineSymbolUnit = 5;

// Angles are stored within 0-360 degrees.
double SingleLineAngleNormalised(double angle);

// The phases of a device beside its designation: "R", "S", "T" joined by commas when one
// or two of the three phase bits are set, "" otherwise.
std::string SingleLinePhasesText(uint16_t phases);

// The texts of the equipment states 0-4: the state combo box's and the device list's.
const char* EquipmentStateText(int32_t state);      // UTF-8
const char* EquipmentStateListText(int32_t state);  // UTF-8, "" for a new device

// The device being entered or modified.
struct SingleLineEditState {
  int32_t device = 0;             // kNewSingleLineDevice for a new one
  int32_t symbol = 0;
  int32_t page = 0;
  double x = 0, y = 0, angle = 0, angleShown = 0;
  double offsetX = 0, offsetY = 0;
  TextAttrib text{};
  uint8_t ownLine = 0, lineColour = 0, lineWidth = 4, lineType = 0;
  uint8_t mirror = 0;             // bit 0 mirror in X, bit 1 mirror in Y
  uint8_t state = 0;
  char description[32] = "";
  uint8_t templateLetter = 0;
  char symbolName[37] = "";
  // The utility and IEC values.
  int16_t voltage = 0;
  int16_t secondPlace = 0, thirdPlace = 0;
  uint16_t phases = 0;            // bit 0 R, bit 1 S, bit 2 T
  char operatingDesignation[15] = "";
  int32_t recordChanged = 0;
  int32_t symbolsChanged = 0;
  int32_t terminalsChanged = 0;
  int32_t textChanged = 0;        // the text attribute or offsets changed in a dialog
};
SingleLineEditState& SingleLineEdit();

// The designation text's offsets are kept within this distance of the symbol.
constexpr double kSingleLineOffsetLimit = 15.0;

// The fixed vocabulary of the utility exchange: the BELIX element kinds with one device
// code per kind and voltage, the PELO/SORAN device kinds with their code arithmetic,
// the voltage and letter tables of both, the identification of a device code, and the
// groups of the single-line symbol catalogue that the device checks compare against.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "win32.h"

namespace modulekit {
struct SymbolIndexEntry;
}  // namespace modulekit

constexpr int32_t kBelixKinds = 39;
constexpr int32_t kBelixVoltages = 8;
constexpr int32_t kPeloKinds = 27;
constexpr int32_t kPeloVoltages = 18;
constexpr int32_t kPeloCodes = kPeloKinds * kPeloVoltages;  // 486
constexpr int32_t kPeloLetters = 12;

// Kinds with behaviour of their own.
constexpr int32_t kBelixBusBarKind = 3;
constexpr int32_t kBelixTransformerKind = 29;
constexpr int32_t kBelixEnclosedKind = 35;
constexpr int32_t kPeloBusBarKind = 7;

#pragma pack(push, 1)
// One row of the BELIX element table, 190 bytes, texts zero-padded in CP1250.
struct [[gnu::packed]] BelixElementKind {
  char displayName[30];
  char collectionName[24];  // empty: none; a single blank: not exported
  char elementName[14];
  uint8_t elementClass;     // 0 station structure, 1 connection element, 2 equipment
  uint8_t byCode;           // identified by device codes
  uint8_t perPhase;         // installed per phase
  uint8_t codes[kBelixVoltages];
  char dataLabel[3][21];
  char dataXmlName[3][16];
};
// One row of the PELO/SORAN device kind table, 160 bytes.
struct [[gnu::packed]] PeloDeviceKind {
  char name[36];
  char shortName[37];
  uint8_t perPhase;
  uint8_t zero[18];
  char letters[4];
  char dataLabel[3][21];
  uint8_t byte159;
};
#pragma pack(pop)
static_assert(sizeof(BelixElementKind) == 190);
static_assert(offsetof(BelixElementKind, collectionName) == 30);
static_assert(offsetof(BelixElementKind, elementName) == 54);
static_assert(offsetof(BelixElementKind, elementClass) == 68);
static_assert(offsetof(BelixElementKind, byCode) == 69);
static_assert(offsetof(BelixElementKind, perPhase) == 70);
static_assert(offsetof(BelixElementKind, codes) == 71);
static_assert(offsetof(BelixElementKind, dataLabel) == 79);
static_assert(offsetof(BelixElementKind, dataXmlName) == 142);
static_assert(sizeof(PeloDeviceKind) == 160);
static_assert(offsetof(PeloDeviceKind, perPhase) == 73);
static_assert(offsetof(PeloDeviceKind, letters) == 92);
static_assert(offsetof(PeloDeviceKind, dataLabel) == 96);
static_assert(offsetof(PeloDeviceKind, byte159) == 159);

const BelixElementKind* BelixElementKindTable();  // kBelixKinds rows
const PeloDeviceKind* PeloDeviceKindTable();      // kPeloKinds rows

// By BELIX voltage index 0-7: "220kV" ... "0,4kV".
extern const char BelixVoltageTexts[kBelixVoltages][6];
// The BELIX field letters D, E, H, J, K, M, N (M serves 6 kV and 3 kV).
extern const char kBelixFieldLetters[8];
// By PELO voltage index 0-17: "750" ... "0,4", "-", "-".
extern const char PeloNominalVoltageTexts[kPeloVoltages][4];
// The twelve voltage letters "BCDEFGHJKLMN", the letter index of each PELO voltage
// index (12 none), the voltage text of each letter, the letter of each numeric voltage.
extern const char kPeloVoltageLetters[kPeloLetters + 1];
extern const uint8_t kPeloVoltageLetterIndex[kPeloVoltages];
extern const char PeloVoltageTexts[kPeloLetters][6];
extern const char PeloVoltageLetterTable[17];

// Code in, kind out; 1 when identified (voltage index 0-7), else kind and voltage 0.
int32_t BelixCodeIdentify(int32_t* code, int32_t* voltage);
// Codes 1-486: kind (code - 1) mod 27, voltage index (code - 1) div 27; else both 0.
int32_t PeloCodeIdentify(int32_t* code, int32_t* voltage);
// The voltage index of a device's utility code in the mode's voltage table; 0 when the
// mode has none or the code is not identified.
int32_t VoltageIndexOfDevice(int32_t code);
// The current of a PELO/SORAN device as the text below its symbol shows it: the value of
// its nominal data (three values separated by tabs, in the order of the kind's data
// labels) under the first label in amperes ("In [A]", "Ip [A]", "In(A)"), blanks cut;
// "" when the code is no PELO/SORAN code, its kind has no such label or the value is
// empty.
std::string VoltageCurrentText(int32_t code, const char* nominal);
// Bit n (taken as 8 bits) of the 64-bit set, low word bits 0-31; 0 for n of 64 and up.
int32_t TestBit64(int32_t n, uint32_t low, uint32_t high);

// What the single-line symbol catalogue tells of its symbols and groups.
constexpr int32_t kSymbolIndexMost = 2048;
constexpr int32_t kSymbolGroupsMost = 64;
constexpr int32_t kSymbolGroupNameSize = 36;
constexpr int32_t kSymbolGroupKindSlots = 39;
struct SymbolGroupState {
  int32_t indexCount = 0;
  HGLOBAL indexMemory = nullptr;  // indexCount entries of 38 bytes, locked while loaded
  void* indexBlock = nullptr;
  char groupNames[kSymbolGroupsMost][kSymbolGroupNameSize] = {};
  int32_t groupCount = 0;
  uint32_t groupSets[kSymbolIndexMost][2] = {};  // by index position: low and high word
  int16_t phaseCount[kSymbolIndexMost] = {};     // by index position, 0 not marked
  int16_t SymbolGroupKinds[kSymbolGroupKindSlots] = {};
  int32_t voltageIndex = 0;                      // left by DeviceSymbolGroupNumber
};
SymbolGroupState& SymbolGroups();
// The index entry at a position (identifier, name), or null.
const struct modulekit::SymbolIndexEntry* SymbolGroupIndexEntry(int32_t position);

// Loads the symbol index, the group names and sets and the phase counts from the
// single-line symbol catalogue, and maps the groups to the mode's kinds.
void SymbolGroupsLoad();
void SymbolGroupsFree();
// The 1-based group of the code's kind among the loaded groups, 0 when the code is not
// identified or no group has its kind; the voltage index stays in the group state.
int32_t DeviceSymbolGroupNumber(int32_t code);

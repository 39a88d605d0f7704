// The defaults of the fitting plan settings.
#include "stores/fitting_settings_defaults.h"

#include <cstring>

#include "grafik_record.h"
#include "stores/plan_graphics_defaults.h"

namespace modulekit {

namespace {

constexpr int32_t kCableSignText = 4597;
constexpr int32_t kCableSignWord = 4529;
constexpr int32_t kPotentialSignText = 9258;
constexpr int32_t kPotentialWord = 8988;
constexpr int32_t kSwitchWord = 9254;
constexpr int32_t kFittingText = 15307;
constexpr int32_t kBit13 = 0x2000;

uint8_t* Bytes(ProjectSettingsRecord& record) { return reinterpret_cast<uint8_t*>(&record); }

template <typename T>
T Get(ProjectSettingsRecord& record, int32_t offset) {
  T value;
  std::memcpy(&value, Bytes(record) + offset, sizeof value);
  return value;
}

template <typename T>
void Put(ProjectSettingsRecord& record, int32_t offset, const T& value) {
  std::memcpy(Bytes(record) + offset, &value, sizeof value);
}

TextAttrib SignText() {
  TextAttrib text;
  SettingsBlockInit(text);
  text.width = 1.5;
  text.height = 4.0;
  return text;
}

bool SignBlockSound(ProjectSettingsRecord& record, int32_t textOffset, int32_t distanceOffset) {
  const TextAttrib text = Get<TextAttrib>(record, textOffset);
  const double distance = Get<double>(record, distanceOffset);
  return text.width >= 0.01 && text.height >= 0.01 && distance >= kFittingDistanceMinimum &&
         distance <= kFittingDistanceMaximum;
}

}  // namespace

void FittingWireDistanceDefaults(ProjectSettingsRecord& record) {
  for (const FittingWireDistanceDefault& wire : kFittingWireDistances)
    for (int i = 0; i < 3; ++i) Put(record, wire.offset[i], wire.value[i]);
}

void CableSignFittingDefaults(ProjectSettingsRecord& record) {
  Put(record, kCableSignText, SignText());
  Put(record, kCableSignDistanceOffset, 17.0);
  Put(record, kCableSignWord, Get<int32_t>(record, kCableSignWord) & ~kBit13);
}

void PotentialSignFittingDefaults(ProjectSettingsRecord& record) {
  Put(record, kPotentialSignText, SignText());
  Put(record, kPotentialSignDistanceOffset, 20.0);
  const int32_t word = Get<int32_t>(record, kPotentialWord);
  Put(record, kPotentialWord, (word & 1) ? (word | kBit13) : (word & ~kBit13));
  Put(record, kSwitchWord, Get<int32_t>(record, kSwitchWord) | kBit13);
}

void FittingSettingsDefaults(ProjectSettingsRecord& record) {
  FittingWireDistanceDefaults(record);
  CableSignFittingDefaults(record);
  PotentialSignFittingDefaults(record);
  Put(record, kSwitchWord, kBit13);
  TextAttrib fitting{};
  fitting.alignment = 3;
  fitting.width = 2.0;
  fitting.height = 6.0;
  Put(record, kFittingText, fitting);
  Bytes(record)[212] = 0;
  Bytes(record)[213] = 0;
  TextAttrib function{};
  function.color = 1;
  function.alignment = 3;
  function.width = 1.25;
  function.height = 3.0;
  record.textBlockB = function;
  record.blockBExtra[0] = 25;
  record.blockBExtra[1] = 100;
}

bool FittingSignBlocksCheck(ProjectSettingsRecord& record) {
  bool reset = false;
  if (!SignBlockSound(record, kCableSignText, kCableSignDistanceOffset)) {
    CableSignFittingDefaults(record);
    reset = true;
  }
  if (!SignBlockSound(record, kPotentialSignText, kPotentialSignDistanceOffset)) {
    PotentialSignFittingDefaults(record);
    reset = true;
  }
  return reset;
}

}  // namespace modulekit

// The single-line device edit operations with the utility data of the device.
#include "editing/device_utility_edit.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "checks/device_field_locate.h"
#include "elements/iec_layers.h"
#include "iec/voltage_levels.h"
#include "single_line_stamp.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "plans/device_edit.h"
#include "plans/device_signs.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/letter_lists.h"
#include "base/variants.h"
#include "utilitymode/utility_mode.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kMostNumbers = 256;
constexpr int32_t kTypeLevel = 3, kUtilityCodeSegment = 2;
constexpr uint8_t kExistingState = 1;

// The entry's number when its designation is the letter followed by digits, else 0.
int32_t EntryNumber(const SignNumberEntry& entry, const char* code) {
  const size_t length = std::strlen(code);
  if (length == 0 || std::strncmp(entry.designation, code, length) != 0) return 0;
  char digits[sizeof entry.designation + 1] = {};
  std::memcpy(digits, entry.designation + length, sizeof entry.designation - length);
  char* end = nullptr;
  const long number = std::strtol(digits, &end, 10);
  return end != digits && *end == 0 ? static_cast<int32_t>(number) : 0;
}

}  // namespace

SingleLineUtilityDefaults& SingleLineUtilityDefault() {
  static SingleLineUtilityDefaults defaults;
  return defaults;
}

void SingleLineLocatedSidesTake() {
  const DeviceFieldState& located = DeviceField();
  if (located.field[0] < 0 || !SingleLineVoltageColourInForce()) return;
  SingleLineEditState& e = SingleLineEdit();
  SingleLineUtilityDefaults& defaults = SingleLineUtilityDefault();
  e.secondPlace = defaults.secondPlace = static_cast<int16_t>(located.otherPlace[0]);
  e.thirdPlace = defaults.thirdPlace = static_cast<int16_t>(located.otherPlace[1]);
  e.phases = defaults.phases = static_cast<uint16_t>(located.phases);
}

bool SingleLineUtilityDataKept() {
  const SingleLineVariantInputs in = SingleLineVariantInputsNow();
  return in.utilityMode > 0 || (in.iecOption && in.currentField == kProjectLevelField);
}

int32_t SingleLineSignNumberNext(const LetterListStore& lists, const char* code, int32_t place, bool perPlace) {
  char letter[4] = {};
  std::snprintf(letter, sizeof letter, "%.3s", code ? code : "");
  const int32_t count = lists.numberCount < kSignEntries ? lists.numberCount : kSignEntries;
  for (int32_t candidate = 1; candidate <= kMostNumbers; ++candidate) {
    bool taken = false;
    for (int32_t i = 0; i < count && !taken; ++i) {
      const SignNumberEntry& entry = lists.numbers[i];
      if (perPlace && entry.place != place) continue;
      taken = EntryNumber(entry, letter) == candidate;
    }
    if (!taken) return candidate;
  }
  return kMostNumbers + 1;
}

void FindOrAddSingleLineDeviceEntry(HWND dialog, int byName) {
  DeviceEditState& d = DeviceEdit();
  if (byName != 1 || utilitymode::UtilityDataMode() == 0) {
    FindOrAddDeviceListEntry(dialog, byName);
    return;
  }
  // Each field and place numbers its devices from 1: the number is chosen here and the
  // shared entry search takes the designation as it stands.
  const int32_t next = SingleLineSignNumberNext(LetterLists(), d.signCode, d.place, true);
  if (next <= kMostNumbers) std::snprintf(d.numberText, sizeof d.numberText, "%-i", static_cast<int>(next));
  FindOrAddDeviceListEntry(dialog, next <= kMostNumbers ? 0 : 1);
}

int SingleLineTypeUtilityCodeLoad(int32_t unit, int32_t type) {
  if (type <= 0) return 0;
  int16_t code = 0;
  int length = 0;
  if (DataBaseSegmensRead(unit, kTypeLevel, type, kUtilityCodeSegment, &code, sizeof code, &length) != 0 ||
      length != static_cast<int>(sizeof code))
    return 0;
  Apparatus().record.singleLineDataValue = code;
  SingleLineEdit().voltage = code;
  SingleLineUtilityDefault().code = code;
  return 1;
}

int SingleLineDeviceTypePartsLoad(HWND, int32_t unit, int32_t type) {
  if (!SingleLineUtilityDataKept()) return 0;
  return SingleLineTypeUtilityCodeLoad(unit, type);
}

void ReloadSingleLineDeviceState(HWND, int32_t reload, int32_t, int32_t, int32_t keep) {
  if (!SingleLineUtilityDataKept()) return;
  SingleLineEditState& e = SingleLineEdit();
  ApparatusRecord& r = Apparatus().record;
  const bool pelo = utilitymode::UtilityDataMode() == 2;
  if (DeviceEdit().device == kNewSingleLineDevice) {
    if (keep) return;
    SingleLineNewDeviceValuesTake();
    r.singleLineDataValue = e.voltage;
    r.secondaryPlace = e.secondPlace;
    r.tertiaryPlace = e.thirdPlace;
    r.builtInMark = static_cast<int16_t>(e.phases);
    if (pelo) r.state = kExistingState;
    return;
  }
  if (reload) SingleLineUtilityValuesLoad(r);
}

void SingleLineNewDeviceValuesTake() {
  if (!SingleLineUtilityDataKept()) return;
  SingleLineEditState& e = SingleLineEdit();
  const SingleLineUtilityDefaults& defaults = SingleLineUtilityDefault();
  e.voltage = defaults.code;
  e.secondPlace = defaults.secondPlace;
  e.thirdPlace = defaults.thirdPlace;
  e.phases = defaults.phases;
  std::memset(e.operatingDesignation, 0, sizeof e.operatingDesignation);
}

void SingleLineUtilityValuesLoad(const ApparatusRecord& r) {
  SingleLineEditState& e = SingleLineEdit();
  e.voltage = r.singleLineDataValue;
  e.secondPlace = r.secondaryPlace;
  e.thirdPlace = r.tertiaryPlace;
  e.phases = static_cast<uint16_t>(r.builtInMark);
  std::snprintf(e.operatingDesignation, sizeof e.operatingDesignation, "%.*s",
                static_cast<int>(sizeof r.transformerCatalogue), r.transformerCatalogue);
}

int32_t SingleLineFieldVoltageColour(int32_t fieldIndex) {
  if (fieldIndex < 0 || fieldIndex >= kProjectLevelField) return -1;
  switch (SingleLineVariantNow()) {
    case SingleLineVariant::kBelix: {
      // The voltage letter that begins the field's name.
      static constexpr char kBelixLetters[] = "DEHJKMN";
      const char first = ProjectFieldNames().designation[fieldIndex][0];
      const char* at = first ? std::strchr(kBelixLetters, first) : nullptr;
      return at ? static_cast<int32_t>(at - kBelixLetters) + 1 : -1;
    }
    case SingleLineVariant::kIec: {
      // The voltage levels own the drawing's colour slots from 8 on.
      const int level = FieldVoltageLevel(fieldIndex, nullptr);
      return level >= 0 ? kVoltageColourSlot + level : -1;
    }
    default: return -1;
  }
}

bool SingleLineVoltageColourInForce() {
  const SingleLineVariant variant = SingleLineVariantNow();
  if (variant == SingleLineVariant::kBase) return false;
  if (variant == SingleLineVariant::kIec && IecSingleLineWordGet() == 0) return false;
  const int32_t place = DeviceEdit().place;
  const int32_t field = place >= 1 ? PlaceFieldIndex(place - 1) : -1;
  return field >= 0 && SingleLineFieldVoltageColour(field) >= 0;
}

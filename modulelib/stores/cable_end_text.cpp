// Cable end designations: place, field and the end's device.
#include "stores/cable_end_text.h"

#include <cstring>

#include "stores/designations.h"
#include "stores/letter_lists.h"
#include "stores/places.h"
#include "stores/project_records.h"

namespace modulekit {

std::string CableFieldName(int32_t field) {
  const FieldNameTable& names = ProjectFieldNames();
  if (field < 1 || field > kFieldSlots) return {};
  const char* name = names.designation[field - 1];
  std::string text(name, strnlen(name, sizeof names.designation[0]));
  return !text.empty() && text[0] == '=' ? text.substr(1) : text;
}

namespace {

std::string EndText(const CableRecord& r, bool endB, int32_t currentField, int32_t place, int32_t position,
                    int32_t* result) {
  int32_t unused = 0;
  int32_t& state = result ? *result : unused;
  state = 1;
  std::string text;
  const PlaceStore& places = Places();
  if (place >= 1 && static_cast<size_t>(place) <= places.records.size()) {
    const int32_t field = places.records[static_cast<size_t>(place - 1)].field == 0
                              ? 1
                              : places.records[static_cast<size_t>(place - 1)].field;
    if (field != currentField) text = "=" + CableFieldName(field);
    std::string sign;
    PlaceSignAppend(sign, place - 1, position, 0);
    const char placePrefix = LetterLists().placePrefix;
    if (placePrefix && (sign.empty() || sign[0] != placePrefix)) sign.insert(sign.begin(), placePrefix);
    text += sign;
  } else {
    text = "+?";
  }
  const uint8_t assigned = endB ? r.end2Defined : r.end1Defined;
  if (!assigned) return text;
  state = endB ? r.end2State : r.end1State;
  if (state == 0) return text + "-(?)!";
  const char* device = endB ? r.end2Device : r.end1Device;
  text += "-" + std::string(device, strnlen(device, 17));
  if (state == 2) text += "-(?!)";
  return text;
}

}  // namespace

std::string CableEndSignText(const CableRecord& record, int32_t currentField, int32_t place, int32_t position,
                             int32_t swapped, int32_t* state) {
  return EndText(record, swapped != 0, currentField, place, position, state);
}

std::string CableEndSignTextReversed(const CableRecord& record, int32_t currentField, int32_t place,
                                     int32_t position, int32_t swapped, int32_t* state) {
  return EndText(record, swapped == 0, currentField, place, position, state);
}

}  // namespace modulekit

// The line a run over the mounting places shows for the place it works on.
#include "place_run_text.h"

#include <cstring>

#include "plans/stamp_variables.h"
#include "stores/designations.h"
#include "stores/places.h"
#include "stores/project_records.h"

using namespace modulekit;
using namespace modulelib;

std::string PlaceRunText(int32_t placeIndex, const std::string& tail, std::string* designation) {
  const PlaceRecord& place = Places().records[static_cast<size_t>(placeIndex)];
  const int fieldIndex = PlaceFieldIndex(placeIndex);
  char sign[128] = "";
  AppendFieldPrefix(sign);
  std::string fieldName = "ME??";
  if (place.field != 0 && fieldIndex >= 0 && fieldIndex < 255) {
    const char* name = ProjectFieldNames().designation[fieldIndex];
    fieldName.assign(name, strnlen(name, 16));
  }
  std::strncat(sign, fieldName.c_str(), 16);
  char placeSign[80] = "";
  PlaceSignText(1, placeIndex + 1, 0, placeSign);
  std::strncat(sign, placeSign, sizeof sign - std::strlen(sign) - 1);
  LoadFieldGroupTexts(fieldIndex);
  if (designation) *designation = sign;
  return fieldName + " " + sign + "  -  " + tail;
}

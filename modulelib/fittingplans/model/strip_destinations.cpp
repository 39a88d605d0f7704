// The destination records of a terminal strip and the designations they take.
#include "strip_destinations.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "fittingplans/fitting_plans.h"
#include "pointfiles/terminal_strip_services.h"
#include "stores/designations.h"
#include "stores/record_text.h"

using namespace modulekit;
using namespace modulelib;

namespace fittingplans {

namespace {

struct Designations {
  char field[18] = "";
  char place[18] = "";
};
Designations& Current() {
  static Designations d;
  return d;
}

}  // namespace

void StripDestinationsReset(int32_t count) {
  ConnectionTextTable& t = PlaceTerminalTexts();
  std::memset(&t, 0, sizeof t);
  t.count = static_cast<int16_t>(std::clamp(count, 0, kConnectionTextEntries));
  std::memcpy(t.version, "V8.41", 6);
}

void ClearDesignationTexts() { Current() = Designations{}; }

void SetPlaceDesignation(int32_t place) {
  char sign[48] = "";
  PlaceSignText(1, place, 0, sign);
  RecordTextSet(Current().place, sign);
}

void SetPlaceDesignationText(const char* text) { RecordTextSet(Current().place, text ? text : ""); }

void SetFieldDesignation(int32_t field) {
  char text[40] = "";
  AppendFieldPrefix(text);
  std::string name = FittingFieldName(field);
  if (name.size() > 17) name.resize(17);
  RecordTextSet(Current().field, (std::string(text) + name).c_str());
}

int32_t TerminalDestinationRecord(int32_t terminal, int32_t zone, int32_t prefixes, const char* text1,
                                  const char* text2, int32_t wireType) {
  if (terminal < 0 || terminal >= kConnectionTextEntries || zone < 0 || zone > 3) return 0;
  ConnectionTextZone& r = PlaceTerminalTexts().entries[terminal][zone];
  std::memcpy(r.field, Current().field, sizeof r.field);
  std::memcpy(r.place, Current().place, sizeof r.place);
  if (text1) {
    char prefix[4] = "";
    if (prefixes) AppendDevicePrefix(prefix);
    RecordTextSet(r.text1, (std::string(prefix) + text1).c_str());
  }
  if (text2) {
    char prefix[4] = "";
    if (prefixes) AppendTerminalStripPrefix(prefix);
    RecordTextSet(r.text2, (std::string(prefix) + text2).c_str());
  }
  r.wireType = static_cast<uint8_t>(wireType);
  return 1;
}

}  // namespace fittingplans

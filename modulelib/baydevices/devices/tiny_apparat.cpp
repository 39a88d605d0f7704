// The "TinyApparat" item: made from a device entry, converted from its older layout and
// read back from a communication device box.
#include "baydevices/tiny_apparat.h"

#include <cstring>
#include <string>

#include "cp1250.h"
#include "db_elem_group.h"
#include "stores/designations.h"
#include "stores/project_data.h"
#include "stores/record_text.h"

using namespace modulekit;

namespace baydevices {

namespace {

constexpr size_t kNameChars = 16;

// Copies at most `chars` characters of a source field of `sourceWidth` bytes up to its
// zero into a field of `width` bytes, zero-padded.
void TextCopy(char* field, size_t width, const void* source, size_t sourceWidth, size_t chars) {
  std::memset(field, 0, width);
  const auto* from = static_cast<const char*>(source);
  const size_t n = strnlen(from, sourceWidth < chars ? sourceWidth : chars);
  std::memcpy(field, from, n < width ? n : width);
}

template <size_t N, size_t M>
void TextTake(char (&field)[N], const char (&source)[M]) {
  TextCopy(field, N, source, M, N - 1);
}

std::string Bounded(const char* text, size_t chars) { return std::string(text, strnlen(text, chars)); }

// The field prefix, the name of the field that owns the place ("****" for field 0), the
// place prefix and name, and on a rail "/" and the rail's name.
std::string DeviceDesignation(const PlaceRecord& place, int rail) {
  char prefix[2] = "";
  AppendFieldPrefix(prefix);
  std::string text = prefix;
  text += place.field == 0 ? std::string("****") : Bounded(FieldDesignation(place.field), kNameChars);
  prefix[0] = 0;
  AppendPlacePrefix(prefix);
  text += prefix;
  text += Bounded(place.name, kNameChars);
  if (rail >= 1 && rail <= kPlaceRails) {
    text += '/';
    text += Bounded(place.railName[rail - 1], kNameChars);
  }
  return text;
}

}  // namespace

TinyApparatItem TinyApparatMake(const CommunicationDeviceEntry& entry) {
  const ApparatusRecord& r = entry.record;
  TinyApparatItem item{};
  RecordTextSet(item.version, kTinyApparatVersion);
  RecordTextSet(item.designation, DeviceDesignation(entry.place, r.rail).c_str());
  TextTake(item.deviceName, r.designation);
  item.state = r.state;
  TextCopy(item.manufacturer, sizeof item.manufacturer, r.manufacturer, sizeof r.manufacturer,
           sizeof item.manufacturer);
  item.referenceKind = r.typeNumber;
  item.value133 = r.secondNumber;
  TextTake(item.firstLine, r.comment);
  if (r.typeText[0] == 0)
    RecordTextSet(item.typeText, "Típus nélkül"_cp);
  else
    TextTake(item.typeText, r.typeText);
  TextTake(item.nominal, r.nominal);
  item.flags = r.placementBits;
  item.deviceFunctions = r.deviceFunctionsMark;
  item.value268 = r.kept13828;
  return item;
}

void ApparatusRecordFromTinyApparat(const TinyApparatItem& item, ApparatusRecord& r) {
  std::memset(&r, 0, sizeof r);
  std::memcpy(r.designation, item.deviceName, sizeof r.designation);
  std::memcpy(r.comment, item.firstLine, sizeof r.comment);
  std::memcpy(r.typeText, item.typeText, sizeof r.typeText);
  std::memcpy(r.nominal, item.nominal, sizeof item.nominal);
  std::memcpy(r.manufacturer, item.manufacturer, sizeof item.manufacturer);
  r.typeNumber = item.referenceKind;
  r.secondNumber = item.value133;
  r.state = item.state;
  r.placementBits = item.flags;
  r.deviceFunctionsMark = item.deviceFunctions;
}

void ConvertTinyApparatV850(uint8_t* buffer) {
  TinyApparatItemV850 old;
  std::memcpy(&old, buffer, sizeof old);
  TinyApparatItem item{};
  RecordTextSet(item.version, kTinyApparatVersion);
  TextTake(item.designation, old.designation);
  TextTake(item.deviceName, old.deviceName);
  item.state = old.state;
  item.referenceKind = old.referenceKind;
  item.value133 = old.value100;
  TextTake(item.firstLine, old.firstLine);
  TextTake(item.typeText, old.typeText);
  std::memcpy(item.nominal, old.nominal1, sizeof old.nominal1);
  std::memcpy(item.nominal + sizeof old.nominal1, old.nominal2, sizeof old.nominal2);
  item.value235 = old.value186;
  item.value239 = old.value190;
  item.value241 = old.value192;
  item.flags = old.flags;
  item.deviceFunctions = old.deviceFunctions;
  item.value268 = old.value195;
  std::memcpy(buffer, &item, sizeof item);
}

int32_t TinyApparatRead(TinyApparatItem& item) {
  uint8_t buffer[sizeof(TinyApparatItem)] = {};
  const int32_t length = JellOlvAdat_Nev(kTinyApparatItemName, buffer, sizeof buffer);
  std::memset(&item, 0, sizeof item);
  if (length >= static_cast<int32_t>(sizeof(TinyApparatItem)) &&
      RecordVersionIs(buffer, sizeof buffer, kTinyApparatVersion)) {
    std::memcpy(&item, buffer, sizeof item);
  } else if (length >= static_cast<int32_t>(sizeof(TinyApparatItemV850)) &&
             RecordVersionIs(buffer, sizeof buffer, kTinyApparatVersionV850)) {
    ConvertTinyApparatV850(buffer);
    std::memcpy(&item, buffer, sizeof item);
  } else {
    return 0;
  }
  // Whatever the drawing held, every text ends inside its field.
  RecordTextTerminate(item.designation);
  RecordTextTerminate(item.deviceName);
  RecordTextTerminate(item.firstLine);
  RecordTextTerminate(item.typeText);
  RecordTextTerminate(item.nominal);
  return 1;
}

}  // namespace baydevices

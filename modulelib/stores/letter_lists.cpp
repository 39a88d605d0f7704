// Designation letter lists and the place and field parts of designations.
#include "stores/letter_lists.h"

#include <cstring>

#include "frame/segment_readers.h"
#include "segbase.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_records.h"

namespace modulekit {

namespace {

// Reads a count segment and as many entries as the buffer holds.
template <typename Entry>
int ReadList(int unit, int level, int element, int32_t& count, Entry* entries) {
  count = 0;
  int32_t stored = 0;
  int length = 0;
  int result = DataBaseSegmensRead(unit, level, element, 1, &stored, 4, &length);
  if (result < 0) return result;
  if (length < 4 || stored < 0) stored = 0;
  if (stored > 256) stored = 256;
  if (stored == 0) return result;
  result = DataBaseSegmensRead(unit, level, element, 2, entries,
                               static_cast<int>(sizeof(Entry)) * stored, &length);
  // Only the entries read whole count.
  count = result < 0 ? 0 : length / static_cast<int>(sizeof(Entry));
  return result;
}

template <typename Entry>
int WriteList(int unit, int level, int element, int32_t count, const Entry* entries) {
  if (count < 0) count = 0;
  if (count > 256) count = 256;
  int result = SegmentsAtLeast(unit, level, element, 2);
  if (result == 0) result = DataBaseSegmensWrite(unit, level, element, 1, &count, 4);
  if (result == 0)
    result = DataBaseSegmensWrite(unit, level, element, 2, entries,
                                  static_cast<int>(sizeof(Entry)) * count);
  if (result == 0) {
    DataBaseUnitCloseOpen(unit);
    FieldUnit().projectChanged = 1;
  }
  return result;
}

}  // namespace

LetterListStore& LetterLists() {
  static LetterListStore store;
  return store;
}

int SignCodesRead(int unit) {
  LetterListStore& s = LetterLists();
  return ReadList(unit, 0, 4, s.codeCount, s.codes);
}

int SignCodesWrite(int unit) {
  const LetterListStore& s = LetterLists();
  return WriteList(unit, 0, 4, s.codeCount, s.codes);
}

int SignNumbersRead(int unit, int group) {
  LetterListStore& s = LetterLists();
  s.numberCount = 0;
  std::memset(s.numbers, 0, sizeof s.numbers);
  if (group <= 0) return -1;
  const int result = ReadList(unit, 2, group, s.numberCount, s.numbers);
  for (int i = 0; i < s.numberCount; ++i) s.numbers[i].designation[16] = 0;
  return result;
}

int SignNumbersWrite(int unit, int group) {
  if (group < 0) return 0;
  const LetterListStore& s = LetterLists();
  return WriteList(unit, 2, group, s.numberCount, s.numbers);
}

void PlaceSignAppend(std::string& text, int placeIndex, int rail, int prefix) {
  const LetterListStore& s = LetterLists();
  const PlaceStore& places = Places();
  if (prefix) text += s.placePrefix;
  if (placeIndex < 0 || placeIndex >= places.count ||
      placeIndex >= static_cast<int>(places.records.size())) {
    text += "****";
    return;
  }
  const PlaceRecord& place = places.records[placeIndex];
  text += std::string(place.name, strnlen(place.name, sizeof place.name));
  if (rail >= 1 && rail <= kPlaceRails) {
    text += s.railSeparator > ' ' ? s.railSeparator : '/';
    text += std::string(place.railName[rail - 1], strnlen(place.railName[rail - 1], 17));
  }
}

void FieldSignAppend(std::string& text, int placeIndex, int prefix) {
  const LetterListStore& s = LetterLists();
  const PlaceStore& places = Places();
  if (prefix) text += s.fieldPrefix;
  if (placeIndex < 0 || placeIndex >= places.count ||
      placeIndex >= static_cast<int>(places.records.size()) ||
      places.records[placeIndex].field == 0) {
    text += "****";
    return;
  }
  const auto& name = ProjectFieldNames().designation[places.records[placeIndex].field - 1];
  text += std::string(name, strnlen(name, sizeof name));
}

}  // namespace modulekit

// Designation letter lists of a field: the letter codes in use (level 0, element 4)
// and, per letter group, its devices (level 2, element = group), and the appenders of
// the place and field parts of a designation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#pragma pack(push, 1)

namespace modulekit {

struct [[gnu::packed]] SignCodeEntry {
  int16_t group;         // 1..256, the element of level 2 with the group's devices
  char code[4];
};
static_assert(sizeof(SignCodeEntry) == 6);

struct [[gnu::packed]] SignNumberEntry {
  int32_t apparatus;     // -1000: entered in a dialog, not stored yet
  int32_t place;
  int32_t rail;
  char designation[17];
};
static_assert(sizeof(SignNumberEntry) == 29);
static_assert(offsetof(SignNumberEntry, designation) == 12);
#pragma pack(pop)

constexpr int kSignEntries = 257;

struct LetterListStore {
  int32_t codeCount = 0;
  SignCodeEntry codes[kSignEntries];
  int32_t numberCount = 0;
  SignNumberEntry numbers[kSignEntries];
  char placePrefix = '+';   // the designation characters of the project settings
  char fieldPrefix = '=';
  char railSeparator = 0;   // 0 or a blank: "/"
};
LetterListStore& LetterLists();

int SignCodesRead(int unit);
int SignCodesWrite(int unit);
int SignNumbersRead(int unit, int group);
int SignNumbersWrite(int unit, int group);
void PlaceSignAppend(std::string& text, int placeIndex, int rail, int prefix);
void FieldSignAppend(std::string& text, int placeIndex, int prefix);

}  // namespace modulekit

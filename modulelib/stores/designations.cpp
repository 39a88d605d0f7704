// Designation builders of fields, places, devices and terminal strips, and the page grid
// references.
#include "stores/designations.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "cp1250.h"
#include "frame/module_shell.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_state.h"
#include "win32_user.h"

namespace modulekit {

namespace {

constexpr int kPlaceNameChars = 16;

void AppendChar(char* text, char c) {
  const size_t n = std::strlen(text);
  text[n] = c;
  text[n + 1] = 0;
}

char SettingsChar(int index, char standBy) {
  const char c = CurrentProjectSettings().designationChars[index];
  return c != 0 ? c : standBy;
}

std::string Limited(const char* text, size_t chars) { return std::string(text, strnlen(text, chars)); }

}  // namespace

void AppendFieldPrefix(char* text) { AppendChar(text, SettingsChar(0, '=')); }
void AppendPlacePrefix(char* text) { AppendChar(text, SettingsChar(1, '+')); }
void AppendDevicePrefix(char* text) { AppendChar(text, SettingsChar(2, '-')); }
void AppendTerminalStripPrefix(char* text) { AppendChar(text, SettingsChar(3, '-')); }

void AppendFieldMarkChar(char* text) {
  const ProjectSettingsRecord& settings = CurrentProjectSettings();
  if (settings.designationChars[0] != 0) AppendChar(text, settings.fieldMark);
}

void PlaceSignText(int prefix, int place, int rail, char* out) {
  out[0] = 0;
  const PlaceStore& places = Places();
  if (place < 1 || rail < 0 || places.records.empty()) return;
  std::string text;
  const char placePrefix = CurrentProjectSettings().designationChars[1];
  if (prefix && static_cast<unsigned char>(placePrefix) > ' ') text += placePrefix;
  char separator = CurrentProjectSettings().designationChars[4];
  if (static_cast<unsigned char>(separator) <= ' ') separator = '/';
  if (place <= places.count && static_cast<size_t>(place) <= places.records.size()) {
    const PlaceRecord& record = places.records[place - 1];
    text += Limited(record.name, kPlaceNameChars);
    if (rail > 0) {
      text += separator;
      if (rail <= kPlaceRails) text += Limited(record.railName[rail - 1], kPlaceNameChars);
    }
  } else {
    text += "?\?\?\?";
    if (rail > 0) {
      char code[4];
      NumberToLetterCode(rail - 1, 1, code, sizeof code);
      text += separator;
      text += code;
    }
  }
  std::snprintf(out, 40, "%s", text.c_str());
}

void PlaceFullSignText(int prefix, int place, int rail, char* out) {
  char text[64] = {};
  if (prefix) AppendFieldPrefix(text);
  const PlaceStore& places = Places();
  if (place >= 1 && place <= places.count && static_cast<size_t>(place) <= places.records.size()) {
    const int field = places.records[place - 1].field == 0 ? 1 : places.records[place - 1].field;
    std::strncat(text, FieldDesignation(field), 17);
  }
  char sign[40];
  PlaceSignText(prefix, place, rail, sign);
  std::snprintf(out, 64, "%s%s", text, sign);
}

int NumberToLetterCode(int number, int upper, char* out, size_t size) {
  if (size == 0) return 0;
  const char base = upper > 0 ? 'A' : 'a';
  if (number < 0) number = 0;
  char text[3] = {};
  if (number == 62) {
    text[0] = upper > 0 ? ' ' : '-';
  } else if (number < 26) {
    text[0] = static_cast<char>(base + number);
  } else {
    const int first = number / 26;
    text[0] = static_cast<char>(base + (first > 26 ? 25 : first - 1));
    text[1] = static_cast<char>(base + number % 26);
  }
  std::snprintf(out, size, "%s", text);
  return static_cast<int>(std::strlen(out));
}

void PageGridRefFormat(int page, int column, int row, char* out) {
  if (page <= 0) {
    std::snprintf(out, 17, " ?\?/?\?");
    return;
  }
  column = column < 0 ? 0 : column > 79 ? 79 : column;
  row = row < 0 ? 0 : row > 49 ? 49 : row;
  char text[64];
  std::snprintf(text, sizeof text, "%3i/  %2i  /  .  ", page, column / 5 + 1);
  const int columnOffset = column % 5 - 2;
  if (columnOffset >= 1) text[8] = '+';
  if (columnOffset == 2) text[9] = '+';
  if (columnOffset <= -1) text[5] = '-';
  if (columnOffset == -2) text[4] = '-';
  text[13] = static_cast<char>('A' + row / 5);
  const int rowOffset = row % 5 - 2;
  if (rowOffset >= 1) text[14] = '+';
  if (rowOffset == 2) text[15] = '+';
  if (rowOffset <= -1) text[12] = '-';
  if (rowOffset == -2) text[11] = '-';
  std::memcpy(out, text, 16);
  out[16] = 0;
}

int& ModuleMessagesOn() {
  static int on = 1;
  return on;
}

}  // namespace modulekit

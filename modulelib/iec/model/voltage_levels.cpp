// The voltage levels and bays of the substation model.
#include "iec/voltage_levels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "frame/module_shell.h"
#include "segbase.h"
#include "stores/field_unit.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr const char* kVoltageId = "IEC Voltage V8.50";
constexpr const char* kBayId = "IEC Bay V8.50";
constexpr int kLevel = 1, kElement = 3, kSegments = 5, kBaySegment = 1, kVoltageSegment = 2;
constexpr const char kLetters[] = "BCDEFGHJKLMN";
constexpr double kLower[kIecVoltageLevelCount] = {600, 380, 220, 110, 60, 45, 30, 20, 10, 6, 1, 0};
constexpr double kUpper[kIecVoltageLevelCount] = {1200, 600, 380, 220, 110, 60, 45, 30, 20, 10, 6, 1};
// The defaults are texts, as the system keeps them.
constexpr const char* kDefaultVoltage[kIecVoltageLevelCount] = {"750", "400", "220", "120", "66", "45",
                                                                "30",  "20",  "10",  "6",   "3",  "0.4"};
constexpr uint8_t kDefaultColour[kIecVoltageLevelCount][3] = {
    {176, 0, 176}, {108, 166, 254}, {174, 136, 68}, {255, 0, 0},   {0, 128, 128},   {0, 128, 0},
    {241, 138, 44}, {0, 196, 0},    {0, 0, 196},    {204, 204, 0}, {114, 255, 255}, {120, 120, 120}};
constexpr double kTolerance = kIecVoltageTolerance;
constexpr double kStep = kIecVoltageStep;

struct Copies {
  IecVoltageLevels voltage{};
  IecVoltageLevels voltageSaved{};
  IecBayTable bay{};
  IecBayTable baySaved{};
};
Copies& Records() {
  static Copies copies;
  return copies;
}

bool Starts(const char* stored, const char* id) { return std::strncmp(stored, id, std::strlen(id) + 1) == 0; }

void IdSet(char* field, size_t size, const char* id) {
  std::memset(field, 0, size);
  std::memcpy(field, id, std::strlen(id));
}

// A project data file whose first level has no slot for the element has no records
// yet and gets none: Segbase is not asked, so nothing is reported.
bool ElementSlot(int unit) {
  int size = 0;
  return GetHiearcElems(unit, kLevel, &size) == 0 && size >= kElement;
}

bool SegmentRead(int unit, int segment, void* out, size_t size, int* length) {
  *length = 0;
  if (!ElementSlot(unit)) return false;
  return DataBaseSegmensRead(unit, kLevel, kElement, segment, out, static_cast<int>(size), length) == 0;
}

bool FieldInUse(int index) {
  if (index < 0 || index >= kFieldSlots || !ProjectState().projectOpen) return false;
  return ProjectFieldTitles().flag[index] != 0;
}

std::string Text(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

void Beep() { MessageBeep(MB_OK); }

}  // namespace

IecVoltageLevels& IecVoltageLevelsWorking() { return Records().voltage; }
IecBayTable& IecBayTableWorking() { return Records().bay; }

char IecVoltageLevelLetter(int level) {
  return level >= 0 && level < kIecVoltageLevelCount ? kLetters[level] : '?';
}
double IecVoltageLevelLower(int level) { return level >= 0 && level < kIecVoltageLevelCount ? kLower[level] : 0; }
double IecVoltageLevelUpper(int level) { return level >= 0 && level < kIecVoltageLevelCount ? kUpper[level] : 0; }

void IecVoltageLevelsDefault() {
  IecVoltageLevels& v = IecVoltageLevelsWorking();
  std::memset(&v, 0, sizeof v);
  IdSet(v.id, sizeof v.id, kVoltageId);
  for (int k = 0; k < kIecVoltageLevelCount; ++k) {
    IecVoltageLevelEntry& e = v.level[k];
    e.name[0] = kLetters[k];
    e.voltage = std::strtod(kDefaultVoltage[k], nullptr);
    std::memcpy(e.prefix, "k", 1);
    e.multiplier = 1000.0;
    std::memcpy(e.unit, "V", 1);
    e.colour = RGB(kDefaultColour[k][0], kDefaultColour[k][1], kDefaultColour[k][2]);
  }
}

void IecVoltageBayLoad(int unit) {
  Copies& c = Records();
  IecVoltageLevelsDefault();
  std::memset(&c.voltageSaved, 0, sizeof c.voltageSaved);
  std::memset(&c.bay, 0, sizeof c.bay);
  std::memset(&c.baySaved, 0, sizeof c.baySaved);
  IdSet(c.bay.id, sizeof c.bay.id, kBayId);
  int length = 0;
  if (!SegmentRead(unit, kBaySegment, &c.baySaved, sizeof c.baySaved, &length)) return;
  if (length <= 0) IdSet(c.baySaved.id, sizeof c.baySaved.id, kBayId);
  if (Starts(c.baySaved.id, kBayId)) {
    c.bay = c.baySaved;
    for (int i = 0; i < kIecBayCount; ++i) {
      int mode = 0;
      const int level = FieldVoltageLevel(i, &mode);
      c.bay.bay[i].levelNumber = (mode & 7) != 0 ? level + 1 : 0;
    }
  }
  if (!SegmentRead(unit, kVoltageSegment, &c.voltageSaved, sizeof c.voltageSaved, &length)) return;
  if (Starts(c.voltageSaved.id, kVoltageId))
    c.voltage = c.voltageSaved;
  else
    c.voltageSaved = c.voltage;   // defaults alone are no change
}

int IecVoltageBaySave(int unit) {
  Copies& c = Records();
  const bool bay = std::memcmp(&c.bay, &c.baySaved, sizeof c.bay) != 0;
  const bool voltage = std::memcmp(&c.voltage, &c.voltageSaved, sizeof c.voltage) != 0;
  if (!bay && !voltage) return 0;
  if (!ProjectState().projectOpen || !ProjectState().projectWritable) return 1;
  if (!ElementSlot(unit)) return 1;
  int have = 0;
  int lengths[kSegments] = {};
  if (DataBaseGetSegmens(unit, kLevel, kElement, &have, lengths, kSegments) != 0) return 1;
  if (have < kSegments && DataBaseSetSegmens(unit, kLevel, kElement, kSegments) != 0) return 1;
  if (bay) {
    if (DataBaseSegmensWrite(unit, kLevel, kElement, kBaySegment, &c.bay, sizeof c.bay) != 0) return 1;
    c.baySaved = c.bay;
  }
  if (voltage) {
    if (DataBaseSegmensWrite(unit, kLevel, kElement, kVoltageSegment, &c.voltage, sizeof c.voltage) != 0) return 1;
    c.voltageSaved = c.voltage;
  }
  DataBaseUnitCloseOpen(unit);
  FieldUnit().projectChanged = 1;
  return 0;
}

void VoltageValueText(char* buffer, size_t size, double value) {
  if (!buffer || size == 0) return;
  std::snprintf(buffer, size, "%.1f", value);
  const size_t length = std::strlen(buffer);
  if (length > 2 && buffer[length - 1] == '0') buffer[length - 2] = 0;
}

int VoltageLevelFromName(char letter, const char* text) {
  if (!text || !text[0]) return -1;
  const IecVoltageLevels& v = IecVoltageLevelsWorking();
  for (int k = 0; k < kIecVoltageLevelCount; ++k) {
    const std::string unit = letter == 'T' ? "/"
                                           : Text(v.level[k].prefix, sizeof v.level[k].prefix) +
                                                 Text(v.level[k].unit, sizeof v.level[k].unit);
    // Counted in tenths, so that the steps do not drift.
    const long first = std::lround(kLower[k] * 10), end = std::lround(kUpper[k] * 10);
    for (long tenths = first; tenths < end; ++tenths) {
      char value[32];
      VoltageValueText(value, sizeof value, static_cast<double>(tenths) / 10.0);
      const std::string wanted = value + unit;
      for (const char* at = std::strstr(text, wanted.c_str()); at; at = std::strstr(at + 1, wanted.c_str())) {
        if (at == text || at[-1] != '.' || k == kIecVoltageLevelCount - 1) return k;
      }
    }
  }
  return -1;
}

int FieldVoltageLevel(int fieldIndex, int* mode) {
  if (mode) *mode = 0;
  if (!FieldInUse(fieldIndex)) return -1;
  const char first = ProjectFieldNames().designation[fieldIndex][0];
  if (first) {
    if (const char* at = std::strchr(kLetters, first)) {
      if (mode) *mode = 1;
      return static_cast<int>(at - kLetters);
    }
  }
  const FieldTitleTable& titles = ProjectFieldTitles();
  const int byName = VoltageLevelFromName(first, Text(titles.title[fieldIndex], sizeof titles.title[fieldIndex]).c_str());
  if (byName >= 0) {
    if (mode) *mode = 2;
    return byName;
  }
  const int32_t stored = IecBayTableWorking().bay[fieldIndex].levelNumber;
  if (stored > 0) {
    if (mode) *mode = 4;
    return stored >= 13 ? kIecVoltageLevelCount - 1 : stored - 1;
  }
  return -1;
}

bool IecVoltageLevelInUse(int level) {
  for (int i = 0; i < kIecBayCount; ++i)
    if (FieldInUse(i) && IecBayTableWorking().bay[i].levelNumber == level + 1) return true;
  return false;
}

double VoltageLevelVoltageSet(int level, double voltage) {
  IecVoltageLevelEntry& e = IecVoltageLevelsWorking().level[level];
  const double top = kUpper[level] - kStep;
  if (voltage > top + kTolerance) {
    Beep();
    voltage = top;
  } else if (voltage < kLower[level] - kTolerance) {
    Beep();
    voltage = kLower[level];
  }
  e.voltage = voltage;
  return voltage;
}

double VoltageLevelVoltageStep(int level, int direction) {
  IecVoltageLevelEntry& e = IecVoltageLevelsWorking().level[level];
  const double top = kUpper[level] - kStep;
  const double raw = e.voltage + direction * kStep;
  double voltage = std::round(raw * 10.0) / 10.0;
  // A step past an end of the range stops at that end, with a beep.
  if (direction > 0 && raw > top + kTolerance) {
    Beep();
    voltage = top;
  } else if (direction < 0 && raw < kLower[level] - kTolerance) {
    Beep();
    voltage = kLower[level];
  }
  e.voltage = std::clamp(voltage, kLower[level], top);
  return e.voltage;
}

}  // namespace modulelib

// The voltage levels' names, built-in colours and the colour file reader.
#include <cstdint>

#include "voltage_colours.h"

namespace volmark {
namespace {

struct Level {
  const char* name;
  uint8_t red, green, blue;
};
constexpr Level kLevels[kVoltageLevels] = {
    {"750kV", 176, 0, 176}, {"400kV", 108, 166, 254}, {"220kV", 174, 136, 68},  {"120kV", 255, 0, 0},
    {"66kV", 0, 128, 128},  {"45kV", 0, 128, 0},      {"30kV", 241, 138, 44},   {"20kV", 0, 196, 0},
    {"10kV", 0, 0, 196},    {"6kV", 204, 204, 0},     {"3kV", 114, 255, 255},   {"0,4kV", 120, 120, 120},
};

int32_t Part(const char* section, const char* key, int32_t fallback, const char* iniPath) {
  const UINT value = GetPrivateProfileIntA(section, key, fallback, iniPath);
  const int32_t signedValue = static_cast<int32_t>(value);
  return signedValue < 0 ? 0 : signedValue > 255 ? 255 : signedValue;
}

}  // namespace

const char* VoltageLevelName(int32_t level) {
  return level >= 0 && level < kVoltageLevels ? kLevels[level].name : "";
}

COLORREF VoltageLevelDefault(int32_t level) {
  if (level < 0 || level >= kVoltageLevels) return 0;
  return RGB(kLevels[level].red, kLevels[level].green, kLevels[level].blue);
}

void VoltageLevelColoursRead(const char* iniPath, COLORREF colours[kVoltageLevels]) {
  for (int32_t k = 0; k < kVoltageLevels; ++k) {
    const Level& l = kLevels[k];
    colours[k] = RGB(Part(l.name, "R-Value", l.red, iniPath), Part(l.name, "G-Value", l.green, iniPath),
                     Part(l.name, "B-Value", l.blue, iniPath));
  }
}

void VoltageLettersMark(const uint8_t* states, const char (*names)[37], int32_t fields,
                        uint8_t used[kVoltageLevels]) {
  for (int32_t k = 0; k < kVoltageLevels; ++k) {
    used[k] = 0;
    if (!states || !names) continue;
    for (int32_t f = 0; f < fields; ++f) {
      if (states[f] >= 1 && names[f][0] == kVoltageLetters[k]) {
        used[k] = static_cast<uint8_t>(kVoltageLetters[k]);
        break;
      }
    }
  }
}

}  // namespace volmark

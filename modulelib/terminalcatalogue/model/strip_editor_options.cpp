// The strip editor's options in section "TerminalState": their defaults, the current
// and the saved copy, read once from the user settings and written back where they
// changed.
#include "terminalcatalogue/strip_editor_settings.h"

#include <cstddef>
#include <iterator>

#include "frame/user_settings.h"
#include "plans/error_log.h"

using namespace modulekit;
using namespace modulelib;

namespace terminalcatalogue {

namespace {

constexpr COLORREF Rgb(int r, int g, int b) { return static_cast<COLORREF>(r | (g << 8) | (b << 16)); }

const TerminalStateValues kDefaults = {
    1, 1, 1,                                 // aktionMod, operationMod, isBehind
    1, 0, 1, 1,                              // errMapWrite, errMapMod, errSzumma, errSign
    1, 1, 1, 1, 1, 1,                        // the six type use findings
    1, 1, 1,                                 // end plate, separator, fitted separator rows
    1,                                       // isWorkArea
    static_cast<int32_t>(Rgb(248, 252, 232)), static_cast<int32_t>(Rgb(166, 20, 10)),
    static_cast<int32_t>(Rgb(0, 0, 255)), static_cast<int32_t>(Rgb(254, 236, 206)),
    750,                                     // workTime
    560.0, 10.0};

struct IntKey {
  const char* key;
  size_t offset;
  int32_t minimum, maximum;
};
const IntKey kIntKeys[] = {
    {"AktionMod", offsetof(TerminalStateValues, aktionMod), 0, 1},
    {"OperationMod", offsetof(TerminalStateValues, operationMod), 0, 3},
    {"IsBehind", offsetof(TerminalStateValues, isBehind), 0, 1},
    {"ErrMapWrite", offsetof(TerminalStateValues, errMapWrite), 0, 1},
    {"ErrMapMod", offsetof(TerminalStateValues, errMapMod), 0, 2},
    {"ErrSzumma", offsetof(TerminalStateValues, errSzumma), 0, 1},
    {"ErrSign", offsetof(TerminalStateValues, errSign), 0, 1},
    {"ErrTypeBonto", offsetof(TerminalStateValues, errTypeBonto), 0, 1},
    {"ErrTypeRovid", offsetof(TerminalStateValues, errTypeRovid), 0, 1},
    {"ErrTypeRovidNo", offsetof(TerminalStateValues, errTypeRovidNo), 0, 1},
    {"ErrNormalTypeBonto", offsetof(TerminalStateValues, errNormalTypeBonto), 0, 1},
    {"ErrNormalTypeRovid", offsetof(TerminalStateValues, errNormalTypeRovid), 0, 1},
    {"ErrNormalRovid", offsetof(TerminalStateValues, errNormalRovid), 0, 1},
    {"ErrTypeVegLap", offsetof(TerminalStateValues, errTypeVegLap), 0, 1},
    {"ErrTypeValasz", offsetof(TerminalStateValues, errTypeValasz), 0, 1},
    {"ErrTypeKisVal", offsetof(TerminalStateValues, errTypeKisVal), 0, 1},
    {"IsWorkArea", offsetof(TerminalStateValues, isWorkArea), 0, 1},
    {"BackColor", offsetof(TerminalStateValues, backColor), 0, 0xFFFFFF},
    {"TextColorType", offsetof(TerminalStateValues, textColorType), 0, 0xFFFFFF},
    {"TextColorAttrib", offsetof(TerminalStateValues, textColorAttrib), 0, 0xFFFFFF},
    {"BackNoColor", offsetof(TerminalStateValues, backNoColor), 0, 0xFFFFFF},
    {"WorkTime", offsetof(TerminalStateValues, workTime), 10, 10000},
};
static_assert(std::size(kIntKeys) == 22);
struct DoubleKey {
  const char* key;
  size_t offset;
  double minimum, maximum;
};
const DoubleKey kDoubleKeys[] = {
    {"TerminalLong", offsetof(TerminalStateValues, terminalLong), 50.0, 2200.0},
    {"SpaceLong", offsetof(TerminalStateValues, spaceLong), 0.0, 1800.0},
};

template <typename T>
T* At(TerminalStateValues& values, size_t offset) {
  return reinterpret_cast<T*>(reinterpret_cast<uint8_t*>(&values) + offset);
}

bool g_loaded = false;

}  // namespace

TerminalStateSettings& TerminalState() {
  static TerminalStateSettings settings{kDefaults, kDefaults};
  return settings;
}

const TerminalStateValues& TerminalStateDefaults() { return kDefaults; }

void TerminalStateLoad() {
  if (g_loaded) return;
  g_loaded = true;
  TerminalStateSettings& s = TerminalState();
  s.current = kDefaults;
  s.saved = kDefaults;
  for (const IntKey& k : kIntKeys)
    SettingIntRead(kTerminalStateSection, k.key, At<int32_t>(s.current, k.offset), At<int32_t>(s.saved, k.offset),
                   k.minimum, k.maximum);
  for (const DoubleKey& k : kDoubleKeys)
    SettingDoubleRead(kTerminalStateSection, k.key, At<double>(s.current, k.offset), At<double>(s.saved, k.offset),
                      k.minimum, k.maximum);
  LoadErrorListOptions(nullptr, "Terminal");
}

void TerminalStateSave() {
  SaveErrorListOptions();
  TerminalStateSettings& s = TerminalState();
  for (const IntKey& k : kIntKeys)
    SettingIntWrite(kTerminalStateSection, k.key, *At<int32_t>(s.saved, k.offset), *At<int32_t>(s.current, k.offset));
  for (const DoubleKey& k : kDoubleKeys)
    SettingDoubleWrite(kTerminalStateSection, k.key, *At<double>(s.saved, k.offset), *At<double>(s.current, k.offset));
  s.saved = s.current;
}

}  // namespace terminalcatalogue

// The IEC settings file of the station-bus module.
#include "baydevices/iec_settings.h"

#include <string>

#include "baydevices/dialog_placement.h"
#include "frame/combo_history.h"
#include "frame/module_shell.h"
#include "frame/user_settings.h"

using namespace modulekit;
using namespace modulelib;

namespace baydevices {

namespace {

constexpr char kImport[] = "IEC-Import";
constexpr char kPositions[] = "IEC-DlgPoz";

std::string IniPath() { return UserSettingsPath("IEC-Planwise.Ini"); }

// The screen limits of the positions: the host's screen rectangle less 50 and 20.
void Limits(int32_t* right, int32_t* bottom) {
  const RECT screen = HostScreenRect();
  *right = screen.right - 50;
  *bottom = screen.bottom - 20;
}

}  // namespace

IecSettings& IecSettingsCurrent() {
  static IecSettings settings;
  return settings;
}

IecSettings& IecSettingsAsRead() {
  static IecSettings settings;
  return settings;
}

void ReadIecSettingsIni(int32_t mode) {
  const std::string path = IniPath();
  const char* file = path.c_str();
  const int read = mode == 1 ? 1 : 0;
  IecSettings& s = IecSettingsCurrent();
  // Written, a key missing from the file is compared with the value read at the start.
  const IecSettings fallback = read ? IecSettings{} : IecSettingsAsRead();
  int32_t right = 0, bottom = 0;
  Limits(&right, &bottom);
  LogJobOptionsExchange(file, kImport, fallback, s, read);
  IniIntExchange(file, kPositions, "MainDlgPoint.X", fallback.mainX, &s.mainX, 0, right, read);
  IniIntExchange(file, kPositions, "MainDlgPoint.Y", fallback.mainY, &s.mainY, 0, bottom, read);
  IniIntExchange(file, kPositions, "GenDlgPoint.X", fallback.genX, &s.genX, 0, right, read);
  IniIntExchange(file, kPositions, "GenDlgPoint.Y", fallback.genY, &s.genY, 0, bottom, read);
  if (read) IecSettingsAsRead() = s;
}

}  // namespace baydevices

// Nominal-data labels and values of the device dialogs.
#include "plans/device_nominal.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "cp1250.h"
#include "frame/module_log.h"
#include "frame/name_lists.h"
#include "win32_user.h"

namespace {

constexpr int kValueIds[3] = {10501, 10502, 10503};

bool Defined(const char* name) { return name[0] != 0 && std::strcmp(name, "?") != 0; }

}  // namespace

void SetNominalDataLabels(HWND dialog, const char (*names)[21], const int labelIds[3]) {
  const bool firstDefined = Defined(names[0]);
  bool seenDefined = false;
  for (int i = 0; i < 3; ++i) {
    std::string label;
    if (!firstDefined) {
      label = "Adat " + std::to_string(i + 1) + ":";
    } else if (Defined(names[i])) {
      label = std::string(names[i], strnlen(names[i], 21)) + " =";
      seenDefined = true;
    } else if (seenDefined) {
      label = "-";
    }
    SetDlgItemTextA(dialog, labelIds[i], label.c_str());
  }
}

void ShowNominalDataValues(HWND dialog, int32_t, const char* nominal) {
  char text[64] = {};
  std::snprintf(text, sizeof text, "%s", nominal ? nominal : "");
  char values[3][21] = {};
  TabTextSplit3(text, values[0], values[1], values[2]);
  for (int i = 0; i < 3; ++i) SetDlgItemTextA(dialog, kValueIds[i], std::strcmp(values[i], "?") == 0 ? "" : values[i]);
}

// The catalogue choice of nominal data is not built yet: nothing is chosen.
int SelectDeviceNominalData(HWND) {
  MessageBeep(MB_ICONWARNING);
  ModuleSystemLog("Névleges adat választása nem érhető el"_cp.c_str(), "A névleges adatok változatlanok."_cp.c_str());
  return 0;
}

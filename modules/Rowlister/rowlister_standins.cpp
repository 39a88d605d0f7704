// The module's stand-ins.
#include "rowlister_standins.h"

#include <cstdio>
#include <string>

#include "frame/module_log.h"
#include "frame/module_shell.h"
#include "plans/error_log.h"
#include "rowlister_frame.h"
#include "volmarkmain.h"

namespace {

constexpr int32_t kNotInThisBuild = 9990;
constexpr int32_t kInformationIcon = 64;

void Tell(HWND owner) { VolmarkBoxQuestion(owner, ModuleResourceInstance(), kNotInThisBuild, "", kInformationIcon, 0); }

}  // namespace

namespace {

constexpr int32_t kListNotInThisBuild = 9991;

void LogNotBuilt(int kind) {
  const std::string format = ModuleString(kListNotInThisBuild, "", 256);
  char line[320];
  std::snprintf(line, sizeof line, format.c_str(), kind);
  HibaNaplo(0, line);
}

}  // namespace

void DrawnListStepStandIn(int kind) { LogNotBuilt(kind); }

void ListSettingsDialogStandIn(HWND owner, int) { Tell(owner); }

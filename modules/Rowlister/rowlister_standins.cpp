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


void ListSettingsDialogStandIn(HWND owner, int) { Tell(owner); }

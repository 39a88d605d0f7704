// The stamp dialog's stand-ins.
#include "ziradad_standins.h"

#include "frame/module_shell.h"
#include "volmarkmain.h"

namespace {

constexpr int32_t kNotInThisBuild = 9990;
constexpr int32_t kInformationIcon = 64;

void Tell(HWND owner) { VolmarkBoxQuestion(owner, ModuleResourceInstance(), kNotInThisBuild, "", kInformationIcon, 0); }

}  // namespace

void ArchiveDataDlgStandIn(HWND owner) { Tell(owner); }

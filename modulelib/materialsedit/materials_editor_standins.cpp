// The editor's stand-ins: each tells that its dialog is not in this build.
#include "materials_editor_standins.h"

#include "frame/module_shell.h"
#include "volmarkmain.h"

namespace {

constexpr int32_t kNotInThisBuild = 9990;
constexpr int32_t kInformationIcon = 64;

void Tell(HWND owner) { VolmarkBoxQuestion(owner, ModuleResourceInstance(), kNotInThisBuild, "", kInformationIcon, 0); }

}  // namespace

void OpenListGenerateDialogStandIn(HWND owner) { Tell(owner); }

void OpenListProcessingDialogStandIn(HWND owner) { Tell(owner); }

void PlaceMaterialsDialogStandIn(HWND dialog) { Tell(dialog); }

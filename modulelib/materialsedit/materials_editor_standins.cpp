// The materials list's stand-ins: each tells that its dialog is not in this build.
#include "materials_editor_standins.h"

#include "frame/module_shell.h"
#include "plans/error_log.h"
#include "volmarkmain.h"

namespace {

constexpr int32_t kNotInThisBuild = 9990;
constexpr int32_t kInformationIcon = 64;

void Tell(HWND owner) { VolmarkBoxQuestion(owner, ModuleResourceInstance(), kNotInThisBuild, "", kInformationIcon, 0); }

}  // namespace

void PlaceMaterialsDialogStandIn(HWND dialog) { Tell(dialog); }

int FieldPlaceListsGenerateStandIn() {
  ErrorListAddMessage(kNotInThisBuild, -1, -1, -1);
  return 1;
}

int DrawMaterialTablesOnPagesStandIn() {
  ErrorListAddMessage(kNotInThisBuild, -1, -1, -1);
  return 0;
}

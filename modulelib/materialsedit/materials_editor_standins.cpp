// The materials list's stand-ins: each tells that its dialog is not in this build.
#include "materials_editor_standins.h"

#include "frame/module_shell.h"
#include "plans/error_log.h"
#include "volmarkmain.h"

namespace {

constexpr int32_t kNotInThisBuild = 9990;

}  // namespace

int DrawMaterialTablesOnPagesStandIn() {
  ErrorListAddMessage(kNotInThisBuild, -1, -1, -1);
  return 0;
}

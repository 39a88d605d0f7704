// The build-up dialogs of devices without type. Until their lists are built, both tell
// the user and leave the working copies as they are.
#include "parts/typeless_buildup.h"

#include "frame/module_shell.h"
#include "message_box.h"
#include "win32_user.h"

namespace {

constexpr int32_t kNotYet = 21698;
constexpr uint32_t kInformationIcon = 0x40;

int32_t BuildUpStandIn(HWND owner) {
  ApplBoxQuestion(owner, ModuleResourceInstance(), kNotYet, "", kInformationIcon);
  return 0;
}

}  // namespace

int32_t SymbolBuildUpDlg(HWND owner) { return BuildUpStandIn(owner); }
int32_t BoxBuildUpDlg(HWND owner) { return BuildUpStandIn(owner); }

// The database lists module's state, its help and about box.
#include "base/rowlister_module_state.h"

#include <cstring>

#include "appl_dll_vez_mu.h"
#include "frame/ell.h"
#include "frame/module_shell.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace {

constexpr const char* kVersion = "V10.1.231121";

}  // namespace

ModuleSourceState ModuleSourceStateDefaults() {
  ModuleSourceState s;
  s.changed = 255;
  s.sourceKind = kSourceQualified;
  std::memset(s.others, 1, sizeof s.others);
  s.others[1] = 0;
  return s;
}

RowlisterModuleState& RowlisterModule() {
  static RowlisterModuleState state;
  return state;
}

std::atomic<int32_t>& RowlisterBusy() {
  static std::atomic<int32_t> busy{0};
  return busy;
}

void RowlisterHelpShow() { HtmlHelpA(GetDesktopWindow(), RowlisterModule().helpFile, HH_DISPLAY_TOPIC, 0); }

void RowlisterHelpContext(int32_t context) {
  HtmlHelpA(GetDesktopWindow(), RowlisterModule().helpFile, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(context));
}

void RefreshRootBars() {
  const ApplDllVezMu* host = ModuleHost();
  CheckModulRootBars(host && host->EditAllowed == 0 ? 1 : 0);
}

INT_PTR ModuleAboutBox(HWND owner) { return BoxAbout(owner, ModuleResourceInstance(), 1, kVersion); }

bool ListProjectOpen() {
  const Ell* ell = ModuleEll();
  if (!ell || !ell->SystemPaths) return false;
  const char* name = reinterpret_cast<const char*>(ell->SystemPaths + kSystemPathsProjectName);
  return name[0] != 0 && name[0] != '.';
}

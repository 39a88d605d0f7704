#include "frame/module_shell.h"

#include <string>

#include "command_sequencer.h"
#include "element_tool.h"
#include "floating_menus.h"
#include "message_box.h"

namespace {

constexpr const char* kSystemErrorCaption = "TarvoCAD VOLMARK V10.0 system ERROR:";
constexpr uint32_t kStopIcon = 16;

ModuleShellServices g_services{};

void Unfilled(const char* service) {
  const std::string text = std::string("The shell's service ") + service + " was called before the module entry filled it.";
  ModuleShell().messageBox(GetFocus(), text.c_str(), kSystemErrorCaption, kStopIcon);
}

void UnfilledLastCommand(int32_t) { Unfilled("LastCommand"); }
void UnfilledLogViewerClearDrawLogElem() { Unfilled("LogViewerClearDrawLogElem"); }
void UnfilledCheckModulRootBars(int32_t) { Unfilled("CheckModulRootBars"); }
void UnfilledDisabledAllNonFunkcionTool() { Unfilled("DisabledAllNonFunkcionTool"); }
void UnfilledSystemLog(const char*, const char*) { Unfilled("SystemLogMap"); }

template <class F>
void Fill(F& entry, F unfilled, F service) {
  if (entry == unfilled || entry == nullptr) entry = service ? service : unfilled;
}

// The shell's entries of `procs` that still hold their unfilled stand-in take the
// installed services.
void ServicesFill(ModuleShellProcs& procs) {
  Fill(procs.lastCommand, UnfilledLastCommand, g_services.lastCommand);
  Fill(procs.logViewerClearDrawLogElem, UnfilledLogViewerClearDrawLogElem, g_services.logViewerClearDrawLogElem);
  Fill(procs.checkModulRootBars, UnfilledCheckModulRootBars, g_services.checkModulRootBars);
  Fill(procs.disabledAllNonFunkcionTool, UnfilledDisabledAllNonFunkcionTool, g_services.disabledAllNonFunkcionTool);
  Fill(procs.systemLog, UnfilledSystemLog, g_services.systemLog);
}

ModuleShellProcs DefaultShellProcs() {
  ModuleShellProcs procs{};
  procs.messageBox = BaseMessageBox;
  procs.clearGrafikAreaTools = ClearGrafikAreaTools;
  procs.destroyRunningCommand = [] { DestroyRunningCommand(); };
  procs.processClear = ProcessClear;
  ServicesFill(procs);
  return procs;
}

}  // namespace

ModuleShellProcs& ModuleShell() {
  static ModuleShellProcs procs = DefaultShellProcs();
  return procs;
}

void ModuleShellReset() { ModuleShell() = DefaultShellProcs(); }

void ModuleShellServicesInstall(const ModuleShellServices& services) {
  g_services = services;
  ServicesFill(ModuleShell());
}

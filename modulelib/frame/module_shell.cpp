#include "frame/module_shell.h"

#include <string>

#include "command_sequencer.h"
#include "element_tool.h"
#include "floating_menus.h"
#include "message_box.h"

namespace modulekit {

namespace {

ShellServices g_services{};

ModuleShellProcs DefaultShellProcs() {
  ModuleShellProcs procs{};
  procs.messageBox = BaseMessageBox;
  procs.lastCommand = [](int32_t id) { ShellServiceCall(&ShellServices::lastCommand, "LastCommand", id); };
  procs.clearGrafikAreaTools = ClearGrafikAreaTools;
  procs.destroyRunningCommand = [] { DestroyRunningCommand(); };
  procs.logViewerClearDrawLogElem = [] {
    ShellServiceCall(&ShellServices::logViewerClearDrawLogElem, "LogViewerClearDrawLogElem");
  };
  procs.processClear = ProcessClear;
  procs.checkModulRootBars = [](int32_t flag) {
    ShellServiceCall(&ShellServices::checkModulRootBars, "CheckModulRootBars", flag);
  };
  procs.disabledAllNonFunkcionTool = [] {
    ShellServiceCall(&ShellServices::disabledAllNonFunkcionTool, "DisabledAllNonFunkcionTool");
  };
  procs.systemLog = [](const char* text, const char* second) {
    ShellServiceCall(&ShellServices::systemLog, "SystemLogMap", text, second);
  };
  procs.moduleRunEnded = [] { ShellServiceCall(&ShellServices::moduleRunEnded, "ModuleRunEnded"); };
  return procs;
}

}  // namespace

void ShellServicesInstall(const ShellServices& services) { g_services = services; }

const ShellServices& InstalledShellServices() { return g_services; }

void ShellServiceUnfilled(const char* service) {
  const std::string text = std::string("The shell's service ") + service + " was called before it was installed.";
  ModuleShell().messageBox(GetFocus(), text.c_str(), "TarvoCAD VOLMARK V10.0 system ERROR:", 16);
}

ModuleShellProcs& ModuleShell() {
  static ModuleShellProcs procs = DefaultShellProcs();
  return procs;
}

void ModuleShellReset() { ModuleShell() = DefaultShellProcs(); }

}  // namespace modulekit

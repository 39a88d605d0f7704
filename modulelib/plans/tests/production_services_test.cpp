// The service tables a module works with, as a module's start builds them: every slot
// holds a real function and none is empty.
#include <gtest/gtest.h>

#include "designation.h"
#include "dictionary.h"
#include "frame/module_shell.h"
#include "moduleframe/module_data.h"
#include "service_slots.h"
#include "stores/project_services.h"
#include "terminal_v910_exports.h"

using namespace modulekit;
using namespace modulelib;

namespace {

TEST(ProductionServicesTest, EveryModuleSlotIsARealFunction) {
  ShellServicesInstall(ShellServices{});
  ModuleShellReset();
  ProjectServicesReset();
  ModuleDataServicesInstall();

  // The kit leaves the module library's steps empty: a slot the start did not fill stays
  // empty and is caught here.
  const auto project = ServiceSlots(ProjectServices());
  for (size_t i = 0; i < project.size(); ++i) EXPECT_NE(project[i], nullptr) << "project service " << i;
  // The base's own calls, and the shell's at the project close.
  EXPECT_EQ(ProjectServices().deleteFloatingDesignationCursor, &DeleteFloatingDesignationCursor);
  EXPECT_EQ(ProjectServices().loadingDictionaryFile, &LoadingDictionaryFile);
  EXPECT_EQ(InstalledShellServices().terminalTablesV910Close, &GetTerminalManufacturerFrom_V910_Close);
  EXPECT_NE(InstalledShellServices().savePlanQualifiedVersions, nullptr);
  // No cover page module runs here: its pre-draw is the library's empty one.
  EXPECT_EQ(ProjectServices().coverPagePreDraw, &StoreCoverPagePreDrawNone);

  const auto shell = ServiceSlots(InstalledShellServices());
  for (size_t i = 0; i < shell.size(); ++i) EXPECT_NE(shell[i], nullptr) << "shell service " << i;
  const auto module = ServiceSlots(ModuleShell());
  for (size_t i = 0; i < module.size(); ++i) EXPECT_NE(module[i], nullptr) << "module service " << i;

  ProjectServicesDefaultsExtend(nullptr);
  ProjectServicesReset();
  ShellServicesInstall(ShellServices{});
}

// A module reads the terminal types of older fields with the shell's V9.10 tables.
TEST(ProductionServicesTest, TheOldTerminalTypesReachTheShellsV910Tables) {
  ShellServicesInstall(ShellServices{});
  ModuleDataServicesInstall();
  EXPECT_NE(InstalledShellServices().terminalManufacturerFromV910, nullptr);
  ProjectServicesDefaultsExtend(nullptr);
  ProjectServicesReset();
  ShellServicesInstall(ShellServices{});
}

}  // namespace

// Module start from the menus: a module started by its command with the host and the
// electrical records and unloaded again, the refusals, the about box; and the command
// filter that the graphic base asks before its own commands.
#include <gtest/gtest.h>

#include "drawing_settings.h"
#include "message_box.h"
#include "volmark_fixture.h"

namespace {

namespace fs = std::filesystem;

class ModuleTest : public VolmarkTest {
 protected:
  // The test module under the file name of a module of the table.
  void Install(const std::string& fileName) {
    fs::copy_file(TEST_MODULE_PATH, drive_.Linux("TarvoWin32/Volmark/" + fileName),
                  fs::copy_options::overwrite_existing);
  }
  std::string ModuleLog() { return ReadFile("TarvoWin32/Volmark/TestModule.log"); }
  bool Checked(int32_t command) {
    HMENU popup = GetSubMenu(GetMenu(window_), 0);
    return (GetMenuState(popup, static_cast<UINT>(command), MF_BYCOMMAND) & MF_CHECKED) != 0;
  }
};

TEST_F(ModuleTest, AModuleStartsFromItsCommandWithBothRecordsAndIsUnloadedAgain) {
  Install("Rowlister.Dll");
  Start();
  const int items = GetMenuItemCount(GetMenu(window_));
  SubSystemFukctionCall(32115);
  EXPECT_EQ(ModuleLog(), "start 15\n");
  EXPECT_EQ(ell()->ModuleNumber, 15);
  EXPECT_EQ(host_->ApplFunctionId, 32115);
  EXPECT_EQ(GetMenuItemCount(GetMenu(window_)), items + 1);
  EXPECT_TRUE(Checked(32115));
  // The module's window procedure is in front of the host's.
  host_->ApplWndProcChain(window_, WM_COMMAND, 13001, 0);
  EXPECT_EQ(ModuleLog(), "start 15\ncommand 13001\n");
  // Its own command again does nothing.
  SubSystemFukctionCall(32115);
  EXPECT_EQ(ModuleLog(), "start 15\ncommand 13001\n");
  SubSystemFukctionCall(31999);
  EXPECT_EQ(ModuleLog(), "start 15\ncommand 13001\nunload\n");
  EXPECT_EQ(ell()->ModuleNumber, ELL_MODULE_NONE);
  EXPECT_EQ(host_->ApplFunctionId, -1);
  EXPECT_EQ(GetMenuItemCount(GetMenu(window_)), items);
  EXPECT_FALSE(Checked(32115));
}

TEST_F(ModuleTest, RefusalsMissingModulesAndEntriesAndThePlaceholder) {
  Install("Ziradad.Dll");
  // A library without the module entry: the base's toolbar library stands for one.
  fs::copy_file(TARVO_BUILD_ROOT "/TarvoWin32/ToolBars.dll", drive_.Linux("TarvoWin32/Volmark/Catstore.Dll"));
  WriteFile("TarvoWin32/Volmark/TestModule.refuse", "");
  Start();
  SubSystemFukctionCall(32116);
  EXPECT_EQ(ModuleLog(), "start 16\nunload\n");
  EXPECT_EQ(host_->ApplFunctionId, -1);
  EXPECT_EQ(ell()->ModuleNumber, ELL_MODULE_NONE);

  AutomationLogClear();
  SubSystemFukctionCall(32106);  // no such file
  EXPECT_GE(AutomationLogFind(AUTOMATION_DIALOG, "VolmarkBox", 0), 0);
  EXPECT_EQ(host_->ApplFunctionId, -1);

  SubSystemFukctionCall(32117);  // no entry: stays loaded and counts as the active one
  EXPECT_EQ(host_->ApplFunctionId, 32117);
  SubSystemFukctionCall(31999);
  EXPECT_EQ(host_->ApplFunctionId, -1);

  AutomationLogClear();
  for (int32_t command : {32118, 32122, 32099, 31998}) SubSystemFukctionCall(command);
  EXPECT_EQ(AutomationLogCount(), 0);
  EXPECT_EQ(host_->ApplFunctionId, -1);
}

TEST_F(ModuleTest, TheAboutBoxShowsTheVersionWithTheIecExports) {
  Start();
  SubSystemFukctionCall(32121);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "V10.1.240212", 0), 0);
  EXPECT_LT(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "+SSD", 0), 0);
  Stop();
  Start("[system]\r\nSpecSystem=PLANWISE\r\n");
  SubSystemFukctionCall(32121);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "V10.1.240212+SSD+SCD", 0), 0);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "IEC 61850", 0), 0);
}

TEST_F(ModuleTest, WithoutAProjectTheModuleEntriesNeedingAFieldAreGreyed) {
  WriteFile("TarvoWin32/UserSettings/Project.Sta", std::string(13, '\0') + char(7));
  Start();
  HMENU popup = GetSubMenu(GetMenu(window_), 0);  // the full root menu: a field is open
  ASSERT_NE(GetMenuState(popup, 32106, MF_BYCOMMAND), 0xFFFFFFFFu);
  for (int32_t command : {32102, 32106, 32110, 32119, 32114})
    EXPECT_NE(GetMenuState(popup, static_cast<UINT>(command), MF_BYCOMMAND) & MF_GRAYED, 0u) << command;
  for (int32_t command : {32100, 32101, 32115, 32116, 32117})
    EXPECT_EQ(GetMenuState(popup, static_cast<UINT>(command), MF_BYCOMMAND) & MF_GRAYED, 0u) << command;
}

TEST_F(ModuleTest, TheCommandFilterLetsThroughRefusesAndDefersToTheRunningModule) {
  Start();
  host_->StatusLineMode = 2;  // the message line is shown
  struct Case {
    int32_t command;
    int32_t result;
    bool beep;
  } cases[] = {
      {300, 0, false},  {29008, 0, false}, {29001, 0, false}, {32000, 0, false}, {29023, 1, true},
      {1002, 1, true},  {1004, 1, true},   {5000, 1, true},   {1003, 1, true},
      {8802, 1, true},  {15001, 1, true},  {101, 0, false},   {2048, 0, true},
  };
  for (const Case& c : cases) {
    AutomationLogClear();
    EXPECT_EQ(Ok(c.command), c.result) << c.command;
    EXPECT_EQ(AutomationLogFind(AUTOMATION_BEEP, nullptr, 0) >= 0, c.beep) << c.command;
  }
  EXPECT_NE(std::string(MessageLineShown()).find("modul"), std::string::npos);
  // A module that handles the remaining commands itself lets them through, but not 1004.
  auto set = Export<void* (*)(void*)>("SetMainGrafikFunkction");
  int callback = 0;
  set(&callback);
  EXPECT_EQ(Ok(5000), 0);
  EXPECT_EQ(Ok(1004), 1);
  set(nullptr);
  // While the master data library was started last it owns some commands silently.
  SubSystemFukctionCall(32117);
  AutomationLogClear();
  EXPECT_EQ(Ok(1003), 1);
  EXPECT_LT(AutomationLogFind(AUTOMATION_BEEP, nullptr, 0), 0);
}

}  // namespace

namespace {

TEST_F(ModuleTest, ModuleGridsAreKeptPerSlotAndBarsComeBackWhenAModuleEnds) {
  WriteFile("TarvoWin32/UserSettings/User.ini",
            "[VOLMARK-Grids]\r\nGrid-X-[1]=0\r\nGrid-Y-[1]=2.5\r\n[ContextTextAttrib-(3)]\r\nConText=Mező\r\n");
  WriteFile("TarvoWin32/UserSettings/Project.Sta", std::string(13, '\0') + char(7));
  Start();
  auto get = Export<decltype(&GetVOLMARModulGrid)>("GetVOLMARModulGrid");
  auto set = Export<decltype(&SetVOLMARModulGrid)>("SetVOLMARModulGrid");
  EXPECT_EQ(get(12), -1);
  EXPECT_EQ(set(-1), -1);
  get(1);
  EXPECT_DOUBLE_EQ(host_->DrawingSettingsRecord->GridStepX, 0.0001);
  EXPECT_DOUBLE_EQ(host_->DrawingSettingsRecord->GridStepY, 2.5);
  get(4);
  EXPECT_DOUBLE_EQ(host_->DrawingSettingsRecord->GridStepX, 5.0);
  host_->DrawingSettingsRecord->GridStepX = 12.5;
  set(4);
  // A module that ends: with field 7 open the full root menu and the root toolbar come back.
  SetMenu(window_, original_);
  Export<decltype(&ChangeVOLMARKToolBar)>("ChangeVOLMARKToolBar")(0, 0);
  Export<decltype(&CheckVOLMARKMenu)>("CheckVOLMARKMenu")(0, 1, -1);
  EXPECT_NE(GetMenuState(GetSubMenu(GetMenu(window_), 0), 32106, MF_BYCOMMAND), 0xFFFFFFFFu);
  Export<decltype(&LastCommand)>("LastCommand")(13019);
  EXPECT_EQ(host_->LastCommandId, 13019);
  Stop();
  const std::string ini = ReadFile("TarvoWin32/UserSettings/User.ini");
  EXPECT_NE(ini.find("Grid-X-[4]=12.5000"), std::string::npos) << ini;
  EXPECT_EQ(ini.find("Grid-X-[2]"), std::string::npos) << "unchanged slots are not written";
}

}  // namespace

namespace {

TEST_F(ModuleTest, OwnerDrawTablesAreBuiltOnceReattachedAndInsertedFrom) {
  host_->MouseModeBits |= 0x4;  // owner-drawn menus
  Start();
  ASSERT_GT(host_->MenuTableCount, 10);
  MENUITEMINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_FTYPE | MIIM_DATA;
  ASSERT_TRUE(GetMenuItemInfoA(GetSubMenu(GetMenu(window_), 1), 0, TRUE, &info));
  EXPECT_NE(info.fType & MFT_OWNERDRAW, 0u);

  HMENU menu = CreatePopupMenu();
  AppendMenuA(menu, MF_STRING, 13603, "Elem törlése\t  Delete");
  HMENU sub = CreatePopupMenu();
  AppendMenuA(sub, MF_STRING, 13601, "Tulajdonságok");
  AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "Elem");
  auto made = Export<decltype(&MadeVOLMARKOwnerDrawMenu)>("MadeVOLMARKOwnerDrawMenu");
  made(menu, 2);
  const void* table = ell()->MenuTables[2];
  ASSERT_EQ(ell()->MenuTableCounts[2], 3);
  made(menu, 2);
  EXPECT_EQ(ell()->MenuTables[2], table);
  MenuEntry entry{};
  ASSERT_EQ(Export<decltype(&GetVOLMARKMenuItembyId)>("GetVOLMARKMenuItembyId")(13603, &entry), 1);
  EXPECT_STREQ(entry.KeyLabel, "Delete");
  EXPECT_GT(entry.LabelWidth, 2);
  EXPECT_EQ(static_cast<const MenuEntry*>(table)[2].Id, -1);  // the pull-down after its items
  HMENU target = CreatePopupMenu();
  auto add = Export<decltype(&AddVOLMARKMenu)>("AddVOLMARKMenu");
  EXPECT_EQ(add(target, 13603, 0), 1);
  EXPECT_NE(GetMenuState(target, 13603, MF_BYCOMMAND) & MF_GRAYED, 0u);
  EXPECT_EQ(add(target, 9999, 1), 0);
  host_->MouseModeBits &= ~0x4;
  EXPECT_EQ(Export<decltype(&AddVOLMARKMenuChanged)>("AddVOLMARKMenuChanged")(target, 13603, 14603, 1), 1);
  char text[64] = {};
  GetMenuStringA(target, 14603, text, sizeof text, MF_BYCOMMAND);
  EXPECT_STREQ(text, "Elem törlése");
  AutomationLogClear();
  made(menu, 24);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "NUMBER WRONG", 0), 0);
  // The save frees every table before the library can go.
  EXPECT_EQ(SubSystemSaveCall(1), 0);
  EXPECT_EQ(ell()->MenuTableCounts[2], 0);
  EXPECT_EQ(host_->MenuTable, nullptr);
  DestroyMenu(target);
  DestroyMenu(menu);
}

}  // namespace

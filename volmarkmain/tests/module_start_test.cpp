// Module start from the menus: a module started by its command with the host and the
// electrical records and unloaded again, the refusals, the about box; and the command
// filter that the graphic base asks before its own commands.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "base_state.h"
#include "cp1250.h"
#include "drawing_settings.h"
#include "grafik_record.h"
#include "message_box.h"
#include "plan_page_file.h"
#include "qualified_db.h"
#include "record_buffer_layout.h"
#include "record_api.h"
#include "selection_lists.h"
#include "volmark_fixture.h"
#include "work_area_window.h"

using namespace modulekit;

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
  // The sample project left by an earlier run as the last project, its own settings
  // naming the field: the user's defaults name no project's field.
  void LastProjectOnField(int field) {
    const std::string all = "TarvoWin32/Projects/Mintaprojekt.All";
    fs::create_directories(drive_.Linux("TarvoWin32/Projects"));
    fs::copy(TARVO_BUILD_ROOT "/TarvoWin32/Data/Mintaprojekt.All", drive_.Linux(all), fs::copy_options::recursive);
    std::string own = ReadFile(all + "/Mintaprojekt.Sta");
    ASSERT_EQ(own.size(), 15423u);
    own[13] = static_cast<char>(field);
    Start();
    std::memcpy(ell()->SystemPaths + 848, "Mintaprojekt", 13);
    ell()->SystemPaths[0] = 1;  // changed: the close writes it
    Stop();
    WriteFile(all + "/Mintaprojekt.Sta", own);
  }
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

void OtherLibrarysPreRedraw(HDC) {}

// A module that ends with hooks of its own still in the host record leaves no pointer
// into the library the shell frees; the hooks of others stay.
TEST_F(ModuleTest, TheHooksAModuleLeavesBehindGoWithItsLibrary) {
  Install("Rowlister.Dll");
  Start();
  SubSystemFukctionCall(32115);
  host_->PreRedrawHook = OtherLibrarysPreRedraw;
  host_->ApplWndProcChain(window_, WM_COMMAND, 13004, 0);
  ASSERT_NE(host_->PostRedrawHook, nullptr);
  ASSERT_NE(host_->CommandClearedHook, nullptr);
  SubSystemFukctionCall(31999);
  EXPECT_EQ(ModuleLog(), "start 15\nunload\n");
  EXPECT_EQ(host_->PostRedrawHook, nullptr);
  EXPECT_EQ(host_->CommandClearedHook, nullptr);
  EXPECT_EQ(host_->PreRedrawHook, &OtherLibrarysPreRedraw);
  host_->PreRedrawHook = nullptr;
}

// The host's second option word says "no module run" also while a running module shows
// a window of its own (the cabinet layout's layout list): choosing the module's entry
// then leaves it running. A module that has ended is loaded afresh by its entry, though
// the base clears the host's module-ended flag at its next message.
TEST_F(ModuleTest, ItsEntryReloadsAModuleOnlyOnceItHasEnded) {
  Install("Duvezido.Dll");
  Start();
  SubSystemFukctionCall(32108);
  host_->MouseModeBits |= 0x100;
  SubSystemFukctionCall(32108);
  EXPECT_EQ(ModuleLog(), "start 8\n") << "the running module was unloaded";
  EXPECT_EQ(host_->ApplFunctionId, 32108);

  host_->ApplWndProcChain(window_, WM_COMMAND, 13005, 0);
  MenuWndProc(window_, WM_NULL, 0, 0);
  ASSERT_EQ(host_->ModuleEndedFlag, 0);
  host_->MouseModeBits &= ~0x100;
  SubSystemFukctionCall(32108);
  EXPECT_EQ(ModuleLog(), "start 8\nend\nunload\nstart 8\n");
  SubSystemFukctionCall(31999);
}

// A page module reports its pages finished in its end, after its close has ended its run:
// the project tree comes back then, once, and not again when its library goes.
TEST_F(ModuleTest, AModuleThatReportsItsPagesAfterItsCloseGivesTheTreeBackOnce) {
  Install("Rowlister.Dll");
  Start();
  auto plansView = Export<int32_t (*)(int32_t)>("SetPlansWiewCommand");
  ASSERT_NE(plansView, nullptr);
  SubSystemFukctionCall(32115);
  auto treeRequests = [] {
    int count = 0;
    for (MSG message; PeekMessageA(&message, nullptr, WM_COMMAND, WM_COMMAND, PM_REMOVE);)
      count += message.wParam == 8802;
    return count;
  };
  treeRequests();
  host_->ApplWndProcChain(window_, WM_COMMAND, 13005, 0);
  EXPECT_EQ(treeRequests(), 0) << "no pages were reported";
  EXPECT_EQ(plansView(21002), 1);
  EXPECT_EQ(treeRequests(), 1) << "the tree reopens at the report after the close";
  SubSystemFukctionCall(31999);
  EXPECT_EQ(treeRequests(), 0) << "the library's going asks again";
}

// An ended module is no longer the running one for the shell's features, and a module
// that reported its pages finished gives the project tree back at its end, not only
// when its library goes.
TEST_F(ModuleTest, AtItsEndAModuleIsNoLongerTheActiveOneAndTheTreeComesBack) {
  Install("Dbflister.Dll");
  Start();
  auto routewiseCheck = Export<int32_t (*)()>("ROUTEWISE_Funkcion_Check");
  auto plansView = Export<int32_t (*)(int32_t)>("SetPlansWiewCommand");
  ASSERT_NE(routewiseCheck, nullptr);
  ASSERT_NE(plansView, nullptr);
  // The start's own window counts as work under way until its end, which may wait on the
  // main window: everything but the commands is answered meanwhile.
  for (int k = 0; k < 500 && __atomic_load_n(&host_->BusyCount, __ATOMIC_SEQ_CST) != 0; ++k) {
    for (MSG msg{}; PeekMessageA(&msg, nullptr, 0, WM_COMMAND - 1, PM_REMOVE) ||
                    PeekMessageA(&msg, nullptr, WM_COMMAND + 1, 0xFFFF, PM_REMOVE);)
      DispatchMessageA(&msg);
    Sleep(10);
  }
  ASSERT_EQ(__atomic_load_n(&host_->BusyCount, __ATOMIC_SEQ_CST), 0);
  AnswerBox(IDOK);
  SubSystemFukctionCall(32114);
  EXPECT_EQ(routewiseCheck(), 1) << "the lists module refuses the command channel while it runs";
  EXPECT_EQ(plansView(21002), 1);
  auto treeRequests = [] {
    int count = 0;
    for (MSG message; PeekMessageA(&message, nullptr, WM_COMMAND, WM_COMMAND, PM_REMOVE);)
      count += message.wParam == 8802;
    return count;
  };
  treeRequests();
  host_->ApplWndProcChain(window_, WM_COMMAND, 13005, 0);
  EXPECT_EQ(treeRequests(), 1) << "the tree reopens at the module's end";
  EXPECT_EQ(routewiseCheck(), 0) << "the ended module still counted as the running one";
  // Its library going at the next start asks for the tree no second time.
  Install("Rowlister.Dll");
  SubSystemFukctionCall(32115);
  EXPECT_EQ(treeRequests(), 0);
  EXPECT_EQ(ModuleLog(), "start 14\nend\nunload\nstart 15\n");
  SubSystemFukctionCall(31999);
}

// The warning about newer symbol database versions, once confirmed, stays quiet only
// until the next module starts.
TEST_F(ModuleTest, AModuleStartAsksAboutNewerDataVersionsAgain) {
  Install("Rowlister.Dll");
  Start();
  auto warn = Export<decltype(&NewVersionDetectedError)>("NewVersionDetectedError");
  AnswerBox(IDOK);
  EXPECT_EQ(warn(nullptr), IDOK);
  AnswerBox(IDCANCEL);
  EXPECT_EQ(warn(nullptr), 1);
  SubSystemFukctionCall(32115);
  EXPECT_EQ(warn(nullptr), IDCANCEL);
  SubSystemFukctionCall(31999);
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
  EXPECT_EQ(ShownCount(), 0);
  EXPECT_EQ(host_->ApplFunctionId, -1);
}

// The master-data library is a product of its own that the installation does not hold:
// its entry says so in words instead of naming a library that could not be loaded.
TEST_F(ModuleTest, TheMasterDataEntrySaysItIsNotPartOfTheInstallation) {
  Start();
  std::string text;
  AnswerBoxKeepingText(&text);
  SubSystemFukctionCall(32117);
  EXPECT_NE(text.find("Törzsadattár"), std::string::npos) << text;
  EXPECT_NE(text.find("nem része"), std::string::npos) << text;
  EXPECT_EQ(text.find(".Dll"), std::string::npos) << text;
  EXPECT_EQ(host_->ApplFunctionId, -1);
  EXPECT_EQ(ell()->ModuleNumber, ELL_MODULE_NONE);
}

TEST_F(ModuleTest, TheAboutBoxShowsTheVersionWithTheIecExports) {
  static char title[300];
  auto read = [](HWND dialog, const char*, void*) {
    AutomationGetText(dialog, 3204, title, sizeof title);
    return AUTOMATION_DIALOG_DONE;
  };
  Start();
  AutomationAnswerDialog("AboutBox", read, nullptr);
  SubSystemFukctionCall(32121);
  EXPECT_STREQ(title, "TarvoCAD VOLMARK – villamos tervező rendszer V10.1.240212");
  Stop();
  Start("[system]\r\nSpecSystem=PLANWISE\r\n");
  AutomationAnswerDialog("AboutBox", read, nullptr);
  SubSystemFukctionCall(32121);
  EXPECT_STREQ(title, "TarvoCAD VOLMARK – IEC 61850 állomásirányítás V10.1.240212+SSD+SCD");
}

TEST_F(ModuleTest, WithoutAProjectTheModuleEntriesNeedingAFieldAreGreyed) {
  LastProjectOnField(7);
  Start();
  // The project the start showed is current no more.
  std::memcpy(ell()->SystemPaths + 1, "................", 17);
  Export<void (*)()>("ModuleMenuEnable")();
  HMENU popup = GetSubMenu(GetMenu(window_), 0);  // the full root menu: a field is open
  ASSERT_NE(GetMenuState(popup, 32106, MF_BYCOMMAND), 0xFFFFFFFFu);
  for (int32_t command : {32102, 32106, 32110, 32119, 32114})
    EXPECT_NE(GetMenuState(popup, static_cast<UINT>(command), MF_BYCOMMAND) & MF_GRAYED, 0u) << command;
  for (int32_t command : {32100, 32101, 32115, 32116, 32117})
    EXPECT_EQ(GetMenuState(popup, static_cast<UINT>(command), MF_BYCOMMAND) & MF_GRAYED, 0u) << command;
}

// With a project and a field the entries follow the plan kind of the current field in
// the main settings record: the electrical plans' 2, or the 0 of a record that never had
// it set, enables them; another kind greys them.
TEST_F(ModuleTest, WithAProjectTheModuleEntriesFollowTheCurrentFieldsPlanKind) {
  LastProjectOnField(1);
  Start();
  Ell& record = *ell();
  std::memcpy(record.SystemPaths + 1, "Mintaprojekt", 13);
  HMENU popup = GetSubMenu(GetMenu(window_), 0);
  const auto menuEnable = Export<void (*)()>("ModuleMenuEnable");
  ASSERT_NE(menuEnable, nullptr);
  for (const auto& [kind, enabled] : {std::pair{2, true}, {0, true}, {1, false}, {6, false}}) {
    record.MainSettings[4528] = static_cast<uint8_t>(kind);
    menuEnable();
    for (int32_t command : {32102, 32105, 32106, 32110, 32119, 32114})
      EXPECT_EQ((GetMenuState(popup, static_cast<UINT>(command), MF_BYCOMMAND) & MF_GRAYED) == 0, enabled)
          << "kind " << kind << ", entry " << command;
  }
}

TEST_F(ModuleTest, TheCommandFilterLetsThroughRefusesAndDefersToTheRunningModule) {
  Start();
  host_->StatusLineMode = 2;  // the message line is shown
  struct Case {
    int32_t command;
    int32_t result;
    bool beep;
  } cases[] = {
      // 15001 opens the station explorer's setup dialog (closed unanswered).
      {15001, 1, false}, {300, 0, false},  {29008, 0, false}, {29001, 0, false}, {32000, 0, false},
      {29023, 1, true},  {1002, 1, true},  {1004, 1, true},   {5000, 1, true},   {1003, 1, true},
      {8802, 1, false},  {101, 0, false},  {2048, 0, true},
  };
  // The message line is read where the refusals wrote it: the start window, which may
  // still be going on its own thread, writes it again when it goes.
  std::string refused;
  for (const Case& c : cases) {
    AutomationLogClear();
    EXPECT_EQ(Ok(c.command), c.result) << c.command;
    EXPECT_EQ(AutomationLogFind(AUTOMATION_BEEP, nullptr, 0) >= 0, c.beep) << c.command;
    if (c.command == 1003) refused = MessageLineShown();
  }
  EXPECT_NE(refused.find("modul"), std::string::npos);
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
            "[VOLMARK-Grids]\r\nGrid-X-[1]=0\r\nGrid-Y-[1]=2.5\r\n[ContextTextAttrib-(3)]\r\nConText=Mező\r\n"
            "TextHeigth=3.5\r\nTextColor=40\r\n");
  LastProjectOnField(7);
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
  // Context texts keep their attributes: defaults where the file says nothing, values
  // clamped; an entry without a text is not written back.
  const auto& attribute = [&](int i) { return *reinterpret_cast<const TextAttrib*>(ell()->ContextAttributes[i]); };
  EXPECT_DOUBLE_EQ(attribute(3).height, 3.5);
  EXPECT_EQ(attribute(3).color, 32);
  EXPECT_EQ(attribute(3).alignment, 3);
  EXPECT_DOUBLE_EQ(attribute(0).width, 1.5);
  EXPECT_DOUBLE_EQ(attribute(0).height, 5.0);
  reinterpret_cast<TextAttrib*>(ell()->ContextAttributes[3])->bold = 1;
  reinterpret_cast<TextAttrib*>(ell()->ContextAttributes[5])->bold = 1;
  Export<decltype(&LastCommand)>("LastCommand")(13019);
  EXPECT_EQ(host_->LastCommandId, 13019);
  Stop();
  const std::string ini = ReadFile("TarvoWin32/UserSettings/User.ini");
  EXPECT_NE(ini.find("Grid-X-[4]=12.5000"), std::string::npos) << ini;
  EXPECT_EQ(ini.find("Grid-X-[2]"), std::string::npos) << "unchanged slots are not written";
  EXPECT_NE(ini.find("TextBold=1"), std::string::npos) << ini;
  EXPECT_EQ(ini.find("ContextTextAttrib-(5)"), std::string::npos) << ini;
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
  ASSERT_EQ(+ell()->MenuTableCounts[2], 3);
  made(menu, 2);
  EXPECT_EQ(+ell()->MenuTables[2], table);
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
  EXPECT_EQ(+ell()->MenuTableCounts[2], 0);
  EXPECT_EQ(host_->MenuTable, nullptr);
  DestroyMenu(target);
  DestroyMenu(menu);
}

// The items of a floating menu by id, with their texts and greyed states.
struct MenuItems {
  std::vector<UINT> ids;
  std::map<UINT, std::string> texts;
  std::map<UINT, bool> greyed;
  bool Has(UINT id) const { return texts.count(id) != 0; }
};

MenuItems ItemsOf(HMENU menu) {
  MenuItems items;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    const UINT id = GetMenuItemID(menu, i);
    if (id == 0 || id == static_cast<UINT>(-1)) continue;
    char text[96] = {};
    GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    items.ids.push_back(id);
    items.texts[id] = cp1250::ToUtf8(text);
    items.greyed[id] = (GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_GRAYED) != 0;
  }
  return items;
}

class FloatingMenuTest : public ModuleTest {
 protected:
  // A module running with the electrical menu table built from a menu of these entries;
  // the menu goes back to the caller to destroy.
  HMENU ModuleWithTable(int32_t table, std::initializer_list<UINT> ids, const char* text) {
    Install("Rowlister.Dll");
    Start();
    host_->MouseModeBits &= ~0x4;
    SubSystemFukctionCall(32115);
    HMENU menu = CreatePopupMenu();
    for (UINT id : ids) AppendMenuA(menu, MF_STRING, id, text);
    Export<decltype(&MadeVOLMARKOwnerDrawMenu)>("MadeVOLMARKOwnerDrawMenu")(menu, table);
    return menu;
  }
  // The module's floating menu as the base's right click builds it; the pop-ups of the
  // base's menu table are taken out before the menu goes, as the base does.
  MenuItems ModuleMenu() {
    HMENU popup = CreatePopupMenu();
    host_->FloatingMenuHook(popup);
    MenuItems items = ItemsOf(popup);
    for (int i = GetMenuItemCount(popup) - 1; i >= 0; --i)
      if (GetSubMenu(popup, i)) RemoveMenu(popup, static_cast<UINT>(i), MF_BYPOSITION);
    DestroyMenu(popup);
    return items;
  }
  MenuItems CommandMenu(uint32_t flags, int32_t points, int32_t id = 0) {
    host_->CommandMenuBits = static_cast<int32_t>(flags);
    host_->CommandMenuId = id;
    host_->BaseStateRecord->InputPointCount = points;
    HMENU popup = CreatePopupMenu();
    EXPECT_NE(host_->PointInputMenuHook, nullptr);
    if (host_->PointInputMenuHook) host_->PointInputMenuHook(popup);
    MenuItems items = ItemsOf(popup);
    DestroyMenu(popup);
    return items;
  }
};

TEST_F(FloatingMenuTest, TheRunningCommandsMenuOffersTheStepsOfItsState) {
  Install("Rowlister.Dll");
  Start();
  host_->MouseModeBits &= ~0x4;  // plain menus until the keys are looked at
  // No module: only the exit.
  MenuItems idle = CommandMenu(0x80000000u, 2);
  EXPECT_EQ(idle.ids, std::vector<UINT>{1108});
  EXPECT_EQ(idle.texts[1108], "Kilépés   ");
  SubSystemFukctionCall(32115);
  struct Case {
    uint32_t flags;
    int32_t points;
    std::vector<UINT> steps;
    UINT exitText;
  } cases[] = {
      {0x80000000u, 2, {1101, 1105, 1106, 1107, 1108}, 174},
      {0x80000000u, 3, {1101, 1102, 1104, 1103, 1105, 1106, 1107, 1108}, 174},
      {0x82000000u, 3, {1101, 1105, 1106, 1107, 1108}, 174},  // no closing of the line
      {0x80000000u, 0, {1108}, 174},
      {0x40000000u, 0, {1101, 1106, 1108}, 174},
      {0x34000000u, 0, {1101, 1106, 1108}, 174},
      {0, 0, {1108}, 175},
      {0x100000, 0, {1107, 1108}, 175},
  };
  for (const Case& c : cases) {
    MenuItems items = CommandMenu(c.flags, c.points);
    std::vector<UINT> steps;
    for (UINT id : items.ids)
      if (id >= 1101 && id <= 1108) steps.push_back(id);
    EXPECT_EQ(steps, c.steps) << std::hex << c.flags << " " << c.points;
    EXPECT_EQ(items.texts[1108], c.exitText == 174 ? "Eldob   " : "Kilépés   ") << std::hex << c.flags;
  }
  MenuItems line = CommandMenu(0x80000000u, 2);
  EXPECT_EQ(line.texts[1105], "Vonal vége    + Új vonal   ");
  EXPECT_EQ(line.texts[1101], "Utolsó pont törlése   ");
  // A connection, and the line and fill switches from the drawing settings.
  MenuItems connection = CommandMenu(0x80800200u, 2);
  EXPECT_EQ(connection.texts[1106], "Kapcsolat vége    + Kilépés   ");
  EXPECT_EQ(connection.texts[650], "Vonalrajzolás BE kapcsolása...");
  EXPECT_EQ(connection.texts[651], "Kitöltés rajzolás BE kapcsolása...");
  // Owner-drawn menus put the key after a tab.
  host_->MouseModeBits |= 0x4;
  MenuItems keyed = CommandMenu(0x80000000u, 2);
  EXPECT_EQ(keyed.texts[1101], "Utolsó pont törlése   \tDelete");
  EXPECT_EQ(keyed.texts[1108], "Eldob   \tEsc");
  host_->MouseModeBits &= ~0x4;
  // After the module the exit-only menu is back.
  SubSystemFukctionCall(31999);
  EXPECT_EQ(CommandMenu(0x80000000u, 2).ids, std::vector<UINT>{1108});
}

TEST_F(FloatingMenuTest, PageEntriesFollowThePageAndTheLimit) {
  Start();
  auto check = Export<decltype(&CheckRootModulMenu)>("CheckRootModulMenu");
  HMENU menu = CreatePopupMenu();
  for (UINT id : {1001u, 1003u, 13003u, 13004u, 13005u, 13008u, 13009u, 13010u})
    AppendMenuA(menu, MF_STRING, id, "x");
  struct Case {
    int32_t open, page, count, limit;
    bool newPage, down, up, view;
  } cases[] = {
      {1, 1, 1, 512, true, false, true, true},    {1, 2, 1, 512, false, true, false, true},
      {0, 1, 1, 512, false, false, true, false},  {1, 512, 600, 512, false, true, false, true},
      {1, 3, 5, 512, true, true, true, true},
  };
  for (const Case& c : cases) {
    check(menu, c.open, c.page, c.count, c.limit);
    MenuItems items = ItemsOf(menu);
    EXPECT_EQ(!items.greyed[1001], c.newPage) << c.page << "/" << c.count;
    EXPECT_EQ(!items.greyed[13004], c.down) << c.page << "/" << c.count;
    EXPECT_EQ(!items.greyed[13005], c.up) << c.page << "/" << c.count;
    EXPECT_EQ(!items.greyed[13008], c.view);
    EXPECT_TRUE(items.greyed[1003]);  // no page change without a page store
    EXPECT_FALSE(items.greyed[13003]);
  }
  host_->CommandMenuBits = 0x100;
  check(menu, 1, 1, 1, 512);
  EXPECT_TRUE(ItemsOf(menu).greyed[13003]);
  host_->CommandMenuBits = 0;
  EXPECT_EQ(Export<decltype(&IsPageChange)>("IsPageChange")(), 0);
  EXPECT_EQ(Export<decltype(&SetModulEXTENDBarEnabled)>("SetModulEXTENDBarEnabled")(3), 3);
  DestroyMenu(menu);
}

// Entry 1003 (store the page) follows each of the three marks of an unsaved page: the
// record store's change flag, the page-changed word and the page data word.
TEST_F(FloatingMenuTest, StoreEntryIsEnabledWhenThePageChanged) {
  Start();
  auto check = Export<decltype(&CheckRootModulMenu)>("CheckRootModulMenu");
  auto changed = Export<decltype(&IsPageChange)>("IsPageChange");
  HMENU menu = CreatePopupMenu();
  AppendMenuA(menu, MF_STRING, 1003, "x");
  ASSERT_NE(host_->DrawingPositionRecord, nullptr);
  // The page record a module hands the base with its page.
  DrawingDataPage pageRecord{};
  DrawingDataPage* page = &pageRecord;
  void* keptPage = host_->DrawingDataPage;
  host_->DrawingDataPage = page;
  const int32_t keptWord = host_->ChangeCountWord;
  const uint8_t keptChanged = host_->DrawingPositionRecord->changed;
  struct Case {
    uint8_t storeChanged;
    int32_t pageChangedWord;
    int32_t pageData;
    int32_t open;
    bool enabled;
  } cases[] = {
      {0, -1, 0, 1, false}, {1, -1, 0, 1, true}, {0, 2, 0, 1, true},
      {0, -1, 1, 1, true},  {1, 2, 1, 0, false},
  };
  for (const Case& c : cases) {
    host_->DrawingPositionRecord->changed = c.storeChanged;
    host_->ChangeCountWord = c.pageChangedWord;
    page->PageDataFlag = c.pageData;
    EXPECT_EQ(changed(), c.storeChanged || c.pageChangedWord != -1 || c.pageData ? 1 : 0);
    check(menu, c.open, 1, 1, 512);
    EXPECT_EQ(!ItemsOf(menu).greyed[1003], c.enabled)
        << +c.storeChanged << " " << c.pageChangedWord << " " << c.pageData << " " << c.open;
  }
  host_->DrawingPositionRecord->changed = keptChanged;
  host_->ChangeCountWord = keptWord;
  host_->DrawingDataPage = keptPage;
  DestroyMenu(menu);
}

TEST_F(FloatingMenuTest, TheEditPullDownRepeatsTheLastCommandByName) {
  Start();
  host_->MouseModeBits &= ~0x4;
  auto check = Export<decltype(&CheckMenuItems)>("CheckMenuItems");
  HMENU bar = CreateMenu();
  HMENU edit = CreatePopupMenu();
  for (UINT id : {1005u, 1006u, 1015u, 8001u, 8002u, 8003u, 8008u}) AppendMenuA(edit, MF_STRING, id, "x");
  for (int i = 0; i < 5; ++i) AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(CreatePopupMenu()), "p");
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(edit), "Szerkesztés");
  EXPECT_EQ(check(bar, edit, edit, 5), 1);  // the module's own
  EXPECT_EQ(check(bar, nullptr, edit, 4), 1);  // not at its place
  EXPECT_EQ(check(bar, nullptr, GetSubMenu(bar, 0), 0), 0);
  host_->LastCommandId = 8001;
  EXPECT_EQ(check(bar, nullptr, edit, 5), 0);
  MenuItems items = ItemsOf(edit);
  EXPECT_EQ(items.texts[1015], "Utolsó parancs ismétlése: &Másolás");
  EXPECT_FALSE(items.greyed[1015]);
  EXPECT_TRUE(items.greyed[8002]);  // nothing selected, no page
  EXPECT_TRUE(items.greyed[8003]);
  host_->LastCommandId = 105;
  check(bar, nullptr, edit, 5);
  items = ItemsOf(edit);
  EXPECT_EQ(items.texts[1015], "Utolsó parancs ismétlése:  -");
  EXPECT_TRUE(items.greyed[1015]);
  // A last command without an entry leaves the repeat entry out.
  host_->LastCommandId = 4711;
  check(bar, nullptr, edit, 5);
  EXPECT_FALSE(ItemsOf(edit).Has(1015));
  DestroyMenu(bar);
}

TEST_F(FloatingMenuTest, TheModulesMenuTakesItsTablesEntriesAndTheExtensionFlag) {
  HMENU menu = ModuleWithTable(
      8, {13851u, 13852u, 13853u, 13855u, 13858u, 13003u, 13004u, 13005u, 13007u, 13008u}, "Bekötés");
  ASSERT_NE(host_->FloatingMenuHook, nullptr);
  MenuItems plain = ModuleMenu();
  for (UINT id : {13851u, 13855u, 13858u, 13003u, 13007u}) EXPECT_TRUE(plain.Has(id)) << id;
  EXPECT_FALSE(plain.greyed[13851]);
  EXPECT_FALSE(plain.greyed[13003]);
  EXPECT_TRUE(plain.greyed[13858]);  // no page
  Export<decltype(&SetModulEXTENDBarEnabled)>("SetModulEXTENDBarEnabled")(1);
  MenuItems extended = ModuleMenu();
  EXPECT_TRUE(extended.Has(13851));
  EXPECT_TRUE(extended.greyed[13851]);
  EXPECT_TRUE(extended.greyed[13855]);
  SubSystemFukctionCall(31999);
  DestroyMenu(menu);
}

// With elements selected the module's floating menu is the base's selection menu, never
// the table's entries; the page-open word of the base enables the table's entries.
TEST_F(FloatingMenuTest, SelectedElementsGetTheBasesSelectionMenuAndAnOpenPageTheEntries) {
  HMENU menu = ModuleWithTable(8, {13851u, 13858u}, "Bekötés");
  host_->EditAllowed = 1;
  MenuItems open = ModuleMenu();
  EXPECT_FALSE(open.greyed[13858]);
  DesignationElemListaAdd(REC_TEXT, 200, 0);
  DesignationElemListaAdd(REC_TEXT, 300, 0);
  MenuItems selection = ModuleMenu();
  for (UINT id : {8001u, 8002u, 8019u, 8020u, 8009u}) EXPECT_TRUE(selection.Has(id)) << id;
  for (UINT id : {13851u, 13858u, 13003u}) EXPECT_FALSE(selection.Has(id)) << id;
  EXPECT_EQ(selection.ids.back(), 8009u);
  DesignationElemListaReset();
  host_->EditAllowed = 0;
  EXPECT_TRUE(ModuleMenu().greyed[13858]);
  SubSystemFukctionCall(31999);
  DestroyMenu(menu);
}

TEST_F(FloatingMenuTest, ThePageStripTableEndsItsMenusAfterThePageEntries) {
  HMENU menu = ModuleWithTable(13, {20101u, 13766u, 13767u, 13003u}, "Lap");
  Export<decltype(&SetMainVOLMARKPageBars)>("SetMainVOLMARKPageBars")(1, 0, 1);
  MenuItems command = CommandMenu(0x80000000u, 3);
  EXPECT_EQ(command.ids, (std::vector<UINT>{20101, 13766, 13767, 1108}));
  EXPECT_TRUE(command.greyed[13766]);  // page down not allowed
  EXPECT_FALSE(command.greyed[13767]);
  EXPECT_EQ(command.texts[1108], "Kilépés   ");
  EXPECT_EQ(ModuleMenu().ids, (std::vector<UINT>{20101, 13766, 13767}));
  SubSystemFukctionCall(31999);
  DestroyMenu(menu);
}

// The project pages entry of a module's menu uses the module's databases while it runs;
// the menu stays the ended module's until the next start, and then asks for the pages
// as the page strip does, with the tree's own databases.
TEST_F(FloatingMenuTest, TheProjectPagesEntryUsesTheModulesDatabasesOnlyWhileItRuns) {
  HMENU menu = ModuleWithTable(8, {8804u, 13851u}, "Tervlapok");
  // The base counts the module's window procedure in the chain while it runs; an ended
  // module is out of the chain, its library and menu tables still there.
  host_->ChainedModuleCount = 1;
  MenuItems running = ModuleMenu();
  EXPECT_TRUE(running.Has(8804));
  EXPECT_FALSE(running.Has(8802));
  host_->ChainedModuleCount = 0;
  MenuItems ended = ModuleMenu();
  EXPECT_TRUE(ended.Has(8802));
  EXPECT_FALSE(ended.greyed[8802]);
  EXPECT_FALSE(ended.Has(8804));
  SubSystemFukctionCall(31999);
  DestroyMenu(menu);
}

TEST_F(FloatingMenuTest, TheDifferenceEntryOfTheWiringMenuFollowsTheDifferenceMode) {
  HMENU menu = ModuleWithTable(2, {13018u, 13019u, 14655u}, "Bekötés");
  auto build = [&](int32_t options) {
    std::memcpy(ell()->MainSettings + 8988, &options, sizeof options);
    return ModuleMenu();
  };
  EXPECT_FALSE(build(0).Has(14655));
  MenuItems difference = build(0x1);
  EXPECT_TRUE(difference.Has(14655));
  EXPECT_TRUE(difference.greyed[14655]);  // no page open
  EXPECT_TRUE(difference.Has(13018));
  build(0);
  SubSystemFukctionCall(31999);
  DestroyMenu(menu);
}

std::vector<std::pair<int32_t, int32_t>> g_ToolbarStates;

TEST_F(FloatingMenuTest, ThePageBarCallbackIsTheShellsWhileItRunsAndGreysThePageBars) {
  Start();
  ASSERT_NE(host_->PageBarHook, nullptr);
  const HostTwoIntProc saved = host_->DisableToolbarProc;
  const int32_t callbacks = host_->ToolbarCallbacksOn;
  host_->DisableToolbarProc = [](int32_t id, int32_t state) { g_ToolbarStates.emplace_back(id, state); };
  host_->ToolbarCallbacksOn = 1;
  Export<decltype(&SetMainVOLMARKPageBars)>("SetMainVOLMARKPageBars")(1, 0, 1);
  g_ToolbarStates.clear();
  host_->PageBarHook(1);
  using States = std::vector<std::pair<int32_t, int32_t>>;
  EXPECT_EQ(g_ToolbarStates, (States{{1001, 0}, {13004, MF_GRAYED}, {13005, 0}, {13003, 0}}));
  // While the running command prohibits page operations the flag greys all four.
  host_->CommandMenuBits = 0x100;
  g_ToolbarStates.clear();
  host_->PageBarHook(1);
  EXPECT_EQ(g_ToolbarStates, (States{{1001, MF_GRAYED}, {13004, MF_GRAYED}, {13005, MF_GRAYED}, {13003, MF_GRAYED}}));
  g_ToolbarStates.clear();
  host_->PageBarHook(0);
  EXPECT_EQ(g_ToolbarStates[0], (std::pair<int32_t, int32_t>{1001, 0}));
  host_->CommandMenuBits = 0;
  host_->DisableToolbarProc = saved;
  host_->ToolbarCallbacksOn = callbacks;
  Stop();
  EXPECT_EQ(host_->PageBarHook, nullptr);
}

TEST_F(ModuleTest, TheSortLayerTableIsResetAndAnEmptyRecordWritten) {
  Start();
  SortLayerTable* table = host_->SortLayerTableRecord;
  ASSERT_NE(table, nullptr);
  *table = SortLayerTable{5, 7, 0};
  DrawingDataAdress(1);
  grafik_layers_clear();
  const int32_t before = get_record_adress(1001);
  Export<decltype(&Sort_grafik_layers_clear)>("Sort_grafik_layers_clear")();
  EXPECT_EQ(table->Count, 0);
  EXPECT_EQ(table->Second, 0);
  EXPECT_EQ(table->Changed, 1);
  ASSERT_GT(get_record_adress(1001), before);
  rewind_record();
  EXPECT_EQ(next_record(252, 1), REC_EMPTY);
}

TEST_F(ModuleTest, TheStampAreaGoesIntoTheBasesRecord) {
  Start("[system]\r\nStandard=GOST\r\n[StampArea-]\r\nFirstPage-X=10.5\r\nFirstPage-Y=40\r\n"
        "FolowPage-X=12\r\nFolowPage-Y=17\r\n");
  const StampAreaRecord* area = host_->StampArea;
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->Flags & 0x1, 1);
  EXPECT_DOUBLE_EQ(area->FirstX, 10.5);
  EXPECT_DOUBLE_EQ(area->FirstY, 40);
  EXPECT_DOUBLE_EQ(area->FollowX, 12);
  EXPECT_DOUBLE_EQ(area->FollowY, 17);
}

}  // namespace

// The README tells how the shipped configuration offers the station-bus module and how
// it is hidden: the shipped switch of the main ini file's [system] section puts
// "Állomásbusz" into the module menu, the other one leaves it out.
TEST_F(ModuleTest, TheSwitchTheReadmeNamesOffersTheStationBusModule) {
  std::ifstream in(TARVO_README);
  const std::string readme((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t at = readme.find("`SpecSystem=");
  ASSERT_NE(at, std::string::npos) << "the README does not say how the station-bus module is switched on";
  const std::string shipped = readme.substr(at + 1, readme.find('`', at + 1) - at - 1);
  const size_t next = readme.find("`SpecSystem=", at + 1);
  ASSERT_NE(next, std::string::npos) << "the README names the shipped value only";
  const std::string hidden = readme.substr(next + 1, readme.find('`', next + 1) - next - 1);
  auto offered = [this] {
    HMENU popup = GetSubMenu(GetMenu(window_), 0);
    return GetMenuState(popup, 32120, MF_BYCOMMAND) != 0xFFFFFFFFu;
  };
  Start("[system]\r\n" + shipped + "\r\n");
  EXPECT_TRUE(offered()) << shipped;
  Stop();
  Start("[system]\r\n" + hidden + "\r\n");
  EXPECT_FALSE(offered()) << hidden;
}

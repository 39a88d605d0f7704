// The station-bus module's frame: which commands it keeps and how each is started, the
// title block reload of the page jump, its menu and texts in its resource library, and
// the source project of a plan copy with the data folder the project open would give.
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>

#include <gtest/gtest.h>

#include "../../../segbase/tests/segbase_fixture.h"
#include "appl_dll_vez_mu.h"
#include "baylogic_frame.h"
#include "baylogic_commands.h"
#include "cp1250.h"
#include "plans/technical_plan_pages.h"
#include "frame/ell.h"
#include "frame/module_globals.h"
#include "module_menus.h"
#include "frame/module_log.h"
#include "frame/module_shell.h"
#include "plans/page_lock.h"
#include "plans/plan_copy.h"
#include "platform_paths.h"
#include "segbase.h"
#include "stores/field_database.h"
#include "stores/project_data.h"
#include "stores/project_services.h"
#include "stores/project_state.h"
#include "technical_plan_routines.h"
#include "device_description_line.h"
#include "plans/device_nominal.h"
#include "win32_user.h"

using namespace modulekit;
using namespace modulelib;

namespace {

namespace fs = std::filesystem;

using S = ModuleCommandStart;
using A = ModuleCommandAfter;

TEST(StationBusCommands, TheModuleKeepsItsCommandsWithTheirStartsAndPassesTheOthersOn) {
  const struct {
    int32_t id;
    ModuleCommandStart start;
    bool press;
    ModuleCommandAfter after;
    bool commandState;
  } kept[] = {
      {655, S::kPageTool, true, A::kEnableExact, false},  {1001, S::kPageTool, false, A::kNothing, false},
      {1003, S::kFull, true, A::kEnableAll, false},       {1007, S::kPageTool, false, A::kNothing, false},
      {8805, S::kPageTool, false, A::kNothing, false},    {13004, S::kPageTool, true, A::kEnableExact, false},
      {13008, S::kFull, false, A::kNothing, true},        {13012, S::kFull, true, A::kEnableAll, false},
      {13016, S::kFull, false, A::kNothing, true},        {14612, S::kFull, false, A::kNothing, false},
      {14615, S::kFull, true, A::kEnableAll, false},      {14618, S::kFull, false, A::kNothing, true},
      {14620, S::kFull, true, A::kEnableAll, false},      {22029, S::kFull, true, A::kEnableAll, false},
      {31736, S::kNone, false, A::kNothing, false},       {32121, S::kNone, false, A::kNothing, false},
  };
  for (const auto& k : kept) {
    const ModuleCommand* c = StationBusCommandOf(k.id);
    ASSERT_NE(c, nullptr) << k.id;
    EXPECT_EQ(c->start, k.start) << k.id;
    EXPECT_EQ(c->press, k.press) << k.id;
    EXPECT_EQ(c->after, k.after) << k.id;
    EXPECT_EQ(c->commandState, k.commandState) << k.id;
  }
  // The selection window keeps its contents for the drawing settings and the commands
  // of the tool bar's communication buttons.
  EXPECT_FALSE(StationBusCommandOf(1007)->clearWithId);
  EXPECT_FALSE(StationBusCommandOf(14610)->clearWithId);
  EXPECT_TRUE(StationBusCommandOf(13003)->clearWithId);
  for (int32_t id : {13006, 13011, 14619, 14621, 14635, 14648, 1002, 303})
    EXPECT_EQ(StationBusCommandOf(id), nullptr) << id;
}

TEST(StationBusCommands, TheTitleBlockIsLoadedAgainOnlyBetweenTheFirstPageAndTheOthers) {
  const struct {
    int32_t from, to;
    bool reload;
  } cases[] = {{1, 2, true}, {2, 1, true}, {2, 3, false}, {1, 1, false}, {5, 4, false}};
  for (const auto& c : cases) EXPECT_EQ(TitleBlockKindChanges(c.from, c.to), c.reload) << c.from << c.to;
}

TEST(StationBusResources, TheMenuReachesEveryFeatureAndTheTextsAreThere) {
  char windows[4096];
  ASSERT_GT(PlatformWindowsPath(BAYLOGIC_RC, windows, sizeof windows), 0u);
  HINSTANCE resources = LoadLibraryA(windows);
  ASSERT_NE(resources, nullptr);
  const std::set<int32_t> ids = ModuleMenuCommands(resources, "ModulMenu");
  ASSERT_FALSE(ids.empty());
  for (int32_t id : kBaylogicEditingCommands) EXPECT_TRUE(ids.count(id)) << id;
  for (int32_t id : {13012, 14611, 1001, 13003, 13004, 13005, 1003, 13007, 1007, 1010, 13801, 655, 656, 657, 103,
                     32121})
    EXPECT_TRUE(ids.count(id)) << id;
  for (int32_t id : ids) EXPECT_TRUE(id == 103 || StationBusCommandOf(id) != nullptr) << id;
  for (int32_t id : {1, 3, 4, 5, 585, 586, 673, 674, 850, 901, 1006, 2006, 2041, 2042, 2043, 2044, 2045, 2046,
                     2049, 2050, 2051, 20201, 20212, 24501, 24509}) {
    char text[256] = "";
    EXPECT_GT(LoadStringA(resources, static_cast<UINT>(id), text, sizeof text), 0) << id;
  }
  // The delete question of both the wire and the device commands.
  char question[256] = "";
  ASSERT_GT(LoadStringA(resources, 587, question, sizeof question), 0);
  EXPECT_STREQ(question, "Törli a kijelölt kommunikációs elemet?"_cp);
  FreeLibrary(resources);
}

// With difference display on, the menu's refresh sets the enabling of the difference
// entries that the menu's insertion added, and adds none of its own.
TEST(StationBusResources, TheMenuRefreshKeepsTheDifferenceEntriesItFound) {
  char windows[4096];
  ASSERT_GT(PlatformWindowsPath(BAYLOGIC_RC, windows, sizeof windows), 0u);
  HINSTANCE resources = LoadLibraryA(windows);
  ASSERT_NE(resources, nullptr);
  auto host = std::make_unique<ApplDllVezMu>();
  std::memset(host.get(), 0, sizeof(ApplDllVezMu));
  auto ell = std::make_unique<Ell>();
  std::memset(ell.get(), 0, sizeof(Ell));
  ModuleGlobalsRecord().host = host.get();
  ModuleGlobalsRecord().ell = ell.get();
  const auto keptDifferent = ProjectServices().isDifferent;
  ProjectServices().isDifferent = [](int32_t) -> int32_t { return 1; };
  HMENU menu = LoadMenuA(resources, "ModulMenu");
  ASSERT_NE(menu, nullptr);
  InsertDifferenceMenuItems(menu);
  const int count = GetMenuItemCount(menu);
  ModuleMenu() = menu;
  for (int i = 0; i < 3; ++i) EnableIecMenuItems(nullptr);
  EXPECT_EQ(GetMenuItemCount(menu), count);
  // At the back only the way to the front is open.
  EXPECT_FALSE(GetMenuState(menu, 32701, MF_BYCOMMAND) & MF_GRAYED);
  for (UINT id : {32702u, 32703u, 32704u}) EXPECT_TRUE(GetMenuState(menu, id, MF_BYCOMMAND) & MF_GRAYED) << id;
  ModuleMenu() = nullptr;
  DestroyMenu(menu);
  ProjectServices().isDifferent = keptDifferent;
  ModuleGlobalsRecord().host = nullptr;
  ModuleGlobalsRecord().ell = nullptr;
  FreeLibrary(resources);
}

// The source of a plan copy: the project "Forras" in the projects folder.
class SourceProjectTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    ModuleSystemLogSet([](const char*, const char*) {});
    const std::string sample = std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Data/Mintaprojekt.All";
    fs::copy(sample, Linux("Forras.All"), fs::copy_options::recursive);
    fs::rename(Linux("Forras.All/Mintaprojekt.Let"), Linux("Forras.All/Forras.Let"));
    host_ = std::make_unique<ApplDllVezMu>();
    std::memset(host_.get(), 0, sizeof(ApplDllVezMu));
    ell_ = std::make_unique<Ell>();
    std::memset(ell_.get(), 0, sizeof(Ell));
    ModuleGlobalsRecord().host = host_.get();
    ModuleGlobalsRecord().ell = ell_.get();
    FieldProject() = FieldProjectState{};
    std::strcpy(FieldProject().projectFolder, "C:\\Data\\");
    PlanCopy().sourceOpen = 0;
  }
  void TearDown() override {
    if (PlanCopy().sourceOpen) DataBaseUnitClose(0);
    PlanCopy().sourceOpen = 0;
    ModuleGlobalsRecord().host = nullptr;
    ModuleGlobalsRecord().ell = nullptr;
    ModuleSystemLogSet(nullptr);
    SegbaseTest::TearDown();
  }
  std::unique_ptr<ApplDllVezMu> host_;
  std::unique_ptr<Ell> ell_;
};

TEST_F(SourceProjectTest, TheSourceTakesTheDataFolderTheProjectOpenWouldGive) {
  std::strcpy(FieldProject().projectName, "Forras");
  ASSERT_EQ(SourceProjectOpen(nullptr), 0);
  EXPECT_STREQ(FieldProject().dataDirectory, "C:\\Data\\Forras.All\\");
  EXPECT_STREQ(ProjectHeader().designation, "MP-2024-01");
  DataBaseUnitClose(0);
  PlanCopy().sourceOpen = 0;

  // A single-line utility project keeps its data in the utility's centre folder.
  ell_->SingleLineProjectKind = 1;
  std::strcpy(ell_->UtilityCentreFolder, "C:\\Kozpont\\");
  ASSERT_EQ(SourceProjectOpen(nullptr), 0);
  EXPECT_STREQ(FieldProject().dataDirectory, "C:\\Kozpont\\");
}

TEST_F(SourceProjectTest, ANameThatIsNoProjectIsRefused) {
  std::strcpy(FieldProject().dataDirectory, "C:\\Data\\Cel.All\\");
  for (const char* name : {"", ".Forras"}) {
    std::strcpy(FieldProject().projectName, name);
    EXPECT_EQ(SourceProjectOpen(nullptr), 1) << name;
    EXPECT_EQ(PlanCopy().sourceOpen, 0) << name;
    EXPECT_STREQ(FieldProject().dataDirectory, "C:\\Data\\Cel.All\\") << name;
  }
  std::strcpy(FieldProject().projectName, "Nincsilyen");
  EXPECT_NE(SourceProjectOpen(nullptr), 0);
  EXPECT_STREQ(FieldProject().projectName, "................");
}

}  // namespace

namespace {

// The description line of a device without type in the station bus's form: the
// description, then the types of its groups in use.
TEST(StationBusDeviceDescriptionLine, TheDescriptionIsFollowedByTheTypesOfTheGroupsInUse) {
  auto record = std::make_unique<ApparatusRecord>();
  std::memset(record.get(), 0, sizeof(ApparatusRecord));
  std::strcpy(record->typeText, "Védelmi relé");
  EXPECT_EQ(DeviceDescriptionLineText(*record), "Védelmi relé");
  record->groupType[0] = 3;
  std::strcpy(record->groupTypeText[0], "X1");
  record->groupType[1] = 5;
  std::strcpy(record->groupTypeText[1], "X2");
  std::strcpy(record->groupTypeText[2], "X9");  // not in use: its type is 0
  EXPECT_EQ(DeviceDescriptionLineText(*record), "Védelmi relé; X1, X2");
  DeviceDescriptionLineInstall(true);
  EXPECT_EQ(TypelessDescriptionLine(), &DeviceDescriptionLineShow);
  DeviceDescriptionLineInstall(false);
  EXPECT_EQ(TypelessDescriptionLine(), nullptr);
}

}  // namespace

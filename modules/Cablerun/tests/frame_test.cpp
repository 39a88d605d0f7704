// The cable laying module's frame: which commands it keeps and how each is started,
// which drawing commands pass its layer guard, its menu and texts in its resource
// library, and the folder of the catalogue data.
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "appl_dll_vez_mu.h"
#include "cablelists/cable_list.h"
#include "cablelists/cable_ways.h"
#include "cablerun_frame.h"
#include "cablerun_commands.h"
#include "cp1250.h"
#include "frame/ell.h"
#include "frame/module_globals.h"
#include "frame/module_root.h"
#include "module_menus.h"
#include "base/analysis_settings.h"
#include "stores/field_database.h"
#include "platform_paths.h"
#include "win32_user.h"

using namespace modulekit;
using namespace modulelib;

namespace {

using S = ModuleCommandStart;
using A = ModuleCommandAfter;

TEST(CableCommands, TheModuleKeepsItsCommandsWithTheirStartsAndPassesTheOthersOn) {
  const struct {
    int32_t id;
    ModuleCommandStart start;
    bool clearWithId, press;
    ModuleCommandAfter after;
    bool commandState;
  } kept[] = {
      {101, S::kNone, false, false, A::kNothing, false},       {656, S::kPageTool, true, true, A::kEnableExact, false},
      {1001, S::kPageTool, true, false, A::kNothing, false},   {1003, S::kFull, true, true, A::kEnableAll, false},
      {1007, S::kPageTool, false, false, A::kNothing, false},  {1010, S::kFull, true, true, A::kEnableAll, false},
      {8805, S::kPageTool, true, false, A::kNothing, false},   {13005, S::kPageTool, true, true, A::kEnableExact, false},
      {13007, S::kFull, true, true, A::kEnableAll, false},     {13008, S::kFull, true, false, A::kNothing, true},
      {13014, S::kFull, false, false, A::kNothing, true},      {13801, S::kFull, true, false, A::kNothing, false},
      {13851, S::kFull, false, true, A::kEnableAll, false},    {13852, S::kFull, false, true, A::kEnableAll, false},
      {13853, S::kFull, false, true, A::kEnableAll, false},    {13854, S::kFull, false, false, A::kNothing, false},
      {13855, S::kFull, false, false, A::kNothing, true},      {13856, S::kFull, false, false, A::kNothing, true},
      {13857, S::kFull, false, true, A::kNothing, false},      {13858, S::kFull, false, false, A::kNothing, true},
      {13859, S::kFull, false, true, A::kNothing, false},      {13862, S::kFull, false, false, A::kNothing, true},
      {13864, S::kFull, false, false, A::kNothing, false},     {31724, S::kNone, false, false, A::kNothing, false},
      {31733, S::kNone, false, false, A::kNothing, false},     {32121, S::kNone, false, false, A::kNothing, false},
  };
  for (const auto& k : kept) {
    const ModuleCommand* c = CableCommandOf(k.id);
    ASSERT_NE(c, nullptr) << k.id;
    EXPECT_EQ(c->start, k.start) << k.id;
    EXPECT_EQ(c->clearWithId, k.clearWithId) << k.id;
    EXPECT_EQ(c->press, k.press) << k.id;
    EXPECT_EQ(c->after, k.after) << k.id;
    EXPECT_EQ(c->commandState, k.commandState) << k.id;
  }
  for (int32_t id : {13006, 13011, 13012, 13850, 13865, 14610, 1002, 303, 32120}) EXPECT_EQ(CableCommandOf(id), nullptr) << id;
}

TEST(CableCommands, OnlyTheDrawingCommandsMeetTheLayerGuard) {
  for (int32_t id : {303, 305, 307, 310, 313, 321, 323, 341, 345, 368, 501, 502, 513, 623, 639, 644, 19001, 19009,
                     19021, 19024, 19040, 19048, 19061, 19070, 19081, 19082, 19090})
    EXPECT_TRUE(CableDrawingCommand(id)) << id;
  for (int32_t id : {302, 306, 311, 312, 322, 324, 340, 346, 367, 503, 512, 622, 640, 643, 645, 19010, 19020, 19025,
                     19049, 19071, 19083, 19089, 19091, 1001, 13858})
    EXPECT_FALSE(CableDrawingCommand(id)) << id;
}

// The module's resource library as the shell loads it; null when it is not there.
HINSTANCE CableResourcesLoad() {
  char windows[4096];
  if (PlatformWindowsPath(CABLERUN_RC, windows, sizeof windows) == 0) return nullptr;
  return LoadLibraryA(windows);
}

TEST(CableResources, TheMenuReachesEveryFeatureAndTheTextsAreThere) {
  HINSTANCE resources = CableResourcesLoad();
  ASSERT_NE(resources, nullptr);
  const std::set<int32_t> ids = ModuleMenuCommands(resources, "ModulMenu");
  ASSERT_FALSE(ids.empty());
  for (int32_t id : kCableEditingCommands) EXPECT_TRUE(ids.count(id)) << id;
  for (int32_t id : kCablePlaceListCommands) EXPECT_TRUE(ids.count(id)) << id;
  for (int32_t id = 13851; id <= 13864; ++id) EXPECT_TRUE(ids.count(id)) << id;
  for (int32_t id : {1001, 13003, 13004, 13005, 1003, 13007, 1007, 1010, 13801, 655, 656, 657, 13008, 13009, 13010,
                     103, 32121})
    EXPECT_TRUE(ids.count(id)) << id;
  // The dimensioning and construction commands of the graphic base, on the module's
  // menu, go on to the base past its active layer guard.
  for (int32_t id : {19001, 19003, 19009, 19021, 19040, 19061, 19070, 19081, 19082, 19090})
    EXPECT_TRUE(ids.count(id)) << id;
  for (int32_t id : ids) EXPECT_TRUE(id == 103 || CableCommandOf(id) != nullptr || CableDrawingCommand(id)) << id;
  // 901-903 are the cable list editor's button names.
  for (int32_t id : {1, 901, 902, 903, 1006}) {
    char text[256] = "";
    EXPECT_GT(LoadStringA(resources, static_cast<UINT>(id), text, sizeof text), 0) << id;
  }
  for (int32_t id = 301; id <= 312; ++id) EXPECT_NE(LoadBitmapA(resources, MAKEINTRESOURCEA(id)), nullptr) << id;
  FreeLibrary(resources);
}

// The entries whose command a shared routine runs are named for what it does: 13801
// exports the page to DXF, and the title block entries say "Lapcím".
TEST(CableResources, TheSharedPageEntriesAreNamedForWhatTheyDo) {
  HINSTANCE resources = CableResourcesLoad();
  ASSERT_NE(resources, nullptr);
  HMENU menu = LoadMenuA(resources, "ModulMenu");
  ASSERT_NE(menu, nullptr);
  const struct {
    UINT id;
    const char* text;
  } entries[] = {{13801, "Lap &DXF kivitele..."}, {13008, "Lapcím &elhelyezése"}, {13009, "Lapcím &kijelölése"}};
  for (const auto& e : entries) {
    char text[256] = "";
    ASSERT_GT(GetMenuStringA(menu, e.id, text, sizeof text, MF_BYCOMMAND), 0) << e.id;
    EXPECT_EQ(cp1250::ToUtf8(text), e.text) << e.id;
  }
  DestroyMenu(menu);
  FreeLibrary(resources);
}

// The entries a read-only field greys, and those the open mounting-place list greys in
// any case.
TEST(CableResources, TheMenuGreysTheEditingEntriesAndThoseTheOpenPlaceListHolds) {
  HINSTANCE resources = CableResourcesLoad();
  ASSERT_NE(resources, nullptr);
  HMENU menu = LoadMenuA(resources, "ModulMenu");
  ASSERT_NE(menu, nullptr);
  ModuleMenu() = menu;
  auto grey = [menu](int32_t id) { return (GetMenuState(menu, static_cast<UINT>(id), MF_BYCOMMAND) & MF_GRAYED) != 0; };
  const struct {
    int32_t editable;
    bool listOpen;
    bool drawGrey, planListGrey, pickGrey, symbolGrey, aboutGrey;
  } cases[] = {
      {1, false, false, false, false, false, false},
      {0, false, true, true, true, true, false},
      {1, true, false, true, true, false, false},
  };
  CablerunModuleState& m = CablerunModule();
  for (const auto& c : cases) {
    m.fieldEditable = c.editable;
    m.placeListWindow = c.listOpen ? reinterpret_cast<HWND>(1) : nullptr;
    UpdateCableModuleMenu(nullptr);
    EXPECT_EQ(grey(13858), c.drawGrey) << c.editable << c.listOpen;
    EXPECT_EQ(grey(13851), c.planListGrey) << c.editable << c.listOpen;
    EXPECT_EQ(grey(13864), c.planListGrey) << c.editable << c.listOpen;
    EXPECT_EQ(grey(13861), c.pickGrey) << c.editable << c.listOpen;
    EXPECT_EQ(grey(13015), c.symbolGrey) << c.editable << c.listOpen;
    EXPECT_EQ(grey(32121), c.aboutGrey) << c.editable << c.listOpen;
  }
  m.placeListWindow = nullptr;
  m.fieldEditable = 0;
  ModuleMenu() = nullptr;
  FreeLibrary(resources);
}

TEST(CableFrame, TheCatalogueDataFollowTheUtilityOfASingleLineProject) {
  auto ell = std::make_unique<Ell>();
  std::memset(ell.get(), 0, sizeof(Ell));
  ModuleGlobalsRecord().ell = ell.get();
  std::strcpy(ell->UtilityCentreFolder, "C:\\Kozpont\\");
  CatalogueDataFolderSet();
  EXPECT_STREQ(CablerunModule().catalogueFolder, "TarvoWin32\\Data\\") << "an ordinary project";
  ell->SingleLineProjectKind = 1;
  CatalogueDataFolderSet();
  EXPECT_STREQ(CablerunModule().catalogueFolder, "C:\\Kozpont\\");
  ell->UtilityCentreFolder[0] = 0;
  CatalogueDataFolderSet();
  EXPECT_STREQ(CablerunModule().catalogueFolder, "TarvoWin32\\Data\\") << "neither folder known";
  ModuleGlobalsRecord().ell = nullptr;
}

// The module's data folder is the open project's data directory, else the data folder
// of the system paths record (not its central folder) on the installation's drive; with
// neither the folder stays.
TEST(CableFrame, TheCableListsAreLookedForInTheProjectsDataDirectory) {
  auto ell = std::make_unique<Ell>();
  std::memset(ell.get(), 0, sizeof(Ell));
  std::vector<uint8_t> paths(881, 0);
  ell->SystemPaths = paths.data();
  ModuleGlobalsRecord().ell = ell.get();
  const std::string root = ModuleInstallRoot();
  ModuleInstallRootSet("D:\\");
  const FieldProjectState kept = FieldProject();
  std::snprintf(FieldProject().projectFolder, sizeof FieldProject().projectFolder, "%s", "C:\\Projektek\\");
  std::snprintf(FieldProject().projectName, sizeof FieldProject().projectName, "%s", "Minta");
  std::snprintf(reinterpret_cast<char*>(paths.data() + 18), 64, "%s", "\\TarvoWin32\\Kozpont\\");
  const struct {
    const char* dataDirectory;
    const char* systemData;
    const char* folder;
  } cases[] = {{"C:\\Projektek\\Minta.All\\", "\\TarvoWin32\\Adat\\", "C:\\Projektek\\Minta.All\\"},
               {"", "\\TarvoWin32\\Adat\\", "D:\\TarvoWin32\\Adat\\"},
               {"", "", "TarvoWin32\\Data\\"}};
  for (const auto& c : cases) {
    std::snprintf(cablelists::CableListDataFolder(), 261, "%s", "TarvoWin32\\Data\\");
    std::snprintf(FieldProject().dataDirectory, sizeof FieldProject().dataDirectory, "%s", c.dataDirectory);
    std::snprintf(reinterpret_cast<char*>(paths.data() + 82), 64, "%s", c.systemData);
    CatalogueDataFolderSet();
    EXPECT_STREQ(cablelists::CableListDataFolder(), c.folder) << c.dataDirectory << c.systemData;
  }
  FieldProject() = kept;
  ModuleInstallRootSet(root.c_str());
  ModuleGlobalsRecord().ell = nullptr;
}

// The ways dialogs keep their compartment setting and places in the planning settings
// record while the module runs: the shared place of the place table dialog, the
// compartments and the pick dialogs' own.
TEST(CableFrame, TheWaysDialogsRememberInThePlanningSettings) {
  ChanelPlanningSettings& planning = ChannelPlanningSettingsRecord();
  const ChanelPlanningSettings kept = planning;
  BindCableWaysSettings(true);
  cablelists::cableways::CompartmentSetting() = 0x22;
  cablelists::cableways::PositionCellSet(cablelists::cableways::CableWaysSettingsGet().ways, 120, 140);
  cablelists::cableways::PositionCellSet(cablelists::cableways::CableWaysSettingsGet().pick, 5, 6);
  cablelists::cableways::PositionCellSet(cablelists::cableways::CableWaysSettingsGet().compartments, 7, 8);
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&planning);
  int32_t cell[2];
  EXPECT_EQ(planning.compartment, 0x22);
  std::memcpy(cell, bytes + 92, sizeof cell);
  EXPECT_EQ(cell[0], 120);
  EXPECT_EQ(cell[1], 140);
  std::memcpy(cell, bytes + 229, sizeof cell);
  EXPECT_EQ(cell[0], 5);
  EXPECT_EQ(cell[1], 6);
  std::memcpy(cell, bytes + 100, sizeof cell);
  EXPECT_EQ(cell[0], 7);
  EXPECT_EQ(cell[1], 8);
  BindCableWaysSettings(false);
  EXPECT_EQ(cablelists::cableways::CompartmentSetting(), 0) << "the library's own cell again";
  planning = kept;
}

}  // namespace

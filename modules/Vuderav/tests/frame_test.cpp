// The general technical module's frame: which commands it keeps and how each is started,
// its menu, texts and pictures in its resource library, the entries a read-only field
// greys, the element edit hook and the folder of the catalogue data.
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../../../segbase/tests/segbase_fixture.h"
#include "vuderav_commands.h"
#include "db_elem_group.h"
#include "frame/ell.h"
#include "frame/module_globals.h"
#include "frame/module_root.h"
#include "grafik_record.h"
#include "module_menus.h"
#include "platform_paths.h"
#include "plans/technical_plan_pages.h"
#include "stores/page_lists.h"
#include "stores/project_services.h"
#include "record_api.h"
#include "title_blocks.h"
#include "vuderav_frame.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

using S = ModuleCommandStart;
using A = ModuleCommandAfter;

TEST(TechnicalCommands, TheModuleKeepsItsCommandsWithTheirStartsAndPassesTheOthersOn) {
  const struct {
    int32_t id;
    ModuleCommandStart start;
    bool clearWithId, press;
    ModuleCommandAfter after;
    bool commandState;
  } kept[] = {
      {101, S::kNone, false, false, A::kNothing, false},      {21004, S::kNone, false, false, A::kNothing, false},
      {655, S::kPageTool, true, true, A::kEnableExact, false}, {658, S::kNone, false, false, A::kNothing, false},
      {1001, S::kPageTool, true, false, A::kNothing, false},  {1003, S::kFull, true, true, A::kEnableAll, false},
      {1007, S::kPageTool, false, false, A::kNothing, false}, {1010, S::kFull, true, true, A::kEnableAll, false},
      {8801, S::kNone, false, false, A::kNothing, false},     {8805, S::kPageTool, true, false, A::kNothing, false},
      {13003, S::kPageTool, true, true, A::kEnableExact, false},
      {13004, S::kPageTool, true, true, A::kEnableExact, false},
      {13007, S::kFull, true, true, A::kEnableAll, false},    {13009, S::kFull, true, false, A::kNothing, false},
      {13010, S::kFull, true, false, A::kNothing, true},      {13012, S::kFull, false, true, A::kEnableAll, false},
      {13013, S::kFull, false, false, A::kNothing, true},     {13016, S::kFull, false, false, A::kNothing, true},
      {13801, S::kFull, true, false, A::kNothing, false},     {31724, S::kNone, false, false, A::kNothing, false},
      {31730, S::kNone, false, false, A::kNothing, false},    {31736, S::kNone, false, false, A::kNothing, false},
      {32121, S::kNone, false, false, A::kNothing, false},
  };
  for (const auto& k : kept) {
    const ModuleCommand* c = TechnicalCommandOf(k.id);
    ASSERT_NE(c, nullptr) << k.id;
    EXPECT_EQ(c->start, k.start) << k.id;
    EXPECT_EQ(c->clearWithId, k.clearWithId) << k.id;
    EXPECT_EQ(c->press, k.press) << k.id;
    EXPECT_EQ(c->after, k.after) << k.id;
    EXPECT_EQ(c->commandState, k.commandState) << k.id;
  }
  // The cable laying module's own commands and the two page commands this module leaves
  // to the previous procedure.
  for (int32_t id : {13006, 13011, 13017, 13851, 13861, 1002, 367, 31737}) EXPECT_EQ(TechnicalCommandOf(id), nullptr) << id;
}

TEST(TechnicalResources, TheMenuReachesEveryCommandAndTheTextsAndPicturesAreThere) {
  char windows[4096];
  ASSERT_GT(PlatformWindowsPath(VUDERAV_RC, windows, sizeof windows), 0u);
  HINSTANCE resources = LoadLibraryA(windows);
  ASSERT_NE(resources, nullptr);
  const std::set<int32_t> ids = ModuleMenuCommands(resources, "ModulMenu");
  ASSERT_FALSE(ids.empty());
  for (int32_t id : kTechnicalEditingCommands) EXPECT_TRUE(ids.count(id)) << id;
  for (int32_t id : kTechnicalToolbarCommands) {
    if (id != 0) {
      EXPECT_TRUE(ids.count(id)) << id;
    }
  }
  for (int32_t id : {1001, 1003, 1007, 1010, 13801, 13003, 13004, 13005, 13007, 13008, 13009, 13010, 13012, 655, 656,
                     657, 103, 32121})
    EXPECT_TRUE(ids.count(id)) << id;
  for (int32_t id : ids) EXPECT_TRUE(id == 103 || TechnicalCommandOf(id) != nullptr) << id;
  for (int32_t id : {1, 1006}) {
    char text[257] = "";
    EXPECT_GT(LoadStringA(resources, static_cast<UINT>(id), text, sizeof text), 0) << id;
  }
  for (int32_t id = 301; id <= 310; ++id) EXPECT_NE(LoadBitmapA(resources, MAKEINTRESOURCEA(id)), nullptr) << id;
  FreeLibrary(resources);
}

// Only the catalogue symbols change the page's drawing from the module's own menu: a
// field that is shown read-only greys them and nothing else of the module's.
TEST(TechnicalResources, AReadOnlyFieldGreysTheCatalogueSymbols) {
  char windows[4096];
  ASSERT_GT(PlatformWindowsPath(VUDERAV_RC, windows, sizeof windows), 0u);
  HINSTANCE resources = LoadLibraryA(windows);
  ASSERT_NE(resources, nullptr);
  HMENU menu = LoadMenuA(resources, "ModulMenu");
  ASSERT_NE(menu, nullptr);
  ModuleMenu() = menu;
  auto grey = [menu](int32_t id) { return (GetMenuState(menu, static_cast<UINT>(id), MF_BYCOMMAND) & MF_GRAYED) != 0; };
  for (int32_t editable : {1, 0, 1}) {
    TechnicalModule().graphicFunction = editable;
    TechnicalMenuStateUpdate(nullptr);
    for (int32_t id : kTechnicalEditingCommands) EXPECT_EQ(grey(id), editable == 0) << id << " " << editable;
    for (int32_t id : {13012, 32121, 1010, 13801}) EXPECT_FALSE(grey(id)) << id << " " << editable;
  }
  TechnicalModule().graphicFunction = 0;
  ModuleMenu() = nullptr;
  DestroyMenu(menu);
  FreeLibrary(resources);
}

TEST(TechnicalFrame, TheCatalogueDataFollowTheElectricalRecordsOverride) {
  auto ell = std::make_unique<Ell>();
  std::memset(ell.get(), 0, sizeof(Ell));
  ModuleGlobalsRecord().ell = ell.get();
  std::vector<uint8_t> paths(881, 0);
  const std::string root = ModuleInstallRoot();
  ModuleInstallRootSet("D:\\");
  std::snprintf(reinterpret_cast<char*>(paths.data() + 82), 64, "%s", "\\TarvoWin32\\Adat\\");
  const struct {
    int16_t count;
    const char* text;
    bool systemPaths;
    const char* folder;
  } cases[] = {
      {0, "C:\\Kozpont\\", true, "TarvoWin32\\Data\\"},   // no override: the folder stays
      {-1, "C:\\Kozpont\\", true, "TarvoWin32\\Data\\"},
      {1, "C:\\Kozpont\\", true, "C:\\Kozpont\\"},
      {2, "", true, "D:\\TarvoWin32\\Adat\\"},             // the system paths' data folder
      {1, "", false, "TarvoWin32\\Data\\"},                // neither known: the folder stays
  };
  for (const auto& c : cases) {
    std::snprintf(TechnicalModule().catalogueFolder, sizeof TechnicalModule().catalogueFolder, "%s",
                  "TarvoWin32\\Data\\");
    ell->SingleLineProjectKind = c.count;
    std::snprintf(ell->UtilityCentreFolder, sizeof ell->UtilityCentreFolder, "%s", c.text);
    ell->SystemPaths = c.systemPaths ? paths.data() : nullptr;
    CatalogueDataFolderSet();
    EXPECT_STREQ(TechnicalModule().catalogueFolder, c.folder) << c.count << " '" << c.text << "'";
  }
  ModuleInstallRootSet(root.c_str());
  ModuleGlobalsRecord().ell = nullptr;
}

// The edit hook on a drawing of the graphic base: a picked group of the communication
// plans refuses the two delete commands, anything else lets every command go on.
class TechnicalHookTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    ModuleGlobalsRecord().host = TitleBlockHost();
    DrawingDataAdress(1);
    all_grafik_layers_clear();
  }
  void TearDown() override {
    DrawingDataAdress(1);
    all_grafik_layers_clear();
    ModuleGlobalsRecord().host = nullptr;
    SegbaseTest::TearDown();
  }
  // A group of one line made of the drawing's records, of the graphic type; its start.
  int32_t Group(const char* name, int32_t grafikType) {
    const double points[4] = {0, 0, 10, 10};
    LineAttrib line{0, 1, 0};
    SetLine(&line, 2, points);
    record_write(REC_POLYLINE);
    RecordBufferDesc* drawing = DrawingDataAdress(1);
    RecordBufferDesc* paste = PasteDataAdressExt(drawing, 1);
    DbElemHeaderReset();
    DbElemNamesSet(name, "", "");
    RecordsToDbElem(grafikType);
    PasteDataAdressExt(paste, 1);
    DrawingDataAdress(1);
    return DbElemFindByName(name, 0);
  }
};

TEST_F(TechnicalHookTest, OnlyTheDeleteOfACommunicationPlanGroupIsRefused) {
  const struct {
    int32_t grafikType;
    int32_t command;
    int32_t type;
    int32_t answer;
  } cases[] = {
      {kCommunicationGroupGraphicType, 367, REC_GROUP_START, 1}, {kCommunicationGroupGraphicType, 643, REC_GROUP_START, 1},
      {kCommunicationGroupGraphicType, 369, REC_GROUP_START, 0}, {kCommunicationGroupGraphicType, 645, REC_GROUP_START, 0},
      {kCommunicationGroupGraphicType, 367, REC_POLYLINE, 0},    {642010, 367, REC_GROUP_START, 0},
      {0, 367, REC_GROUP_START, 0},                          {0, 643, REC_GROUP_START, 0},
  };
  for (const auto& c : cases) {
    all_grafik_layers_clear();
    const int32_t group = Group("Elem", c.grafikType);
    ASSERT_GT(group, 0);
    set_record_adress(group);
    EXPECT_EQ(TechnicalGroupEditHook(c.command, c.type), c.answer) << c.grafikType << " " << c.command << " " << c.type;
  }
}

// The page tool labels its tabs from the titles it finds when it is set: the page shown
// loads its titles first, so that no tab keeps a title of the pages shown before.
TEST(TechnicalPages, ThePageToolIsSetWithTheTitlesOfThePagesShown) {
  PageListState& list = PageList();
  const PageListState kept = list;
  list.unit = 0;  // no titles stored for these pages
  list.titles[0] = 'X';
  list.titleLength = 1;
  static int32_t seen;
  seen = -1;
  ProjectServiceProcs& services = ProjectServices();
  const auto keptSet = services.applPageToolSet;
  services.applPageToolSet = [](int32_t, int32_t, int32_t) { seen = PageList().titleLength; };
  TechnicalPlanPageShow();
  services.applPageToolSet = keptSet;
  list = kept;
  EXPECT_EQ(seen, 0) << "the page tool was set with the titles of the pages shown before";
}

}  // namespace

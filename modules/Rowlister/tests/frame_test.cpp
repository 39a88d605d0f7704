// The database lists module's frame: the commands it keeps with their starts, its menu,
// texts and pictures in its resource library, the refusal of every command while a list
// job works, and the data source it starts on.
#include <cstring>
#include <fstream>
#include <memory>
#include <set>

#include <gtest/gtest.h>

#include "module_resources_fixture.h"
#include "appl_dll_vez_mu.h"
#include "frame/rowlister_commands.h"
#include "frame/ell.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "module_menus.h"
#include "platform_paths.h"
#include "frame/rowlister_frame.h"
#include "system_paths_fixture.h"
#include "temp_drive.h"
#include "win32_automation.h"

using namespace modulekit;
using namespace modulelib;

namespace {

using S = ModuleCommandStart;
using A = ModuleCommandAfter;

TEST(RowlisterCommands, TheModuleKeepsItsCommandsWithTheirStarts) {
  const struct {
    int32_t id;
    ModuleCommandStart start;
    bool clearWithId;
    bool press;
    ModuleCommandAfter after;
  } kept[] = {
      {13751, S::kFull, false, true, A::kEnableAll},      {13752, S::kFull, false, true, A::kEnableAll},
      {13753, S::kFull, false, true, A::kEnableAll},      {13754, S::kFull, false, true, A::kEnableAll},
      {1007, S::kPageTool, false, false, A::kNothing},    {8805, S::kPageTool, true, false, A::kNothing},
      {32121, S::kNone, false, false, A::kNothing},       {1001, S::kPageTool, true, false, A::kNothing},
      {1003, S::kFull, true, true, A::kEnableAll},        {1010, S::kFull, true, true, A::kEnableAll},
      {13801, S::kFull, true, false, A::kNothing},        {13003, S::kPageTool, true, true, A::kEnableExact},
      {13004, S::kPageTool, true, true, A::kEnableExact}, {13005, S::kPageTool, true, true, A::kEnableExact},
      {655, S::kPageTool, true, true, A::kEnableExact},   {13007, S::kFull, true, true, A::kEnableAll},
      {13010, S::kFull, true, false, A::kNothing},        {101, S::kNone, false, false, A::kNothing},
  };
  for (const auto& k : kept) {
    const ModuleCommand* c = RowlisterCommandOf(k.id);
    ASSERT_NE(c, nullptr) << k.id;
    EXPECT_EQ(c->start, k.start) << k.id;
    EXPECT_EQ(c->clearWithId, k.clearWithId) << k.id;
    EXPECT_EQ(c->press, k.press) << k.id;
    EXPECT_EQ(c->after, k.after) << k.id;
  }
  // The page titles are placed and picked on the list page as on every page: the module
  // library's rows (13009 notes the command state after the highlight).
  for (int32_t id : {13008, 13009}) EXPECT_EQ(RowlisterCommandOf(id), PageModuleCommandOf(id)) << id;
  EXPECT_TRUE(RowlisterCommandOf(13008)->commandState);
  // The symbol tools, the markers and the other modules' commands are not this module's:
  // they go to the previous window procedure.
  for (int32_t id : {13006, 13013, 13016, 31724, 31736, 13759, 13755, 32115}) EXPECT_EQ(RowlisterCommandOf(id), nullptr) << id;
}

constexpr char kResources[] = ROWLISTER_RC;
using RowlisterResources = ModuleResourcesTest<kResources>;

TEST_F(RowlisterResources, TheMenuReachesEveryCommandAndTheTextsAndPicturesAreThere) {
  const std::set<int32_t> ids = ModuleMenuCommands(resources_, "ModulMenu");
  for (int32_t id : {13751, 13752, 13753, 13754, 1001, 13003, 13004, 13005, 1003, 13007, 13008, 13009, 13010, 655, 656,
                     657, 1007, 1010, 13801, 103, 32121})
    EXPECT_TRUE(ids.count(id)) << id;
  for (int32_t id : ids) EXPECT_TRUE(id == 103 || RowlisterCommandOf(id) != nullptr) << id;
  for (int32_t id : {1, 2, 93, 109, 110, 111, 194, 221, 301, 302, 303, 304, 305, 306, 307, 308, 309, 310, 501, 1006}) {
    char text[256] = "";
    EXPECT_GT(LoadStringA(resources_, static_cast<UINT>(id), text, sizeof text), 0) << id;
  }
  for (int32_t id = 301; id <= 311; ++id) EXPECT_NE(LoadBitmapA(resources_, MAKEINTRESOURCEA(id)), nullptr) << id;
}

// While a list job works nothing else starts: no dialog opens and the module does not
// end (not even on its end commands or another module's start).
TEST_F(RowlisterResources, WhileAListJobWorksEveryCommandIsRefused) {
  RowlisterBusy() = 1;
  RowlisterModule().started = 1;
  for (int32_t id : {101, 21002, 21004, 13751, 13753, 32105, 32121, 1001}) {
    AutomationLogClear();
    EXPECT_EQ(RowlisterWndProc(nullptr, WM_COMMAND, static_cast<WPARAM>(id), 0), 0) << id;
    EXPECT_EQ(AutomationLogFind(AUTOMATION_DIALOG, nullptr, 0), -1) << id;
    EXPECT_EQ(RowlisterModule().started, 1) << id;
  }
  RowlisterModule().started = 0;
  RowlisterBusy() = 0;
}

// The main ini's "DataHandle" switches decide what is offered: without them every source
// is, the qualified one always; a project source without an open project starts on the
// workplace, a central one the ini does not offer too, a workplace it does not offer on
// the central database; a utility's project always lists its central database.
TEST(RowlisterSource, TheModuleStartsOnASourceItCanList) {
  SystemPathsFixture paths;
  TempDrive drive;
  auto host = std::make_unique<ApplDllVezMu>();
  std::strcpy(host->MainIniPath, "C:\\Q_win.ini");
  ModuleGlobalsRecord().host = host.get();
  const struct {
    const char* ini;
    uint8_t stored;
    bool projectOpen;
    int32_t utility;
    uint8_t kind;
    bool changed;
  } cases[] = {
      {"", 0, false, 0, 0, false},
      {"", 1, false, 0, 1, false},
      {"", 2, false, 0, 0, true},
      {"", 2, true, 0, 2, false},
      {"", 3, false, 0, 3, false},
      {"", 0, true, 2, 1, true},
      {"", 3, false, 1, 1, true},
      {"[DataHandle]\r\nIsCenter=0\r\n", 1, false, 0, 0, true},
      {"[DataHandle]\r\nIsWork=0\r\nIsCenter=0\r\n", 0, false, 0, 1, true},
      {"[DataHandle]\r\nIsWork=0\r\n", 2, false, 0, 1, true},
      {"[DataHandle]\r\nIsWork=0\r\nIsCenter=0\r\n", 3, false, 0, 3, false},
  };
  for (const auto& c : cases) {
    std::ofstream(drive.Linux("Q_win.ini"), std::ios::binary | std::ios::trunc) << c.ini;
    uint8_t* record = const_cast<uint8_t*>(paths.Record());
    std::strcpy(reinterpret_cast<char*>(record + 848), c.projectOpen ? "Mintaprojekt" : ".");
    ModuleEll()->SingleLineProjectKind = c.utility;
    RowlisterModuleState m;
    m.source.sourceKind = c.stored;
    SourceKindDecide(m);
    EXPECT_EQ(m.source.sourceKind, c.kind) << c.ini << int{c.stored} << " " << c.projectOpen << " " << c.utility;
    EXPECT_EQ(m.source.changed != 255, c.changed) << c.ini << int{c.stored} << " " << c.projectOpen << " " << c.utility;
  }
  ModuleEll()->SingleLineProjectKind = 0;
  ModuleGlobalsRecord().host = nullptr;
}

TEST(RowlisterSource, WithoutAStateFileTheQualifiedDatabasesAreListed) {
  const ModuleSourceState s = ModuleSourceStateDefaults();
  const uint8_t expected[14] = {255, 3, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  EXPECT_EQ(std::memcmp(&s, expected, sizeof expected), 0);
}

}  // namespace

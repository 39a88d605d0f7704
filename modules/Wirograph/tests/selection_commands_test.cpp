// The logical elements of the graphic base's selection: their counters, the floating
// menu built for them and the marks kept or cleared when a command starts.
#include <gtest/gtest.h>

#include <vector>

#include "attributes/selection_commands.h"
#include "frame/module_root.h"
#include "raster/wires/marks.h"
#include "wirograph_resources.h"

using namespace modulekit;

namespace {

using Step = SelectionMenuStep;

struct Counts {
  int32_t n[kSelectionKindCounters] = {};
  Counts& Of(int32_t kind, int32_t count) {
    n[SelectionKindIndex(kind, true)] = count;
    return *this;
  }
};

std::vector<int32_t> Ids(const std::vector<Step>& plan, Step::Kind kind) {
  std::vector<int32_t> ids;
  for (const Step& s : plan)
    if (s.kind == kind) ids.push_back(s.id);
  return ids;
}

TEST(SelectionCounters, KindsShareTheirCountersAsTheirIndexSays) {
  struct Case {
    int32_t kind;
    bool option;
    int32_t index;
  } cases[] = {{1, false, 0},   {8, false, 7},    {21, false, 8},   {22, false, 9},   {248, false, 10},
               {101, false, 11}, {103, false, 13}, {112, false, 13}, {107, false, 16}, {110, false, 19},
               {113, true, 21},  {113, false, -1}, {106, true, -1},  {111, true, -1},  {9, true, -1}};
  for (const Case& c : cases) EXPECT_EQ(SelectionKindIndex(c.kind, c.option), c.index) << c.kind;
}

TEST(SelectionMenu, AConnectorWithoutATargetGetsNoJumpEntry) {
  const Counts one = Counts().Of(102, 1);
  std::vector<Step> plan = SelectionMenuPlan(one.n, false, false, false, false);
  EXPECT_EQ(Ids(plan, Step::Entry), (std::vector<int32_t>{31703}));
  plan = SelectionMenuPlan(one.n, false, true, false, false);
  EXPECT_EQ(Ids(plan, Step::Entry), (std::vector<int32_t>{31704, 31703}));
}

TEST(SelectionMenu, SeveralKindsTakeTheTextsOfTheirModuleCommands) {
  const Counts both = Counts().Of(104, 1).Of(109, 2);
  const std::vector<Step> plan = SelectionMenuPlan(both.n, false, false, false, false);
  ASSERT_GE(plan.size(), 3u);
  EXPECT_EQ(plan[0].kind, Step::Borrowed);
  EXPECT_EQ(plan[0].id, 31707);
  EXPECT_EQ(plan[0].command, 10109);
  EXPECT_EQ(plan[1].kind, Step::Borrowed);
  EXPECT_EQ(plan[1].id, 31711);
  EXPECT_EQ(plan[1].command, 10108);
  EXPECT_EQ(plan[2].kind, Step::Entry);
  EXPECT_EQ(plan[2].id, 31712);
}

TEST(SelectionMenu, TwoTerminalsGetNoTerminalEntry) {
  const Counts two = Counts().Of(104, 2);
  // With drawing elements selected too, the graphic base's own menu.
  std::vector<Step> plan = SelectionMenuPlan(two.n, false, false, true, false);
  ASSERT_EQ(plan.size(), 1u);
  EXPECT_EQ(plan[0].kind, Step::BaseMenu);
  plan = SelectionMenuPlan(two.n, false, false, true, true);
  ASSERT_EQ(plan.size(), 1u);
  EXPECT_EQ(plan[0].kind, Step::BaseMenuLocked);
  // Without them, the separator and the closing entry.
  plan = SelectionMenuPlan(two.n, false, false, false, false);
  ASSERT_EQ(plan.size(), 2u);
  EXPECT_EQ(plan[0].kind, Step::Separator);
  EXPECT_EQ(plan[1].kind, Step::Closing);
  EXPECT_EQ(plan[1].id, 8009);
}

TEST(SelectionMenu, PotentialEntriesNeedThePotentialOption) {
  const Counts potentials = Counts().Of(113, 1).Of(110, 1);
  std::vector<Step> plan = SelectionMenuPlan(potentials.n, true, false, false, false);
  EXPECT_EQ(Ids(plan, Step::Borrowed), (std::vector<int32_t>{31715, 31715}));
  EXPECT_EQ(Ids(plan, Step::Entry), (std::vector<int32_t>{31716}));
  plan = SelectionMenuPlan(potentials.n, false, false, true, false);
  EXPECT_TRUE(Ids(plan, Step::Borrowed).empty());
  // The connection lines still count as logical elements: no base menu.
  EXPECT_EQ(Ids(plan, Step::Closing), (std::vector<int32_t>{8009}));
  // One device part: its entry and a separator after it.
  const Counts part = Counts().Of(107, 1);
  plan = SelectionMenuPlan(part.n, false, false, false, false);
  ASSERT_GE(plan.size(), 2u);
  EXPECT_EQ(plan[0].id, 31709);
  EXPECT_EQ(plan[1].kind, Step::Separator);
}

TEST(SelectionRequests, ACommandStartClearsTheMarkListUnlessItWorksWithTheMarks) {
  struct Case {
    int32_t command;
    bool kept;
  } cases[] = {{13004, true}, {13006, false}, {26009, true}, {26011, false}, {622, true}, {1101, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    raster::ClearMarkList();
    raster::AddMark(1, 2, 3, 4, nullptr);
    int32_t command = c.command, result = -5;
    EXPECT_EQ(SelectionRequest(32001, 0, reinterpret_cast<intptr_t>(&command), 0, false, &result), 1);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(raster::MarkListRewind() > 0, c.kept);
  }
  raster::ClearMarkList();
  // A difference drawing leaves editing to the graphic base.
  int32_t result = -5;
  uint8_t kind = 101;
  int32_t address = 0;
  EXPECT_EQ(SelectionRequest(6, reinterpret_cast<intptr_t>(&kind), reinterpret_cast<intptr_t>(&address), 0, true, &result), 1);
  EXPECT_EQ(result, 0);
}

// The resource script names the floating menu's ids by the header the code uses: every
// entry has its text in the module's resource library.
TEST(SelectionMenu, EveryEntryHasItsTextInTheResourceLibrary) {
  TempDrive drive;
  WirographResources resources(drive);
  ASSERT_TRUE(resources.loaded());
  for (int32_t id = SelectionCommandId::kMenuFirst; id <= SelectionCommandId::kMenuLast; ++id) {
    char text[128] = {};
    EXPECT_GT(LoadStringA(ModuleResourceInstance(), static_cast<UINT>(id), text, sizeof text), 0) << id;
  }
  char text[128] = {};
  LoadStringA(ModuleResourceInstance(), IDM_WIROGRAPH_SELECTION_SYMBOL_DELETE, text, sizeof text);
  EXPECT_STREQ(text, "Szimb\xF3lum t\xF6rl\xE9se");
}

}  // namespace

// The fixing of fitting connections on a generated page: terminal numbers fixed,
// protected or deleted, cable assignments deleted with what is fixed kept; and the box's
// answer when nothing it could do is chosen.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "tests/analysis_page_fixture.h"
#include "base/analysis_state.h"
#include "checks/fitting_fix.h"
#include "frame/module_globals.h"
#include "logical/logical_page.h"
#include "platform_file_faults.h"
#include "pointfiles/point_files.h"
#include "segbase.h"
#include "stores/cable_file.h"
#include "win32_automation.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class FittingFixTest : public analysis_page::AnalysisPageTest {
 protected:
  void SetUp() override {
    AnalysisPageTest::SetUp();
    ModuleGlobalsRecord().settings = reinterpret_cast<uint8_t*>(&settings_);
    FittingFix() = FittingFixState{};
    std::memset(FittingFix().marks, 1, sizeof FittingFix().marks);
  }
  void TearDown() override {
    ModuleGlobalsRecord().settings = nullptr;
    AnalysisPageTest::TearDown();
  }
  // A terminal cell of symbol 2 with its number and its fixed and protected bits.
  static void Terminal(int column, int number, bool fixed, bool protectedNumber) {
    *logical::LogicalWordRef(1, column, 10) = static_cast<int32_t>(0x10000u | (1u << 2));
    *logical::LogicalWordRef(3, column, 10) = static_cast<int32_t>((2u << 3) | (static_cast<uint32_t>(number) << 8) |
                                                          (fixed ? 2u : 0u) | (protectedNumber ? 1u : 0u));
  }
  static int Number(int column) { return (static_cast<uint32_t>(logical::LogicalWord(3, column, 10)) >> 8) & 0x3FF; }
  // A cable core mark cell of cable index 5 (or the one given), core 3, third mark 7.
  static void Core(int column, uint32_t fixedBits, uint32_t cable = 5) {
    *logical::LogicalWordRef(1, column, 20) = static_cast<int32_t>(1u | 0x20000u | (1u << 2));
    *logical::LogicalWordRef(3, column, 20) = 252 << 1;
    *logical::LogicalWordRef(4, column, 20) = static_cast<int32_t>(fixedBits | (7u << 3) | (3u << 9) | (cable << 15));
  }
  static uint32_t CoreWord(int column) { return static_cast<uint32_t>(logical::LogicalWord(4, column, 20)); }
};

// Deleting the numbers keeps those of fixed and of protected terminals.
TEST_F(FittingFixTest, DeletedNumbersKeepTheFixedAndProtectedOnes) {
  Terminal(10, 4, false, false);
  Terminal(12, 5, true, false);
  Terminal(14, 6, false, true);
  SettingsWordSet(kDeleteNumbersWord, 1);
  FixPageConnections();
  EXPECT_EQ(Number(10), 0);
  EXPECT_EQ(Number(12), 5);
  EXPECT_EQ(Number(14), 6);
  EXPECT_EQ(logical::LogicalPage().changed, logical::kLogicalPageChanged);
}

// Fixing sets the fixed bit of every numbered terminal; protecting sets the protected bit.
TEST_F(FittingFixTest, FixAndProtectMarkTheNumberedTerminals) {
  Terminal(10, 4, false, false);
  Terminal(12, 0, false, false);
  SettingsWordSet(kFixTerminalsWord, 1);
  FittingFix().protect = 1;
  FixPageConnections();
  EXPECT_EQ(logical::LogicalWord(3, 10, 10) & 3, 3);
  EXPECT_EQ(logical::LogicalWord(3, 12, 10) & 3, 0) << "a terminal without a number is left";
}

// Deleting cable assignments keeps a fixed assignment whole; with the assignment free and
// the core fixed it keeps the core number.
TEST_F(FittingFixTest, DeletedAssignmentsKeepWhatIsFixed) {
  Core(10, 1);  // assignment fixed
  Core(12, 4);  // core fixed
  Core(14, 0);
  const uint32_t kept = CoreWord(10);
  SettingsWordSet(kDeleteAssignmentsWord, 1);
  FixPageConnections();
  EXPECT_EQ(CoreWord(10), kept);
  EXPECT_EQ((CoreWord(12) >> 15) & 0x3FF, 0u) << "the cable index is gone";
  EXPECT_EQ((CoreWord(12) >> 9) & 0x3F, 3u) << "the fixed core keeps its number";
  EXPECT_EQ((CoreWord(14) >> 9) & 0x3F, 0u);
  EXPECT_EQ((CoreWord(14) >> 3) & 0x3F, 0u) << "the third mark data go too";
}

// The fix and release marks of the cable tasks on a core's word: setting bit 1 marks the
// assignment fixed (word bit 0), bit 2 the core (word bit 2), bit 4 the third mark (word
// bit 1); releasing clears the same marks, the core's and the third mark's only on a core
// that has a cable. The release comes first, so releasing and fixing a mark keeps it.
TEST_F(FittingFixTest, CableTasksFixAndReleaseTheCoreMarks) {
  const struct {
    const char* what;
    uint32_t before, cable;
    int32_t fix, release;
    uint32_t after;
  } cases[] = {
      {"fix the assignment", 0, 5, 1, 0, 1},
      {"fix the core", 0, 5, 2, 0, 4},
      {"fix the third mark", 0, 5, 4, 0, 2},
      {"fix all three", 0, 5, 7, 0, 7},
      {"release the assignment", 7, 5, 0, 1, 6},
      {"release the core", 7, 5, 0, 2, 3},
      {"release the third mark", 7, 5, 0, 4, 5},
      {"release all three", 7, 5, 0, 7, 0},
      {"released and fixed again", 7, 5, 7, 7, 7},
      {"a core without a cable keeps its core and third marks", 7, 0, 0, 7, 6},
      {"a core without a cable takes no fix", 0, 0, 7, 0, 0},
  };
  for (const auto& c : cases) {
    Core(10, c.before, c.cable);
    SettingsWordSet(kFixCablesWord, c.fix);
    SettingsWordSet(kReleaseCablesWord, c.release);
    FixPageConnections();
    EXPECT_EQ(CoreWord(10) & 7u, c.after) << c.what;
    EXPECT_EQ(CoreWord(10) >> 3, (7u | (3u << 6) | (c.cable << 12))) << c.what << ": the data stay";
  }
}

// With the selection limited, a core whose wire ends only at unmarked places keeps its
// word; once its place is marked the same task reaches it.
TEST_F(FittingFixTest, ALimitedSelectionLeavesTheCoresOfUnmarkedPlaces) {
  Core(10, 0);
  const uint32_t before = CoreWord(10);
  SettingsWordSet(kFixCablesWord, 7);
  FittingFix().limited = 1;
  std::memset(FittingFix().marks, 0, sizeof FittingFix().marks);
  FixPageConnections();
  EXPECT_EQ(CoreWord(10), before);
  EXPECT_NE(logical::LogicalPage().changed, logical::kLogicalPageChanged);

  std::memset(FittingFix().marks, 1, sizeof FittingFix().marks);
  FixPageConnections();
  EXPECT_EQ(CoreWord(10), before | 7u);
}

// What OK needs: with only a reset chosen a marked planned place, with a terminal or
// cable task any marked place, and some task at all; without it the box asks (here,
// without a window to ask over, the answer is to end without a run).
// Fixing the cores of the field's cables when its cable file takes no write: the store
// names the file once for the first cable, the pass writes no further cable and ends;
// with the file writable again every cable's cores are fixed.
TEST_F(FittingFixTest, ACableFileThatCannotBeWrittenEndsTheCablePass) {
  CableFieldFolderSet(1);
  CableFileRead(1);
  std::memset(Cables().index, 0, sizeof Cables().index);
  for (int k = 0; k < 3; ++k) {
    Cables().index[k] = CableIndexEntry{0, 1, 0, 1, 0, {}};
    CableRecordDefaults();
    Cables().record.coreCount = 2;
    Cables().record.core[0].inUse = Cables().record.core[1].inUse = 1;
    ASSERT_EQ(CableRecordWrite(k, 2), 2);
  }
  ASSERT_EQ(CableFileCreate(), 2);
  SettingsWordSet(kFixCablesWord, 2);
  AutomationReset();
  PlatformFileFaultSet("MEZO__1/Kabelok.1", ERROR_ACCESS_DENIED, 0);
  FixCableFileStates();
  PlatformFileFaultSet(nullptr, 0, 0);
  int recordReports = 0;
  for (int at = AutomationLogFind(AUTOMATION_MESSAGE_BOX, "[4006]", 0); at >= 0;
       at = AutomationLogFind(AUTOMATION_MESSAGE_BOX, "[4006]", at + 1)) {
    AutomationEvent event{};
    ASSERT_TRUE(AutomationLogGet(at, &event));
    EXPECT_NE(std::string(event.text).find("MEZO__1\\Kabelok.1"), std::string::npos) << event.text;
    ++recordReports;
  }
  EXPECT_EQ(recordReports, 1) << "the pass ends at the first cable it cannot write";
  auto fixedCores = [] {
    int fixed = 0;
    for (int k = 0; k < 3; ++k)
      if (CableRecordRead(k, 2) == 2) fixed += Cables().record.core[0].confirmed == 2;
    return fixed;
  };
  ASSERT_EQ(CableFileRead(1), 2);
  EXPECT_EQ(fixedCores(), 0);
  FixCableFileStates();
  ASSERT_EQ(CableFileRead(1), 2);
  EXPECT_EQ(fixedCores(), 3);
}

// The reset of the modified connection states on three planned places while the
// connection wire file takes no write: the database manager tells the first failure,
// and the pass writes nothing after it and does not go on to compress the file; with
// the file writable again every place's states are reset.
TEST_F(FittingFixTest, AWireFileThatCannotBeWrittenEndsTheResetPass) {
  PlaceStore& places = Places();
  places.count = 3;
  places.records.assign(4, PlaceRecord{});
  for (int i = 0; i < 3; ++i) {
    places.records[static_cast<size_t>(i)].valueA = analysis_page::kPlaceElement + i;
    places.records[static_cast<size_t>(i)].order = i + 1;
    places.records[static_cast<size_t>(i)].planned = 1;
    std::snprintf(places.records[static_cast<size_t>(i)].name, sizeof places.records[0].name, "A%i", i + 1);
  }
  PlaceOrderIndexBuild();
  auto modified = [] {
    int count = 0;
    EXPECT_EQ(OpenConnectionWireFile(kConnectionWiresUnit), -1);
    for (int i = 0; i < 3; ++i) {
      int16_t values[2] = {};
      DataBaseJellemzoRead(kConnectionWiresUnit, 1, analysis_page::kPlaceElement + i, values, 2);
      count += values[0] != 0 || values[1] != 0;
    }
    DataBaseUnitClose(kConnectionWiresUnit);
    return count;
  };
  ASSERT_EQ(OpenConnectionWireFile(kConnectionWiresUnit), -1);
  const int16_t states[2] = {5, 7};
  for (int i = 0; i < 3; ++i)
    ASSERT_EQ(DataBaseJellemzoWrite(kConnectionWiresUnit, 1, analysis_page::kPlaceElement + i, states, 2), 0);
  DataBaseUnitClose(kConnectionWiresUnit);
  ASSERT_EQ(modified(), 3);

  FittingFix().resetModified = 1;
  AutomationReset();
  // The disk fills once the open has written the unit's head (237 bytes).
  PlatformFileFaultSet("ConectPoint", ERROR_DISK_FULL, 237);
  ResetFittingConnectionStates();
  PlatformFileFaultSet(nullptr, 0, 0);
  int boxes = 0;
  std::string told;
  for (int at = AutomationLogFind(AUTOMATION_MESSAGE_BOX, "", 0); at >= 0;
       at = AutomationLogFind(AUTOMATION_MESSAGE_BOX, "", at + 1)) {
    AutomationEvent event{};
    ASSERT_TRUE(AutomationLogGet(at, &event));
    told += std::string(event.text) + "\n";
    ++boxes;
  }
  EXPECT_EQ(boxes, 1) << "the pass ends at the first write the file does not take:\n" << told;

  AutomationReset();
  ResetFittingConnectionStates();
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "", 0), -1);
  EXPECT_EQ(modified(), 0);
}

TEST_F(FittingFixTest, WhatTheBoxNeedsToRun) {
  const struct {
    const char* what;
    bool reset, terminals, planned, marked;
    int32_t result;
  } cases[] = {
      {"a reset, no planned place", true, false, false, true, -1},
      {"a reset and a marked planned place", true, false, true, true, 1},
      {"a reset, the planned place unmarked", true, false, true, false, -1},
      {"no task", false, false, true, true, -1},
      {"a terminal task and a marked place", false, true, false, true, 1},
      {"a terminal task, no place marked", false, true, false, false, -1},
  };
  for (const auto& c : cases) {
    FittingFix().resetModified = c.reset ? 1 : 0;
    SettingsWordSet(kFixTerminalsWord, c.terminals ? 1 : 0);
    Places().records[0].planned = c.planned ? 1 : 0;
    std::memset(FittingFix().marks, c.marked ? 1 : 0, sizeof FittingFix().marks);
    EXPECT_EQ(FittingFixCanRun(nullptr), c.result) << c.what;
  }
}

}  // namespace

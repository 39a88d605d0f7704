// The realization run's rules without a window: the options repaired for each run mode,
// what becomes of each kind of sign on a page, the change entries, deletions, plan code
// and nature text on a plan data record, and the marker list cleared.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "marked_plans.h"
#include "plan_nature.h"
#include "plandata/plan_data.h"
#include "runs/realization_run.h"

using namespace modulekit;

namespace {

void Put(char* to, size_t size, const char* text) {
  std::memset(to, 0, size);
  std::memcpy(to, text, strnlen(text, size - 1));
}

PlanNatureRealization AllGroups() {
  PlanNatureRealization w{};
  w.Plans[1] = 1;  // circuit diagrams
  w.SignDelete[0] = w.SignDelete[1] = w.SignDelete[3] = 1;
  w.CostCode[0] = w.CostCode[1] = 1;
  w.Fixed[0] = w.Fixed[1] = 1;
  w.DataSet = w.CodeSet = 1;
  Put(w.Code, sizeof w.Code, "K-01");
  return w;
}

TEST(RealizationOptions, EachModeRunsOnlyItsOwnGroupAndTheRepairsDropWhatCannotRun) {
  struct Case {
    const char* name;
    int32_t mode;
    void (*change)(PlanNatureRealization&);
    bool signs, costCodes, fixed, data;
  };
  const Case cases[] = {
      {"every group", 1, [](PlanNatureRealization&) {}, true, true, true, true},
      {"signs alone", 2, [](PlanNatureRealization&) {}, true, false, false, false},
      {"cost codes alone", 3, [](PlanNatureRealization&) {}, false, true, false, false},
      {"fixing alone", 4, [](PlanNatureRealization&) {}, false, false, true, false},
      {"data alone", 5, [](PlanNatureRealization&) {}, false, false, false, true},
      {"no sign kind", 1, [](PlanNatureRealization& w) { w.SignDelete[1] = 0; }, false, true, true, true},
      {"automatic off without hand", 1, [](PlanNatureRealization& w) { w.SignDelete[3] = 0; }, false, true, true, true},
      {"no cost code item", 1, [](PlanNatureRealization& w) { w.CostCode[1] = 0; }, true, false, true, true},
      {"place items only", 3, [](PlanNatureRealization& w) { w.CostCode[1] = 0, w.CostCode[4] = 1; }, false, true,
       false, false},
      {"nothing to fix", 4, [](PlanNatureRealization& w) { w.Fixed[1] = 0; }, false, false, false, false},
      {"empty plan code", 5, [](PlanNatureRealization& w) { w.Code[0] = 0; }, false, false, false, false},
      // A change entry with a given sign needs the sign; deleting entries needs nothing.
      {"given sign empty", 5,
       [](PlanNatureRealization& w) { w.CodeSet = 0, w.ChangeSet = 1, w.ChangeMode = 1; }, false, false, false, false},
      {"delete entries", 5, [](PlanNatureRealization& w) { w.CodeSet = 0, w.DeleteSet = 1; }, false, false, false,
       true},
      {"no plan kind", 1, [](PlanNatureRealization& w) { w.Plans[1] = 0; }, false, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlanNatureRealization w = AllGroups();
    c.change(w);
    const RealizationGroups g = RealizationOptionsRepair(w, c.mode);
    EXPECT_EQ(g.signs, c.signs);
    EXPECT_EQ(g.costCodes, c.costCodes);
    EXPECT_EQ(g.fixed, c.fixed);
    EXPECT_EQ(g.data, c.data);
  }
}

TEST(RealizationOptions, MarkersNeedHandSigns) {
  PlanNatureRealization w = AllGroups();
  w.SignDelete[1] = 0;  // no break-down, no construction: only markers could go
  w.SignDelete[5] = 1;
  w.SignDelete[4] = 1;
  EXPECT_TRUE(RealizationOptionsRepair(w, 2).signs);
  w.SignDelete[4] = 0;
  EXPECT_FALSE(RealizationOptionsRepair(w, 2).signs);
  EXPECT_EQ(w.SignDelete[5], 0);
}

TEST(RealizationSigns, EachSignKindGoesOnlyWithItsSwitches) {
  PlanNatureRealization breakDownAutomatic{};
  breakDownAutomatic.SignDelete[1] = breakDownAutomatic.SignDelete[3] = 1;
  PlanNatureRealization activeMarker{};
  activeMarker.SignDelete[4] = activeMarker.SignDelete[5] = activeMarker.SignDelete[7] = 1;
  PlanNatureRealization allMarkers = activeMarker;
  allMarkers.SignDelete[7] = 0;
  struct Case {
    const char* name;
    const PlanNatureRealization* block;
    int32_t graphic;
    bool sign, remove;
    int bit;
  };
  const Case cases[] = {
      {"automatic break-down", &breakDownAutomatic, 10102, true, true, 0},
      {"automatic construction kept", &breakDownAutomatic, 10114, true, false, 1},
      {"hand break-down kept", &breakDownAutomatic, 10105, true, false, 2},
      {"hand construction kept", &breakDownAutomatic, 10118, true, false, 3},
      {"not a sign", &breakDownAutomatic, 10109, false, false, -1},
      {"marker kept without markers", &breakDownAutomatic, 10121, true, false, 4},
      {"marker 29 kept and counted", &breakDownAutomatic, 10121 + 5 * 29, true, false, 1},
      {"marker above 29 not counted", &breakDownAutomatic, 10121 + 5 * 30, false, false, -1},
      {"every marker goes", &allMarkers, 10121 + 5 * 7, true, true, 11},
      {"the active marker goes", &activeMarker, 10121 + 5 * 3, true, true, 7},
      {"another marker stays", &activeMarker, 10121 + 5 * 4, true, false, 8},
      {"marker above 27 left alone", &activeMarker, 10121 + 5 * 28, false, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RealizationSignVerdict v = RealizationSignClassify(*c.block, c.graphic, 5);
    EXPECT_EQ(v.sign, c.sign);
    EXPECT_EQ(v.remove, c.remove);
    if (c.sign) {
      EXPECT_EQ(v.bit, c.bit);
    }
  }
}

class RealizationData : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(&record_, 0, sizeof record_);
    w_.DataSet = w_.ChangeSet = 1;
    Put(w_.Date, sizeof w_.Date, "2027.01.02.");
    Put(w_.Boss, sizeof w_.Boss, "Fonok");
    Put(w_.Controller, sizeof w_.Controller, "Ellenor");
    Put(w_.Description, sizeof w_.Description, "Megvalosult");
  }
  void Entry(int i, const char* sign, const char* date, const char* designer) {
    PlanRevisionEntry& e = record_.revisions[i];
    Put(e.mark, sizeof e.mark, sign);
    Put(e.date, sizeof e.date, date);
    Put(e.designer, sizeof e.designer, designer);
    Put(e.boss, sizeof e.boss, "Regi");
    record_.revisionCount = static_cast<int16_t>(i + 1);
  }
  PlanDataRecord record_{};
  PlanNatureRealization w_{};
};

TEST_F(RealizationData, AnEntryOfTheSameDateAndDesignerIsUpdatedInPlace) {
  Entry(0, "a", "2026.05.01.", "Tervezo");
  Entry(1, "b", "2027.01.02.", "Tervezo");
  EXPECT_EQ(RealizationDataOnRecord(record_, w_, "Tervezo"), 0);
  EXPECT_EQ(record_.revisionCount, 2);
  EXPECT_STREQ(record_.revisions[1].mark, "b");
  EXPECT_STREQ(record_.revisions[1].date, "2027.01.02.");
  EXPECT_STREQ(record_.revisions[1].boss, "Fonok");
  EXPECT_STREQ(record_.revisions[1].controller, "Ellenor");
  EXPECT_STREQ(record_.revisions[1].content, "Megvalosult");
  EXPECT_STREQ(record_.revisions[0].boss, "Regi");
}

TEST_F(RealizationData, AnAutomaticSignFollowsTheStyleOfTheList) {
  Entry(0, "a", "2026.05.01.", "Tervezo");
  EXPECT_EQ(RealizationDataOnRecord(record_, w_, "Masik"), 0);
  ASSERT_EQ(record_.revisionCount, 2);
  EXPECT_STREQ(record_.revisions[1].mark, "b");
  EXPECT_STREQ(record_.revisions[1].designer, "Masik");
  EXPECT_STREQ(record_.revisions[1].date, "2027.01.02.");
}

TEST_F(RealizationData, AGivenSignUsedElsewhereIsRefusedButCodeAndNatureAreWritten) {
  Entry(0, "C", "2026.05.01.", "Tervezo");
  w_.ChangeMode = 1;
  Put(w_.Sign, sizeof w_.Sign, "C");
  w_.CodeSet = w_.NatureSet = 1;
  Put(w_.Code, sizeof w_.Code, "K-01");
  Put(w_.Nature, sizeof w_.Nature, "Megvalosulasi terv");
  EXPECT_EQ(RealizationDataOnRecord(record_, w_, "Tervezo"), 807);
  EXPECT_EQ(record_.revisionCount, 1);
  EXPECT_STREQ(record_.drawingCode, "K-01");
  EXPECT_STREQ(record_.planKind, "Megvalosulasi terv");
}

// A plan code and a nature text that fill their fields are stored whole, as are the
// texts of a change entry that fill theirs.
TEST_F(RealizationData, TextsThatFillTheirFieldsKeepTheirLastCharacter) {
  const std::string code(sizeof w_.Code, 'K'), nature(sizeof w_.Nature, 'T'), boss(sizeof w_.Boss, 'F');
  std::memcpy(w_.Code, code.data(), code.size());
  std::memcpy(w_.Nature, nature.data(), nature.size());
  std::memcpy(w_.Boss, boss.data(), boss.size());
  w_.CodeSet = w_.NatureSet = 1;
  EXPECT_EQ(RealizationDataOnRecord(record_, w_, "Tervezo"), 0);
  EXPECT_EQ(std::string(record_.drawingCode, sizeof record_.drawingCode), code);
  EXPECT_EQ(std::string(record_.planKind, sizeof record_.planKind), nature);
  EXPECT_EQ(std::string(record_.revisions[0].boss, sizeof record_.revisions[0].boss), boss);
}

TEST_F(RealizationData, AFullListTakesNoNewEntry) {
  for (int i = 0; i < kPlanRevisionMaximum; ++i) Entry(i, std::to_string(i + 1).c_str(), "2026.05.01.", "Tervezo");
  w_.ChangeMode = 1;
  Put(w_.Sign, sizeof w_.Sign, "X");
  EXPECT_EQ(RealizationDataOnRecord(record_, w_, "Tervezo"), 808);
  EXPECT_EQ(record_.revisionCount, kPlanRevisionMaximum);
  w_.ChangeMode = 0;
  EXPECT_EQ(RealizationDataOnRecord(record_, w_, "Tervezo"), 808);
  EXPECT_EQ(record_.revisionCount, kPlanRevisionMaximum);
}

TEST_F(RealizationData, DeletingTakesTheLastEntryOrAll) {
  for (int i = 0; i < 3; ++i) Entry(i, std::string(1, static_cast<char>('a' + i)).c_str(), "2026.05.01.", "T");
  w_.ChangeSet = 0;
  w_.DeleteSet = 1;
  w_.DeleteLast = 1;
  EXPECT_EQ(RealizationDataOnRecord(record_, w_, "T"), 0);
  EXPECT_EQ(record_.revisionCount, 2);
  EXPECT_EQ(record_.revisions[2].mark[0], 0);
  EXPECT_STREQ(record_.revisions[1].mark, "b");
  w_.DeleteLast = 0;
  EXPECT_EQ(RealizationDataOnRecord(record_, w_, "T"), 0);
  EXPECT_EQ(record_.revisionCount, 0);
  EXPECT_EQ(record_.revisions[0].mark[0], 0);
}

TEST(RealizationMarkers, TheActiveMarkerGoesAndTheNextOrderTakesItsPlace) {
  MarkerState state{};
  const struct {
    int index;
    uint8_t order;
  } markers[] = {{2, 1}, {4, 2}, {6, 3}};
  for (const auto& m : markers) {
    std::snprintf(state.Kinds[m.index].Name, MARKER_NAME_SIZE, "Jelolo %i", m.order);
    state.Kinds[m.index].Position = m.order;
  }
  state.SelectedKind = 4;
  PlanNatureRealization w{};
  w.SignDelete[7] = 1;
  ASSERT_TRUE(RealizationMarkerListClear(state, w));
  EXPECT_EQ(state.Kinds[4].Name[0], 0);
  EXPECT_EQ(state.Kinds[4].Position, 0);
  EXPECT_EQ(state.Kinds[2].Position, 1);
  EXPECT_EQ(state.Kinds[6].Position, 2);
  EXPECT_EQ(state.SelectedKind, 6);
  // The last marker in the order leaves the highest remaining one active.
  ASSERT_TRUE(RealizationMarkerListClear(state, w));
  EXPECT_EQ(state.SelectedKind, 2);
  w.SignDelete[7] = 0;
  ASSERT_TRUE(RealizationMarkerListClear(state, w));
  EXPECT_EQ(state.Kinds[2].Position, 0);
  EXPECT_EQ(state.SelectedKind, -1);
}

}  // namespace

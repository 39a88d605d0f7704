// The plan number generator: the numbers of a kind row, its settings, and a run over
// the sample project's first field through its dialog and progress dialog.
#include "../model/plan_numbering.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "frame/user_settings.h"
#include "docfiles/plan_kinds.h"
#include "../dialogs/plan_number_dialog.h"
#include "plandata/plan_data.h"
#include "selection_fixture.h"
#include "stores/places.h"

using namespace modulekit;

namespace {

std::string Build(const docoutput::PlanNumberingSettings& s, int row, int counter) {
  char out[docoutput::kPlanNumberSize];
  docoutput::PlanNumberBuild(out, s, row, counter);
  return out;
}

TEST(PlanNumberBuildTest, TheDigitsOfTheUniquePartCountUpKeepingTheirWidth) {
  docoutput::PlanNumberingSettings s;
  docoutput::PlanNumberingDefaults(&s);
  const struct {
    const char* unique;
    int counter;
    const char* number;
  } cases[] = {
      {"E 101", 0, "MINTA S E 101"}, {"E 101", 1, "MINTA S E 101"}, {"E 101", 3, "MINTA S E 103"},
      {"T 000", 1, "MINTA S T 000"}, {"T 000", 5, "MINTA S T 000"}, {"R 009", 2, "MINTA S R 010"},
      {"R 009", 92, "MINTA S R 100"}, {"ABC", 4, "MINTA S ABC"}, {"A-01/B", 12, "MINTA S A-12/B"},
      {"7", 3, "MINTA S 9"},
  };
  for (const auto& c : cases) {
    std::strcpy(s.plansUnique[1], c.unique);
    EXPECT_EQ(Build(s, 1, c.counter), +c.number) << c.unique << " " << c.counter;
  }
  s.isPlansUnique[1] = 0;
  EXPECT_EQ(Build(s, 1, 3), " -");

  // More than 24 characters end in '*'.
  s.isPlansUnique[1] = 1;
  std::strcpy(s.commonNumber, "ABCDEFGHIJKLMNO");
  std::strcpy(s.plansUnique[1], "X9999999");
  EXPECT_EQ(Build(s, 1, 2), "ABCDEFGHIJKLMNOX10000000");
  EXPECT_EQ(Build(s, 1, 1000000000), "ABCDEFGHIJKLMNOX1009999*");
}

class PlanNumberingTest : public SelectionTest {
 protected:
  void SetUp() override {
    SelectionTest::SetUp();
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
    SettingsFileSet("");
    docoutput::PlanNumbering() = docoutput::PlanNumberingState{};
  }
  void TearDown() override {
    docoutput::PlanNumbering() = docoutput::PlanNumberingState{};
    AutomationAnswerDialog("PlanNumberBox", nullptr, nullptr);
    AutomationAnswerDialog("PlanRootBox", nullptr, nullptr);
    AutomationAnswerDialog("PlanNumberGenBox", nullptr, nullptr);
    SelectionTest::TearDown();
  }
  void SettingsText(const std::string& text) {
    std::ofstream(drive_.Linux("TarvoWin32/UserSettings/User.ini")) << "[PlanNumbering]\r\n" << text;
  }
  std::string SettingsFile() {
    std::ifstream in(drive_.Linux("TarvoWin32/UserSettings/User.ini"), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static PlanDataRecord Record(void (*select)()) {
    select();
    docoutput::SelectedKindPlanDataLoad();
    return PlanData().record;
  }
  static void SingleLine() { SelectSingleLinePlanPages(); }
  static void Circuit() { SelectCircuitPlanPages(kPlanKindCircuit); }
  static void CircuitThird() { SelectCircuitPlanPages(kPlanKindCircuitThird); }
};

TEST_F(PlanNumberingTest, SettingsKeepTheirDefaultsLimitsAndRowCountAndOnlyChangesAreWritten) {
  SettingsText("CommonNumber=PRJ-\r\nDeleteAllChange=1\r\nDeleteLastChange=1\r\nIsPlansUnique-9=1\r\n"
               "PlansUnique-2=EGY 12345\r\nIsPlansType-5=0\r\n");
  docoutput::PlanNumberingSettingsRead();
  const docoutput::PlanNumberingSettings& s = docoutput::PlanNumbering().settings;
  EXPECT_STREQ(s.commonNumber, "PRJ-");
  EXPECT_STREQ(s.commonKod, "MINTA");
  EXPECT_STREQ(s.commonDate, "2006.11.04.");
  EXPECT_EQ(+s.deleteAllChange, 1);
  EXPECT_EQ(+s.deleteLastChange, 0);
  EXPECT_EQ(+s.isPlansUnique[8], 0) << "row 9 is read only with the extended circuit option";
  EXPECT_STREQ(s.plansUnique[1], "EGY 1234");
  EXPECT_EQ(+s.isPlansType[4], 0);
  EXPECT_EQ(+s.isPlansType[7], 1);
  EXPECT_STREQ(s.plansUnique[6], "R 301");

  // Read once per module lifetime: a second read keeps what memory holds.
  std::strcpy(docoutput::PlanNumbering().settings.commonKod, "SAJAT");
  docoutput::PlanNumberingSettingsRead();
  EXPECT_STREQ(docoutput::PlanNumbering().settings.commonKod, "SAJAT");
  docoutput::PlanNumberingSettingsWrite();
  const std::string file = SettingsFile();
  EXPECT_NE(file.find("CommonKod=SAJAT"), std::string::npos) << file;
  EXPECT_NE(file.find("DeleteLastChange=0"), std::string::npos) << file;
  EXPECT_EQ(file.find("IsPlansUnique-1"), std::string::npos) << file;
}

TEST_F(PlanNumberingTest, TheDialogNumbersEveryKindOfTheFieldAndRemovesTheLastChange) {
  Counts(5, {1, 3, 0, 0, 0});
  // The circuit diagram carries two changes; the last one goes.
  Circuit();
  docoutput::SelectedKindPlanDataLoad();
  const int16_t changes = PlanData().record.revisionCount;
  ASSERT_EQ(PlanRevisionAppend(PlanData().record, "2020.01.01.", "Egy", "Ketto", "Harom"), 0);
  ASSERT_EQ(PlanRevisionAppend(PlanData().record, "2021.01.01.", "Negy", "Ot", "Hat"), 0);
  ASSERT_EQ(SavePlanDataList(), 0);
  AutomationAnswerDialog(
      "PlanNumberBox",
      [](HWND dialog, const char*, void*) {
        AutomationClick(dialog, 32132);            // remove the last change
        AutomationSetText(dialog, 32311, "E 201");  // the single-line row's unique part
        AutomationClick(dialog, IDOK);
        return AUTOMATION_DIALOG_WAIT;
      },
      nullptr);
  // The progress dialog ends itself when the run is done.
  AutomationAnswerDialog(
      "PlanNumberGenBox", [](HWND, const char*, void*) { return AUTOMATION_DIALOG_WAIT; }, nullptr);
  EXPECT_EQ(docoutput::ShowPlanNumberDialog(nullptr, 0), 1);
  EXPECT_TRUE(Opened("PlanNumberGenBox"));

  const PlanDataRecord circuit = Record(Circuit);
  EXPECT_STREQ(circuit.drawingNumber, "MINTA S L 102");
  EXPECT_STREQ(circuit.drawingCode, "MINTA");
  EXPECT_STREQ(circuit.date, "2006.11.04.");
  EXPECT_STREQ(circuit.planKind, "T\xEDpus terv");
  EXPECT_STREQ(circuit.planType, "Minta terv");
  EXPECT_EQ(+circuit.revisionCount, changes + 1);
  EXPECT_STREQ(circuit.revisions[changes].designer, "Egy");
  EXPECT_EQ(+circuit.revisions[changes + 1].designer[0], 0);
  const PlanDataRecord singleLine = Record(SingleLine);
  EXPECT_STREQ(singleLine.drawingNumber, "MINTA S E 201");
  // The extended circuit groups are not numbered without the option.
  EXPECT_STRNE(Record(CircuitThird).drawingNumber, "MINTA S D 102");
  // The settings went to the file.
  EXPECT_NE(SettingsFile().find("PlansUnique-2=E 201"), std::string::npos) << SettingsFile();
}

TEST_F(PlanNumberingTest, ForTheCommonPlansCircuitPlansAreNotNumberedAndSaveNumbersNothing) {
  Counts(5, {1, 3, 0, 0, 0});
  const std::string before = Record(Circuit).drawingNumber;
  docoutput::PlanNumberingSettingsRead();
  docoutput::DocumentProject().currentField = kCommonPart;
  docoutput::PlanNumberingRun();
  EXPECT_EQ(Record(Circuit).drawingNumber, before);
  EXPECT_EQ(+docoutput::PlanNumbering().settings.isPlansUnique[2], 0);

  // "Mentés" keeps the edits and numbers nothing.
  docoutput::DocumentProject().currentField = 1;
  docoutput::PlanNumbering() = docoutput::PlanNumberingState{};
  AutomationAnswerDialog(
      "PlanNumberBox",
      [](HWND dialog, const char*, void*) {
        AutomationClick(dialog, 32212);  // circuit row off
        AutomationClick(dialog, 101);
        return AUTOMATION_DIALOG_DONE;
      },
      nullptr);
  EXPECT_EQ(docoutput::ShowPlanNumberDialog(nullptr, 0), 0);
  EXPECT_FALSE(Opened("PlanNumberGenBox"));
  EXPECT_EQ(Record(Circuit).drawingNumber, before);
  EXPECT_NE(SettingsFile().find("IsPlansUnique-3=0"), std::string::npos) << SettingsFile();
}

// A plan kind the field never stored anything for (no segments in its element) has no
// record to clear: the run passes it by without a database error.
TEST_F(PlanNumberingTest, AKindTheFieldNeverStoredIsPassedWithoutAnError) {
  docoutput::PlanNumberingSettingsRead();
  AutomationLogClear();
  docoutput::PlanNumberingRun();
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Segbase", 0), -1);
  EXPECT_EQ(std::string(Record(Circuit).drawingNumber).rfind("MINTA S ", 0), 0u) << Record(Circuit).drawingNumber;
}

TEST_F(PlanNumberingTest, APlaceWithoutLayoutPagesHasItsRecordClearedAndTakesNoNumber) {
  PlacesRead(0, 0);
  PlaceOrderIndexBuild();
  int place = 0;   // 1-based, the first planned place in order-number order
  for (int o = 0; o < kPlaceMaximum && !place; ++o) {
    const int index = Places().order[o];
    if (index < 0 || index >= Places().count) continue;
    const PlaceRecord& r = Places().records[static_cast<size_t>(index)];
    if (r.order > 0 && r.planned != 0) place = index + 1;
  }
  ASSERT_GT(place, 0);
  const auto record = [place](bool layout) {
    if (layout) SelectLayoutPlanPages(place);
    else SelectFittingPlanPages(place);
    docoutput::SelectedKindPlanDataLoad();
    return PlanData().record;
  };
  // The counts of the place's pages: level 1, the layout pages' in segment 6 of the
  // place's element, the fitting pages' in segment 2.
  const auto pages = [place](int segment, int16_t count) {
    const int element = SelectLayoutPlanPages(place);
    int have = 0;
    int lengths[32];
    DataBaseGetSegmens(FieldUnit().unit, 1, element, &have, lengths, 32);
    if (have < 16) {
      ASSERT_EQ(DataBaseSetSegmens(FieldUnit().unit, 1, element, 16), 0);
    }
    const int16_t counts[5] = {count, count, count, count, count};
    ASSERT_EQ(DataBaseSegmensWrite(FieldUnit().unit, 1, element, segment, counts, sizeof counts), 0);
  };
  const auto layoutPages = [&pages](int16_t count) { pages(6, count); };
  docoutput::PlanNumberingSettingsRead();
  layoutPages(0);
  docoutput::PlanNumberingRun();
  EXPECT_STREQ(record(true).drawingNumber, "?");
  EXPECT_STREQ(record(true).drawingCode, "?");

  layoutPages(2);
  pages(2, 2);
  docoutput::PlanNumberingRun();
  EXPECT_STREQ(record(true).drawingNumber, "MINTA S R 301");
  EXPECT_STREQ(record(false).drawingNumber, "MINTA S S 351");
}

}  // namespace

// The potential list of a field drawn on the pages after its fitting plan: nothing for an
// empty list, the local connections first with their numbers and state texts, the
// foreign ones after them with their field; in the plan-nature mode a change mark over
// each row that the comparison marked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "../model/plan_nature_fitting.h"
#include "../model/potencial_list.h"
#include "../model/wire_list_settings.h"
#include "frame/ell.h"
#include "fitting_fixture.h"
#include "frame/module_globals.h"
#include "plan_nature.h"

using namespace modulekit;
using namespace modulelib;

namespace {

using namespace fitting_test;

class PotencialListPagesTest : public FittingFieldTest {
 protected:
  void SetUp() override {
    FittingFieldTest::SetUp();
    fittingplans::FittingGeneration().choice = fittingplans::kFitGenerateConnectionList;
    CurrentFieldState().pageNumber = 0;
    fittingplans::PotencialListStart(1);
    fittingplans::WireListSettingsForget();
    fittingplans::LoadWireListSettings();
  }
  void TearDown() override {
    fittingplans::PotencialListEnd();
    fittingplans::WireListSettingsForget();
    FittingFieldTest::TearDown();
  }
  // A local row from K1 and a foreign one to field 2.
  static void TwoRows() {
    fittingplans::PotencialListSetFrom("K2", "3");
    fittingplans::PotencialListClearTo();
    fittingplans::PotencialListSetToField(2);
    fittingplans::PotencialListAdd(0, "-X1", ":7", 0, 1);
    fittingplans::PotencialListSetFrom("K1", "1");
    fittingplans::PotencialListClearTo();
    fittingplans::PotencialListAdd(0, "-K2", ":1", 0, 7);
  }
  static std::vector<std::string> PageTexts(int page) {
    CurrentPageSet(page);
    std::vector<std::string> texts;
    for (const page_jobs::TextSeen& t : Texts()) texts.push_back(cp1250::ToUtf8(t.text));
    return texts;
  }
};

TEST_F(PotencialListPagesTest, AnEmptyListOpensNoPage) {
  fittingplans::PotencialListPagesDraw();
  EXPECT_EQ(CurrentFieldState().pageNumber, 0);
}

TEST_F(PotencialListPagesTest, LocalRowsComeFirstAndForeignOnesAfterThem) {
  // One centred column: the second section goes on on the next page.
  fittingplans::CurrentWireListSettings().coulomn = 1;
  fittingplans::CurrentWireListSettings().onePage = 1;
  TwoRows();
  fittingplans::PotencialListPagesDraw();
  const int last = CurrentFieldState().pageNumber;
  EXPECT_EQ(last, 2) << "the foreign rows on the next page";
  std::vector<std::string> all;
  for (int p = 1; p <= last; ++p)
    for (const std::string& t : PageTexts(p)) all.push_back(t);
  const auto at = [&](const std::string& t) { return std::find(all.begin(), all.end(), t) - all.begin(); };
  const long n = static_cast<long>(all.size());
  ASSERT_LT(at("-K1"), n) << ::testing::PrintToString(all);
  EXPECT_LT(at("1."), at("-K1")) << "the row number first";
  EXPECT_LT(at("-K1"), at("-K2")) << "the local row before the foreign one";
  EXPECT_LT(at("???"), n) << "a state outside 0-4";
  EXPECT_LT(at("-X1"), n);
  EXPECT_LT(at("-K2"), at("-X1"));
  EXPECT_LT(at("2."), n) << "the row counter runs through both sections";
}

// The pages draw with the settings the wire list settings dialog edits: the number and
// state columns it switches off are not drawn.
TEST_F(PotencialListPagesTest, ThePagesFollowTheWireListSettings) {
  fittingplans::CurrentWireListSettings().isNumbering = 0;
  fittingplans::CurrentWireListSettings().isCostCode = 0;
  TwoRows();
  fittingplans::PotencialListPagesDraw();
  std::vector<std::string> all;
  for (int p = 1; p <= CurrentFieldState().pageNumber; ++p)
    for (const std::string& t : PageTexts(p)) all.push_back(t);
  EXPECT_GT(std::count(all.begin(), all.end(), "-K1"), 0) << ::testing::PrintToString(all);
  EXPECT_EQ(std::count(all.begin(), all.end(), "1."), 0) << ::testing::PrintToString(all);
  EXPECT_EQ(std::count(all.begin(), all.end(), "???"), 0) << ::testing::PrintToString(all);
}

// Side by side on one page: the connections to other fields start in the column next to
// the local ones, none left empty between them.
TEST_F(PotencialListPagesTest, TheSecondSectionTakesTheNextColumn) {
  fittingplans::WireListSettings& s = fittingplans::CurrentWireListSettings();
  s.pageScape = 1;
  s.coulomn = 2;
  s.onePage = 1;
  TwoRows();
  fittingplans::PotencialListPagesDraw();
  ASSERT_EQ(CurrentFieldState().pageNumber, 1) << "both sections on one page";
  double local = 0, foreign = 0;
  for (const PlacedText& t : PlacedTexts(1)) {
    if (t.text == "-K1") local = t.x;
    if (t.text == "-X1") foreign = t.x;
  }
  const double numbers = s.isNumbering ? s.numberSize : 0;
  const double localWidth = 2 * (s.pointSize + s.signSize) + s.separatorSize + numbers +
                            (s.isWireSign ? s.wireSignSize : 0) + (s.isCostCode ? s.costSize : 0);
  const double column1 = local - numbers - s.signSizeX;
  const double column2 = foreign - (numbers + s.pointSize + s.signSize + s.separatorSize + s.foreignSize + s.signSizeX);
  EXPECT_NEAR(column2 - column1, localWidth + 5, 1e-6);
}

// The rows refilled from a compared place: only the row marked new or changed gets the
// change mark (its fills on layer 3, one row deep, the whole row wide), and only while
// the plan-nature mode is on.
TEST_F(PotencialListPagesTest, AMarkedRowCarriesTheChangeMarkInThePlanNatureMode) {
  fittingplans::WireListSettings& s = fittingplans::CurrentWireListSettings();
  s.pageScape = 1;
  s.coulomn = 1;
  fittingplans::PotencialListEntry kept{}, changed{};
  std::strcpy(kept.fromSign, "-K1");
  std::strcpy(kept.toSign, "-K2");
  changed = kept;
  std::strcpy(changed.fromSign, "-K3");
  changed.marks = 1;
  struct Mark {
    int32_t type, layer;
    double width, depth;
  };
  const auto marks = [](int page) {
    CurrentPageSet(page);
    std::vector<Mark> out;
    DrawingDataAdress(1);
    rewind_record();
    for (uint8_t type = next_record(252, 1); type != 0; type = next_record(252, 1)) {
      const int32_t grafik = GetGrafikType();
      if (grafik < 10101 || grafik > 10113) continue;
      record_data_read(type);
      LineAttrib a{};
      int32_t count = 0;
      double p[64] = {};
      GetLine(&a, &count, p);
      out.push_back({grafik, get_record_layer(), std::abs(p[2] - p[0]), std::abs(p[5] - p[3])});
    }
    return out;
  };
  const double localWidth = 2 * (s.pointSize + s.signSize) + s.separatorSize + (s.isNumbering ? s.numberSize : 0) +
                            (s.isWireSign ? s.wireSignSize : 0) + (s.isCostCode ? s.costSize : 0);
  uint8_t nature[728] = {};
  for (const uint8_t mode : {0, 2}) {
    nature[0] = mode;
    ModuleEll()->PlanNature = nature;
    fittingplans::ChangeMarkStyleTake();
    fittingplans::PotencialListStart(1);
    CurrentFieldState().pageNumber = 0;
    fittingplans::PotencialListFill({kept, changed});
    fittingplans::PotencialListCollectingSet(1);
    fittingplans::PotencialListPagesDraw();
    ModuleEll()->PlanNature = nullptr;
    ASSERT_EQ(CurrentFieldState().pageNumber, 1);
    const std::vector<Mark> seen = marks(1);
    if (mode == 0) {
      EXPECT_TRUE(seen.empty()) << "no marks outside the plan-nature mode";
      continue;
    }
    ASSERT_EQ(seen.size(), 2u) << "the background and the fill of one row";
    for (const Mark& m : seen) {
      EXPECT_EQ(m.layer, 3);
      EXPECT_NEAR(m.width, localWidth, 1e-9);
      EXPECT_NEAR(m.depth, s.dataDist, 1e-9);
    }
  }
}

}  // namespace

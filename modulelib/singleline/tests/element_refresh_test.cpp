// The refresh of the single-line elements over field 1 of the sample, with symbol 7 of
// a single-line symbol database of its own: a device's element found on two pages stays
// on the first and goes from the second, the record follows an element moved by a plain
// edit, a free symbol without a name is drawn again with its database name, and a link
// to a template past the last one is left alone.
#include "../commands/element_refresh.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "command_fixture.h"
#include "../../../modulelib/plans/tests/error_log_capture.h"
#include "cp1250.h"
#include "db_elem_group.h"
#include "singleline/label_templates.h"
#include "plans/plan_pages.h"
#include "singleline/single_line_symbols.h"
#include "stores/apparatus.h"
#include "stores/catalogues.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_state.h"
#include "symbols/symbol_place.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kDevice = 1, kSymbol = 7;

class ElementRefreshTest : public SingleLineCommandTest {
 protected:
  void SetUp() override {
    SingleLineCommandTest::SetUp();
    SingleLineSymbolDatabaseWrite(kSymbol);
    singleline::LabelTemplates() = singleline::LabelTemplateState{};
    singleline::LabelTemplates().stored.count = 3;
  }
  // The device's record says its element stands on `page` at (x, y).
  static void RecordPlaced(int16_t page, double x, double y, uint8_t templateLink) {
    ASSERT_EQ(ApparatusRecordRead(1, kDevice, 0, 0), 0);
    ApparatusRecord& r = Apparatus().record;
    r.singleLineSymbol = kSymbol;
    std::memset(r.singleLineSymbolName, 0, sizeof r.singleLineSymbolName);
    std::strcpy(r.singleLineSymbolName, "Megszakító"_cp.c_str());
    r.singleLinePage = page;
    r.singleLinePageKind = static_cast<uint8_t>(CurrentFieldState().pageKind);
    r.singleLineX = x;
    r.singleLineY = y;
    r.singleLineAngle = 0;
    r.singleLinePosition = static_cast<char>(templateLink);
    ASSERT_EQ(ApparatusRecordWrite(1, kDevice, 1, 0, 0), 0);
  }
  // The finding lines of the field's "Refresh" log, in the order written.
  std::vector<std::string> RefreshLogMessages() const {
    char path[kFieldPathSize] = {};
    FieldFilePathMake(singleline::kSingleLineRefreshLog, ".txt", path);
    std::string relative(path);
    if (relative.size() > 3 && relative[1] == ':') relative = relative.substr(3);
    for (char& c : relative)
      if (c == '\\') c = '/';
    std::ifstream in(drive_.Linux(relative), std::ios::binary);
    EXPECT_TRUE(in.good()) << path;
    std::vector<std::string> found;
    for (std::string line; std::getline(in, line);) {
      const size_t at = line.find("message 3");
      if (at != std::string::npos) found.push_back(line.substr(at, 11));
    }
    return found;
  }
  // The reference points of the page's groups of one graphic type.
  static std::vector<std::vector<double>> Groups(int32_t graphicType) {
    std::vector<std::vector<double>> at;
    singleline::SingleLineGroupStartsWalk([&](int32_t address, int32_t type) {
      if (type != graphicType || DbElemReadAt(address) != 1) return;
      double frame[4] = {}, reference[3] = {};
      DbElemFrameGet(frame, reference);
      at.push_back({reference[0], reference[1]});
    });
    return at;
  }
};

TEST_F(ElementRefreshTest, TheRecordFollowsAMovedElementAndASecondElementGoes) {
  DeviceElementGroup(kDevice, 30.0, 100.0, kSymbol);
  ASSERT_EQ(PageNumberRegister(1), 1);
  AppendNewPage();
  ASSERT_EQ(+CurrentFieldState().pageNumber, 2);
  DeviceElementGroup(kDevice, 60.0, 40.0, kSymbol);
  ASSERT_EQ(PageNumberRegister(2), 1);
  GoToPage(1);
  // Placed at (10, 10) as the record knows it, with a link to template E of three.
  RecordPlaced(1, 10.0, 10.0, 5);

  ErrorLogCapture capture(drive_);
  singleline::SingleLineElementsRefresh(nullptr);
  EXPECT_EQ(RefreshLogMessages(), (std::vector<std::string>{"message 307", "message 306"}));
  EXPECT_EQ(+CurrentFieldState().pageNumber, 1) << "the page current before";
  ASSERT_EQ(ApparatusRecordRead(1, kDevice, 0, 0), 0);
  const ApparatusRecord& r = Apparatus().record;
  EXPECT_EQ(r.singleLinePage, 1);
  EXPECT_DOUBLE_EQ(r.singleLineX, 30.0);
  EXPECT_DOUBLE_EQ(r.singleLineY, 100.0);
  EXPECT_EQ(r.singleLinePosition, 5) << "a link past the templates is left alone";
  EXPECT_EQ(Groups(kBoundSingleLineGroup), (std::vector<std::vector<double>>{{30.0, 100.0}}))
      << "redrawn where it stood";
  GoToPage(2);
  EXPECT_TRUE(Groups(kBoundSingleLineGroup).empty()) << "the second element of the device goes";
}

TEST_F(ElementRefreshTest, AFreeSymbolWithoutANameIsDrawnAgainWithItsDatabaseName) {
  // A free symbol as an older program left it: its group carries no name.
  SymbolPlaceState& s = SymbolPlace();
  s.kind = kSymbolSingleLine;
  s.number = kSymbol;
  ASSERT_TRUE(PlaceFieldSymbolDataRead());
  std::memset(s.name, 0, sizeof s.name);
  const int32_t keptType = s.groupGraphicType;
  s.groupGraphicType = kUnboundSingleLineGroup;
  SymbolGroupBuildNow(0);
  const double point[2] = {50.0, 50.0};
  SymbolPlaceDraw(kSymbolSingleLine, kSymbol, 0.0, point);
  s.groupGraphicType = keptType;
  ASSERT_EQ(PageNumberRegister(1), 1);
  ASSERT_EQ(Groups(kUnboundSingleLineGroup).size(), 1u);

  ErrorLogCapture capture(drive_);
  singleline::SingleLineElementsRefresh(nullptr);
  EXPECT_EQ(RefreshLogMessages(), (std::vector<std::string>{"message 310"}));
  std::vector<std::string> names;
  singleline::SingleLineGroupStartsWalk([&](int32_t address, int32_t type) {
    if (type != kUnboundSingleLineGroup || DbElemReadAt(address) != 1) return;
    char name[51] = {}, code1[51] = {}, code2[51] = {};
    DbElemNamesGet(name, code1, code2);
    names.emplace_back(name);
  });
  EXPECT_EQ(names, (std::vector<std::string>{"Megszakító"_cp.c_str()}));
  EXPECT_EQ(Groups(kUnboundSingleLineGroup), (std::vector<std::vector<double>>{{50.0, 50.0}}));
}

}  // namespace

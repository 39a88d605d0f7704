// The links of a field in the module's link list: found only strictly inside their reach,
// counted at a point, their menu text with the target's field only for another field, and
// nothing at all while link data are off in the host options.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "frame/module_globals.h"
#include "iec/cross_links.h"
#include "logical/logical_output.h"
#include "work_area.h"
#include "raster/connections/link_jump.h"
#include "raster/connections/page_connector.h"
#include "win32_automation.h"
#include "raster/wires/page_links.h"
#include "stores/project_state.h"
#include "raster/wires/raster_point_input.h"
#include "stores/field_unit.h"
#include "stores/project_records.h"
#include "stores/project_database.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class PageLinksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host_ = std::make_unique<ApplDllVezMu>();
    host_->SystemOptionBits = kOptionProjectSqlOpen;
    ModuleGlobalsRecord().host = host_.get();
    FieldUnit() = FieldUnitState{};
    FieldUnit().currentField = 1;
    std::strcpy(ProjectFieldNames().designation[2], "F3");
    ModuleLinkList& list = LinkList();
    list = ModuleLinkList{};
    list.textsLoaded = true;
    std::strcpy(list.pageText, "Lap:");
    list.links.push_back(Make("K1", "", 1, 2, 10.0, 20.0, 3, 7, 100.5, 50.25));
    list.links.push_back(Make("K2", "Tap", 0, 2, 11.0, 21.0, 1, 4, 5, 6));
    list.links.push_back(Make("K3", "", 0, 3, 10.0, 20.0, 2, 1, 0, 0));
    list.loaded = true;
  }
  void TearDown() override {
    LinkList() = ModuleLinkList{};
    ModuleGlobalsRecord().host = nullptr;
  }
  static Link Make(const char* name, const char* description, int state, int page, double x, double y, int field,
                   int targetPage, double tx, double ty) {
    Link link;
    link.SetName(name);
    link.SetDescription(description);
    link.STATE = state;
    link.POS_PAGE = page;
    link.POS_X = x;
    link.POS_Y = y;
    link.LINK_FIELD = field;
    link.LINK_PAGE = targetPage;
    link.LINK_X = tx;
    link.LINK_Y = ty;
    return link;
  }
  std::unique_ptr<ApplDllVezMu> host_;
};

TEST_F(PageLinksTest, ALinkIsFoundOnlyStrictlyInsideItsReach) {
  struct Case {
    int page;
    double x, y;
    int found;
  } const cases[] = {{2, 10, 20, 1}, {2, 12.49, 20, 1}, {2, 12.5, 20, 1}, {2, 13.5, 20, 0}, {2, 7.5, 20, 0},
                     {3, 10, 22.4, 1}, {4, 10, 20, 0}};
  for (const Case& c : cases) {
    double x = c.x, y = c.y;
    int field = 0, page = 0;
    EXPECT_EQ(raster::FindLinkAt(c.page, &x, &y, &field, &page), c.found) << c.page << " " << c.x << " " << c.y;
  }
  double x = 10, y = 20;
  int field = 0, page = 0;
  ASSERT_EQ(raster::FindLinkAt(2, &x, &y, &field, &page), 1);
  EXPECT_DOUBLE_EQ(x, 100.5);
  EXPECT_DOUBLE_EQ(y, 50.25);
  EXPECT_EQ(field, 3);
  EXPECT_EQ(page, 7);
  EXPECT_EQ(raster::HasSeveralLinksAt(2, 10.5, 20.5), 1) << "K1 and K2";
  EXPECT_EQ(raster::HasSeveralLinksAt(2, 8, 20), 0);
}

TEST_F(PageLinksTest, TheTextNamesTheTargetFieldOnlyWhenItIsAnother) {
  char text[512];
  raster::BuildLinkText(0, text);
  EXPECT_STREQ(text, "Link 'Output' ---> K1\t  =F3 Lap:7. (X=100.5, Y=50.2)");
  raster::BuildLinkText(1, text);
  EXPECT_STREQ(text, "Link 'Input' ---> K2 ,Tap\t  Lap:4. (X=5.0, Y=6.0)");
  raster::BuildLinkText(3, text);
  EXPECT_STREQ(text, "");
}

TEST_F(PageLinksTest, ThePositionEchoNamesTheLinkAtThePointAndKeepsItsTarget) {
  CurrentFieldState().pageNumber = 2;
  raster::CurrentJumpTarget() = raster::ConnectionJumpTarget{};
  std::string echo = "+H01";
  raster::AppendLinkEchoText(12.0, 22.5, echo);  // K2 of page 2 (K1 lies just out of reach), to page 4
  EXPECT_EQ(echo.rfind("+H01 Link ---> ", 0), 0u) << echo;
  EXPECT_NE(echo.find("4. X=5.0, Y=6.0)"), std::string::npos) << echo;
  EXPECT_EQ(echo.find("(%2i.)"), std::string::npos);
  EXPECT_EQ(raster::CurrentJumpTarget().field, 1);
  EXPECT_EQ(raster::CurrentJumpTarget().page, 4);
  EXPECT_DOUBLE_EQ(raster::CurrentJumpTarget().x, 5.0);

  echo.clear();
  raster::AppendLinkEchoText(10.0, 20.0, echo);  // K1, to field 3
  EXPECT_NE(echo.find("( 3.): =F3) "), std::string::npos) << echo;
  EXPECT_EQ(raster::CurrentJumpTarget().field, 3);

  echo.clear();
  raster::CurrentJumpTarget() = raster::ConnectionJumpTarget{};
  raster::AppendLinkEchoText(40.0, 40.0, echo);
  EXPECT_TRUE(echo.empty()) << "no link there";
  EXPECT_EQ(raster::CurrentJumpTarget().field, -1) << "the jump target stays";
  CurrentFieldState() = FieldStateRecord{};
}

// What the output operations were handed: 'o' a filled circle (centre), 'l' a line.
struct MarkPiece {
  char kind;
  LineAttrib pen;
  std::vector<double> points;
};
std::vector<MarkPiece>& Drawn() {
  static std::vector<MarkPiece> drawn;
  return drawn;
}

class LinkMarkTest : public PageLinksTest {
 protected:
  void SetUp() override {
    PageLinksTest::SetUp();
    saved_ = logical::LogicalOutput();
    Drawn().clear();
    logical::LogicalOutput().fillArc = [](int32_t) {
      LineAttrib pen{};
      double arc[8];
      GetArc(&pen, arc);
      Drawn().push_back({'o', pen, {(arc[0] + arc[2]) / 2, (arc[1] + arc[3]) / 2, (arc[2] - arc[0]) / 2}});
    };
    logical::LogicalOutput().line = [](int32_t) {
      LineAttrib pen{};
      int32_t count = 0;
      double points[16];
      GetLine(&pen, &count, points);
      Drawn().push_back({'l', pen, std::vector<double>(points, points + 2 * count)});
    };
  }
  void TearDown() override {
    logical::LogicalOutput() = saved_;
    PageLinksTest::TearDown();
  }
  logical::LogicalOutputOps saved_;
};

TEST_F(LinkMarkTest, AnOutputsArrowLiesAboveItsPointAndAnInputsBelow) {
  raster::LinkMarkDraw(1, 10, 20);
  ASSERT_EQ(Drawn().size(), 4u);
  const std::vector<double> output[] = {{10, 20, 0.65}, {10, 30, 10, 33.75}, {9.25, 33.75, 10, 31.75, 10.75, 33.75},
                                        {10, 30, 0.65}};
  for (size_t i = 0; i < 4; ++i) {
    ASSERT_EQ(Drawn()[i].points.size(), output[i].size()) << i;
    for (size_t k = 0; k < output[i].size(); ++k) EXPECT_NEAR(Drawn()[i].points[k], output[i][k], 1e-9) << i << "/" << k;
  }
  EXPECT_EQ(Drawn()[1].pen.color, 7);
  EXPECT_EQ(Drawn()[1].pen.width, 0);
  EXPECT_EQ(Drawn()[2].pen.color, 2);
  EXPECT_EQ(Drawn()[2].pen.width, 3);

  Drawn().clear();
  raster::LinkMarkDraw(0, 10, 20);
  ASSERT_EQ(Drawn().size(), 4u);
  const std::vector<double> input[] = {{10, 20, 0.65}, {10, 10, 10, 6.25}, {9.25, 8.25, 10, 6.25, 10.75, 8.25},
                                       {10, 10, 0.65}};
  for (size_t i = 0; i < 4; ++i)
    for (size_t k = 0; k < input[i].size(); ++k) EXPECT_NEAR(Drawn()[i].points[k], input[i][k], 1e-9) << i << "/" << k;
}

TEST_F(LinkMarkTest, APageShowsTheMarksOfItsOwnLinksOnlyAndNoneWhileLinkDataAreOff) {
  raster::DrawPageLinks(2);
  EXPECT_EQ(Drawn().size(), 8u) << "K1 and K2";
  Drawn().clear();
  raster::DrawPageLinks(5);
  EXPECT_TRUE(Drawn().empty());
  host_->SystemOptionBits = 0;
  raster::DrawPageLinks(2);
  EXPECT_TRUE(Drawn().empty());
}

TEST_F(PageLinksTest, SeveralLinksAtTheJumpPointAreOfferedInTheLinkMenuWhoseChoiceIsFollowed) {
  CurrentFieldState().pageNumber = 2;
  raster::ConnectionJumpTarget& jump = raster::CurrentJumpTarget();
  jump = raster::ConnectionJumpTarget{};
  jump.coverLink = 1;
  jump.field = 3, jump.page = 7, jump.x = 100.5, jump.y = 50.25;
  jump.linkX = 10.5, jump.linkY = 20.5;  // K1 and K2
  HWND main = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
  host_->MainWindowHandle = main;
  AutomationLogClear();
  EXPECT_EQ(raster::JumpToLinkTarget(0), 1);
  const int menu = AutomationLogFind(AUTOMATION_MENU, "", 0);
  ASSERT_GE(menu, 0) << "the link menu";
  EXPECT_EQ(jump.field, 3) << "nothing followed before the choice";

  EXPECT_EQ(raster::JumpToLinkTarget(2056 + 1), 1);  // K2 chosen
  EXPECT_EQ(jump.field, 1);
  EXPECT_EQ(jump.page, 4);
  EXPECT_DOUBLE_EQ(jump.x, 5.0);
  EXPECT_DOUBLE_EQ(jump.y, 6.0);
  jump = raster::ConnectionJumpTarget{};
  jump.coverLink = 1, jump.field = 3, jump.page = 7;
  EXPECT_EQ(raster::JumpToLinkTarget(2056 + 9), 1) << "no such link: nothing is followed";
  EXPECT_EQ(jump.field, 3);
  raster::CurrentJumpTarget() = raster::ConnectionJumpTarget{};
  CurrentFieldState() = FieldStateRecord{};
  host_->MainWindowHandle = nullptr;
  DestroyWindow(main);
}

TEST_F(PageLinksTest, WithLinkDataOffNothingIsFound) {
  host_->SystemOptionBits = 0;
  double x = 10, y = 20;
  EXPECT_EQ(raster::FindLinkAt(2, &x, &y, nullptr, nullptr), 0);
  EXPECT_EQ(raster::HasSeveralLinksAt(2, 10.5, 20.5), 0);
  raster::LoadFieldLinks("CURRENT-LOGICAL", 1);
  EXPECT_EQ(LinkList().links.size(), 3u) << "nothing is loaded while link data are off";
}

}  // namespace

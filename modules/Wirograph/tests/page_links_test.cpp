// The links of a field in the module's link list: found only strictly inside their reach,
// counted at a point, their menu text with the target's field only for another field, and
// nothing at all while link data are off in the host options.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "appl_dll_vez_mu.h"
#include "frame/module_globals.h"
#include "iec/link.h"
#include "connections/page_connector.h"
#include "potentials/page_links.h"
#include "stores/project_state.h"
#include "wires/raster_point_input.h"
#include "stores/field_unit.h"
#include "stores/project_records.h"

namespace {

using namespace circuit;

class PageLinksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host_ = std::make_unique<ApplDllVezMu>();
    host_->SystemOptionBits = 0x40000;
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
    EXPECT_EQ(FindLinkAt(c.page, &x, &y, &field, &page), c.found) << c.page << " " << c.x << " " << c.y;
  }
  double x = 10, y = 20;
  int field = 0, page = 0;
  ASSERT_EQ(FindLinkAt(2, &x, &y, &field, &page), 1);
  EXPECT_DOUBLE_EQ(x, 100.5);
  EXPECT_DOUBLE_EQ(y, 50.25);
  EXPECT_EQ(field, 3);
  EXPECT_EQ(page, 7);
  EXPECT_EQ(HasSeveralLinksAt(2, 10.5, 20.5), 1) << "K1 and K2";
  EXPECT_EQ(HasSeveralLinksAt(2, 8, 20), 0);
}

TEST_F(PageLinksTest, TheTextNamesTheTargetFieldOnlyWhenItIsAnother) {
  char text[512];
  BuildLinkText(0, text);
  EXPECT_STREQ(text, "Link 'Output' ---> K1\t  =F3 Lap:7. (X=100.5, Y=50.2)");
  BuildLinkText(1, text);
  EXPECT_STREQ(text, "Link 'Input' ---> K2 ,Tap\t  Lap:4. (X=5.0, Y=6.0)");
  BuildLinkText(3, text);
  EXPECT_STREQ(text, "");
}

TEST_F(PageLinksTest, ThePositionEchoNamesTheLinkAtThePointAndKeepsItsTarget) {
  CurrentFieldState().pageNumber = 2;
  CurrentJumpTarget() = ConnectionJumpTarget{};
  std::string echo = "+H01";
  AppendLinkEchoText(12.0, 22.5, echo);  // K2 of page 2 (K1 lies just out of reach), to page 4
  EXPECT_EQ(echo.rfind("+H01 Link ---> ", 0), 0u) << echo;
  EXPECT_NE(echo.find("4. X=5.0, Y=6.0)"), std::string::npos) << echo;
  EXPECT_EQ(echo.find("(%2i.)"), std::string::npos);
  EXPECT_EQ(CurrentJumpTarget().field, 1);
  EXPECT_EQ(CurrentJumpTarget().page, 4);
  EXPECT_DOUBLE_EQ(CurrentJumpTarget().x, 5.0);

  echo.clear();
  AppendLinkEchoText(10.0, 20.0, echo);  // K1, to field 3
  EXPECT_NE(echo.find("( 3.): =F3) "), std::string::npos) << echo;
  EXPECT_EQ(CurrentJumpTarget().field, 3);

  echo.clear();
  CurrentJumpTarget() = ConnectionJumpTarget{};
  AppendLinkEchoText(40.0, 40.0, echo);
  EXPECT_TRUE(echo.empty()) << "no link there";
  EXPECT_EQ(CurrentJumpTarget().field, -1) << "the jump target stays";
  CurrentFieldState() = FieldStateRecord{};
}

TEST_F(PageLinksTest, WithLinkDataOffNothingIsFound) {
  host_->SystemOptionBits = 0;
  double x = 10, y = 20;
  EXPECT_EQ(FindLinkAt(2, &x, &y, nullptr, nullptr), 0);
  EXPECT_EQ(HasSeveralLinksAt(2, 10.5, 20.5), 0);
  LoadFieldLinks("CURRENT-LOGICAL", 1);
  EXPECT_EQ(LinkList().links.size(), 3u) << "nothing is loaded while link data are off";
}

}  // namespace

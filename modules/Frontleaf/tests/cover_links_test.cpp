// The cover page's link accessors of the navigation: the hits of a link's point and of
// its marker's end, the ambiguity of two hits and the choice menu of the hits.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "appl_dll_vez_mu.h"
#include "frame/module_globals.h"
#include "iec/cross_links.h"
#include "functionwires/navigation.h"
#include "links/cover_links.h"
#include "stores/project_database.h"
#include "stores/project_state.h"
#include "win32_automation.h"

using namespace modulekit;
using namespace modulelib;

namespace {

Link MakeLink(int32_t state, int32_t page, double x, double y, int32_t targetField, int32_t targetPage,
              const char* name) {
  Link link;
  link.STATE = state;
  link.POS_PAGE = page;
  link.POS_X = x;
  link.POS_Y = y;
  link.LINK_FIELD = targetField;
  link.LINK_PAGE = targetPage;
  link.LINK_X = x + 100;
  link.LINK_Y = y + 50;
  link.NAME = name;
  return link;
}

class CoverLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host_ = std::make_unique<ApplDllVezMu>();
    host_->SystemOptionBits = kOptionProjectSqlOpen;
    main_ = CreateWindowExA(0, "Static", "", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
    host_->MainWindowHandle = main_;
    ModuleGlobalsRecord().host = host_.get();
    ModuleLinkList& list = LinkList();
    list.links = {MakeLink(1, 2, 10, 20, 1, 3, "K1"),   // output: marker end at (10, 30)
                  MakeLink(0, 2, 11, 20, 4, 7, "K2"),   // input, 1 mm beside: marker end at (11, 10)
                  MakeLink(0, 5, 200, 200, 1, 1, "K3")};
    list.loaded = true;
    AutomationReset();
  }
  void TearDown() override {
    LinkList().links.clear();
    LinkList().loaded = false;
    ModuleGlobalsRecord().host = nullptr;
    DestroyWindow(main_);
    AutomationReset();
  }
  std::unique_ptr<ApplDllVezMu> host_;
  HWND main_ = nullptr;
};

TEST_F(CoverLinkTest, TheTargetOfAnIndexAndNoneBeyondTheList) {
  int32_t field = 0, page = 0;
  double x = 0, y = 0;
  ASSERT_EQ(CoverLinkGet(1, &field, &page, &x, &y), 1);
  EXPECT_EQ(field, 4);
  EXPECT_EQ(page, 7);
  EXPECT_DOUBLE_EQ(x, 111);
  EXPECT_DOUBLE_EQ(y, 70);
  EXPECT_EQ(CoverLinkGet(3, &field, &page, &x, &y), 0);
  EXPECT_EQ(CoverLinkGet(-1, &field, &page, &x, &y), 0);
}

// The point and the marker's end both hit; 2.5 away is no hit; the first link in list
// order wins and the point becomes its target.
TEST_F(CoverLinkTest, APointOrAMarkerEndHitsAndTheFirstLinkGivesItsTarget) {
  struct Case {
    int32_t page;
    double x, y;
    int32_t found, field, targetPage;
  } cases[] = {
      {2, 10, 20, 1, 1, 3},     // K1's point (K2's is 1 mm away: K1 comes first)
      {2, 10, 31, 1, 1, 3},     // K1's marker end, above its point
      {2, 11, 9, 1, 4, 7},      // K2's marker end, below its point
      {2, 13.5, 31, 0, 0, 0},   // exactly 2.5 from K1's marker end: no hit
      {3, 10, 20, 0, 0, 0},     // another page
      {5, 201, 199, 1, 1, 1},
  };
  for (const Case& c : cases) {
    double x = c.x, y = c.y;
    int32_t field = 0, page = 0;
    EXPECT_EQ(CoverLinkAtPoint(c.page, &x, &y, &field, &page), c.found) << c.x << "," << c.y;
    if (!c.found) {
      EXPECT_DOUBLE_EQ(x, c.x);
      continue;
    }
    EXPECT_EQ(field, c.field);
    EXPECT_EQ(page, c.targetPage);
    EXPECT_NE(x, c.x) << "the point becomes the target";
  }
}

// Two links 1 mm apart are ambiguous at either point; a marker end alone is not.
TEST_F(CoverLinkTest, TwoLinksAMillimetreApartAreAmbiguousAMarkerEndAloneIsNot) {
  EXPECT_EQ(CoverLinkAmbiguous(2, 10, 20), 1);
  EXPECT_EQ(CoverLinkAmbiguous(2, 11, 20), 1);
  EXPECT_EQ(CoverLinkAmbiguous(2, 10, 30), 0);
  EXPECT_EQ(CoverLinkAmbiguous(5, 200, 200), 0);
  // A link whose point lies on its own marker's end would be two hits: here none is.
  int32_t indices[60] = {};
  ASSERT_EQ(CoverLinkChoiceEntries(2, 10.5, 20, indices, 60), 2);
  EXPECT_EQ(indices[0], 0);
  EXPECT_EQ(indices[1], 1);
}

// Without link data nothing is hit, got or offered.
TEST_F(CoverLinkTest, WithoutLinkDataNothingIsFound) {
  host_->SystemOptionBits = 0;
  double x = 10, y = 20;
  int32_t field = 0, page = 0;
  EXPECT_EQ(CoverLinkAtPoint(2, &x, &y, &field, &page), 0);
  EXPECT_EQ(CoverLinkAmbiguous(2, 10, 20), 0);
  EXPECT_EQ(CoverLinkGet(0, &field, &page, &x, &y), 0);
  CoverLinkChoiceMenu(2, 10, 20);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MENU, nullptr, 0), -1);
}

// The menu has one entry per hit with the command of the link's index; the scan ends
// with the link that brought it to 50 entries.
TEST_F(CoverLinkTest, TheChoiceMenuOffersEveryHitUnderItsLinksCommand) {
  AutomationAnswerPopupMenu(2056 + 1);
  CoverLinkChoiceMenu(2, 10.5, 20);
  const int at = AutomationLogFind(AUTOMATION_MENU, nullptr, 0);
  ASSERT_GE(at, 0);
  AutomationEvent event{};
  ASSERT_TRUE(AutomationLogGet(at, &event));
  EXPECT_EQ(event.result, 2057);
  EXPECT_NE(std::strstr(event.text, "K2"), nullptr) << event.text;
  AutomationReset();
  CoverLinkChoiceMenu(2, 50, 50);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MENU, nullptr, 0), -1) << "no hit, no menu";

  LinkList().links.assign(60, MakeLink(1, 2, 10, 20, 1, 3, "K"));
  int32_t indices[60] = {};
  EXPECT_EQ(CoverLinkChoiceEntries(2, 10, 20, indices, 60), 50);
  EXPECT_EQ(indices[49], 49);
}

// Links beyond the fiftieth of the list are offered too: the menu's commands are its
// entries' positions, each mapped back to its link.
TEST_F(CoverLinkTest, AChoiceOfLinksBeyondTheFiftiethReachesTheirTargets) {
  std::vector<Link>& links = LinkList().links;
  links.assign(60, MakeLink(1, 2, 400, 400, 1, 3, "K"));
  links[55] = MakeLink(1, 2, 300, 300, 6, 9, "K56");
  links[56] = MakeLink(0, 2, 301, 300, 7, 11, "K57");
  AutomationAnswerPopupMenu(2056 + 1);
  CoverLinkChoiceMenu(2, 300.5, 300);
  const int at = AutomationLogFind(AUTOMATION_MENU, nullptr, 0);
  ASSERT_GE(at, 0) << "the two links at the point are offered";
  AutomationEvent event{};
  ASSERT_TRUE(AutomationLogGet(at, &event));
  EXPECT_EQ(event.result, 2057);
  EXPECT_NE(std::strstr(event.text, "K57"), nullptr) << event.text;
  EXPECT_EQ(CoverLinkChoiceLink(0), 55);
  EXPECT_EQ(CoverLinkChoiceLink(1), 56);
  EXPECT_EQ(CoverLinkChoiceLink(2), -1) << "no third entry";
  int32_t field = 0, page = 0;
  double x = 0, y = 0;
  ASSERT_EQ(CoverLinkGet(CoverLinkChoiceLink(event.result - 2056), &field, &page, &x, &y), 1);
  EXPECT_EQ(field, 7);
  EXPECT_EQ(page, 11);
}

}  // namespace

namespace {

// The navigation's link-table pick: an end of a link found under the cursor takes the
// link's target and points down (270); where two link ends meet the navigation offers
// the choice menu; the menu's choice of a link beyond the list leaves the pick alone.
TEST_F(CoverLinkTest, TheNavigationPicksALinkAndOffersTheMenuWhereTwoMeet) {
  const int32_t keptPage = CurrentFieldState().pageNumber;
  CurrentFieldState().pageNumber = 5;
  ASSERT_TRUE(LinkTableHitTest(201, 199));
  const NavigationState& n = Navigation();
  EXPECT_EQ(n.pick, kLinkTablePick);
  EXPECT_DOUBLE_EQ(n.direction, 270);
  EXPECT_EQ(n.targetField, 1);
  EXPECT_EQ(n.targetPage, 1);
  EXPECT_DOUBLE_EQ(n.x, 300);
  EXPECT_DOUBLE_EQ(n.y, 250);
  EXPECT_FALSE(LinkTableHitTest(50, 50));

  CurrentFieldState().pageNumber = 2;
  ASSERT_TRUE(LinkTableHitTest(10.5, 20));
  AutomationAnswerPopupMenu(2056 + 1);
  EXPECT_EQ(NavigateToConnection(0), 1);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MENU, nullptr, 0), 0) << "two ends meet: the menu";
  // A choice beyond the loaded links is handled and changes nothing.
  EXPECT_EQ(LinkNavigate(2056 + 40), 1);
  EXPECT_EQ(Navigation().targetPage, 3);
  CurrentFieldState().pageNumber = keptPage;
}

}  // namespace

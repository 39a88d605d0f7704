// The comb's code texts, the cables of a parts report's segment under a point, and the
// compartment a cable's comb row goes to.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "cablelists/cable_list.h"
#include "combs/comb_drawing.h"
#include "combs/comb_element.h"

namespace {

TEST(CombCode, NumbersAndLettersAsTheStyleSays) {
  const struct {
    uint8_t style;
    int16_t fixed;
    int32_t n;
    const char* own;
    const char* code;
  } cases[] = {
      {2, 0, 1, "", "A"},       {2, 0, 25, "", "A"},     {2, 0, 26, "", "AA"},    {2, 0, 651, "", "AAA"},
      {2, 0, 15625, "", "Y"},   {2, 0, 0, "", "?A"},     {2, 0, 15626, "", "???A"}, {1, 0, 9999, "", "9999"},
      {1, 0, 10000, "", "???1"}, {1, 0, -3, "", "?1"},   {1, 7, 3, "", "7"},      {0, 0, 5, "K1", "K1"},
      {0, 0, 5, " K", "?"},     {0, 0, 5, "?x", "?"},
  };
  for (const auto& c : cases) {
    CombSettings s{};
    s.codeStyle = c.style;
    s.fixedNumber = c.fixed;
    std::strncpy(s.code, c.own, sizeof s.code - 1);
    CombCodeText(c.n, s);
    EXPECT_STREQ(s.code, c.code) << int(c.style) << " " << c.n;
  }
}

const std::string kReport = std::string("TarvoCAD VOLMARK Chanel Parts Data V8.10", 41) +
                            " \r\n"
                            "Chanel: 0, Lap: 2, ucChanel: 2, iDelem: 0, Xk= 0.00, Yk= 0.00, Zk= 0.00, Xv= 1000.00, "
                            "Yv= 0.00, Zv= 0.00, Size: 100, 100,\r\n  Kabel: 9, End,\r\n"
                            "Chanel: 1, Lap: 1, ucChanel: 2, iDelem: 0, Xk= 0.00, Yk= 0.00, Zk= 0.00, Xv= 1000.00, "
                            "Yv= 0.00, Zv= 0.00, Size: 100, 150,\r\n  Kabel: 3, 5, End,\r\n";

TEST(CombCables, TheSegmentOfTheCurrentPageUnderThePointGivesItsCables) {
  double angle = 0;
  // Page 1's segment, 120 beside its axis (within its larger size), below it.
  ASSERT_EQ(ChannelCablesAtPointRead(kReport, 1, 400, -120, angle), 1);
  EXPECT_EQ(CombSegmentNumber(), 2);
  EXPECT_EQ(CombCableIndexList(), (std::vector<int32_t>{3, 5}));
  // Above the axis the point lies on the other side: the angle is turned round.
  const double below = angle;
  ASSERT_EQ(ChannelCablesAtPointRead(kReport, 1, 400, 120, angle), 1);
  EXPECT_NEAR(std::fabs(angle - below), 180.0, 1e-9);
  // Too far from every segment of the page, on another page, a foreign report.
  EXPECT_EQ(ChannelCablesAtPointRead(kReport, 1, 400, 400, angle), 0);
  EXPECT_EQ(CombSegmentNumber(), 0);
  EXPECT_EQ(ChannelCablesAtPointRead(kReport, 3, 400, 0, angle), 0);
  EXPECT_EQ(ChannelCablesAtPointRead("TarvoCAD VOLMARK Chanel Parts Data V8.00", 1, 400, 0, angle), 0);
  CombCableIndexListFree();
}

TEST(CombRows, CablesGoToTheirCompartments) {
  // A cable coded "second, last forbidden" (0x42): group 1 of three compartments, group 0
  // of one; the first and the last by their own bits.
  EXPECT_EQ(CompartmentGroupOfCode(0x42, 3), 1);
  EXPECT_EQ(CompartmentGroupOfCode(0x42, 1), 0);
  EXPECT_EQ(CompartmentGroupOfCode(0x01, 3), 0);
  EXPECT_EQ(CompartmentGroupOfCode(0x20, 2), 2);
  EXPECT_EQ(CompartmentGroupOfCode(0x00, 2), -1);
  // "E0?" from the first character takes E01 and E02 but not F01.
  CableSignEntry pattern{};
  std::strcpy(pattern.text, "E0?");
  pattern.number = 1;
  for (const auto& [designation, match] :
       {std::pair{"E01AV001", true}, std::pair{"E02", true}, std::pair{"F01", false}, std::pair{"E0", false}})
    EXPECT_EQ(CompartmentPatternMatches(pattern, designation, 17), match) << designation;

  // A channel of two compartments with patterns: the E0 cables in the first, the coded
  // one where its code says, the rest in the last; an empty group keeps one row.
  cablelists::CableListMemoryFree();
  const char* designations[] = {"F07", "E01", "E02", "G03"};
  for (const char* d : designations) {
    ASSERT_EQ(cablelists::CableListEnsureCapacity(), 0);
    cablelists::CableListRecord* row = cablelists::CableListAppend();
    std::strcpy(row->designation, d);
  }
  cablelists::CableListRow(3).compartment = 0x02;
  ChannelStandard g{};
  g.kind = 2;
  g.extraCompartments = 2;
  g.signs[0].entry[0] = pattern;
  const int32_t list[] = {0, 1, 2, 3};
  const auto groups = PrepareCombRows(g, list, 0, 4);
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[0], (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(groups[1], (std::vector<int32_t>{3}));
  EXPECT_EQ(groups[2], (std::vector<int32_t>{0}));
  g.signs[0].entry[0] = CableSignEntry{};
  const auto none = PrepareCombRows(g, list + 3, 0, 1);
  EXPECT_EQ(none[0], (std::vector<int32_t>{-1}));
  cablelists::CableListMemoryFree();
}

}  // namespace

#include "frame/worker.h"
#include "network/comb_steps.h"
#include "base/network_tables.h"
#include "base/state_files.h"

using namespace modulekit;

namespace {

CombTableRow CombAt(int32_t page, double x, double y, uint8_t codeStyle, const char* code) {
  CombTableRow r;
  r.Page = page;
  r.PosX = x;
  r.PosY = y;
  r.Attributes.settings.codeStyle = codeStyle;
  std::strncpy(r.Attributes.settings.code, code, 4);
  return r;
}

std::vector<std::string> Codes() {
  std::vector<std::string> codes;
  for (const CombTableRow& r : CombTable()) codes.emplace_back(r.Attributes.settings.code);
  return codes;
}

class CombOrderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WorkerKeepRunningSet(1);
    Network().analysedPageCount = 3;
    FreeCombTable();
  }
  void TearDown() override {
    FreeCombTable();
    Network().analysedPageCount = 0;
  }
};

TEST_F(CombOrderTest, BandsRunLeftToRightAndEachTopDownPageByPage) {
  // Page 1: x 1500 and x 300 in bands of their own; two in the band of 2000-3000, the
  // upper first. Page 2 keeps its rows after page 1's.
  auto& t = CombTable();
  t.push_back(CombAt(1, 1500, 0, 0, "B"));
  t.push_back(CombAt(1, 300, 0, 0, "A"));
  t.push_back(CombAt(1, 2200, 100, 0, "D"));
  t.push_back(CombAt(1, 2400, 900, 0, "C"));
  t.push_back(CombAt(2, 50, 0, 0, "E"));
  OrderCombs();
  EXPECT_EQ(Codes(), (std::vector<std::string>{"A", "B", "C", "D", "E"}));
}

TEST_F(CombOrderTest, AutomaticCodesPassOverTheCodesCombsGiveThemselves) {
  auto& t = CombTable();
  t.push_back(CombAt(1, 100, 0, 0, "1"));
  t.push_back(CombAt(1, 1100, 0, 1, "?1"));
  t.push_back(CombAt(1, 2100, 0, 1, "?1"));
  t.push_back(CombAt(1, 3100, 0, 2, "?A"));
  OrderCombs();
  EXPECT_EQ(Codes(), (std::vector<std::string>{"1", "2", "3", "A"}));
}

TEST_F(CombOrderTest, ATemplateCombTakesTheTemplateButKeepsItsAngleAndCode) {
  CombTemplateTable& templates = CombTemplates();
  const CombTemplateTable kept = templates;
  templates.count = 3;
  templates.entries[2] = CombSettings{};
  templates.entries[2].rowHeight = 9.5;
  templates.entries[2].angle = 45;
  auto& t = CombTable();
  t.push_back(CombAt(1, 100, 0, 0, "K7"));
  t[0].Attributes.settings.styleByte = 0x83;
  t[0].Attributes.settings.angle = -30;
  OrderCombs();
  const CombSettings& s = t[0].Attributes.settings;
  EXPECT_EQ(s.rowHeight, 9.5);
  EXPECT_EQ(s.angle, -30);
  EXPECT_STREQ(s.code, "K7");
  EXPECT_EQ(s.styleByte, 0x83);
  templates = kept;
}

}  // namespace

// The comb's code texts, the cables of a parts report's segment under a point, and the
// compartment a cable's comb row goes to.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "cable_list.h"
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
  CableListMemoryFree();
  const char* designations[] = {"F07", "E01", "E02", "G03"};
  for (const char* d : designations) {
    ASSERT_EQ(CableListEnsureCapacity(), 0);
    CableListRecord* row = CableListAppend();
    std::strcpy(row->designation, d);
  }
  CableListRow(3).compartment = 0x02;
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
  CableListMemoryFree();
}

}  // namespace

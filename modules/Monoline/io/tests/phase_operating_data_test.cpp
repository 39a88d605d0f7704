// The per-phase operating data of a device in segment 500 of its element: the tagged
// text written byte for byte, read back whole, values cut to 63 characters, tags found
// only from the read position on, other texts and missing segments leaving no data.
#include "phase_operating_data.h"

#include <cstring>
#include <string>

#include "../../../../segbase/tests/segbase_fixture.h"

namespace {

constexpr int kUnit = 1;

class PhaseOperatingDataTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    Create(kUnit, "Mezo.Dat", {4, 4, 4, 8, 0});
    ASSERT_EQ(DataBaseSetSegmens(kUnit, 3, 2, 5), 0);
    std::memset(&PhaseOperatingData(), 0, sizeof(PhaseOperatingDataBlock));
  }
  void TearDown() override {
    DataBaseUnitClose(kUnit);
    SegbaseTest::TearDown();
  }
  static void Set(int phase, int item, const std::string& value) {
    std::memset(PhaseOperatingData().slot[phase][item], 0, kPhaseDataSlot);
    std::memcpy(PhaseOperatingData().slot[phase][item], value.data(), value.size());
  }
  static std::string Slot(int phase, int item) { return PhaseOperatingData().slot[phase][item]; }
  std::string Stored() {
    std::vector<char> text(20000, 0);
    int length = 0;
    EXPECT_GE(DataBaseSegmensRead(kUnit, 3, 2, 500, text.data(), static_cast<int>(text.size()), &length), 0);
    return std::string(text.data(), static_cast<size_t>(length));
  }
  void Store(const std::string& text) {
    ASSERT_EQ(DataBaseSetSegmens(kUnit, 3, 2, 500), 0);
    ASSERT_EQ(DataBaseSegmensWrite(kUnit, 3, 2, 500, text.data(), static_cast<int>(text.size())), 0);
  }
};

TEST_F(PhaseOperatingDataTest, TheTextIsWrittenInPhaseAndSlotOrderAndReadsBackWhole) {
  ASSERT_EQ(PhaseOperatingDataWrite(kUnit, 2), 0);
  EXPECT_EQ(Stored(), "<Datas></Datas>");   // nothing to store
  Set(1, 5, "120 kV");
  Set(0, 63, "630 A");
  Set(2, 0, std::string(71, 'x'));
  Set(0, 10, "R10");
  ASSERT_EQ(PhaseOperatingDataWrite(kUnit, 2), 0);
  const std::string text = Stored();
  EXPECT_EQ(text, "<Datas><DataR10>R10</DataR10><DataR63>630 A</DataR63><DataS5>120 kV</DataS5><DataT0>" +
                      std::string(71, 'x') + "</DataT0></Datas>");
  EXPECT_EQ(PhaseOperatingDataRead(kUnit, 2), static_cast<int32_t>(text.size()));
  EXPECT_EQ(Slot(1, 5), "120 kV");
  EXPECT_EQ(Slot(0, 63), "630 A");
  EXPECT_EQ(Slot(0, 10), "R10");
  EXPECT_EQ(Slot(2, 0), std::string(63, 'x'));   // cut to 63 characters
  EXPECT_EQ(Slot(0, 0), "");
  EXPECT_EQ(PhaseOperatingDataRead(kUnit, 0), -1);
  EXPECT_EQ(PhaseOperatingDataWrite(kUnit, 0), -1);
  EXPECT_EQ(Slot(1, 5), "");   // cleared even then
}

TEST_F(PhaseOperatingDataTest, TagsAreFoundOnlyFromTheReadPositionOn) {
  const struct {
    const char* what;
    std::string text;
    const char* r0;
    const char* r1;
    const char* s0;
  } cases[] = {
      {"in order", "<Datas><DataR0>a</DataR0><DataR1>b</DataR1><DataS0>c</DataS0></Datas>", "a", "b", "c"},
      // R1 is met first; R0 after it is passed over once R1 moved the position on.
      {"out of order", "<Datas><DataR1>b</DataR1><DataR0>a</DataR0><DataS0>c</DataS0></Datas>", "a", "", "c"},
      {"a slot without its closing tag", "<Datas><DataR0>a<DataR1>b</DataR1></Datas>", "", "b", ""},
      {"another text", "<Daten><DataR0>a</DataR0></Daten>", "", "", ""},
      {"a closing tag before its opening one", "<Datas></DataR0><DataR0>a</Datas>", "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Store(c.text);
    EXPECT_EQ(PhaseOperatingDataRead(kUnit, 2), static_cast<int32_t>(c.text.size()));
    EXPECT_EQ(Slot(0, 0), c.r0);
    EXPECT_EQ(Slot(0, 1), c.r1);
    EXPECT_EQ(Slot(1, 0), c.s0);
  }
}

TEST_F(PhaseOperatingDataTest, AnElementWithoutTheSegmentHasNoData) {
  Set(0, 0, "kept?");
  EXPECT_LE(PhaseOperatingDataRead(kUnit, 2), 0);   // 5 segments: no segment 500
  EXPECT_EQ(Slot(0, 0), "");
  ASSERT_EQ(DataBaseSetSegmens(kUnit, 3, 2, 500), 0);
  EXPECT_EQ(PhaseOperatingDataRead(kUnit, 2), 0);   // never written
  // Writing gives the element its 500 segments first.
  ASSERT_EQ(DataBaseSetSegmens(kUnit, 3, 3, 2), 0);
  Set(2, 7, "T7");
  ASSERT_EQ(PhaseOperatingDataWrite(kUnit, 3), 0);
  EXPECT_EQ(PhaseOperatingDataRead(kUnit, 3), 34);   // "<Datas><DataT7>T7</DataT7></Datas>"
  EXPECT_EQ(Slot(2, 7), "T7");
}

}  // namespace

// The contact mirror's writers and its delete pass on a drawing of the graphic base: the
// data texts beside a coil (a "?" part gives no line), the coil's reference at a contact
// or " -" while the coil is not placed, the generated elements removed by their
// switches, and the rectangle scope that takes only what touches the rectangle.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "raster/connections/contact_mirror.h"
#include "raster_fixture.h"
#include "record_api.h"
#include "stores/apparatus.h"
#include "stores/page_lists.h"

using namespace modulekit;

namespace {


class ContactMirror : public RasterBaseTest {
 protected:
  void SetUp() override {
    RasterBaseTest::SetUp();
    grafik_layers_clear();
    raster::ContactMirrorDefaults();
    std::memset(&Apparatus().record, 0, sizeof Apparatus().record);
    std::memset(&Apparatus().symbols, 0, sizeof Apparatus().symbols);
  }
  void TearDown() override {
    grafik_layers_clear();
    RasterBaseTest::TearDown();
  }
  static void Text(int32_t graphicType, double x, double y, const char* text) {
    TextAttrib attrib{};
    attrib.width = 1.0;
    attrib.height = 2.5;
    const double position[2] = {x, y};
    SetText(&attrib, static_cast<int32_t>(std::strlen(text)), position, text);
    SetWriteGrafikType(graphicType);
    EXPECT_GT(record_write(REC_TEXT), 0);
    SetWriteGrafikType(0);
  }
  static std::vector<DrawnText> Texts() { return DrawnTexts(); }
  static void PartAt(int index, int16_t placed, int16_t page, int16_t column) {
    ApparatusSymbolRecord& part = Apparatus().symbols.symbol[index];
    part.placed = placed;
    part.page = page;
    part.column = column;
    const float frame[4] = {-2, -3, 4, 3};
    std::memcpy(part.frame, frame, sizeof frame);
  }
};

TEST_F(ContactMirror, DataTextsStandBesideTheCoilAndAQuestionMarkGivesNoLine) {
  PartAt(0, 2, 3, 20);
  std::strcpy(Apparatus().record.nominal, "230 V\t?\t10 A");
  std::strcpy(Apparatus().record.typeText, "MK 3\tx\ty");
  // Cell (10, 20) lies at (50, 145); the coil's extent reaches 4 to the right.
  raster::ContactMirrorDataTexts(10, 20);
  raster::ContactMirrorTypeText(10, 20);
  const std::vector<DrawnText> texts = Texts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].text, "230 V");
  EXPECT_DOUBLE_EQ(texts[0].x, 56.0);
  EXPECT_DOUBLE_EQ(texts[0].y, 148.0);
  EXPECT_EQ(texts[1].text, "10 A");
  EXPECT_DOUBLE_EQ(texts[1].y, 142.0);
  EXPECT_EQ(texts[2].text, "MK 3");
  EXPECT_DOUBLE_EQ(texts[2].y, 151.5);
  for (const DrawnText& w : texts) EXPECT_EQ(w.graphicType, raster::kMirrorTextGraphicType);
}

TEST_F(ContactMirror, AContactNamesItsCoilsPageAndColumnOrADashWhenTheCoilIsNotPlaced) {
  const int offset = PageList().firstPage;
  PartAt(0, 2, 3, 20);
  PartAt(1, 2, 5, 42);
  char text[32];
  raster::ContactMirrorReferenceText(0, text, sizeof text);
  EXPECT_EQ(std::string(text), std::to_string(3 + offset) + "/5");
  raster::ContactMirrorContactReference(1, 30, 10);
  PartAt(0, 1, 3, 20);
  raster::ContactMirrorContactReference(1, 30, 12);
  const std::vector<DrawnText> texts = Texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, std::to_string(3 + offset) + "/5");
  EXPECT_EQ(texts[0].graphicType, raster::kMirrorGraphicType);
  EXPECT_DOUBLE_EQ(texts[0].x, 150.0 + 4 + 2);
  EXPECT_EQ(texts[1].text, " -");
}

TEST_F(ContactMirror, TheDeletePassTakesWhatItsSwitchesAndTheRectangleAllow) {
  Text(raster::kMirrorGraphicType, 10, 10, "mirror");
  Text(raster::kMirrorTextGraphicType, 10, 10, "data");
  Text(raster::kMirrorGraphicType, 100, 100, "far");
  Text(0, 10, 10, "drawn");
  raster::ContactMirrorSettings& s = raster::CurrentContactMirrorSettings();
  s.adatMade = 0;
  raster::ContactMirrorDelete(0);
  std::vector<std::string> left;
  for (const DrawnText& w : Texts()) left.push_back(w.text);
  EXPECT_EQ(left, (std::vector<std::string>{"data", "drawn"}));

  s.adatMade = 1;
  Text(raster::kMirrorGraphicType, 100, 100, "far");
  raster::CurrentMirrorArea() = raster::MirrorArea{0, 0, 20, 10};  // bounds inclusive: (10, 10) touches
  raster::ContactMirrorDelete(1);
  left.clear();
  for (const DrawnText& w : Texts()) left.push_back(w.text);
  EXPECT_EQ(left, (std::vector<std::string>{"drawn", "far"}));
}

}  // namespace

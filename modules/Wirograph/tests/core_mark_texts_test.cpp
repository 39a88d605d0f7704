// The texts of the core marks in the drawing: written with the graphic type that names
// the mark's field, cable and core, with the cable's designation and the core's name,
// written again for every mark of the cable when the designation changed, and found
// again by the delete of the cable's texts.
#include "cables/core_mark_texts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cables/cable_data.h"
#include "cables/core_marks.h"
#include "../../../modulelib/raster/tests/raster_fixture.h"
#include "record_api.h"
#include "stores/field_unit.h"
#include "raster/wires/cable_mark_texts.h"

using namespace modulekit;

namespace {

using namespace circuit;


class CoreMarkTextsTest : public RasterBaseTest {
 protected:
  void SetUp() override {
    RasterBaseTest::SetUp();
    grafik_layers_clear();
    saved_ = std::make_unique<CableStore>(Cables());
    FieldUnit() = FieldUnitState{};
    FieldUnit().currentField = 1;
    CableStore& cables = Cables();
    std::memset(cables.index, 0, sizeof cables.index);
    std::memset(&cables.record, 0, sizeof cables.record);
    cables.currentFile = 1;
    cables.index[2].offset = 5000;
    std::strcpy(cables.record.fieldText, "W1");
    cables.record.coreCount = 4;
    std::strcpy(cables.record.core[1].designation, "BK");
    CableWork() = CableWorkingSet{};
    CableWork().number = 3, CableWork().cableField = 1;
    labels_ = raster::CableMarkLabels();
    raster::CableMarkLabels().fromRecord = false;
    raster::CableMarkLabels().word = 0x1 | 0x4;  // the designation and the core name
    for (int32_t row : {10, 20}) {
      Or(1, 10, row, 1u | (1u << 17));
      Set(3, 10, row, static_cast<uint32_t>(kCoreMarkPartCode) << 1);
      Set(4, 10, row, (1u << 3) | ((row == 10 ? 2u : 3u) << 9) | (3u << 15));
    }
  }
  void TearDown() override {
    raster::CableMarkLabels() = labels_;
    Cables() = *saved_;
    CableWork() = CableWorkingSet{};
    grafik_layers_clear();
    RasterBaseTest::TearDown();
  }
  static std::vector<DrawnText> Texts() {
    DrawingDataAdress(1);
    return DrawnTexts();
  }
  std::unique_ptr<CableStore> saved_;
  raster::CableMarkLabelSettings labels_;
};

TEST_F(CoreMarkTextsTest, TheTextsOfAMarkNameItsCableAndCoreAndAreDeletedWithTheCable) {
  SetWriteLayer(2);
  EXPECT_EQ(CoreMarkTextsDraw(10, 10, 0, 3, 2, 0), 0) << "nothing left out, nothing crowded";
  EXPECT_EQ(GetWriteLayer(), 2) << "the texts lie on layer 9, the drawing layer stays";
  std::vector<DrawnText> texts = Texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "BK") << "the core name first, then the designation";
  EXPECT_EQ(texts[1].text, "W1");
  EXPECT_EQ(texts[0].layer, 9);
  EXPECT_EQ(texts[0].graphicType, CoreMarkTextType(0, 3, 2));
  EXPECT_TRUE(CoreMarkTextMatches(texts[1].graphicType, 0, 3, 0));

  // A changed designation writes the texts of every mark of the cable again, once each.
  std::strcpy(Cables().record.fieldText, "W2");
  CableWork().changeBits = kCableDesignationChanged;
  CoreMarkTextsRefresh(10, 10, 0, 3, 2, 0, 0, 0, 0);
  texts = Texts();
  ASSERT_EQ(texts.size(), 4u);
  for (const DrawnText& w : texts) EXPECT_TRUE(w.text == "W2" || w.text == "BK" || w.text == "3.") << w.text;

  EXPECT_EQ(CoreMarkTextsDelete(0, 3, 0, false), 4);
  EXPECT_TRUE(Texts().empty());
}

// With another cable current, a mark of a cable the loaded file does not hold is laid
// out without its cable's texts, and the current record stays as it was.
TEST_F(CoreMarkTextsTest, AMarkOfAnotherCableKeepsTheCurrentRecord) {
  CableWork().number = 5;
  Cables().index[2].offset = 0;
  CoreMarkTextsDraw(10, 10, 0, 3, 2, 0);
  const std::vector<DrawnText> texts = Texts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "2.");
  EXPECT_STREQ(Cables().record.fieldText, "W1");
  EXPECT_STREQ(Cables().record.core[1].designation, "BK");
}

}  // namespace

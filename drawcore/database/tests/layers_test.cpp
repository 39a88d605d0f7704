// The layer table inside the drawing settings: walk filters by layer state, the table
// of layers in use with the reserved layers of the drawing modes, the dialogs' working
// copy, the active layer's fallback and the removal of a layer.
#include "layers.h"

#include "db_elem.h"
#include "drawing_fixture.h"
#include "drawing_settings.h"

namespace {

class Layers : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    settings().Layers = LayerTable{};
    settings().ActiveLayer = 1;
  }
  DrawingSettings& settings() { return *host_->DrawingSettingsRecord; }
  void Name(int32_t layer, const char* name, int16_t state) {
    std::snprintf(settings().Layers.Names[layer - 1], 32, "%s", name);
    settings().Layers.States[layer - 1] = state;
  }
};

TEST_F(Layers, WalkFiltersFollowTheLayerStates) {
  Name(1, "Alap", 1);
  Name(2, "Hatter", 2);
  Name(3, "Rejtett", 0);
  WriteLine(1, 2);
  WriteLine(2, 2);
  WriteLine(3, 2);
  EXPECT_EQ(Walk(254).size(), 2u);
  EXPECT_EQ(Walk(251).size(), 1u);
  EXPECT_EQ(Walk(250).size(), 1u);
  settings().ActiveLayer = 3;
  EXPECT_EQ(Walk(253).size(), 1u);
}

TEST_F(Layers, UsedLayersWithReservedLayersOfTheDrawingMode) {
  Name(1, "Alap", 1);
  WriteLine(2, 2);
  WriteLine(20, 2);
  IniUresRtgFl();
  // Only the working copy tells the marks: rows reach up to the last used layer.
  EXPECT_EQ(SetLayerDlgList(nullptr, 0), 20);
  EXPECT_EQ(SetLayerDlgList(nullptr, 1), 21);
  Name(255, "Utolso", 1);
  EXPECT_EQ(SetLayerDlgList(nullptr, 1), 255);
}

TEST_F(Layers, EmptyGroupMarksNoLayer) {
  // An empty group built in the drawing buffer on layer 5.
  RecordBufferDesc* drawing = DrawingDataAdress(1);
  RecordBufferDesc* paste = PasteDataAdressExt(drawing, 1);
  SetWriteLayer(5);
  DbElemHeaderReset();
  RecordsToDbElem(0);
  PasteDataAdressExt(paste, 1);
  DrawingDataAdress(1);
  ASSERT_EQ(Walk().size(), 2u);
  IniUresRtgFl();
  EXPECT_EQ(SetLayerDlgList(nullptr, 0), 0);
  WriteLine(3, 2);
  IniUresRtgFl();
  EXPECT_EQ(SetLayerDlgList(nullptr, 0), 3);
}

TEST_F(Layers, HiddenActiveLayerGivesWayToTheFirstShownLayer) {
  Name(1, "Alap", 0);
  Name(2, "Meretek", 1);
  Name(3, "Szoveg", 0);
  Name(4, "Keret", 1);
  settings().ActiveLayer = 3;
  SetAktivLayerText();
  EXPECT_EQ(settings().ActiveLayer, 2);
  EXPECT_EQ(GetWriteLayer(), 2);
  settings().ActiveLayer = 4;
  SetWriteLayer(7);
  SetAktivLayerText();
  EXPECT_EQ(settings().ActiveLayer, 4);
  EXPECT_EQ(GetWriteLayer(), 7);
}

TEST_F(Layers, DeletingALayerMovesTheLayersAboveItDown) {
  Name(1, "Egy", 1);
  Name(2, "Ketto", 1);
  Name(3, "Harom", 2);
  settings().Layers.OriginX[2] = 5.0;
  settings().ActiveLayer = 3;
  WriteLine(3, 2);
  grafik_layer_clear_completely(2, 0);
  EXPECT_STREQ(settings().Layers.Names[1], "Harom");
  EXPECT_EQ(settings().Layers.States[1], 2);
  EXPECT_EQ(settings().Layers.OriginX[1], 5.0);
  EXPECT_EQ(settings().Layers.Names[2][0], 0);
  EXPECT_EQ(settings().ActiveLayer, 2);
  const std::vector<int32_t> left = Walk();
  ASSERT_EQ(left.size(), 1u);
  set_record_adress(left[0]);
  EXPECT_EQ(get_record_layer(), 2);
}

}  // namespace

// The multi-part placing settings read clamped into their own fields and written only
// when changed, the label position mirror and the placing layer found by its name.
#include "templates/multi_part_settings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "appl_dll_vez_mu.h"
#include "drawing_settings_record.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "templates/part_label_sync.h"
#include "../../../modulelib/frame/tests/user_settings_fixture.h"

using namespace modulekit;

namespace {

class MultiPartSettings : public UserSettingsFileTest {
 protected:
  void SetUp() override {
    UserSettingsFileTest::SetUp();
    MultiDevicePartSettingsReset();
  }
  void TearDown() override { MultiDevicePartSettingsReset(); }
};

TEST_F(MultiPartSettings, ValuesAreClampedAndAMissingKeyKeepsItsDefault) {
  Ini("[MultiDevicePart]\r\nPartSet=2\r\nUpSide=-25\r\nDownSide=*\r\nLeftSide=3.5\r\nPoz-2=40\r\n"
      "PartName-3=Utolsó\r\n");
  MultiDevicePartSettingsRead();
  const MultiDevicePartSettings& s = MultiDeviceParts();
  EXPECT_EQ(s.PartSet, 2);
  // The keys after a present one keep their own defaults.
  EXPECT_EQ(s.PlaceMode, 0);
  EXPECT_EQ(s.MultiMode, 0);
  EXPECT_EQ(s.Raster, 0);
  EXPECT_EQ(s.Set, 1);
  EXPECT_DOUBLE_EQ(s.UpSide, -20.0);
  EXPECT_DOUBLE_EQ(s.DownSide, 0.0);
  EXPECT_DOUBLE_EQ(s.LeftSide, 3.5);
  EXPECT_EQ(s.LabelSets[0].Poz, 18);
  EXPECT_EQ(s.LabelSets[1].Poz, 32);
  EXPECT_EQ(s.LabelSets[0].From, 3);
  EXPECT_STREQ(s.LabelSets[2].PartName, "Utolsó");
  EXPECT_EQ(s.TogetherLine.width, 3);
  EXPECT_EQ(s.MechanicLine.lineType, 2);
  EXPECT_EQ(MultiPartRasterGet(), 0);
}

TEST_F(MultiPartSettings, TheRasterIsClampedToItsRange) {
  const struct {
    const char* value;
    int16_t raster;
  } cases[] = {{"0", 1}, {"99", 20}, {"7", 7}};
  for (const auto& c : cases) {
    MultiDevicePartSettingsReset();
    Ini(std::string("[MultiDevicePart]\r\nRaster=") + c.value + "\r\n");
    MultiDevicePartSettingsRead();
    EXPECT_EQ(MultiPartRasterGet(), c.raster) << c.value;
  }
}

TEST_F(MultiPartSettings, OnlyWhatChangedIsWrittenAndNothingTheSecondTime) {
  Ini("");
  MultiDevicePartSettingsRead();
  MultiDeviceParts().Raster = 4;
  MultiDeviceParts().LabelSets[1].Set = 3;
  MultiDevicePartSettingsWrite();
  const std::string once = IniText();
  EXPECT_NE(once.find("Raster=4"), std::string::npos);
  EXPECT_NE(once.find("Set-2=3"), std::string::npos);
  EXPECT_EQ(once.find("PartSet"), std::string::npos);
  EXPECT_EQ(once.find("Poz-1"), std::string::npos);
  Ini("");
  MultiDevicePartSettingsWrite();
  EXPECT_EQ(IniText(), "");
}

TEST(PartLabelMirror, TheTablesOfTheThreeDirectionsHold) {
  const int16_t right[] = {2, 1, 0, 5, 4, 3, 8, 7, 6, 11, 10, 9, 15, 16, 17, 12, 13, 14, 20, 19, 18, 21, 22, 23};
  const int16_t down[] = {6, 7, 8, 3, 4, 5, 0, 1, 2, 18, 19, 20, 14, 13, 12, 17, 16, 15, 9, 10, 11, 21, 22, 23};
  const int16_t both[] = {8, 7, 6, 5, 4, 3, 2, 1, 0, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 21, 22, 23};
  for (int16_t p = 0; p < 24; ++p) {
    EXPECT_EQ(MirroredLabelPosition(p, 1), right[p]) << p;
    EXPECT_EQ(MirroredLabelPosition(p, 2), down[p]) << p;
    EXPECT_EQ(MirroredLabelPosition(p, 3), both[p]) << p;
    EXPECT_EQ(MirroredLabelPosition(MirroredLabelPosition(p, 1), 1), p);
    EXPECT_EQ(MirroredLabelPosition(MirroredLabelPosition(p, 1), 2), MirroredLabelPosition(p, 3));
    EXPECT_EQ(MirroredLabelPosition(p, 0), p);
  }
  circuit::PartLabelBlock& label = circuit::DeviceEdit().label;
  PartLabelPositionSet(label, 12);
  MirrorLabelPosition(1);
  EXPECT_EQ(PartLabelPosition(label), 15);
}

TEST(PlacingLayer, TheLayerIsFoundByItsNameAndTheNameByItsNumber) {
  auto drawing = std::make_unique<DrawingSettings>();
  std::memset(drawing.get(), 0, sizeof *drawing);
  drawing->ActiveLayer = 9;
  for (int n : {3, 5, 7}) drawing->Layers.States[n - 1] = 1;
  std::strcpy(drawing->Layers.Names[2], "Keret");
  std::strcpy(drawing->Layers.Names[4], "Mechanika");
  std::strcpy(drawing->Layers.Names[6], "Mechanika");
  auto host = std::make_unique<ApplDllVezMu>();
  host->DrawingSettingsRecord = drawing.get();
  ModuleGlobalsRecord().host = host.get();
  PlacingLayer& layer = MultiPartLayer();
  layer = PlacingLayer{};
  std::strcpy(layer.name, "Mechanika");
  LayerByNameSync(1);
  EXPECT_EQ(layer.number, 7);  // of two layers with the name, the higher
  std::strcpy(layer.name, "Nincs ilyen");
  LayerByNameSync(1);
  EXPECT_EQ(layer.number, 7);
  layer.number = 3;
  LayerByNameSync(0);
  EXPECT_STREQ(layer.name, "Keret");
  layer = PlacingLayer{};
  layer.number = 4;  // not in use
  LayerByNameSync(1);
  EXPECT_EQ(layer.number, 9);
  ModuleGlobalsRecord().host = nullptr;
}

}  // namespace

#include "templates/plan_mark_order.h"

namespace {

TEST(PlanMarkOrder, TheSampleFollowsTheSwitchesAndSeparators) {
  PlanSignOrderSettings s;
  std::strcpy(s.Prefix, "-");
  s.IsPrefix = 1;
  EXPECT_EQ(PlanSignCompose(s, "SR", 12, 24), "SR-12");
  std::strcpy(s.Prefix, ".");
  std::strcpy(s.Sufix, ".");
  s.IsSufix = 1;
  s.PageInSign = 1;
  s.AfterClass = 1;
  EXPECT_EQ(PlanSignCompose(s, "SR", 12, 24), "SR.24.12");
  s.AfterClass = 0;
  EXPECT_EQ(PlanSignCompose(s, "SR", 12, 24), "SR12.24.");
  EXPECT_EQ(PlanSignCompose(s, "ABC", 123456789, 987654321).size(), 16u);
  PlanSignOrderSettings empty;
  empty.IsPrefix = 1;
  empty.IsSufix = 1;
  std::strcpy(empty.Sufix, "/");
  PlanSignOrderSeparatorsCheck(empty);
  EXPECT_EQ(empty.IsPrefix, 0);
  EXPECT_EQ(empty.IsSufix, 1);
}

TEST(PlanMarkOrder, ARenamedLetterCodeReplacesTheCommonStartOfTheMark) {
  EXPECT_EQ(PlanSignRenamed("K12", "K", "KA"), "KA12");
  EXPECT_EQ(PlanSignRenamed("KF3", "K", "KA"), "KAF3");
  EXPECT_EQ(PlanSignRenamed("SR1", "SRX", "Q"), "Q1");
  EXPECT_EQ(PlanSignRenamed("K123456789012345", "K", "KAB").size(), 16u);
}

}  // namespace

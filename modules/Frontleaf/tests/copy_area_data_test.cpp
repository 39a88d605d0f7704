// The copy areas' stored forms and settings: the item "Copy Area Data" read with its
// version check and the older short item, the groups' code, the layers appended, and
// the settings "FirstBlokkSets" read with their limits and written where they changed.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "appl_dll_vez_mu.h"
#include "copyarea/area_data.h"
#include "copyarea/area_settings.h"
#include "drawing_settings_record.h"
#include "frame/module_globals.h"
#include "frame/module_root.h"
#include "frame/user_settings.h"
#include "temp_drive.h"

using namespace modulekit;

namespace {

CopyAreaData SampleItem() {
  CopyAreaData d{};
  std::memcpy(d.version, "V8.40", 6);
  d.identifier = 7;
  d.singleLinePage = 2;
  d.field = 3;
  d.lineCut = 0;
  d.textCut = 2;
  d.symbolCut = 0;
  d.pictureCut = 2;
  d.groupCut = 1;
  return d;
}

TEST(CopyAreaItem, OnlyTheVersionV840IsReadAndAShortItemTakesTheCurrentCuts) {
  const CopyAreaCuts current{1, 1, 2, 1, 0};
  CopyAreaData item = SampleItem(), read{};
  const auto* bytes = reinterpret_cast<const uint8_t*>(&item);
  ASSERT_TRUE(CopyAreaDataFromItem(bytes, sizeof item, &read, current));
  EXPECT_EQ(read.identifier, 7);
  EXPECT_EQ(read.textCut, 2);
  EXPECT_EQ(read.groupCut, 1);

  // An item of the older form ends before the cut values.
  ASSERT_TRUE(CopyAreaDataFromItem(bytes, kCopyAreaCutsOffset, &read, current));
  EXPECT_EQ(read.identifier, 7);
  EXPECT_EQ(read.field, 3);
  EXPECT_EQ(read.lineCut, 1);
  EXPECT_EQ(read.textCut, 1);
  EXPECT_EQ(read.symbolCut, 2);
  EXPECT_EQ(read.pictureCut, 1);
  EXPECT_EQ(read.groupCut, 0);

  std::memcpy(item.version, "V8.50", 6);
  EXPECT_FALSE(CopyAreaDataFromItem(bytes, sizeof item, &read, current));
  EXPECT_FALSE(CopyAreaDataFromItem(bytes, 3, &read, current)) << "too short for the version";
  EXPECT_FALSE(CopyAreaDataOfGroup("Copy Areas", &read, current));
}

TEST(CopyAreaItem, TheCodeIsBlCpAndTheIdentifierCutToEightCharacters) {
  struct {
    int32_t identifier;
    const char* code;
  } cases[] = {{1, "BlCp1"}, {9999, "BlCp9999"}, {12345, "BlCp1234"}, {-3, "BlCp-3"}};
  for (const auto& c : cases) {
    char code[9];
    CopyAreaCode(c.identifier, code);
    EXPECT_STREQ(code, c.code);
  }
}

class CopyAreaLayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host_ = std::make_unique<ApplDllVezMu>();
    settings_ = std::make_unique<DrawingSettings>();
    host_->DrawingSettingsRecord = settings_.get();
    ModuleGlobalsRecord().host = host_.get();
  }
  void TearDown() override { ModuleGlobalsRecord().host = nullptr; }
  std::unique_ptr<ApplDllVezMu> host_;
  std::unique_ptr<DrawingSettings> settings_;
};

// The first unnamed slot takes the name with its state cleared; a full table gives 254
// and writes nothing; the layer number is the index + 1, found before it is appended.
TEST_F(CopyAreaLayerTest, TheFirstFreeSlotIsNamedAndAFullTableGives254) {
  LayerTable& layers = settings_->Layers;
  std::strcpy(layers.Names[0], "Alap");
  layers.States[1] = 1;
  EXPECT_EQ(LayerAppend(kCopyAreaLayerName), 1);
  EXPECT_STREQ(layers.Names[1], kCopyAreaLayerName);
  EXPECT_EQ(layers.States[1], 0);
  EXPECT_EQ(settings_->Modified, 1);
  EXPECT_EQ(CopyAreaLayerNumber(kCopyAreaLayerName), 2) << "found, not appended again";
  EXPECT_EQ(CopyAreaLayerNumber(kCopiedGraphicsLayerName), 3);
  EXPECT_EQ(layers.States[2], 1) << "a layer the copy appends is shown";
  for (int i = 0; i < LAYER_COUNT; ++i)
    if (!layers.Names[i][0]) std::strcpy(layers.Names[i], "X");
  settings_->Modified = 0;
  EXPECT_EQ(LayerAppend("Uj"), 254);
  EXPECT_EQ(settings_->Modified, 0);
}

std::string FileText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

class CopyAreaSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
    ini_ = drive_.Linux("TarvoWin32/UserSettings/User.ini");
    ModuleInstallRootSet("C:\\");
    SettingsFileSet(nullptr);
    CopyAreaSettingsRecord() = CopyAreaSettings{};
  }
  void TearDown() override {
    CopyAreaSettingsRecord() = CopyAreaSettings{};
    SettingsFileSet(nullptr);
  }
  TempDrive drive_;
  std::string ini_;
};

// Limits are applied as the keys are read, a missing key keeps its default, and a
// second load of the run reads nothing.
TEST_F(CopyAreaSettingsTest, ReadOnceWithTheLimitsAndTheDefaults) {
  std::ofstream(ini_, std::ios::binary) << "[FirstBlokkSets]\r\nSize=95000\r\nTextCut=7\r\nLineColor=3\r\n"
                                           "Distortion X=9\r\nGraphics=1.000000\r\nBlokkColor=16777300\r\n";
  CopyAreaSettingsLoad();
  const CopyAreaStoredSettings& s = CopyAreaSettingsRecord().current;
  EXPECT_EQ(s.Size, 90000);
  EXPECT_EQ(s.TextCut, 2);
  EXPECT_EQ(s.Outline.color, 3);
  EXPECT_EQ(s.Outline.lineType, 2) << "the default line style";
  EXPECT_EQ(s.Outline.width, 4);
  EXPECT_DOUBLE_EQ(s.DistortionX, 5.0);
  EXPECT_DOUBLE_EQ(s.DistortionY, 1.0);
  EXPECT_EQ(s.Graphics, 1);
  EXPECT_EQ(s.BlokkColor, 0xFFFFFF);
  EXPECT_EQ(s.Message, 100) << "a missing key keeps the default";
  EXPECT_EQ(s.SymbolCut, 2);
  EXPECT_EQ(s.PointX, kCopyAreaUnset);
  const CopyAreaCuts cuts = CopyAreaCurrentCuts();
  EXPECT_EQ(cuts.picture, 1);
  EXPECT_EQ(cuts.text, 2);
  std::ofstream(ini_, std::ios::binary) << "[FirstBlokkSets]\r\nSize=20000\r\n";
  CopyAreaSettingsLoad();
  EXPECT_EQ(CopyAreaSettingsRecord().current.Size, 90000);
}

// Only the changed keys are written, the reals and "Graphics" with "%f"; a run that
// never loaded the settings writes nothing.
TEST_F(CopyAreaSettingsTest, OnlyChangedKeysAreWrittenAndNothingWithoutALoad) {
  CopyAreaSettingsSave();
  EXPECT_FALSE(std::filesystem::exists(ini_));
  CopyAreaSettingsLoad();
  CopyAreaStoredSettings& s = CopyAreaSettingsRecord().current;
  s.Support = 1;
  s.DistortionY = 0.5;
  s.Graphics = 0;
  s.Outline.width = 6;
  CopyAreaSettingsSave();
  const std::string written = FileText(ini_);
  EXPECT_NE(written.find("Support=1"), std::string::npos) << written;
  EXPECT_NE(written.find("Distortion Y=0.500000"), std::string::npos) << written;
  EXPECT_NE(written.find("Graphics=0.000000"), std::string::npos) << written;
  EXPECT_NE(written.find("LineWidht=6"), std::string::npos) << written;
  EXPECT_EQ(written.find("Size="), std::string::npos) << written;
  EXPECT_EQ(written.find("Distortion X"), std::string::npos) << written;
  EXPECT_EQ(written.find("Message"), std::string::npos) << written;
  // What was written is the saved value now: a second save writes nothing new.
  std::filesystem::remove(ini_);
  CopyAreaSettingsSave();
  EXPECT_FALSE(std::filesystem::exists(ini_));
}

// The placement help of the running copy: the setting and the host's command state bit.
TEST_F(CopyAreaSettingsTest, PlacementHelpSetsSupportAndTheCommandBit) {
  auto host = std::make_unique<ApplDllVezMu>();
  ModuleGlobalsRecord().host = host.get();
  CopyAreaSettingsLoad();
  PlacementSupportSet(1);
  EXPECT_EQ(CopyAreaSettingsRecord().current.Support, 1);
  EXPECT_EQ(host->CommandMenuBits & 0x1000, 0x1000);
  PlacementSupportSet(0);
  EXPECT_EQ(CopyAreaSettingsRecord().current.Support, 0);
  EXPECT_EQ(host->CommandMenuBits & 0x1000, 0);
  ModuleGlobalsRecord().host = nullptr;
}

}  // namespace

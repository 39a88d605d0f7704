// The IEC single-line layers made in the drawing's layer table, and the settings of the
// IEC single-line check in their ini file.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "drawing_settings_record.h"
#include "frame/combo_history.h"
#include "frame/module_globals.h"
#include "iec_single_line.h"
#include "monoline_frame.h"
#include "temp_drive.h"
#include "title_blocks.h"
#include "win32.h"

namespace {

class IecSingleLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    ModuleGlobalsRecord().host = TitleBlockHost();
    LayerTable& layers = Layers();
    std::memset(layers.Names, 0, sizeof layers.Names);
    SingleLineModuleState& m = SingleLineModule();
    for (int i = 0; i < kIecSingleLineLayers; ++i) std::snprintf(m.iecLayerNames[i], 32, "IEC %i", i + 1);
  }
  void TearDown() override { ModuleGlobalsRecord().host = nullptr; }
  LayerTable& Layers() { return TitleBlockHost()->DrawingSettingsRecord->Layers; }
  void Name(int index, const char* name) { std::snprintf(Layers().Names[index], LAYER_NAME_SIZE, "%s", name); }
  TempDrive drive_;
};

TEST_F(IecSingleLineTest, MissingLayersTakeTheFirstEmptySlotsUntilTheTableIsFull) {
  Name(0, "Rajz");
  Name(2, "IEC 3");
  IecLayersCreateMissing();
  int32_t indices[kIecSingleLineLayers];
  IecLayerIndicesResolve(indices);
  // The existing one keeps its slot; the others fill 1, 3, 4, ... in their order.
  const int32_t expected[kIecSingleLineLayers] = {1, 3, 2, 4, 5, 6, 7, 8};
  for (int i = 0; i < kIecSingleLineLayers; ++i) EXPECT_EQ(indices[i], expected[i]) << i;
  EXPECT_EQ(+Layers().States[1], 1);
  EXPECT_EQ(+TitleBlockHost()->DrawingSettingsRecord->Modified, 1);

  // With every slot taken nothing more is added, and the layers stay missing.
  for (int i = 0; i < LAYER_COUNT; ++i) Name(i, ("R" + std::to_string(i)).c_str());
  EXPECT_EQ(LayerNameAdd("IEC 1"), -1);
  IecLayersCreateMissing();
  IecLayerIndicesResolve(indices);
  for (int i = 0; i < kIecSingleLineLayers; ++i) EXPECT_EQ(indices[i], -1) << i;
}

TEST_F(IecSingleLineTest, SettingsComeFromTheirFileWithTheLogNameCutAt20) {
  const std::string path = UserSettingsPath("IEC-Planwise.Ini");
  CreateDirectoryA(UserSettingsPath("").c_str(), nullptr);
  WritePrivateProfileStringA("IEC-SingleLine", "Message", "-", path.c_str());
  WritePrivateProfileStringA("IEC-SingleLine", "Graphics", "+", path.c_str());
  WritePrivateProfileStringA("IEC-SingleLine", "ErrorFile", "Alallomas-ellenorzes-2024", path.c_str());
  IecSingleLineSettings& s = IecSingleLine();
  s = IecSingleLineSettings{};
  IecSingleLineSettingsExchange(1);
  EXPECT_EQ(s.message, 0);
  EXPECT_EQ(s.graphics, 1);
  EXPECT_EQ(s.error, 1);   // not in the file: the built-in value
  EXPECT_STREQ(s.errorFile, "Alallomas-ellenorzes");
  EXPECT_EQ(std::strlen(s.errorFile), 20u);
}

}  // namespace

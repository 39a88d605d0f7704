// The single-line title block load over the generator's title blocks, and the voltage
// colours put into the drawing only where they differ.
#include "single_line_stamp.h"

#include <cstring>
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "appl_dll_vez_mu.h"
#include "drawing_settings_record.h"
#include "frame/ell.h"
#include "frame/module_globals.h"
#include "plandata/stamp.h"
#include "record_api.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "temp_drive.h"
#include "title_blocks.h"
#include "win32_automation.h"

using namespace modulekit;

namespace {

TEST(VoltageColoursTest, OnlyDifferingLevelsChangeTheDrawing) {
  auto settings = std::make_unique<DrawingSettings>();
  std::memset(settings.get(), 0, sizeof(DrawingSettings));
  ApplDllVezMu host{};
  host.DrawingSettingsRecord = settings.get();
  ModuleGlobals& globals = ModuleGlobalsRecord();
  ApplDllVezMu* const before = globals.host;
  globals.host = &host;
  int32_t levels[kVoltageLevelCount];
  for (int i = 0; i < kVoltageLevelCount; ++i) {
    levels[i] = 0x010203 * (i + 1);
    settings->Colors[kVoltageColourSlot + i] = levels[i];
  }
  settings->Colors[7] = 0x123456;
  EXPECT_EQ(VoltageColoursApply(levels), 0);   // every level already in its slot
  EXPECT_EQ(settings->Modified, 0);
  EXPECT_EQ(VoltageColoursApply(nullptr), 0);
  levels[11] = 0x0000FF;
  EXPECT_EQ(VoltageColoursApply(levels), 1);
  EXPECT_EQ(settings->Colors[19], 0x0000FF);
  EXPECT_EQ(settings->Colors[7], 0x123456);
  EXPECT_EQ(settings->Colors[20], 0);
  EXPECT_EQ(settings->Modified, 1);
  globals.host = before;
}

TEST(SingleLineStampTest, TheTitleBlockComesWithItsFixedOrigin) {
  TempDrive drive;
  AutomationReset();
  ASSERT_EQ(TitleBlockBaseStart(), 0);
  std::filesystem::create_directories(drive.Linux("Gen"));
  ASSERT_EQ(TitleBlocksWrite("C:\\Gen\\"), 0);
  std::strcpy(FieldProject().dataDirectory, "C:\\Gen\\");
  FieldUnit() = FieldUnitState{};
  FieldUnit().currentField = 255;
  ModuleGlobals& globals = ModuleGlobalsRecord();
  globals.host = TitleBlockHost();
  auto ell = std::make_unique<Ell>();
  std::memset(ell.get(), 0, sizeof(Ell));
  globals.ell = ell.get();
  ASSERT_EQ(StampMemoryAlloc(6), 1);
  RecordBufferDesc* page = DrawingDataAdressExt(nullptr, 0);
  for (int n : {1, 4}) {
    SCOPED_TRACE(n);
    ASSERT_NE(SingleLineStampFileLoad(6, n, 1), 0);
    EXPECT_EQ(DrawingDataAdressExt(nullptr, 0), page);   // the page's buffer current again
    const DrawingSettings& s = *globals.host->DrawingSettingsRecord;
    EXPECT_EQ(+s.OriginType, 2);
    EXPECT_DOUBLE_EQ(+s.OriginX * +s.DrawingScale, -13.0);
    EXPECT_DOUBLE_EQ(+s.OriginY * +s.DrawingScale, -37.0);
  }
  // A list page whose own title block is missing takes the single-line one.
  std::filesystem::remove(drive.Linux("Gen/Lista_1.Emb"));
  EXPECT_NE(SingleLineStampFileLoad(17, 1, 1), 0);
  EXPECT_EQ(SingleLineStampFileLoad(21, 1, 1), 0);
  StampMemoryFree();
  DrawingDataAdress(1);
  globals.ell = nullptr;
  globals.host = nullptr;
}

}  // namespace

// The project settings record: defaults in their places, the upgrade chain from the
// older versions, the range checks, the option flag test and the symbol-or-box switch.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <tuple>

#include "cp1250.h"
#include "frame/module_root.h"
#include "record_bytes.h"
#include "stores/plan_graphics_defaults.h"
#include "stores/project_settings.h"
#include "temp_drive.h"

using namespace modulekit;

namespace {

std::unique_ptr<ProjectSettingsRecord> Defaults() {
  auto r = std::make_unique<ProjectSettingsRecord>();
  ProjectSettingsDefaults(*r);
  return r;
}

// A record made from nothing draws wires, bus wires and the other plan lines with a pen
// that shows: a colour-0 pen is black on the black work area.
TEST(ProjectSettingsTest, DefaultLinePensAreSolidVisiblePens) {
  const auto b = Image(*Defaults());
  for (const size_t at : {446u, 458u, 470u, 318u, 986u, 1106u, 1118u, 1218u, 6244u, 6256u}) {
    SCOPED_TRACE(at);
    EXPECT_EQ(LeAt(b, at, 4), 0);      // solid
    EXPECT_EQ(LeAt(b, at + 4, 4), 7);  // colour
    EXPECT_EQ(LeAt(b, at + 8, 4), 0);  // thinnest
  }
  // The plan graphics box's defaults give the same pens, and leave the rest alone.
  auto box = std::make_unique<ProjectSettingsRecord>();
  std::memset(box.get(), 0, sizeof *box);
  PlanGraphicsDefaults(*box);
  const auto boxed = Image(*box);
  for (const PlanGraphicsAttribute& a : kPlanGraphicsAttributes) {
    if (a.kind == kPlanGraphicsLine) {
      EXPECT_EQ(std::memcmp(boxed.data() + a.offset, b.data() + a.offset, 12), 0) << a.offset;
    }
  }
  EXPECT_EQ(LeAt(boxed, 8996, 4), 0);
}

TEST(ProjectSettingsTest, DefaultsInTheirPlaces) {
  const auto b = Image(*Defaults());
  ASSERT_EQ(b.size(), 15423u);
  EXPECT_EQ(b[0], 255);
  EXPECT_EQ(TextAt(b, 1), "V10.0");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data() + 7), 5), "=+-:/");
  EXPECT_EQ(b[12], 1);
  EXPECT_EQ(b[13], 0);
  EXPECT_EQ(LeAt(b, 14, 4), 1);
  EXPECT_EQ(LeAt(b, 74, 4), 1);
  EXPECT_EQ(TextAt(b, 103), "SzerelésHiba"_cp.view());
  EXPECT_EQ(b[210], 48);
  EXPECT_EQ(b[211], 2);
  EXPECT_EQ(b[266], 2);
  EXPECT_EQ(TextAt(b, 3724), "Rajzjegyzek");
  EXPECT_EQ(TextAt(b, 3884), "1201E*");
  EXPECT_EQ(TextAt(b, 5253), "Új készülék!......."_cp.view());
  EXPECT_EQ(TextAt(b, 13846), "Cserélendő kábel!......."_cp.view());
  EXPECT_EQ(b[6901], '-');
  EXPECT_EQ(LeAt(b, 8996, 4), 111);
  EXPECT_EQ(DoubleAt(b, 9096), 2.0);
  EXPECT_EQ(DoubleAt(b, 9112), 20.0);
  EXPECT_EQ(DoubleAt(b, 9322), 0.25);
  EXPECT_EQ(b[9342], '/');
  EXPECT_EQ(TextAt(b, 9344), "ME001*");
  EXPECT_EQ(TextAt(b, 9344 + 17 * 254), "ME255*");
  EXPECT_EQ(DoubleAt(b, 13881), 32.5);
  // The fitting plans' wires keep a target's designation, its point and the wire-type
  // mark apart along the wire: device, terminal and bus wires.
  const double distances[9] = {2.0, 24.0, 32.5, 2.5, 24.5, 37.5, 2.5, 40.0, 60.0};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(DoubleAt(b, 4773 + 8 * static_cast<size_t>(i)), distances[i]) << i;
  EXPECT_EQ(LeAt(b, 13893, 4), 14);
  EXPECT_EQ(TextAt(b, 13994), "Nincs tipusa");
  EXPECT_EQ(TextAt(b, 14019), "(48x?.?mm2)");
  EXPECT_EQ(LeAt(b, 14047, 4), -1);
  EXPECT_EQ(b[15303], '#');
  EXPECT_EQ(b[15306], '$');
  // The text blocks' letters are narrower than high: the device function table's texts
  // (15183) 1.25 x 3.0, as the chart table box's defaults give them, the fitting plan's
  // texts (15307) 2.0 x 6.0, as the fitting settings' defaults give them.
  for (const auto& [at, width, height] : {std::tuple{15183, 1.25, 3.0}, std::tuple{15243, 1.25, 3.0},
                                          std::tuple{15079, 1.25, 3.0}, std::tuple{15131, 1.75, 5.0},
                                          std::tuple{15307, 2.0, 6.0}, std::tuple{15359, 0.75, 3.0}}) {
    EXPECT_EQ(DoubleAt(b, static_cast<size_t>(at) + 28), width) << at;
    EXPECT_EQ(DoubleAt(b, static_cast<size_t>(at) + 36), height) << at;
  }
  EXPECT_EQ(LeAt(b, 15235, 4), 3);
  EXPECT_EQ(LeAt(b, 15299, 4), 100);
  auto difference = std::make_unique<ProjectSettingsRecord>();
  ProjectSettingsDefaults(*difference, true);
  EXPECT_EQ(difference->optionFlags, 1537);
}

TEST(ProjectSettingsTest, V840RecordIsBroughtToTheCurrentVersion) {
  auto r = Defaults();
  auto b = Image(*r);
  PutText(b, 1, "V8.40");
  PutText(b, 3884, "=H*");
  PutText(b, 177, "Erősáram"_cp);
  PutText(b, 194, "NYY 4x2,5");
  PutLe(b, 173, 3, 4);
  PutLe(b, 190, 9, 4);
  b[270] = 1; b[271] = 2; b[272] = 3; b[273] = 4;
  std::memcpy(r.get(), b.data(), b.size());
  ASSERT_TRUE(ProjectSettingsUpgrade(*r));
  const auto up = Image(*r);
  EXPECT_EQ(TextAt(up, 1), "V10.0");
  for (int k : {0, 100, 254}) EXPECT_EQ(TextAt(up, 9344 + 17 * k), "=H*") << k;
  EXPECT_EQ(TextAt(up, 13994), "Erősáram"_cp.view());
  EXPECT_EQ(TextAt(up, 14019), "NYY 4x2,5");
  EXPECT_EQ(LeAt(up, 14047, 4), 3);
  EXPECT_EQ(LeAt(up, 14051, 4), 9);
  EXPECT_EQ(TextAt(up, 177), "");
  EXPECT_EQ(up[14055], 1);
  EXPECT_EQ(up[14055 + 255 * 3 + 200], 4);
  EXPECT_EQ(up[212], 1);
}

TEST(ProjectSettingsTest, DamagedBlocksAreResetAlone) {
  auto r = Defaults();
  r->textBlockD.height = 0.3;
  r->textBlockE.height = 9;
  r->textBlockE.color = 5;
  ASSERT_TRUE(ProjectSettingsUpgrade(*r));
  EXPECT_EQ(+r->textBlockD.height, 5.0);
  EXPECT_EQ(+r->textBlockD.width, 1.75);
  EXPECT_EQ(+r->textBlockD.color, 2);
  EXPECT_EQ(+r->textBlockE.color, 5);  // the sound block stays
  r->wireText.height = 0;
  r->optionFlags = 7;
  EXPECT_TRUE(WireSettingsCheck(*r));
  EXPECT_EQ(+r->wireText.height, 1.5);
  EXPECT_EQ(r->optionFlags, 0);
  EXPECT_FALSE(WireSettingsCheck(*r));
  r->pageStyle2[1] = 40;
  EXPECT_TRUE(PageStyleCheck(*r));
  EXPECT_EQ(+r->pageStyle2[1], 15);
}

// The device tables print their place, designation, data, number and explanation texts
// with these blocks: a new project gives them a size readable on paper, and a record
// stored with a size of 0 gets it back on loading, the other blocks left as they were.
TEST(ProjectSettingsTest, DeviceTableTextsHaveAPrintableSize) {
  const struct {
    size_t at;
    int32_t color, alignment;
    double width, height;
  } kTexts[] = {{2560, 1, 3, 1.75, 3.0}, {2612, 2, 3, 1.75, 3.0}, {2664, 1, 3, 1.75, 3.0},
                {2716, 0, 3, 1.75, 3.0}, {2768, 0, 4, 1.75, 3.0}, {2820, 7, 3, 1.25, 3.0},
                {2872, 0, 3, 1.75, 3.0}, {2924, 1, 4, 1.75, 3.0}, {4240, 1, 3, 1.75, 3.0},
                {3116, 1, 3, 1.25, 2.5}};
  const auto text = [](const ProjectSettingsRecord& r, size_t at) {
    TextAttrib a;
    std::memcpy(&a, reinterpret_cast<const uint8_t*>(&r) + at, sizeof a);
    return a;
  };
  auto r = Defaults();
  for (const auto& t : kTexts) {
    const TextAttrib a = text(*r, t.at);
    EXPECT_EQ(a.color, t.color) << t.at;
    EXPECT_EQ(a.alignment, t.alignment) << t.at;
    EXPECT_EQ(a.width, t.width) << t.at;
    EXPECT_EQ(a.height, t.height) << t.at;
  }
  uint8_t* bytes = reinterpret_cast<uint8_t*>(r.get());
  std::memset(bytes + 2664, 0, sizeof(TextAttrib));
  std::memset(bytes + 4240, 0, sizeof(TextAttrib));
  TextAttrib own = text(*r, 2716);
  own.height = 4.5;
  std::memcpy(bytes + 2716, &own, sizeof own);
  ASSERT_TRUE(ProjectSettingsUpgrade(*r));
  EXPECT_EQ(text(*r, 2664).height, 3.0);
  EXPECT_EQ(text(*r, 4240).height, 3.0);
  EXPECT_EQ(text(*r, 4240).alignment, 3);
  EXPECT_EQ(text(*r, 2716).height, 4.5) << "a size of the designer's own stays";
}

TEST(ProjectSettingsTest, FlagTestAndStyleRecords) {
  auto r = Defaults();
  r->optionFlags = 3;
  EXPECT_EQ(SettingsFlagTest(*r, 2), 1);
  EXPECT_EQ(r->optionFlags, 1);
  r->optionFlags = 1 | 0x400;
  EXPECT_EQ(SettingsFlagTest(*r, 0x400), 1);
  EXPECT_EQ(SettingsFlagTest(*r, 0x200), 0);
  r->optionFlags = 0;
  EXPECT_EQ(SettingsFlagTest(*r, 0), 0);
  StyleRecord style;
  EXPECT_EQ(StyleRecordMake(2, 35, 1, 2, 3, 5, 6, style), 1);
  EXPECT_EQ(+style.size[1], 5.0);
  EXPECT_EQ(StyleRecordMake(6, 1, 0, 0, 0, 5, 5, style), 0);
  EXPECT_EQ(StyleRecordMake(1, 1, 0, 0, 0, 4.9, 5, style), 0);
}

TEST(ProjectSettingsTest, SymbolOrBoxSwitch) {
  TempDrive drive;
  std::filesystem::create_directories(drive.Linux("TarvoWin32/UserSettings"));
  ModuleInstallRootSet("C:\\");
  EXPECT_EQ(SymbolOrBoxSetting(1, 39, ""), 2);
  SymbolOrBoxSettingWrite(1, 2, 5, 39, "");
  EXPECT_EQ(SymbolOrBoxSetting(1, 39, ""), 5);
  EXPECT_EQ(SymbolOrBoxSetting(0, 29, "C:\\"), 2);  // an older project's file is not read
}

}  // namespace

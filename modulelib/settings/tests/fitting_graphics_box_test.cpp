// The fitting plan graphics box over a settings record and a project "UserSettings.ini"
// of the test's: a damaged sign block reset when the box opens, distances held in their
// range, the potential sign that needs potentials, and the symbol size written only
// when it changed; its device function box.
#include "settings/fitting_graphics_box.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "settings/device_function_fitting_box.h"
#include "../fitting_wire_box.h"
#include "settings_fixture.h"
#include "stores/field_database.h"
#include "stores/fitting_settings_defaults.h"

using namespace modulekit;

namespace {

class FittingGraphicsBoxTest : public SettingsBoxTest {
 protected:
  void SetUp() override {
    SettingsBoxTest::SetUp();
    ProjectFolderMade();
    FittingSettingsDefaults(*record_);
    record_->changed = 255;
  }
  INT_PTR Run(std::vector<BoxAction> actions) {
    return SettingsBoxTest::Run("SetSzerGrafBox", settings::FittingGraphicsSettings, std::move(actions));
  }
  INT_PTR FunctionRun(std::vector<BoxAction> actions) {
    return SettingsBoxTest::Run("DeviceFunctionFittingSet", settings::DeviceFunctionFittingSettings, std::move(actions));
  }
  double Real(int offset) const {
    double value;
    std::memcpy(&value, reinterpret_cast<const uint8_t*>(record_.get()) + offset, sizeof value);
    return value;
  }
  std::string File(const char* relative) const {
    std::ifstream in(drive_ / relative, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
};

TEST_F(FittingGraphicsBoxTest, ADamagedCableSignBlockGetsItsDefaultsWhenTheBoxOpens) {
  const double damaged = 120.0;
  std::memcpy(reinterpret_cast<uint8_t*>(record_.get()) + kCableSignDistanceOffset, &damaged, sizeof damaged);
  TextAttrib text{};
  std::memcpy(reinterpret_cast<uint8_t*>(record_.get()) + 4597, &text, sizeof text);
  std::string shown;
  EXPECT_EQ(Run({Look([&](HWND box) { shown = ControlText(box, 32107); }), Click(IDOK)}), 1);
  EXPECT_EQ(shown, " 17.0 [mm]");
  EXPECT_EQ(Real(kCableSignDistanceOffset), 17.0);
  std::memcpy(&text, reinterpret_cast<uint8_t*>(record_.get()) + 4597, sizeof text);
  EXPECT_EQ(+text.height, 4.0);
  EXPECT_EQ(+record_->changed, 1);
}

TEST_F(FittingGraphicsBoxTest, DistancesTypedBeyondTheRangeAreStoredAtItsEnds) {
  WordSet(4529, Word(4529) | 0x2000);
  WordSet(8988, 1 | 0x2000);
  EXPECT_EQ(Run({Type(32107, "150"), Type(32116, "2"), Click(IDOK)}), 1);
  EXPECT_EQ(Real(kCableSignDistanceOffset), 100.0);
  EXPECT_EQ(Real(kPotentialSignDistanceOffset), 5.0);
}

TEST_F(FittingGraphicsBoxTest, ThePotentialSignNeedsPotentialsInUse) {
  WordSet(8988, 0);
  bool enabled = true;
  EXPECT_EQ(Run({Look([&](HWND box) { enabled = Enabled(box, 32113); }), Click(32113), Click(IDOK)}), 1);
  EXPECT_FALSE(enabled);
  EXPECT_EQ(Word(8988), 0);
}

TEST_F(FittingGraphicsBoxTest, TheSymbolSizeGoesToTheProjectFileOnlyWhenChangedAndAlwaysToTheUserFileBySave) {
  const char* project = "TarvoWin32/Projects/Minta.All/UserSettings.ini";
  EXPECT_EQ(Run({Click(IDOK)}), 1);
  EXPECT_EQ(File(project).find("SymbolSize"), std::string::npos) << File(project);
  EXPECT_EQ(Run({Click(32108), Click(IDOK)}), 1);
  EXPECT_NE(File(project).find("SymbolSize=0"), std::string::npos) << File(project);

  EXPECT_EQ(Run({Click(1121), Click(IDCANCEL)}), 0);
  EXPECT_NE(File("TarvoWin32/UserSettings/User.ini").find("SymbolSize=0"), std::string::npos)
      << File("TarvoWin32/UserSettings/User.ini");
}

// The device function box: the sizing and layout choices as option bits, the fixed size
// kept inside its range while typed and stepped, everything but the switch held while the
// drawing is off, nothing written before OK; the graphics box opens it from its button.
TEST_F(FittingGraphicsBoxTest, TheFixedSizeStaysInItsRangeAndOkStoresTheChoices) {
  ASSERT_EQ(record_->blockBExtra[0], 25);
  ASSERT_EQ(record_->blockBExtra[1], 100);
  std::string shown;
  bool sizeBefore = true, upAtTheTop = true, beeped = false;
  EXPECT_EQ(FunctionRun({Look([&](HWND d) { sizeBefore = Enabled(d, 32107); }), Click(32106), Type(32107, "150"),
                 Leave(32107), Look([&](HWND d) {
                   shown = ControlText(d, 32107);
                   upAtTheTop = Enabled(d, 32207);
                   beeped = AutomationLogFind(AUTOMATION_BEEP, nullptr, 0) >= 0;
                 }),
                 Click(32307), Click(32110), Click(IDOK)}),
            1);
  EXPECT_FALSE(sizeBefore) << "the size belongs to the fixed sizing only";
  EXPECT_EQ(shown, "125 [mm]");
  EXPECT_FALSE(upAtTheTop);
  EXPECT_TRUE(beeped);
  EXPECT_EQ(record_->blockBExtra[0], 0x01 | 0x02 | 0x10);
  EXPECT_EQ(record_->blockBExtra[1], 124);
  EXPECT_EQ(+record_->changed, 1);
}

TEST_F(FittingGraphicsBoxTest, WithTheDrawingOffOnlyTheSwitchWorksAndCancelWritesNothing) {
  const ProjectSettingsRecord before = *record_;
  bool textButton = true, vertical = true;
  EXPECT_EQ(FunctionRun({Click(32101), Look([&](HWND d) {
                   textButton = Enabled(d, 32102);
                   vertical = Enabled(d, 32110);
                 }),
                 Click(IDCANCEL)}),
            0);
  EXPECT_FALSE(textButton);
  EXPECT_FALSE(vertical);
  EXPECT_EQ(std::memcmp(&before, record_.get(), sizeof before), 0);
  EXPECT_EQ(FunctionRun({Click(32101), Click(IDOK)}), 1);
  EXPECT_EQ(record_->blockBExtra[0], 25 & ~0x01);
}

TEST_F(FittingGraphicsBoxTest, TheFittingGraphicsBoxOpensItFromItsButton) {
  EXPECT_EQ(Run({Click(32120), Click(IDCANCEL)}), 0);
  EXPECT_GE(AutomationLogFind(AUTOMATION_DIALOG, "DeviceFunctionFittingSet", 0), 0);
  EXPECT_LT(AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0), 0);
}


// The wire distance buttons show their pictures; each wire distance box shows its
// element's picture and which distance each row sets, on the face colour of the system;
// the pictures go when the graphics box closes.
struct PictureLook {
  bool buttons = false;
  HBITMAP element[3] = {}, rows[3][3] = {}, endSymbol = nullptr;
  COLORREF corner = 0;
};

HBITMAP Shown(HWND box, int id) {
  return reinterpret_cast<HBITMAP>(SendDlgItemMessageA(box, id, STM_GETIMAGE, IMAGE_BITMAP, 0));
}

int WireBoxLook(HWND box, const char* name, void* out) {
  auto& look = *static_cast<PictureLook*>(out);
  const int kind = std::strcmp(name, "SetSzerAparatWire") == 0 ? 0 : std::strcmp(name, "SetSzerTerminalWire") == 0 ? 1 : 2;
  look.element[kind] = Shown(box, 32108);
  for (int i = 0; i < 3; ++i) look.rows[kind][i] = Shown(box, 32109 + i);
  if (kind == 0) {
    look.endSymbol = Shown(box, 32115);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, look.rows[0][0]);
    look.corner = GetPixel(dc, 0, 0);
    SelectObject(dc, old);
    DeleteDC(dc);
  }
  AutomationClick(box, IDCANCEL);
  return AUTOMATION_DIALOG_WAIT;
}

TEST_F(FittingGraphicsBoxTest, TheWireDistanceButtonsAndBoxesShowTheirPictures) {
  static PictureLook look;
  look = PictureLook{};
  for (const char* name : {"SetSzerAparatWire", "SetSzerTerminalWire", "SetSzerBusWire"})
    AutomationAnswerDialog(name, WireBoxLook, &look);
  EXPECT_EQ(Run({Look([](HWND box) {
                   look.buttons = true;
                   for (int id : {32110, 32111, 32112})
                     look.buttons = look.buttons && SendDlgItemMessageA(box, id, BM_GETIMAGE, IMAGE_BITMAP, 0) != 0;
                 }),
                 Click(32110), Click(32112), Click(32111), Click(IDCANCEL)}),
            0);
  EXPECT_TRUE(look.buttons);
  for (int kind = 0; kind < 3; ++kind) {
    EXPECT_NE(look.element[kind], nullptr) << kind;
    for (int i = 0; i < 3; ++i) EXPECT_NE(look.rows[kind][i], nullptr) << kind << " " << i;
  }
  EXPECT_NE(look.element[0], look.element[1]);
  EXPECT_NE(look.element[1], look.element[2]);
  // The device and terminal rows share the three distance pictures; the bus rows one.
  EXPECT_EQ(look.rows[0][2], look.rows[1][2]);
  EXPECT_NE(look.rows[0][0], look.rows[0][1]);
  EXPECT_EQ(look.rows[2][0], look.rows[2][2]);
  EXPECT_NE(look.rows[2][0], look.rows[0][0]);
  EXPECT_NE(look.endSymbol, nullptr);
  EXPECT_EQ(look.corner, GetSysColor(COLOR_BTNFACE));
  EXPECT_FALSE(settings::FittingWirePicturesLoaded());
}

}  // namespace

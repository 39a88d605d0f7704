// The display choices of boxes: the flag bytes of a box record, the defaults read from
// and written to the user settings, and the places of the texts by position code.
#include "boxes/box_display.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>

#include "stores/project_state.h"
#include "boxes/box_model.h"
#include "stores/project_settings.h"
#include "../../../modulelib/frame/tests/user_settings_fixture.h"
#include "../../../modulelib/raster/tests/raster_fixture.h"
#include "frame/combo_history.h"
#include "win32_automation.h"
#include "wirograph_resources.h"

using namespace modulekit;

namespace {

TEST(BoxFlags, PackAndUnpackAreInverseAndTheTableBitIsInverted) {
  BoxDisplaySwitches s;
  s.designationShown = 1, s.designationOwn = 1, s.designationPosition = 9;
  s.tableShown = 0, s.tableTurned = 1, s.tablePosition = 3;
  s.explanationShown = 1, s.explanationOut = 1, s.functionDouble = 1, s.functionInOut = 1;
  const BoxFlagBytes b = BoxLayoutFlagsPack(s);
  EXPECT_EQ(b.designation, 0x4B);
  EXPECT_EQ(b.table, 0x1D) << "a hidden table sets bit 0";
  EXPECT_EQ(b.explanation, 0x09);
  EXPECT_EQ(b.function, 0x12);
  const BoxFlagBytes again = BoxLayoutFlagsPack(BoxLayoutFlagsUnpack(b));
  EXPECT_EQ(std::memcmp(&again, &b, sizeof b), 0);
  EXPECT_EQ(BoxLayoutFlagsPack(BoxDisplaySwitches{}).table, 1);
}

TEST(BoxTextPlaces, PositionCodesPlaceTheTextsOnTheBox) {
  const BoxTextPlace centre = BoxTextPosition(0, false, 40, 20, 1.5);
  EXPECT_DOUBLE_EQ(centre.x, 20);
  EXPECT_DOUBLE_EQ(centre.y, 10);
  EXPECT_EQ(centre.alignment, 4);
  const BoxTextPlace topRight = BoxTextPosition(8, false, 40, 20, 1.5);
  EXPECT_DOUBLE_EQ(topRight.x, 39.5);
  EXPECT_DOUBLE_EQ(topRight.y, 18.5);
  EXPECT_EQ(topRight.alignment, 5);
  const BoxTextPlace turned = BoxTextPosition(3, true, 40, 20, 1.5);
  EXPECT_DOUBLE_EQ(turned.x, 1.5);
  EXPECT_DOUBLE_EQ(turned.angle, 90);
  const BoxTextPlace origin = BoxTextPosition(9, false, 40, 20, 1.5);
  EXPECT_DOUBLE_EQ(origin.x, 0);
  EXPECT_DOUBLE_EQ(origin.y, 0);
}

class BoxDisplayFile : public UserSettingsFileTest {
 protected:
  void SetUp() override {
    UserSettingsFileTest::SetUp();
    BoxDisplaySettings() = BoxDisplaySettingsState{};
    std::memset(&CurrentProjectSettings(), 0, sizeof CurrentProjectSettings());
  }
  double Nominal(size_t offset) {
    double v = 0;
    std::memcpy(&v, reinterpret_cast<uint8_t*>(&CurrentProjectSettings()) + offset, sizeof v);
    return v;
  }
};

TEST_F(BoxDisplayFile, KeysAreClampedTurnedNamesReadAs90AndOnlyChangesAreWritten) {
  Ini("[BoxPictureMod]\r\nBoxPictureMod=1\r\nTervjelPozition=9\r\nTablazatPozition=12\r\nMagyarazInKod=1\r\n"
      "[BoxDeviceMode]\r\nDeviceName=1\r\nDirection=1\r\nPozition=30\r\n");
  LoadBoxDisplaySettings();
  const BoxDisplaySettingsState& s = BoxDisplaySettings();
  EXPECT_EQ(s.current.pictureMode, 1);
  EXPECT_EQ(s.current.box.designationPosition, 9) << "9 is in range";
  EXPECT_EQ(s.current.box.tablePosition, 9) << "clamped";
  EXPECT_EQ(s.current.box.explanationIn, 1);
  EXPECT_EQ(BoxNameFlags(s.current.boxName), 1);
  EXPECT_FLOAT_EQ(BoxNameDirection(s.current.boxName), 90.0f);
  EXPECT_EQ(BoxNamePosition(s.current.boxName), 24);
  // A nominal data text of no size is repaired and the settings record marked.
  EXPECT_DOUBLE_EQ(Nominal(15383), 3.0);
  EXPECT_DOUBLE_EQ(Nominal(15375), 0.75);
  EXPECT_EQ(reinterpret_cast<uint8_t*>(&CurrentProjectSettings())[0], 1);
  const std::string before = IniText();
  SaveBoxDisplaySettings();
  EXPECT_EQ(IniText().find("TablazatPozition=9"), std::string::npos) << "a clamped value is not written back";
  BoxDisplaySettings().current.box.tableShown = 1;
  BoxNameDirectionSet(BoxDisplaySettings().current.symbolName, 90.0f);
  SaveBoxDisplaySettings();
  const std::string after = IniText();
  EXPECT_NE(after.find("TablazatMegjelKod=1"), std::string::npos) << after;
  EXPECT_NE(after.find("[SymbolDeviceMode]\r\nDirection=1"), std::string::npos) << after;
}

TEST_F(BoxDisplayFile, TheDefaultsGoToWorkAndBack) {
  BoxDisplaySettings().current.box.designationShown = 1;
  BoxDisplaySettings().current.box.designationOwn = 1;
  BoxPictureSettingsToWork();
  EXPECT_EQ(BoxWorkOptions().designation, 3);
  BoxPictureSettingsDefaults();
  EXPECT_EQ(BoxWorkOptions().designation, 0);
  EXPECT_EQ(BoxNamePosition(BoxWorkOptions().name), 20);
  BoxPictureSettingsFromWork();
  EXPECT_EQ(BoxDisplaySettings().current.box.designationShown, 0);
}

// The display settings dialog edits the text attributes of the function texts through
// the shell's text attribute dialog, and keeps a typed box name in the name history.
class BoxDisplayDialog : public RasterBaseTest {
 protected:
  void SetUp() override {
    RasterBaseTest::SetUp();
    resources_ = std::make_unique<WirographResources>(drive_);
    // The graphic base's dialogs come from its own resources.
    std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Drawcore32Rc.dll",
                               drive_.Linux("TarvoWin32/Drawcore32Rc.dll"),
                               std::filesystem::copy_options::overwrite_existing);
    base_ = LoadLibraryA("C:\\TarvoWin32\\Drawcore32Rc.dll");
    ASSERT_NE(base_, nullptr);
    TitleBlockHost()->BaseResourceInstance = base_;
    AutomationReset();
    BoxWork() = BoxWorkState{};
    BoxWorkGeometrySet(10, 20, 30, 4);
    BoxWorkOptions() = BoxDisplayOptions{};
  }
  void TearDown() override {
    AutomationReset();
    TitleBlockHost()->BaseResourceInstance = nullptr;
    if (base_) FreeLibrary(base_);
    resources_.reset();
    RasterBaseTest::TearDown();
  }
  std::unique_ptr<WirographResources> resources_;
  HINSTANCE base_ = nullptr;
};

TEST_F(BoxDisplayDialog, TheFunctionLettersAndTheNameHistory) {
  ProjectSettingsRecord& r = CurrentProjectSettings();
  r.changed = 0;
  r.textBlockC.height = 2.5;
  BoxNameFlagsSet(BoxWorkOptions().name, 1);
  AutomationAnswerDialog("BoxPeacePictureSet", [](HWND dialog, const char*, void*) {
    AutomationAnswerDialog("SetTextAttribBox", [](HWND box, const char*, void*) {
      AutomationClick(box, 2031);  // one step higher
      AutomationClick(box, IDOK);
      return AUTOMATION_DIALOG_DONE;
    }, nullptr);
    AutomationClick(dialog, 32125);
    AutomationSetText(dialog, 32428, "Vezerlodoboz");
    AutomationClick(dialog, 32429);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  BoxPictureSettingsDialog(resources_->owner());
  EXPECT_GE(AutomationLogFind(AUTOMATION_DIALOG, "SetTextAttribBox", 0), 0);
  EXPECT_DOUBLE_EQ(r.textBlockC.height, 3.0);
  EXPECT_EQ(r.changed, 1);
  EXPECT_STREQ(reinterpret_cast<const char*>(BoxWorkOptions().name), "Vezerlodoboz");
  char first[80] = "";
  GetPrivateProfileStringA("DeviceNames", "Modul0", "", first, sizeof first,
                           UserSettingsPath("TerminalsName.Ini").c_str());
  EXPECT_STREQ(first, "Vezerlodoboz");
}

}  // namespace

// A bus bar's catalogue type chosen through the module's own type choice, as the
// module's start hands it to the bus wire list: the picker is asked for the utility
// catalogue, the chosen type's utility code reaches the bus bar check, and a PELO bus
// bar is taken with its code while another kind is refused (2302), and a BELIX bus bar
// by the BELIX element table while a code of another kind is refused (2144).
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "../../../segbase/tests/segbase_fixture.h"
#include "appl_dll_vez_mu.h"
#include "bus_wire_list.h"
#include "cp1250.h"
#include "frame/ell.h"
#include "frame/module_globals.h"
#include "frame/monoline_frame.h"
#include "platform_paths.h"
#include "plans/device_signs.h"
#include "stores/apparatus.h"
#include "stores/catalogues.h"
#include "stores/field_unit.h"
#include "stores/project_state.h"
#include "title_blocks.h"
#include "utilitymode/utility_mode.h"
#include "win32_automation.h"
#include "win32_user.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kCatalogueUnit = 12;
constexpr int16_t kPeloBusBar = 27 * 2 + 8;   // level 2, element kind 7
constexpr int16_t kPeloSwitch = 27 * 4 + 3;   // level 4, element kind 2
constexpr int16_t kBelixBusBar = 76;          // the bus bar's code at 20 kV

class BusWireTypeTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    ModuleGlobalsRecord().host = TitleBlockHost();
    std::memset(ell_.get(), 0, sizeof(Ell));
    ModuleGlobalsRecord().ell = ell_.get();
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(MONOLINE_RC, windows, sizeof windows), 0u);
    ModuleGlobalsRecord().resource = LoadLibraryA(windows);
    ASSERT_NE(+ModuleGlobalsRecord().resource, nullptr);
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/Volmark"));
    std::filesystem::copy_file(FAKE_CATPICKER_PATH, drive_.Linux("TarvoWin32/Volmark/Catpicker.dll"));
    FieldUnit() = FieldUnitState{};
    FieldUnit().currentField = 255;
    CurrentProjectSettings().currentField = 255;
    utilitymode::UtilityMode() = utilitymode::UtilityModeState{};
    BusWireList() = BusWireListState{};
    BusWireCatalogueServices() = BusWireCatalogue{};
    owner_ = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  }
  void TearDown() override {
    DestroyWindow(owner_);
    BusWireCatalogueServices() = BusWireCatalogue{};
    FreeLibrary(ModuleGlobalsRecord().resource);
    ModuleGlobalsRecord().resource = nullptr;
    ModuleGlobalsRecord().ell = nullptr;
    ModuleGlobalsRecord().host = nullptr;
    DataBaseUnitCloseQuiet(kCatalogueUnit);
    SegbaseTest::TearDown();
  }
  // The own device catalogue as the picker leaves it open for its caller: type 12 with
  // its utility code in segment 2, construct 3 with its nominal values.
  void CatalogueOpen(int16_t code) {
    DataBaseUnitCloseQuiet(kCatalogueUnit);
    std::filesystem::remove(Linux("Keszulek.Msf"));
    const int16_t sizes[5] = {4, 4, 4, 16, 16};
    ASSERT_EQ(DataBaseUnitNewOpen(kCatalogueUnit, Path("Keszulek.Msf").c_str(), sizes), 0);
    ASSERT_EQ(DataBaseSetSegmens(kCatalogueUnit, 3, 12, 2), 0);
    ASSERT_EQ(DataBaseNameWrite(kCatalogueUnit, 3, 12, "Gyűjtősín 630 A"_cp), 0);
    ASSERT_EQ(DataBaseSegmensWrite(kCatalogueUnit, 3, 12, 2, &code, sizeof code), 0);
    ASSERT_EQ(DataBaseSetSegmens(kCatalogueUnit, 4, 3, 1), 0);
    ASSERT_EQ(DataBaseNameWrite(kCatalogueUnit, 4, 3, "630 A\t20 kV\t16 kA"), 0);
  }

  std::unique_ptr<Ell> ell_ = std::make_unique<Ell>();
  HWND owner_ = nullptr;
};

TEST_F(BusWireTypeTest, TheModulesTypeChoiceHandsTheUtilityCodeToTheBusBarCheck) {
  SingleLineCatalogueServicesInstall();
  const struct {
    int32_t mode;
    int16_t code;
    int taken;
    const char* told;   // UTF-8, a part of the message shown; null: none
  } cases[] = {
      {2, kPeloBusBar, 1, nullptr},
      {2, kPeloSwitch, 0, "PELO elemfajtája nem 7"},
      {1, kBelixBusBar, 1, nullptr},
      {1, kPeloBusBar, 0, "BELIX elemfajtája nem 3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode * 1000 + c.code);
    ell_->SingleLineProjectKind = c.mode;
    utilitymode::UtilityMode().mode = c.mode;
    CatalogueOpen(c.code);
    AutomationLogClear();
    // The device being worked on keeps its own numbers.
    DeviceEdit().typeNumber = 40;
    DeviceEdit().construct = 41;
    std::memset(&BusWireList().scratch, 0, sizeof(BusWireScratch));
    EXPECT_EQ(BusWireTypeAssign(owner_), c.taken);
    const BusWireScratch& scratch = BusWireList().scratch;
    if (c.taken) {
      EXPECT_EQ(+scratch.utilityCode, c.code);
      EXPECT_EQ(+scratch.typeNumber, 12);
      EXPECT_EQ(+scratch.nominalNumber, 3);
      EXPECT_STREQ(scratch.typeName, "Gyűjtősín 630 A"_cp);
      EXPECT_EQ(std::string(scratch.nominalText), "630 A\t20 kV\t16 kA");
      EXPECT_LT(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "", 0), 0);
    } else {
      EXPECT_EQ(+scratch.typeNumber, 0);
      EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, c.told, 0), 0);
    }
    EXPECT_EQ(DeviceEdit().typeNumber, 40);
    EXPECT_EQ(DeviceEdit().construct, 41);
  }
}

}  // namespace

// The utility data mode: the stamps of the device and single-line symbol catalogues
// (written by the sample's utility catalogue generator) read at the module start, the
// mode given only to a project whose identification agrees, the field pages asking
// for no mode, the project manager's V1.00 check, the utility menu items; the kind
// tables' identification of device codes and the symbol groups mapped to the kinds.
#include <cstring>
#include <memory>
#include <string>

#include "../../../segbase/tests/segbase_fixture.h"
#include "appl_dll_vez_mu.h"
#include "checks/device_field_locate.h"
#include "device_kinds.h"
#include "frame/ell.h"
#include "frame/monoline_frame.h"
#include "frame/module_globals.h"
#include "frame/name_lists.h"
#include "platform_paths.h"
#include "stores/catalogues.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "circuit_symbols.h"
#include "title_blocks.h"
#include "utility_catalogues.h"
#include "utilitymode/utility_mode.h"
#include "win32_automation.h"
#include "win32_user.h"

using namespace modulekit;

namespace {

constexpr char kFolder[] = "C:\\Data\\";
constexpr char kAllFolder[] = "C:\\Projektek\\Alallomas.All\\";

class UtilityModeTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    ModuleGlobalsRecord().host = TitleBlockHost();
    main_ = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    TitleBlockHost()->MainWindowHandle = main_;
    TitleBlockHost()->EditAllowed = 1;
    std::memset(ell_.get(), 0, sizeof(Ell));
    ell_->SystemPaths = paths_;
    ModuleGlobalsRecord().ell = ell_.get();
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(MONOLINE_RC, windows, sizeof windows), 0u);
    ModuleGlobalsRecord().resource = LoadLibraryA(windows);
    ASSERT_NE(+ModuleGlobalsRecord().resource, nullptr);
    CurrentProjectSettings().currentField = 255;
    utilitymode::UtilityMode() = utilitymode::UtilityModeState{};
    std::strcpy(utilitymode::CatalogueDataFolder(), kFolder);
  }
  void TearDown() override {
    SymbolGroupsFree();
    SymbolGroups() = SymbolGroupState{};
    utilitymode::UtilityMode() = utilitymode::UtilityModeState{};
    FreeLibrary(ModuleGlobalsRecord().resource);
    ModuleGlobalsRecord().resource = nullptr;
    ModuleGlobalsRecord().ell = nullptr;
    ModuleGlobalsRecord().host = nullptr;
    DestroyWindow(main_);
    SegbaseTest::TearDown();
  }
  static void Catalogues(SampleUtility utility) { ASSERT_EQ(UtilityCataloguesWrite(kFolder, utility), 0); }
  // A stamp text as bytes (up to 23), nothing after the text.
  static std::string Bytes(const char* text) { return std::string(text, std::strlen(text)); }

  std::unique_ptr<Ell> ell_ = std::make_unique<Ell>();
  uint8_t paths_[ELL_SYSTEM_PATHS_SIZE] = {};
  HWND main_ = nullptr;
};

TEST_F(UtilityModeTest, TheModeNeedsBothStampsOfOneUtilityAndAProjectIdentifiedForIt) {
  const std::string belix = Bytes(kSampleBelixStamp), pelo = Bytes(kSamplePeloStamp);
  const struct {
    const char* what;
    std::string device, symbols;
    int identified;  // 1 DUNO, 2 QXV
    int32_t mode;
    int32_t flags[4];  // device BELIX, symbols BELIX, device PELO, symbols PELO
  } cases[] = {
      {"BELIX", belix, belix, 1, 1, {1, 1, 0, 0}},
      {"PELO/SORAN", pelo, pelo, 2, 2, {0, 0, 1, 1}},
      {"PELO catalogues of a DUNO project", pelo, pelo, 1, 0, {0, 0, 1, 1}},
      {"BELIX catalogues of a QXV project", belix, belix, 2, 0, {1, 1, 0, 0}},
      {"one catalogue stamped", belix, "", 1, 0, {1, 0, 0, 0}},
      {"two utilities", belix, pelo, 1, 0, {1, 0, 0, 1}},
      {"different after the 22nd character", belix + "X", belix, 1, 0, {0, 1, 0, 0}},
      {"a shorter text", belix.substr(0, 21), belix, 1, 0, {0, 1, 0, 0}},
      {"the older BELIX stamp", Bytes(kSampleBelixV1Stamp), Bytes(kSampleBelixV1Stamp), 1, 0, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Catalogues(SampleUtility::kBelix);
    ASSERT_EQ(CatalogueStampWrite(kFolder, false, c.device), 0);
    ASSERT_EQ(CatalogueStampWrite(kFolder, true, c.symbols, 31), 0);
    utilitymode::UtilityMode() = utilitymode::UtilityModeState{};
    (c.identified == 1 ? utilitymode::UtilityMode().ProjectBelixIdentified : utilitymode::UtilityMode().ProjectPeloIdentified) = 1;
    AutomationLogClear();
    utilitymode::UtilityDataModeIni(1);
    const utilitymode::UtilityModeState& s = utilitymode::UtilityMode();
    EXPECT_EQ(s.mode, c.mode);
    EXPECT_EQ(utilitymode::UtilityDataMode(), c.mode);
    EXPECT_EQ(s.DeviceCatalogueBelixStamp, c.flags[0]);
    EXPECT_EQ(s.SymbolCatalogueBelixStamp, c.flags[1]);
    EXPECT_EQ(s.DeviceCataloguePeloStamp, c.flags[2]);
    EXPECT_EQ(s.SymbolCataloguePeloStamp, c.flags[3]);
    EXPECT_EQ(s.UtilitySymbolIdLimit, 31);
    EXPECT_LT(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "", 0), 0);   // nothing to tell
    // Both units are closed again.
    EXPECT_LT(DataBaseCheck(utilitymode::kDeviceCatalogueUnit, 0, 1), 0);
  }
}

TEST_F(UtilityModeTest, AnOrdinaryProjectReadsTheStampsWhereItsOpeningPutTheFolderAndGetsNoMode) {
  Catalogues(SampleUtility::kBelix);
  ASSERT_EQ(CatalogueStampWrite(kFolder, true, "", 77), 0);   // no stamp, still a limit
  ell_->SingleLineProjectKind = 5;
  utilitymode::UtilityDataModeIni(0);
  EXPECT_EQ(ell_->SingleLineProjectKind, 0);   // the shell's identification, stored
  EXPECT_STREQ(utilitymode::CatalogueDataFolder(), kFolder);
  EXPECT_EQ(utilitymode::UtilityMode().DeviceCatalogueBelixStamp, 1);
  EXPECT_EQ(utilitymode::UtilityMode().SymbolCatalogueBelixStamp, 0);
  EXPECT_EQ(utilitymode::UtilityMode().UtilitySymbolIdLimit, 77);
  EXPECT_EQ(utilitymode::UtilityMode().mode, 0);
}

TEST_F(UtilityModeTest, AFieldAsksForNoModeAndTheProjectPagesForTheModeAgain) {
  utilitymode::UtilityMode().mode = 2;
  for (int field : {1, 17, 254}) {
    CurrentProjectSettings().currentField = static_cast<uint8_t>(field);
    EXPECT_EQ(utilitymode::UtilityDataMode(), 0) << field;
  }
  CurrentProjectSettings().currentField = 255;
  EXPECT_EQ(utilitymode::UtilityDataMode(), 2);
  utilitymode::UtilityMode().mode = -1;
  EXPECT_EQ(utilitymode::UtilityDataMode(), 0);
}

TEST_F(UtilityModeTest, ADevicesVoltageIndexIsItsCodesInTheModesTable) {
  const struct {
    int32_t mode, field, code, index;
  } cases[] = {{1, 255, 168, 6}, {1, 255, 25, 0}, {1, 255, 999, 0}, {2, 255, 27 * 9 + 15, 9},
               {2, 3, 27 * 9 + 15, 0}, {0, 255, 168, 0}};
  for (const auto& c : cases) {
    utilitymode::UtilityMode().mode = c.mode;
    CurrentProjectSettings().currentField = static_cast<uint8_t>(c.field);
    EXPECT_EQ(VoltageIndexOfDevice(c.code), c.index) << c.mode << " " << c.field << " " << c.code;
  }
}

// The module was started on a field and then switched to the project pages, or the other
// way round: a field's voltage class follows the pages open now, not those it started on.
TEST_F(UtilityModeTest, AFieldsVoltageClassAsksForTheModeOfThePagesOpenNow) {
  std::strcpy(ProjectFieldNames().designation[0], "M01");
  utilitymode::UtilityMode().mode = utilitymode::kUtilityModeBelix;
  const struct {
    int32_t started, field, voltageClass;
  } cases[] = {{0, 255, 6}, {1, 255, 6}, {1, 3, 99}, {0, 3, 99}};
  for (const auto& c : cases) {
    SingleLineModule().utilityMode = c.started;
    CurrentProjectSettings().currentField = static_cast<uint8_t>(c.field);
    EXPECT_EQ(FieldVoltageClass(0, 99), c.voltageClass) << c.started << " " << c.field;
  }
  SingleLineModule().utilityMode = 0;
  ProjectFieldNames().designation[0][0] = 0;
}

TEST_F(UtilityModeTest, ACatalogueThatDoesNotOpenEndsTheStartWithoutAMode) {
  // The module's messages for the catalogues.
  const struct {
    int id;
    const char* words;  // UTF-8
  } texts[] = {{2001, "készülékkatalógus (Keszulek.Msf) nem nyitható meg"},
               {2002, "készülékkatalógus közműbélyegzője nem olvasható"},
               {2006, "szimbólumtár (Monoline.Msf) nem nyitható meg"},
               {2007, "szimbólumtár közműbélyegzője nem olvasható"}};
  for (const auto& t : texts) {
    char text[512] = "";
    ASSERT_GT(LoadStringA(ModuleGlobalsRecord().resource, static_cast<UINT>(t.id), text, sizeof text), 0) << t.id;
    EXPECT_NE(cp1250::ToUtf8(text).find(t.words), std::string::npos) << t.id;
  }
  // No device catalogue: the symbol catalogue is not looked at.
  utilitymode::UtilityMode().UtilitySymbolIdLimit = 9;
  utilitymode::UtilityMode().mode = 0;
  utilitymode::UtilityMode().ProjectBelixIdentified = 1;
  utilitymode::UtilityDataModeIni(1);
  EXPECT_LT(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Monoline.Msf", 0), 0);
  EXPECT_EQ(utilitymode::UtilityMode().UtilitySymbolIdLimit, 9);
  // A stamped device catalogue without the symbol catalogue: no mode.
  Catalogues(SampleUtility::kBelix);
  std::filesystem::remove(Linux("Monoline.Msf"));
  AutomationLogClear();
  utilitymode::UtilityDataModeIni(1);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Monoline.Msf", 0), 0);   // the open was tried
  EXPECT_EQ(utilitymode::UtilityMode().DeviceCatalogueBelixStamp, 1);
  EXPECT_EQ(utilitymode::UtilityMode().mode, 0);
  EXPECT_EQ(utilitymode::UtilityMode().UtilitySymbolIdLimit, 9);
}

TEST_F(UtilityModeTest, TheV1CheckLooksIntoTheProjectsOwnFolderOnTheProjectPagesOnly) {
  std::filesystem::create_directories(drive_.Linux("Projektek/Alallomas.All"));
  std::strcpy(reinterpret_cast<char*>(paths_) + 146, "C:\\Projektek\\");
  std::strcpy(reinterpret_cast<char*>(paths_) + 848, "Alallomas");
  ASSERT_EQ(UtilityCataloguesWrite(kAllFolder, SampleUtility::kBelix), 0);
  const std::string v1 = Bytes(kSampleBelixV1Stamp);
  ASSERT_EQ(CatalogueStampWrite(kAllFolder, false, v1), 0);
  ASSERT_EQ(CatalogueStampWrite(kAllFolder, true, v1, 12), 0);

  CurrentProjectSettings().currentField = 3;
  EXPECT_EQ(utilitymode::AllFolderV1StampCheck(), 1);
  EXPECT_STREQ(utilitymode::CatalogueDataFolder(), kFolder);

  CurrentProjectSettings().currentField = 255;
  EXPECT_EQ(utilitymode::AllFolderV1StampCheck(), 0);
  EXPECT_STREQ(utilitymode::CatalogueDataFolder(), kAllFolder);
  EXPECT_EQ(utilitymode::UtilityMode().UtilitySymbolIdLimit, 0);   // nothing else changes
  EXPECT_EQ(utilitymode::UtilityMode().DeviceCatalogueBelixStamp, 0);

  ASSERT_EQ(CatalogueStampWrite(kAllFolder, true, Bytes(kSampleBelixStamp)), 0);
  EXPECT_EQ(utilitymode::AllFolderV1StampCheck(), 1);   // the current stamp is no V1.00 stamp
  ASSERT_EQ(CatalogueStampWrite(kAllFolder, true, v1), 0);
  ASSERT_EQ(CatalogueStampWrite(kAllFolder, false, Bytes(kSampleBelixStamp)), 0);
  EXPECT_EQ(utilitymode::AllFolderV1StampCheck(), 1);
}

TEST_F(UtilityModeTest, TheUtilityCommandsFollowTheEditSwitch) {
  // The shipped utility menus: the BELIX export and the PELO/SORAN dialog stand there
  // under their menu ids, not under the ids of their toolbar buttons.
  const struct {
    const char* what;
    const char* menu;
    int32_t stamps[4];  // device BELIX, symbols BELIX, device PELO, symbols PELO
    int32_t peloProject;
    int32_t edit;
    int32_t enabled[4];  // 13501, 14659, 13401, 14607: 1 enabled, 0 greyed
  } cases[] = {
      {"BELIX, editing", "ModulMenuBELIX", {1, 1, 0, 0}, 0, 1, {1, 1, 1, 1}},
      {"BELIX, looking only", "ModulMenuBELIX", {1, 1, 0, 0}, 0, 0, {0, 0, 1, 1}},
      {"PELO/SORAN, editing", "ModulMenuPELO", {0, 0, 1, 1}, 1, 1, {1, 1, 1, 1}},
      {"PELO/SORAN, looking only", "ModulMenuPELO", {0, 0, 1, 1}, 1, 0, {1, 1, 0, 1}},
      {"PELO/SORAN catalogues of another project", "ModulMenuPELO", {0, 0, 1, 1}, 0, 1, {1, 1, 1, 0}},
  };
  const UINT commands[4] = {13501, 14659, 13401, 14607};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HMENU menu = LoadMenuA(ModuleGlobalsRecord().resource, c.menu);
    ASSERT_NE(menu, nullptr);
    AppendMenuA(menu, MF_STRING, 14607, "x");
    utilitymode::UtilityModeState& s = utilitymode::UtilityMode();
    s.DeviceCatalogueBelixStamp = c.stamps[0];
    s.SymbolCatalogueBelixStamp = c.stamps[1];
    s.DeviceCataloguePeloStamp = c.stamps[2];
    s.SymbolCataloguePeloStamp = c.stamps[3];
    s.ProjectPeloIdentified = c.peloProject;
    TitleBlockHost()->EditAllowed = c.edit;
    utilitymode::UtilityMenuItemsEnable(menu);
    for (int i = 0; i < 4; ++i) {
      const UINT state = GetMenuState(menu, commands[i], MF_BYCOMMAND);
      if (state == static_cast<UINT>(-1)) continue;  // not in this menu
      EXPECT_EQ((state & MF_GRAYED) == 0, c.enabled[i] == 1) << commands[i];
    }
    DestroyMenu(menu);
  }
}

TEST(DeviceKindTables, CodesIdentifyTheirKindAndVoltage) {
  const struct {
    bool belix;
    int32_t code;
    int32_t found, kind, voltage;
  } cases[] = {
      {true, 25, 1, 18, 0},    // the wave trap at 220 kV, not the 25th kind
      {true, 26, 1, 3, 1},     // the bus bar at 120 kV
      {true, 1, 1, 3, 0},      {true, 209, 1, 36, 3}, {true, 211, 1, 37, 3}, {true, 232, 1, 38, 7},
      {true, 0, 0, 0, 0},      {true, 233, 0, 0, 0},  {true, 255, 0, 0, 0},
      {false, 1, 1, 0, 0},     // "750"
      {false, 486, 1, 26, 17}, {false, 27 * 4 + 8, 1, 7, 4}, {false, 0, 0, 0, 0}, {false, 487, 0, 0, 0},
  };
  for (const auto& c : cases) {
    int32_t code = c.code, voltage = -1;
    EXPECT_EQ(c.belix ? BelixCodeIdentify(&code, &voltage) : PeloCodeIdentify(&code, &voltage), c.found) << c.code;
    EXPECT_EQ(code, c.kind) << c.code;
    EXPECT_EQ(voltage, c.voltage) << c.code;
  }
  // Every BELIX code 1-232 stands exactly once in the table.
  int seen[233] = {};
  for (int k = 0; k < kBelixKinds; ++k)
    if (BelixElementKindTable()[k].byCode)
      for (uint8_t code : BelixElementKindTable()[k].codes) ++seen[code];
  for (int code = 1; code <= 232; ++code) EXPECT_EQ(seen[code], 1) << code;
  EXPECT_STREQ(BelixElementKindTable()[29].elementName, "Trafo");
  EXPECT_STREQ(BelixElementKindTable()[14].collectionName, " ");
  EXPECT_STREQ(PeloDeviceKindTable()[22].shortName, "Transzform. 1f."_cp);
  EXPECT_EQ(PeloDeviceKindTable()[10].byte159, 19);
  EXPECT_EQ(kPeloVoltageLetters[kPeloVoltageLetterIndex[7]], 'H');   // 30 kV
}

TEST(DeviceKindTables, TestBit64ReadsTheLowThenTheHighWord) {
  EXPECT_EQ(TestBit64(0, 1, 0), 1);
  EXPECT_EQ(TestBit64(31, 0x80000000u, 0), 1);
  EXPECT_EQ(TestBit64(32, 0, 1), 1);
  EXPECT_EQ(TestBit64(32, 0xFFFFFFFFu, 0), 0);
  EXPECT_EQ(TestBit64(63, 0, 0x80000000u), 1);
  EXPECT_EQ(TestBit64(64, 0xFFFFFFFFu, 0xFFFFFFFFu), 0);
  EXPECT_EQ(TestBit64(200, 0xFFFFFFFFu, 0xFFFFFFFFu), 0);
  EXPECT_EQ(TestBit64(256 + 3, 8, 0), 1);   // taken as 8 bits
}

TEST_F(UtilityModeTest, TheSymbolGroupsAreMappedToTheModesKinds) {
  const struct {
    SampleUtility utility;
    int32_t groups;
    int16_t kinds[9];
    int32_t code, group, voltage;  // a device and the group it finds
  } cases[] = {
      // Megszakító ... Transzformátor, "Mérés és védelem" naming no kind.
      {SampleUtility::kBelix, 9, {23, 26, 27, 11, 7, 5, 10, 29, 0}, 43, 1, 1},
      // In PELO/SORAN a kind-0 device (current transformer) finds the first group of
      // kind 0, which here is its own.
      {SampleUtility::kPelo, 8, {14, 19, 26, 2, 0, 6, 21, 0, 0}, 27 * 3 + 1, 5, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.utility));
    Catalogues(c.utility);
    SymbolGroups() = SymbolGroupState{};
    utilitymode::UtilityMode().mode = static_cast<int32_t>(c.utility);
    SymbolGroupsLoad();
    const SymbolGroupState& g = SymbolGroups();
    EXPECT_EQ(g.groupCount, c.groups);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(g.SymbolGroupKinds[i], c.kinds[i]) << i;
    ASSERT_GT(g.indexCount, 0);
    for (int32_t i = 0; i < g.indexCount; ++i) {
      const SymbolIndexEntry* entry = SymbolGroupIndexEntry(i);
      ASSERT_NE(entry, nullptr);
      if (entry->number == kSymbolCurrentTransformer) {
        EXPECT_EQ(g.phaseCount[i], 3);
        EXPECT_EQ(TestBit64(c.utility == SampleUtility::kBelix ? 5 : 4, g.groupSets[i][0], g.groupSets[i][1]), 1);
      }
    }
    EXPECT_EQ(DeviceSymbolGroupNumber(c.code), c.group);
    EXPECT_EQ(g.voltageIndex, c.voltage);
    EXPECT_LT(DataBaseCheck(utilitymode::kSymbolCatalogueUnit, 0, 1), 0);   // closed again
  }
  // A code the mode does not know finds no group.
  EXPECT_EQ(DeviceSymbolGroupNumber(0), 0);
  utilitymode::UtilityMode().mode = 0;
  EXPECT_EQ(DeviceSymbolGroupNumber(27 * 3 + 1), 0);
}

}  // namespace

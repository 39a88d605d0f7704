// The device check of the utility modes over the generator's stamped catalogues: the
// group of the device's kind, the phases against the symbol's, the device's voltage
// against its field's letter; findings shown in the question-error dialog (here ended
// with Cancel), and the checks that do not run.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../../../segbase/tests/segbase_fixture.h"
#include "appl_dll_vez_mu.h"
#include "checks/device_check.h"
#include "checks/device_panels.h"
#include "cp1250.h"
#include "iec/equipment_type_kinds.h"
#include "circuit_symbols.h"
#include "device_kinds.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "frame/name_lists.h"
#include "frame/monoline_frame.h"
#include "platform_paths.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "title_blocks.h"
#include "utility_catalogues.h"
#include "utilitymode/utility_mode.h"
#include "win32_automation.h"
#include "win32_gdi_shell.h"
#include "win32_user.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr char kFolder[] = "C:\\Data\\";

class DeviceCheckTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    ModuleGlobalsRecord().host = TitleBlockHost();
    main_ = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
    TitleBlockHost()->MainWindowHandle = main_;
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(MONOLINE_RC, windows, sizeof windows), 0u);
    ModuleResourceInstance() = LoadLibraryA(windows);
    ModuleGlobalsRecord().resource = ModuleResourceInstance();
    std::strcpy(utilitymode::CatalogueDataFolder(), kFolder);
    CurrentProjectSettings().currentField = 255;
    // Place 1 stands in field "M01" (6 and 3 kV), place 2 in "X01" (no voltage letter),
    // place 3 in "J02" (20 kV).
    PlaceStore& places = Places();
    places.records.assign(3, PlaceRecord{});
    places.count = 3;
    const char* names[3] = {"M01", "X01", "J02"};
    for (int i = 0; i < 3; ++i) {
      places.records[i].field = static_cast<uint8_t>(i + 1);
      places.records[i].order = i + 1;
      std::strcpy(ProjectFieldNames().designation[i], names[i]);
    }
  }
  void TearDown() override {
    SymbolGroupsFree();
    SymbolGroups() = SymbolGroupState{};
    utilitymode::UtilityMode() = utilitymode::UtilityModeState{};
    DeviceCheck() = DeviceCheckState{};
    Places().records.clear();
    Places().count = 0;
    FreeLibrary(ModuleResourceInstance());
    ModuleResourceInstance() = nullptr;
    ModuleGlobalsRecord().resource = nullptr;
    ModuleGlobalsRecord().host = nullptr;
    DestroyWindow(main_);
    SegbaseTest::TearDown();
  }
  void Load(SampleUtility utility) {
    ASSERT_EQ(UtilityCataloguesWrite(kFolder, utility), 0);
    utilitymode::UtilityMode().mode = static_cast<int32_t>(utility);
    SymbolGroupsLoad();
  }
  HWND main_ = nullptr;
};

TEST_F(DeviceCheckTest, BelixDevicesAreCheckedByGroupPhasesAndTheirFieldsVoltage) {
  Load(SampleUtility::kBelix);
  const struct {
    const char* what;
    int32_t code, symbol, phases, place;
    int32_t result;
    int32_t group, phase, voltage;
  } cases[] = {
      {"a 3 kV breaker in an M field", 168, kSymbolCircuitBreaker, 0, 1, 0, 0, 0, 0},
      {"a 6 kV breaker in an M field", 143, kSymbolCircuitBreaker, 0, 1, 0, 0, 0, 0},
      {"a 0,4 kV breaker in a field of no voltage letter", 193, kSymbolCircuitBreaker, 0, 2, 1, 0, 0, 2187},
      {"a 220 kV breaker drawn as a disconnector", 17, kSymbolDisconnector, 0, 1, 1, 2185, 0, 2187},
      {"a three-phase current transformer", 127, kSymbolCurrentTransformer, 7, 1, 0, 0, 0, 0},
      {"a one-phase current transformer of a three-phase symbol", 127, kSymbolCurrentTransformer, 1, 1, 1, 0, 2186,
       0},
      {"symbol 0", 143, 0, 0, 1, 0, 0, 0, 0},
      {"symbol 2049", 143, 2049, 0, 1, 0, 0, 0, 0},
      {"a code of no kind", 250, kSymbolCircuitBreaker, 0, 2, 0, 0, 0, 0},
      {"a kind without a symbol group (2183)", 3, kSymbolCircuitBreaker, 0, 2, 0, 0, 0, 0},
      {"a symbol the catalogue does not hold (2184)", 143, 2000, 0, 2, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AutomationLogClear();
    EXPECT_EQ(DeviceCheckBelix(main_, c.code, 0, "Típus", c.symbol, c.phases, c.place, 1, 1, 1, 1, 0), c.result);
    EXPECT_EQ(DeviceCheck().groupError, c.group);
    EXPECT_EQ(DeviceCheck().phaseError, c.phase);
    EXPECT_EQ(DeviceCheck().voltageError, c.voltage);
    // The findings are shown, the designer's Cancel keeps the dialog of the device open.
    EXPECT_EQ(AutomationLogFind(AUTOMATION_DIALOG, "QuestionErrorBox", 0) >= 0, c.result == 1);
  }
  DeviceCheckBelix(main_, 193, 0, "", kSymbolCircuitBreaker, 0, 2, 1, 1, 1, 1, 0);
  EXPECT_EQ(DeviceCheckPlacementText(), std::string("Nem határozható meg!"_cp));
  // Report mode writes its findings and opens no dialog.
  AutomationLogClear();
  EXPECT_EQ(DeviceCheckBelix(main_, 193, 0, "", kSymbolCircuitBreaker, 0, 2, 1, 1, 1, 0, 1), 1);
  EXPECT_EQ(DeviceCheckBelix(main_, 143, 0, "", kSymbolCircuitBreaker, 0, 1, 1, 1, 1, 0, 1), 0);
  EXPECT_LT(AutomationLogFind(AUTOMATION_DIALOG, "", 0), 0);
}

// Accepts the findings, having seen the dialog sized to them with its Cancel button.
int AcceptFindings(HWND dialog, const char*, void* seen) {
  RECT area{};
  GetWindowRect(GetDlgItem(dialog, 32101), &area);
  const bool cancel = (GetWindowLongA(GetDlgItem(dialog, IDCANCEL), GWL_STYLE) & WS_VISIBLE) != 0;
  *static_cast<int*>(seen) = cancel && area.bottom - area.top > 60 ? 1 : -1;
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(DeviceCheckTest, FindingsAcceptedWithOkLetTheDeviceThrough) {
  Load(SampleUtility::kBelix);
  int seen = 0;
  AutomationAnswerDialog("QuestionErrorBox", AcceptFindings, &seen);
  EXPECT_EQ(DeviceCheckBelix(main_, 17, 0, "Típus", kSymbolDisconnector, 0, 1, 1, 1, 1, 1, 0), 0);
  EXPECT_EQ(seen, 1);
  AutomationAnswerDialog("QuestionErrorBox", nullptr, nullptr);
}

// The findings' help is the variant's own page of the device check, apart from the first
// page of the IEC 61850 single-line dialog that the same book holds.
int HelpThenAccept(HWND dialog, const char*, void*) {
  SendMessageA(dialog, WM_COMMAND, 2082, 0);
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(DeviceCheckTest, TheFindingsHelpOpensTheVariantsDeviceCheckPage) {
  Load(SampleUtility::kBelix);
  std::snprintf(SingleLineModule().helpFile1, sizeof SingleLineModule().helpFile1, "%s", "C:\\Help\\BELIX-SingleLine.chm");
  ShellLogClear();
  AutomationAnswerDialog("QuestionErrorBox", HelpThenAccept, nullptr);
  DeviceCheckBelix(main_, 17, 0, "Típus", kSymbolDisconnector, 0, 1, 1, 1, 1, 1, 0);
  AutomationAnswerDialog("QuestionErrorBox", nullptr, nullptr);
  std::vector<std::string> help;
  for (int i = 0; i < ShellLogCount(); ++i) {
    char line[512] = {};
    ShellLogGet(i, line, sizeof line);
    if (std::strncmp(line, "help ", 5) == 0) help.emplace_back(line);
  }
  EXPECT_EQ(help, (std::vector<std::string>{"help C:\\Help\\BELIX-SingleLine.chm 15 306"}));
}

TEST_F(DeviceCheckTest, AThreePhaseSymbolOfADeviceWithoutPhasesCountsAsUnmarkedFromThenOn) {
  Load(SampleUtility::kBelix);
  int32_t position = -1;
  for (int32_t i = 0; i < SymbolGroups().indexCount; ++i)
    if (SymbolGroupIndexEntry(i)->number == kSymbolCurrentTransformer) position = i;
  ASSERT_GE(position, 0);
  EXPECT_EQ(SymbolGroups().phaseCount[position], 3);
  EXPECT_EQ(DeviceCheckBelix(main_, 127, 0, "", kSymbolCurrentTransformer, 0, 1, 1, 1, 1, 1, 0), 0);
  EXPECT_EQ(SymbolGroups().phaseCount[position], 0);
  // Three phases marked against a symbol of no phases pass too.
  EXPECT_EQ(DeviceCheckBelix(main_, 127, 0, "", kSymbolCurrentTransformer, 7, 1, 1, 1, 1, 1, 0), 0);
  EXPECT_EQ(DeviceCheck().phaseError, 0);
}

TEST_F(DeviceCheckTest, APhaseFindingOfAnUnmarkedDeviceAndSymbolSaysSoInTheSystemsText) {
  Load(SampleUtility::kBelix);
  int32_t kind = -1;
  for (int32_t k = 0; k < kBelixKinds && kind < 0; ++k)
    if (BelixElementKindTable()[k].perPhase == 0) kind = k;
  ASSERT_GE(kind, 0);
  DeviceCheckState& s = DeviceCheck();
  s.kind = kind;
  s.phaseError = kPhaseError;
  s.symbolPhases = 0;
  const std::string unmarked("Nincs jelölve!"_cp);
  EXPECT_EQ(DeviceCheckPhaseText(), unmarked);
  int rows = 0;
  for (const DeviceCheckLine& line : DeviceCheckLines()) {
    if (line.kind != DeviceCheckLine::kRow) continue;
    if (line.label == std::string("Készülék fázisok:"_cp) || line.label == std::string("Szimbólum fázisszám:"_cp)) {
      EXPECT_EQ(line.value, unmarked) << line.label;
      ++rows;
    }
  }
  EXPECT_EQ(rows, 2);
}

TEST_F(DeviceCheckTest, PeloVoltagesAreCheckedByTheirLetterAndTheUnnamedVoltagesNever) {
  Load(SampleUtility::kPelo);
  const int32_t breaker = 14;   // "Megszakító"
  const struct {
    int32_t voltage, place, error;
  } cases[] = {{9, 3, 0}, {9, 1, 2187}, {16, 2, 0}, {17, 1, 0}, {13, 1, 2187}, {14, 1, 0}, {9, 4, 0}, {15, 4, 2187}};
  // Place 4 stands in the transformer's field "T01", whose description names 20/0,4 kV:
  // it is at 20 kV, its primary side.
  Places().records.push_back(PlaceRecord{});
  Places().records[3].field = 4;
  Places().records[3].order = 4;
  Places().count = 4;
  std::strcpy(ProjectFieldNames().designation[3], "T01");
  std::strcpy(ProjectFieldTitles().title[3], "Transzformátor 20/0,4 kV"_cp.c_str());
  for (const auto& c : cases) {
    const int32_t code = c.voltage * kPeloKinds + breaker + 1;
    DeviceCheckPelo(main_, code, 0, "", kSymbolCircuitBreaker, 0, c.place, 1, 1, 1, 1, 0);
    EXPECT_EQ(DeviceCheck().voltageError, c.error) << c.voltage << " " << c.place;
  }
  EXPECT_EQ(DeviceCheckVoltageText(), "0,4kV");
  ProjectFieldNames().designation[3][0] = 0;
  ProjectFieldTitles().title[3][0] = 0;
}

TEST_F(DeviceCheckTest, AnEnclosedDeviceMustBeOfTheEnclosedKindAndItsFieldsVoltage) {
  Load(SampleUtility::kBelix);
  EXPECT_EQ(EnclosedDeviceCheckBelix(main_, 206, 0, "Cella", 1, 1, 0), 0);   // 6 kV in M
  EXPECT_EQ(EnclosedDeviceCheckBelix(main_, 143, 0, "Cella", 1, 1, 0), 1);   // a breaker
  EXPECT_EQ(DeviceCheck().enclosedError, 2193);
  EXPECT_EQ(DeviceCheck().voltageError, 0);
  EXPECT_EQ(EnclosedDeviceCheckBelix(main_, 204, 0, "Cella", 1, 1, 0), 1);   // 20 kV in M
  EXPECT_EQ(DeviceCheck().voltageError, 2187);
  EXPECT_EQ(EnclosedDeviceCheckBelix(main_, 999, 0, "Cella", 1, 1, 0), 0);   // not identified
}

// The IEC variant of the identification panel, over the same device catalogue: the
// type's equipment code written by the catalogue's own writer.
TEST_F(DeviceCheckTest, TheIecPanelNamesTheCataloguesEquipmentType) {
  ASSERT_EQ(UtilityCataloguesWrite(kFolder, SampleUtility::kBelix), 0);
  ASSERT_GE(DataBaseUnitOpen(2, "C:\\Data\\Keszulek.Msf", 1), 0);
  ASSERT_EQ(TypeKindCodeWrite(2, 1, 5), 0);   // PTW
  ASSERT_EQ(TypeKindCodeWrite(2, 2, 1), 0);   // CBR
  DataBaseUnitClose(2);
  DevicePanelContent c = DevicePanelIecContent(1, 3, "Trafó"_cp, "40\t?\t12");
  EXPECT_STREQ(c.kindName, "PTW");
  EXPECT_STREQ(c.secondLine, "Power Transformer Winding");
  EXPECT_TRUE(c.transformer);
  EXPECT_FALSE(c.phases);
  EXPECT_STREQ(c.values[1], "");   // a value that begins with "?" is shown empty
  EXPECT_NE(c.labels[0][0], 0);
  c = DevicePanelIecContent(2, 1, "", "630");
  EXPECT_STREQ(c.kindName, "CBR");
  EXPECT_FALSE(c.transformer || c.phases);
  // No type, or a type without a code (the fuse's): "---" and the shell's text for it.
  for (int32_t element : {0, 7}) {
    c = DevicePanelIecContent(element, 0, "", "1\t2\t3");
    EXPECT_STREQ(c.kindName, "---") << element;
    EXPECT_NE(c.secondLine[0], 0) << element;
    EXPECT_STREQ(c.values[0], "") << element;   // no data: the values are shown empty
  }
  EXPECT_LT(DataBaseCheck(2, 0, 1), 0);   // the catalogue is closed again
}

}  // namespace

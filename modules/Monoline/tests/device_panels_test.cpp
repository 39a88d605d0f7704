// The identification panels of the BELIX and QXV device dialogs, filled into the
// module's own modify templates: the kind, voltage and data labels by the kind tables,
// the rows shown by their labels, the phase boxes by the kind and the host's edit
// switch, a transformer's further sides by the page's voltage systems, and the BELIX
// enclosed-device membership.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "checks/device_field_locate.h"
#include "checks/device_panels.h"
#include "devices/belix_device_data.h"
#include "cp1250.h"
#include "devices/device_dialog_controls.h"
#include "editing/device_utility_edit.h"
#include "plans/device_signs.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "symbols/symbol_place.h"
#include "record_api.h"
#include "work_area.h"
#include "stores/places.h"
#include "stores/project_state.h"
#include "utilitymode/utility_mode.h"
#include "base/variants.h"
#include "monoline_test_module.h"
#include "temp_drive.h"
#include "../../../modulelib/singleline/tests/single_line_symbol_fixture.h"
#include "win32_automation.h"
#include "win32_user.h"

using namespace modulekit;
using namespace modulelib;

namespace {

INT_PTR CALLBACK Quiet(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

class DevicePanelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    module_.Start();
    ModuleHost()->EditAllowed = 1;
    DeviceFieldStateReset();
    BelixEnclosure() = BelixEnclosureView{};
  }
  void TearDown() override {
    if (dialog_) DestroyWindow(dialog_);
    BelixEnclosure() = BelixEnclosureView{};
    DeviceFieldStateReset();
    module_.End();
  }
  void Open(const char* name) {
    dialog_ = CreateDialogParamA(module_.resources, name, nullptr, Quiet, 0);
    ASSERT_NE(dialog_, nullptr) << name;
  }
  std::string Text(int id) const {
    char text[256] = "";
    GetDlgItemTextA(dialog_, id, text, sizeof text);
    return cp1250::ToUtf8(text);
  }
  // Shown by the panel, while the dialog itself is not on the screen.
  bool Shown(int id) const { return (GetWindowLongA(GetDlgItem(dialog_, id), GWL_STYLE) & WS_VISIBLE) != 0; }
  bool Enabled(int id) const { return IsWindowEnabled(GetDlgItem(dialog_, id)) != 0; }

  TempDrive drive_;
  MonolineTestModule module_;
  HWND dialog_ = nullptr;
};

TEST_F(DevicePanelsTest, AnUnknownBelixCodeShowsOnlyTheLabelsOfItsValues) {
  Open("BELIXModositasBox");
  DevicePanelBelix(dialog_, 250, 0, 3, "Ismeretlen típus"_cp, "630 A\t\t16 kA", 1);
  EXPECT_EQ(Text(32101), "Belix ismeretlen!!!");
  EXPECT_EQ(Text(32104), "?kV");
  EXPECT_FALSE(Shown(32102));
  EXPECT_FALSE(Shown(32104));
  EXPECT_EQ(Text(1690), "Ismeretlen típus");
  EXPECT_EQ(Text(32103), "Adat 1 =");
  EXPECT_EQ(Text(10501), "630 A");
  EXPECT_FALSE(Shown(32105));
  EXPECT_FALSE(Shown(10502));
  EXPECT_EQ(Text(32107), "Adat 3 =");
  EXPECT_FALSE(Shown(32110));
  EXPECT_FALSE(Shown(32120));
  EXPECT_FALSE(Shown(1237));
  // No data: the values are shown empty, so no label either.
  DevicePanelBelix(dialog_, 43, 0, 0, "Megszakító 145 kV", "1250 A\t31,5 kA\tmotoros", 1);
  EXPECT_EQ(Text(32101), "Megszakító");
  EXPECT_EQ(Text(32104), "120kV");
  EXPECT_TRUE(Shown(32102));
  EXPECT_EQ(Text(32103), "In(A) =");
  EXPECT_EQ(Text(10501), "");
}

TEST_F(DevicePanelsTest, ATransformersFurtherSidesFollowThePagesVoltageSystems) {
  Open("BELIXModositasBox");
  const struct {
    int32_t systems;
    bool second, third;
  } cases[] = {{1, false, false}, {2, true, false}, {3, true, true}};
  for (const auto& c : cases) {
    DeviceField().systemCount = c.systems;
    DevicePanelBelix(dialog_, 47, 0, 3, "Trafó 120/20 kV", "40\tYNd11\t12", 1);   // kind 29 at 120 kV
    EXPECT_EQ(Text(32101), "Transzformátor") << c.systems;
    EXPECT_TRUE(Shown(32120) && Shown(32125)) << c.systems;
    EXPECT_EQ(Enabled(32120), c.second) << c.systems;
    EXPECT_EQ(Enabled(32122), c.second) << c.systems;
    EXPECT_EQ(Enabled(32123), c.third) << c.systems;
    EXPECT_EQ(Text(32121), "=?");   // no field found for the side
  }
  // A read-only view leaves the sides disabled.
  DevicePanelBelix(dialog_, 47, 0, 3, "", "", 0);
  EXPECT_FALSE(Enabled(32120));
}

TEST_F(DevicePanelsTest, ThePhaseBoxesFollowTheHostsEditSwitch) {
  Open("BELIXModositasBox");
  DeviceField().phases = 1 | 4;
  for (int32_t edit : {1, 0}) {
    ModuleHost()->EditAllowed = edit;
    DevicePanelBelix(dialog_, 2, 0, 1, "Áramváltó"_cp, "600/5 A", 0);   // kind 5, per phase
    EXPECT_TRUE(Shown(32110));
    EXPECT_FALSE(Enabled(32110));   // the dialog's own state
    EXPECT_EQ(Enabled(32111), edit == 1);
    EXPECT_EQ(IsDlgButtonChecked(dialog_, 32111), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog_, 32112), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog_, 32113), BST_CHECKED);
  }
}

TEST_F(DevicePanelsTest, AQxvOnePhaseTransformerShowsNoPhasesAndAnUnknownCodeNoButtons) {
  Open("QXVModositasBox");
  DeviceField().systemCount = 2;
  DevicePanelPelo(dialog_, 27 * 9 + 23, 0, 3, "Trafó 1f", "20\t0,4\t-", 1);   // kind 22 at "20" kV
  EXPECT_EQ(Text(32101), "1 fázisú Transzformátor");
  EXPECT_EQ(Text(32104), "20kV");
  EXPECT_EQ(Text(32103), "Un [kV] =");
  EXPECT_FALSE(Shown(32111));
  EXPECT_TRUE(Shown(32120));
  EXPECT_TRUE(Shown(1237) && Shown(1819) && Shown(32102));
  DevicePanelPelo(dialog_, 0, 0, 3, "", "1\t2\t3", 1);
  EXPECT_EQ(Text(32101), "Ismeretlen készülék!!!");
  EXPECT_EQ(Text(32105), "Adat 2 =");
  EXPECT_FALSE(Shown(1237) || Shown(1819) || Shown(32102) || Shown(32104));
  EXPECT_FALSE(Shown(32120));
}

TEST_F(DevicePanelsTest, TheIecDialogShowsADeviceWithoutAnEquipmentType) {
  Open("IECModifyDeviceBox");
  DeviceField().phases = 1;
  DevicePanelIec(dialog_, 0, 0, 2, "Megszakító"_cp, "1250 A\t?\t31,5 kA", 1);
  EXPECT_EQ(Text(32101), "---");
  EXPECT_TRUE(Shown(32102));
  EXPECT_FALSE(Shown(32104));
  EXPECT_EQ(Text(1690), "Megszakító");
  EXPECT_TRUE(Shown(32103) && Shown(10501));
  EXPECT_TRUE(Shown(32105));
  EXPECT_EQ(Text(10502), "");   // a value that begins with "?" is shown empty
  EXPECT_EQ(Text(10503), "31,5 kA");
  EXPECT_FALSE(Shown(32111));   // no type: no phases, no further sides
  EXPECT_FALSE(Shown(32122));
}

// Without an equipment type the device record's own labels stand in, up to the first it
// leaves empty or "?", and its own data text when the dialog has no data.
TEST_F(DevicePanelsTest, AnIecDeviceWithoutTypeTakesTheLabelsAndValuesOfItsRecord) {
  Open("IECModifyDeviceBox");
  const std::string prefix = "Adat...1. ......";
  const struct {
    const char* names[3];
    int32_t dataCount;
    const char* labels[3];
    const char* values[3];
  } cases[] = {
      {{"In [A]", "Ik [kA]", "?"}, 2, {"In [A] =", "Ik [kA] =", "3 ="}, {"1250 A", "", "31,5 kA"}},
      {{"In [A]", "?", "Un [kV]"}, 0, {"In [A] =", "2 =", "3 ="}, {"630", "", "20"}},
      {{"?", "Ik [kA]", "Un [kV]"}, 0, {"", "", ""}, {"", "", ""}},   // no own labels: nothing of the record
  };
  ApparatusRecord& r = Apparatus().record;
  for (const auto& c : cases) {
    std::memset(&r, 0, sizeof r);
    for (int i = 0; i < 3; ++i) std::snprintf(r.nominalFieldName[i], sizeof r.nominalFieldName[i], "%s", c.names[i]);
    std::snprintf(r.nominal, sizeof r.nominal, "%s", "630\t?1\t20");
    DevicePanelIec(dialog_, 0, 0, c.dataCount, "Megszakító"_cp, "1250 A\t?\t31,5 kA", 1);
    EXPECT_EQ(Text(32101), "---") << c.names[0];
    const int labelIds[3] = {32103, 32105, 32107}, valueIds[3] = {10501, 10502, 10503};
    for (int i = 0; i < 3; ++i) {
      std::string label = c.labels[i];
      if (label.size() == 3) label = prefix + " " + label;   // the shell's prefix where the record's chain ended
      EXPECT_EQ(Shown(labelIds[i]) ? Text(labelIds[i]) : "", label) << c.names[0] << " label " << i;
      EXPECT_EQ(Text(valueIds[i]), c.values[i]) << c.names[0] << " value " << i;
    }
  }
  std::memset(&r, 0, sizeof r);
}

TEST_F(DevicePanelsTest, ABelixMemberSpeaksWithItsEnclosingDevice) {
  BelixEnclosureView& e = BelixEnclosure();
  e.state = 3;
  e.membership = 1;
  std::strcpy(e.text, "Tokozott cella 24 kV");
  std::strcpy(e.name, "=H01-Q0");
  std::strcpy(e.values, "24\t25\t630");
  e.code = 204;   // the enclosed device at 20 kV
  DevicePanelContent c = DevicePanelBelixContent(0, 0, "Ismeretlen", "");
  EXPECT_STREQ(c.kindName, "Tokozott berendezés"_cp);
  EXPECT_STREQ(c.voltage, "20kV");
  EXPECT_STREQ(c.deviceText, "Tokozott cella 24 kV");
  EXPECT_STREQ(c.values[2], "630");
  EXPECT_STREQ(c.enclosureText, "Tokozott berendezéshez tartozik!"_cp);
  EXPECT_TRUE(c.memberRows && c.memberSwitch && c.identified);
  // An identified member keeps its own kind; the switch off keeps its own text.
  c = DevicePanelBelixContent(17, 1, "Megszakító", "1250");
  EXPECT_STREQ(c.kindName, "Megszakító"_cp);
  e.membership = 0;
  c = DevicePanelBelixContent(0, 0, "Saját"_cp, "");
  EXPECT_STREQ(c.deviceText, "Saját"_cp);
  EXPECT_FALSE(c.memberSwitch);
  // An enclosed device itself, and a device outside any.
  e.state = 2;
  c = DevicePanelBelixContent(204, 0, "", "");
  EXPECT_TRUE(c.enclosureRows && !c.memberRows);
  EXPECT_STREQ(c.enclosureText, "Tokozott berendezés!"_cp);
  e.state = 0;
  c = DevicePanelBelixContent(204, 0, "", "");
  EXPECT_FALSE(c.enclosureRows || c.memberRows);
  EXPECT_STREQ(c.enclosureText, "-");
  EXPECT_TRUE(c.kindButton);   // 1237 for an enclosed device
}

TEST_F(DevicePanelsTest, TheBelixDialogShowsTheEditedDeviceAndTakesItsPhases) {
  utilitymode::UtilityMode().mode = 1;
  CurrentProjectSettings().currentField = 255;
  Open("BELIXModositasBox");
  SingleLineEdit() = SingleLineEditState{};
  SingleLineEdit().voltage = 52;   // a current transformer at 30 kV
  SingleLineEdit().phases = 2;
  DeviceEdit().typeNumber = 7;
  DeviceEdit().construct = 1;
  std::strcpy(DeviceEdit().typeText, "AV 30");
  std::strcpy(DeviceEdit().nominal, "300/1 A\t2 mag\t15");
  SingleLineUtilityPanelShow(dialog_);
  EXPECT_EQ(Text(32101), "Áramváltó");
  EXPECT_EQ(Text(32104), "30kV");
  EXPECT_EQ(Text(32105), "Magadatok =");
  EXPECT_EQ(Text(10502), "2 mag");
  EXPECT_EQ(IsDlgButtonChecked(dialog_, 32112), BST_CHECKED);
  // The designer marks phase T as well: the edit state takes it.
  CheckDlgButton(dialog_, 32113, BST_CHECKED);
  EXPECT_TRUE(SingleLineUtilityPanelCommand(dialog_, 32113));
  EXPECT_EQ(SingleLineEdit().phases, 2 | 4);
  const struct {
    uint16_t before;
    int box;
    uint16_t after;
  } toggles[] = {{8, 0, 1}, {1, 0, 8}, {1 | 2, 3, 8}, {8, 3, 7}, {2, 2, 2 | 4}};
  for (const auto& t : toggles) EXPECT_EQ(SingleLineUtilityPhaseToggle(t.before, t.box), t.after) << t.before;
  EXPECT_FALSE(SingleLineUtilityPanelCommand(dialog_, 10411));
  utilitymode::UtilityMode() = utilitymode::UtilityModeState{};
  EXPECT_FALSE(SingleLineUtilityPanelCommand(dialog_, 32113));   // no utility variant
}

// A transformer's further side moved to a place of another field takes that field's
// data (field, place and voltage class) and the symbol example is built again, its
// side's line in the new class; a place of the same field leaves the side's field data
// and the example as they were. The dialog's own place stays.
TEST_F(DevicePanelsTest, AFurtherSideMovedToAnotherFieldTakesThatFieldsData) {
  // The symbol: a line of each of the page's three voltage systems (colours 1-3).
  constexpr int32_t kTransformerSymbol = 19;
  DrawingDataAdress(1);
  all_grafik_layers_clear();
  for (int32_t colour : {1, 2, 3}) {
    const LineAttrib line{0, colour, 1};
    const double points[4] = {0, 5.0 * colour, 8, 5.0 * colour};
    SetLine(&line, 2, points);
    record_write(REC_POLYLINE);
  }
  std::filesystem::create_directories(drive_.Linux("TarvoWin32"));
  std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/SegbaseRc.dll",
                             drive_.Linux("TarvoWin32/SegbaseRc.dll"));
  ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  struct Stopped {
    ~Stopped() { DataBaseStop(); }
  } stopped;
  ASSERT_NO_FATAL_FAILURE(SingleLineSymbolCatalogueWrite(drive_, kTransformerSymbol, "Transzformátor"_cp.c_str()));
  // The colour of the example's line at height y, -1 when the example is empty.
  const auto exampleColourOf = [](double y) {
    int32_t colour = -1;
    DrawingDataAdress(0);
    rewind_record();
    for (uint8_t t = next_record(254, 1); t != 0; t = next_record(254, 1)) {
      if (t != REC_POLYLINE) continue;
      record_data_read(t);
      LineAttrib line{};
      int32_t count = 0;
      double points[64] = {};
      GetLine(&line, &count, points);
      if (count == 2 && points[1] == y) colour = line.color;
    }
    DrawingDataAdress(1);
    return colour;
  };
  utilitymode::UtilityMode().mode = 1;
  CurrentProjectSettings().currentField = 255;
  ProjectState().projectOpen = 1;
  // Places S1 and S3 in field E04 (index 3), S2 in field K05 (index 4).
  std::strcpy(ProjectFieldNames().designation[3], "E04");
  std::strcpy(ProjectFieldNames().designation[4], "K05");
  PlaceStore& places = Places();
  places.records.assign(4, PlaceRecord{});
  places.count = 3;
  const uint8_t fields[3] = {4, 5, 4};
  for (int i = 0; i < 3; ++i) {
    places.records[i].order = static_cast<int16_t>(i + 1);
    places.records[i].field = fields[i];
    std::snprintf(places.records[i].name, sizeof places.records[i].name, "S%i", i + 1);
  }
  PlaceOrderIndexBuild();
  places.currentPlace = 1;
  Open("BELIXModositasBox");
  const struct {
    int button, shownIn, side;   // side 1 secondary, 2 tertiary
    int row;                     // the place chosen: row r is place r + 1
    int32_t field, voltageClass;
  } cases[] = {
      {32122, 32121, 1, 1, 4, 5},    // S2 of K05: K is the fifth voltage letter
      {32125, 32124, 2, 1, 4, 5},
      {32122, 32121, 1, 2, 3, 99},   // S3 of E04 as S1: the class stays
  };
  for (const auto& c : cases) {
    SingleLineEdit() = SingleLineEditState{};
    SingleLineEdit().device = 7;
    SingleLineEdit().voltage = 47;   // a 120 kV transformer
    SingleLineEdit().secondPlace = SingleLineEdit().thirdPlace = 1;
    SingleLineEdit().symbol = kTransformerSymbol;
    SingleLineEdit().ownLine = 1;
    DeviceFieldStateReset();
    DeviceField().systemCount = 3;
    for (int k = 0; k < 3; ++k) DeviceField().systemColour[k] = k + 1;
    DeviceField().voltageClass[0] = 3;
    DeviceField().field[c.side] = 3;
    DeviceField().voltageClass[c.side] = 99;
    DrawingDataAdress(0);
    grafik_layers_clear();
    DrawingDataAdress(1);
    static int row;
    row = c.row;
    AutomationAnswerDialog("SzerhelyKivBox", [](HWND box, const char*, void*) {
      AutomationSelect(box, 10201, row);
      AutomationClick(box, IDOK);
      return AUTOMATION_DIALOG_DONE;
    }, nullptr);
    ValidateRect(GetDlgItem(dialog_, 1616), nullptr);
    EXPECT_EQ(BelixDeviceCommand(dialog_, c.button), 1);
    const int16_t chosen = c.side == 1 ? SingleLineEdit().secondPlace : SingleLineEdit().thirdPlace;
    EXPECT_EQ(chosen, c.row + 1) << c.button;
    EXPECT_EQ(DeviceField().field[c.side], c.field) << c.button << " " << c.row;
    EXPECT_EQ(DeviceField().otherPlace[c.side - 1], c.row + 1) << c.button;
    EXPECT_EQ(DeviceField().voltageClass[c.side], c.voltageClass) << c.button << " " << c.row;
    char name[16];
    std::snprintf(name, sizeof name, "S%i", c.row + 1);
    EXPECT_NE(Text(c.shownIn).find(name), std::string::npos) << Text(c.shownIn);
    // The side's line: the new field's class in the example built again, none when the
    // example was left alone; the main field's line keeps its class.
    EXPECT_EQ(exampleColourOf(5.0 * (c.side + 1)), c.field != 3 ? c.voltageClass : -1) << c.button << " " << c.row;
    if (c.side == 1) {
      EXPECT_EQ(exampleColourOf(5), c.field != 3 ? 3 : -1) << c.button << " " << c.row;
    }
    EXPECT_EQ(places.currentPlace, 1) << "the dialog's place stays";
  }
  places = PlaceStore{};
  ProjectState().projectOpen = 0;
  std::memset(ProjectFieldNames().designation[3], 0, sizeof ProjectFieldNames().designation[3]);
  std::memset(ProjectFieldNames().designation[4], 0, sizeof ProjectFieldNames().designation[4]);
  utilitymode::UtilityMode() = utilitymode::UtilityModeState{};
}

}  // namespace

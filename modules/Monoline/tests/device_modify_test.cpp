// The modify dialog of a bound single-line symbol over the module's edit state: its
// rotation buttons made under the measured-angle button, the angle as the user counts
// it (the typed value negated into 0-360), the rotation buttons and the reset to the
// placed angle, and the example's track bars beside it; the nominal data button by the
// device's type and the inscription table; in the QXV variant the operating
// designation that OK reads back as it was shown, the catalogue type whose nominal data
// the nominal data button then offers, and the type removed without a type text; an
// untyped device's own type text; in BELIX the membership switch and a new place that
// the device check refuses; a removed type written with its reset rows, a cancelled
// removal writing nothing.
#include "devices/monoline_device_modify.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "devices/device_dialog_controls.h"
#include "work_area.h"
#include "stores/record_text.h"
#include "record_api.h"
#include "db_elem_group.h"
#include "singleline/element_edit_state.h"
#include "monoline_field_test.h"
#include "checks/device_panels.h"
#include "circuit_symbols.h"
#include "cp1250.h"
#include "device_kinds.h"
#include "plans/device_signs.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/catalogues.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "symbols/symbol_place.h"
#include "utility_catalogues.h"
#include "utilitymode/utility_mode.h"
#include "base/variants.h"
#include "win32_automation.h"
#include "win32_user.h"

using namespace modulekit;
using namespace modulelib;

namespace {

struct AngleSeen {
  bool buttonsMade = false, barsMade = false, resetAtOpen = true, resetAfterTyping = false, resetAfterReset = true;
  double typed = -1, rotated = -1, reset = -1;
};

int AnglesLooked(HWND dialog, const char*, void* context) {
  AngleSeen& seen = *static_cast<AngleSeen*>(context);
  const SingleLineEditState& e = SingleLineEdit();
  seen.buttonsMade = GetDlgItem(dialog, 20010) != nullptr && GetDlgItem(dialog, 20013) != nullptr;
  seen.barsMade = singleline::SingleLineElement().trackX != nullptr && singleline::SingleLineElement().trackY != nullptr;
  const auto enabled = [dialog](int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; };
  seen.resetAtOpen = enabled(23001);
  SetDlgItemTextA(dialog, 10324, "-200");
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(10324, CBN_EDITCHANGE),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, 10324)));
  seen.typed = e.angleShown;
  seen.resetAfterTyping = enabled(23001);
  AutomationClick(dialog, 20011);
  seen.rotated = e.angleShown;
  AutomationClick(dialog, 23001);
  seen.reset = e.angleShown;
  seen.resetAfterReset = enabled(23001);
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

using SingleLineModifyTest = MonolineFieldTest;

TEST_F(SingleLineModifyTest, TheAngleIsTypedRotatedAndResetToThePlacedOne) {
  std::memset(&Apparatus().record, 0, sizeof Apparatus().record);
  SingleLineEditState& e = SingleLineEdit();
  e = SingleLineEditState{};
  e.device = 3;
  e.angle = e.angleShown = 90;
  e.text.height = 2.5;
  e.text.width = 2;
  AngleSeen seen;
  AutomationAnswerDialog("MonolineasModositBox", AnglesLooked, &seen);
  EXPECT_EQ(DialogBoxParamA(ModuleGlobalsRecord().resource, "MonolineasModositBox", nullptr,
                            SingleLineSymbolModifyDlgProc, 0),
            0);
  EXPECT_TRUE(seen.buttonsMade);
  EXPECT_TRUE(seen.barsMade);
  EXPECT_FALSE(seen.resetAtOpen);
  EXPECT_EQ(seen.typed, 200.0) << "-200 negated";
  EXPECT_TRUE(seen.resetAfterTyping);
  EXPECT_EQ(seen.rotated, 270.0);
  EXPECT_EQ(seen.reset, 90.0);
  EXPECT_FALSE(seen.resetAfterReset);
}

struct TypeButtonsSeen {
  bool nominalEnabled = false;
  bool inscriptionOpened = false;
};

int InscriptionSeen(HWND dialog, const char*, void* context) {
  static_cast<TypeButtonsSeen*>(context)->inscriptionOpened = true;
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

int TypeButtonsLooked(HWND dialog, const char*, void* context) {
  TypeButtonsSeen& seen = *static_cast<TypeButtonsSeen*>(context);
  seen.nominalEnabled = IsWindowEnabled(GetDlgItem(dialog, 1516)) != FALSE;
  AutomationAnswerDialog("Felirati_Tabla_Box", InscriptionSeen, context);
  AutomationClick(dialog, 10505);
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

// The nominal data are those of the device's type: without one the button is off. The
// inscription table opens over the dialog whatever the type.
TEST_F(SingleLineModifyTest, TheNominalDataFollowTheTypeAndTheInscriptionTableOpens) {
  for (const int32_t type : {0, 5}) {
    std::memset(&Apparatus().record, 0, sizeof Apparatus().record);
    SingleLineEditState& e = SingleLineEdit();
    e = SingleLineEditState{};
    e.device = 3;
    e.text.height = 2.5;
    e.text.width = 2;
    DeviceEdit() = DeviceEditState{};
    DeviceEdit().device = 3;
    DeviceEdit().typeNumber = type;
    TypeButtonsSeen seen;
    AutomationAnswerDialog("MonolineasModositBox", TypeButtonsLooked, &seen);
    DialogBoxParamA(ModuleGlobalsRecord().resource, "MonolineasModositBox", nullptr, SingleLineSymbolModifyDlgProc, 0);
    EXPECT_EQ(seen.nominalEnabled, type > 0) << type;
    EXPECT_TRUE(seen.inscriptionOpened) << type;
  }
}

int LabelsLooked(HWND dialog, const char*, void* context) {
  auto& labels = *static_cast<std::vector<std::string>*>(context);
  for (int id : {1628, 1629, 1630}) {
    char text[32] = "";
    GetDlgItemTextA(dialog, id, text, sizeof text);
    labels.push_back(text);
  }
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

// The nominal data rows are labelled by the field names of the device's type.
TEST_F(SingleLineModifyTest, TheNominalDataRowsCarryTheTypesFieldNames) {
  std::memset(&Apparatus().record, 0, sizeof Apparatus().record);
  ApparatusRecord& r = Apparatus().record;
  r.typeNumber = 5;
  std::strcpy(r.nominalFieldName[0], "In");
  std::strcpy(r.nominalFieldName[1], "Un");
  std::strcpy(r.nominal, "16A\t400V");
  SingleLineEditState& e = SingleLineEdit();
  e = SingleLineEditState{};
  e.device = 3;
  e.text.height = 2.5;
  e.text.width = 2;
  DeviceEdit() = DeviceEditState{};
  DeviceEdit().device = 3;
  DeviceEdit().typeNumber = 5;
  std::vector<std::string> labels;
  AutomationAnswerDialog("MonolineasModositBox", LabelsLooked, &labels);
  DialogBoxParamA(ModuleGlobalsRecord().resource, "MonolineasModositBox", nullptr, SingleLineSymbolModifyDlgProc, 0);
  EXPECT_EQ(labels, (std::vector<std::string>{"In =", "Un =", "-"}));
}

int TypeRemovedThenOk(HWND dialog, const char*, void* labels) {
  AutomationClick(dialog, 10205);
  for (int id : {1628, 1629, 1630}) {
    char text[32] = "";
    GetDlgItemTextA(dialog, id, text, sizeof text);
    static_cast<std::vector<std::string>*>(labels)->push_back(text);
  }
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

// The addresses of the drawing's groups.
std::vector<int32_t> GroupAddresses() {
  std::vector<int32_t> groups;
  DrawingDataAdress(1);
  rewind_record();
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1))
    if (t == REC_GROUP_START) groups.push_back(get_record_adress(1002));
  return groups;
}

// Device 1 bound on the current page as the drawing's group at (40, 40): its type 5 with two
// symbol rows and a terminal of the type's own texts, none of them placed. The group's
// address is given back.
int32_t TypedBoundDeviceDrawn() {
  EXPECT_EQ(DataBaseSetSegmens(1, 0, 2, 2), 0);
  ApparatusStore& s = Apparatus();
  std::memset(&s.record, 0, sizeof s.record);
  std::memset(&s.symbols, 0, sizeof s.symbols);
  std::memset(&s.terminals, 0, sizeof s.terminals);
  ApparatusRecord& r = s.record;
  std::memcpy(r.designation, "Q1", 3);
  r.typeNumber = 5;
  r.symbolCount = 2;
  r.terminalCount = 1;
  RecordTextSet(r.typeText, "Relé"_cp);
  std::strcpy(r.nominal, "16A\t230V");
  RecordTextSet(r.nominalFieldName[0], "In");
  RecordTextSet(r.nominalFieldName[1], "Un");
  CurrentFieldState().pageNumber = 1;
  r.singleLinePage = 1;
  r.singleLineX = r.singleLineY = 40;
  r.singleLineSymbol = 5;
  RecordTextSet(s.symbols.symbol[1].terminalText[0].text, "B1");
  RecordTextSet(s.terminals.point[0].number, "T1");
  EXPECT_EQ(ApparatusRecordWrite(1, 1, 1, 1, 1), 0);
  DrawingDataAdress(1);
  const LineAttrib attrib{0, 1, 0};
  double line[4] = {40, 40, 44, 40};
  SetLine(&attrib, 2, line);
  record_write(REC_POLYLINE);
  RecordBufferDesc* drawing = DrawingDataAdress(1);
  RecordBufferDesc* paste = PasteDataAdressExt(drawing, 1);
  DbElemHeaderReset();
  DbElemNamesSet("Q1", "", "");
  const double frame[4] = {40, 40, 44, 44};
  const double reference[3] = {40, 40, 0};
  DbElemFrameSet(frame, reference);
  const SingleLinePlacementData placing{40, 40, 0, 1, 0, 0, 0, 0, 0, kSymbolSingleLine};
  JellDataAppend(kSingleLinePlacementName, reinterpret_cast<const uint8_t*>(&placing), sizeof placing);
  RecordsToDbElem(kBoundSingleLineGroup);
  PasteDataAdressExt(paste, 1);
  const std::vector<int32_t> groups = GroupAddresses();
  return groups.size() == 1 ? groups[0] : 0;
}

// The type removed in the modify dialog (its rows not kept) is written with the entry
// blocks it reset: the record read back has the removal's text and counts, and its
// rows the default texts, not the old type's. The labels of the nominal data go with
// the type's nominal data.
TEST_F(SingleLineModifyTest, ATypeRemovedInTheDialogIsWrittenWithItsResetRows) {
  const int32_t group = TypedBoundDeviceDrawn();
  ASSERT_GT(group, 0);
  AutomationAnswerMessageBox("megtartsa", IDNO);
  std::vector<std::string> labels;
  AutomationAnswerDialog("MonolineasModositBox", TypeRemovedThenOk, &labels);
  EXPECT_EQ(SingleLineDeviceModify(group, 0), 1);
  EXPECT_EQ(labels, (std::vector<std::string>{"Adat 1:", "Adat 2:", "Adat 3:"})) << "the type's names gone";
  ApparatusStore& s = Apparatus();
  std::memset(&s.symbols, 0, sizeof s.symbols);
  std::memset(&s.terminals, 0, sizeof s.terminals);
  ASSERT_GE(ApparatusRecordRead(1, 1, 1, 1), 0);
  EXPECT_EQ(std::string(s.record.typeText), cp1250::FromUtf8("Típus nélkül"));
  EXPECT_LE(s.record.typeNumber, 0);
  EXPECT_EQ(+s.record.symbolCount, kApparatusSymbols);
  EXPECT_STREQ(s.symbols.symbol[1].terminalText[0].text, "20") << "the default text, not the old type's";
  EXPECT_STREQ(s.terminals.point[0].number, "1");
  CurrentFieldState().pageNumber = 0;
}

// A removal cancelled at its question changes nothing: OK has nothing to write, and the
// device's group stays as it was drawn.
TEST_F(SingleLineModifyTest, ACancelledTypeRemovalWritesNothing) {
  const int32_t group = TypedBoundDeviceDrawn();
  ASSERT_GT(group, 0);
  ApparatusRecord& r = Apparatus().record;
  ASSERT_GE(ApparatusRecordRead(1, 1, 1, 1), 0);
  const ApparatusRecord stored = r;
  AutomationAnswerMessageBox("megtartsa", IDCANCEL);
  std::vector<std::string> labels;
  AutomationAnswerDialog("MonolineasModositBox", TypeRemovedThenOk, &labels);
  EXPECT_EQ(SingleLineDeviceModify(group, 0), 1);
  EXPECT_EQ(labels, (std::vector<std::string>{"In =", "Un =", "-"}));
  std::memset(&r, 0, sizeof r);
  ASSERT_GE(ApparatusRecordRead(1, 1, 1, 1), 0);
  EXPECT_EQ(std::memcmp(&stored, &r, sizeof r), 0);
  EXPECT_EQ(+r.typeNumber, 5);
  EXPECT_EQ(GroupAddresses(), std::vector<int32_t>{group}) << "not drawn again";
  CurrentFieldState().pageNumber = 0;
}

// A bound device at the project level (QXV unless a test says otherwise), opened in the
// modify dialog as the modify command
// opens it: its record read, the edit state loaded from it. The catalogue picker is the
// test's; the own device catalogue holds type 12, which the picker offers.
class SingleLineUtilityModifyTest : public MonolineFieldTest {
 protected:
  void SetUp() override {
    MonolineFieldTest::SetUp();
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/Volmark"));
    std::filesystem::copy_file(FAKE_CATPICKER_PATH, drive_.Linux("TarvoWin32/Volmark/Catpicker.dll"));
    CurrentProjectSettings().currentField = kProjectLevelField;
    utilitymode::UtilityMode().mode = 2;
    ASSERT_EQ(SingleLineVariantNow(), SingleLineVariant::kQxv);
  }
  // The own device catalogue as the picker leaves it open for its caller, who closes it.
  void CatalogueOpen() {
    DataBaseUnitCloseQuiet(kCatalogueUnit);
    std::filesystem::remove(Linux("Keszulek.Msf"));
    const int16_t sizes[5] = {4, 4, 4, 16, 16};
    ASSERT_EQ(DataBaseUnitNewOpen(kCatalogueUnit, Path("Keszulek.Msf").c_str(), sizes), 0);
    ASSERT_EQ(DataBaseSetSegmens(kCatalogueUnit, 3, 12, 2), 0);
    ASSERT_EQ(DataBaseNameWrite(kCatalogueUnit, 3, 12, "Megszakító 630 A"_cp), 0);
    ASSERT_EQ(DataBaseSetSegmens(kCatalogueUnit, 4, 3, 1), 0);
    ASSERT_EQ(DataBaseNameWrite(kCatalogueUnit, 4, 3, "630 A\t20 kV\t16 kA"), 0);
  }
  void TearDown() override {
    DataBaseUnitCloseQuiet(kCatalogueUnit);
    utilitymode::UtilityMode() = utilitymode::UtilityModeState{};
    CurrentProjectSettings().currentField = 0;
    MonolineFieldTest::TearDown();
  }
  // Device 3 bound on page 1, as its record holds it; the picker's catalogue open unless
  // the test brings its own.
  void DeviceLoad(const ApparatusRecord& r, bool pickerCatalogue = true) {
    if (pickerCatalogue) CatalogueOpen();
    Apparatus().record = r;
    SingleLinePlacementData placing{};
    placing.device = 3;
    SingleLineEditStateLoad(placing);
    SingleLineEdit().text.height = 2.5;
    SingleLineEdit().text.width = 2;
  }
  static INT_PTR Open(AutomationDialogHandler handler, void* seen, const char* name = "QXVModositasBox") {
    AutomationAnswerDialog(name, handler, seen);
    return DialogBoxParamA(ModuleGlobalsRecord().resource, name, nullptr, SingleLineSymbolModifyDlgProc, 0);
  }
  static constexpr int kCatalogueUnit = 12;
};

int Confirmed(HWND dialog, const char*, void* shown) {
  char text[32] = "";
  GetDlgItemTextA(dialog, 1631, text, sizeof text);
  *static_cast<std::string*>(shown) = text;
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

// The operating designation is the record's: shown in the dialog, and OK, which reads
// the dialog's values, keeps it.
TEST_F(SingleLineUtilityModifyTest, TheOperatingDesignationSurvivesOk) {
  ApparatusRecord r{};
  std::memcpy(r.designation, "Q1", 3);
  std::memcpy(r.transformerCatalogue, "UZ-12", 6);
  r.singleLinePage = 1;
  DeviceLoad(r);
  std::string shown;
  EXPECT_EQ(Open(Confirmed, &shown), 1);
  EXPECT_EQ(shown, "UZ-12");
  EXPECT_STREQ(SingleLineEdit().operatingDesignation, "UZ-12");
}

struct TypeSeen {
  std::string typeText, beforeRemoval;
  bool nominalAfterRemoval = true;
};

// The catalogue type first, then its nominal data; then the type removed.
int TypeThenNominal(HWND dialog, const char*, void* context) {
  TypeSeen& seen = *static_cast<TypeSeen*>(context);
  AutomationClick(dialog, 1635);
  AutomationClick(dialog, 1516);
  char text[40] = "";
  GetDlgItemTextA(dialog, 1636, text, sizeof text);
  seen.beforeRemoval = text;
  AutomationClick(dialog, 10205);
  seen.typeText = DeviceEdit().typeText;
  seen.nominalAfterRemoval = IsWindowEnabled(GetDlgItem(dialog, 1516)) != FALSE;
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

// The nominal data offered after a new catalogue type are the new type's (the picker
// offers construct 4 of type 12 only); a device whose type is then removed takes the
// removal's "without type" text, as every device dialog does.
TEST_F(SingleLineUtilityModifyTest, TheNominalDataAreTheNewTypesAndARemovedTypeIsWithoutType) {
  for (const int16_t oldType : {0, 5}) {
    SCOPED_TRACE(oldType);
    ApparatusRecord r{};
    std::memcpy(r.designation, "Q1", 3);
    r.typeNumber = oldType;
    if (oldType) std::memcpy(r.typeText, "Régi", 5);
    r.singleLinePage = 1;
    DeviceLoad(r);
    TypeSeen seen;
    AutomationLogClear();
    Open(TypeThenNominal, &seen);
    EXPECT_LT(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "", 0), 0) << "no 'no type' message";
    EXPECT_EQ(seen.beforeRemoval, cp1250::FromUtf8("Megszakító 630 A"));
    EXPECT_EQ(Apparatus().record.typeNumber, 0);
    EXPECT_EQ(DeviceEdit().construct, 0);
    EXPECT_EQ(seen.typeText, cp1250::FromUtf8("Típus nélkül"));
    EXPECT_FALSE(seen.nominalAfterRemoval);
  }
}

int NominalOnly(HWND dialog, const char*, void*) {
  AutomationClick(dialog, 1635);
  AutomationClick(dialog, 1516);
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(SingleLineUtilityModifyTest, TheNominalDataChosenAfterANewTypeAreThatTypes) {
  ApparatusRecord r{};
  std::memcpy(r.designation, "Q1", 3);
  r.singleLinePage = 1;
  DeviceLoad(r);
  Open(NominalOnly, nullptr);
  EXPECT_EQ(DeviceEdit().typeNumber, 12);
  EXPECT_EQ(DeviceEdit().construct, 4) << "type 12's construct";
  EXPECT_EQ(std::string(DeviceEdit().nominal), "630 A\t20 kV\t25 kA");
  EXPECT_EQ(Apparatus().record.typeNumber, 12);
}

int TypeChosen(HWND dialog, const char*, void*) {
  AutomationClick(dialog, 1635);
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

// After a new catalogue type the nominal data fields are named by the new type's
// attribute group, not by the type it replaced.
TEST_F(SingleLineUtilityModifyTest, TheNominalFieldNamesAfterANewTypeAreThatTypes) {
  CatalogueOpen();
  const int16_t group = 3;
  ASSERT_EQ(DataBaseSegmensWrite(kCatalogueUnit, 3, 12, 2, &group, sizeof group), 0);
  uint8_t attributes[79] = {};
  std::memcpy(attributes, "Attribute_V10.0", 16);
  std::memcpy(attributes + 16, "Ik", 3);
  std::memcpy(attributes + 37, "Un", 3);
  ASSERT_EQ(DataBaseSetSegmens(kCatalogueUnit, 2, 3, 3), 0);
  ASSERT_EQ(DataBaseSegmensWrite(kCatalogueUnit, 2, 3, 3, attributes, sizeof attributes), 0);
  ApparatusRecord r{};
  std::memcpy(r.designation, "Q1", 3);
  r.typeNumber = 5;
  std::memcpy(r.typeText, "Régi", 5);
  std::strcpy(r.nominalFieldName[0], "In");
  std::strcpy(r.nominalFieldName[1], "Ir");
  std::strcpy(r.nominalFieldName[2], "Ia");
  r.singleLinePage = 1;
  DeviceLoad(r, false);
  Open(TypeChosen, nullptr);
  ASSERT_EQ(DeviceEdit().typeNumber, 12);
  const ApparatusRecord& now = Apparatus().record;
  EXPECT_STREQ(now.nominalFieldName[0], "Ik");
  EXPECT_STREQ(now.nominalFieldName[1], "Un");
  EXPECT_STREQ(now.nominalFieldName[2], "");
}

struct SheetSeen {
  bool exists = false, before = false, after = true;
};

int SheetAroundRemoval(HWND dialog, const char*, void* context) {
  SheetSeen& seen = *static_cast<SheetSeen*>(context);
  seen.exists = GetDlgItem(dialog, 4103) != nullptr;
  seen.before = IsWindowEnabled(GetDlgItem(dialog, 4103)) != FALSE;
  AutomationClick(dialog, 10205);
  seen.after = IsWindowEnabled(GetDlgItem(dialog, 4103)) != FALSE;
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

// The data sheet is the manufacturer's: the removal that clears the manufacturer takes
// the button with it.
TEST_F(SingleLineUtilityModifyTest, TheDataSheetGoesWithTheRemovedType) {
  ApparatusRecord r{};
  std::memcpy(r.designation, "Q1", 3);
  r.typeNumber = 5;
  std::memcpy(r.typeText, "Régi", 5);
  std::memcpy(r.manufacturer, "Gyarto", 7);
  r.singleLinePage = 1;
  DeviceLoad(r);
  AutomationAnswerMessageBox("megtartsa", IDNO);
  SheetSeen seen;
  Open(SheetAroundRemoval, &seen);
  ASSERT_TRUE(seen.exists);
  EXPECT_TRUE(seen.before);
  EXPECT_FALSE(seen.after);
}

struct MembershipSeen {
  int32_t afterFirst = -1, afterSecond = -1;
  int beeps = 0;
};

int MembershipToggled(HWND dialog, const char*, void* context) {
  MembershipSeen& seen = *static_cast<MembershipSeen*>(context);
  AutomationLogClear();
  AutomationClick(dialog, 32128);
  seen.afterFirst = BelixEnclosure().membership;
  AutomationClick(dialog, 32128);
  seen.afterSecond = BelixEnclosure().membership;
  for (int at = AutomationLogFind(AUTOMATION_BEEP, "", 0); at >= 0; at = AutomationLogFind(AUTOMATION_BEEP, "", at + 1))
    ++seen.beeps;
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

// In BELIX the membership switch of a member of an enclosed device turns on and off;
// a device of another enclosure state has none to turn, and beeps.
TEST_F(SingleLineUtilityModifyTest, TheBelixMembershipSwitchTogglesForAMemberOnly) {
  utilitymode::UtilityMode().mode = 1;
  ASSERT_EQ(SingleLineVariantNow(), SingleLineVariant::kBelix);
  for (const int32_t state : {3, 2, 0}) {
    SCOPED_TRACE(state);
    ApparatusRecord r{};
    std::memcpy(r.designation, "Q1", 3);
    r.singleLinePage = 1;
    DeviceLoad(r);
    BelixEnclosure() = BelixEnclosureView{};
    BelixEnclosure().state = state;
    MembershipSeen seen;
    Open(MembershipToggled, &seen, "BELIXModositasBox");
    const bool member = state == 3;
    EXPECT_EQ(seen.afterFirst, member ? 1 : 0);
    EXPECT_EQ(seen.afterSecond, 0);
    EXPECT_EQ(seen.beeps, member ? 0 : 2);
  }
  BelixEnclosure() = BelixEnclosureView{};
}

int OwnTypeTyped(HWND box, const char*, void*) {
  AutomationSetText(box, 1633, "Saját típus");
  AutomationClick(box, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

int WithoutTypeClicked(HWND dialog, const char*, void* shown) {
  AutomationAnswerDialog("WithoutTypeDeviceSetBox", OwnTypeTyped, nullptr);
  AutomationClick(dialog, 10205);
  char text[40] = "";
  GetDlgItemTextA(dialog, 1636, text, sizeof text);
  *static_cast<std::string*>(shown) = text;
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

// A device without type gets the box of its own type text and nominal data from the
// "without type" button; the text typed there is the device's and the dialog shows it.
// (The utility variants offer the button to typed devices only.)
TEST_F(SingleLineUtilityModifyTest, AnUntypedDevicesOwnTypeTextIsGivenInItsBox) {
  utilitymode::UtilityMode().mode = 0;
  ASSERT_EQ(SingleLineVariantNow(), SingleLineVariant::kBase);
  ApparatusRecord r{};
  std::memcpy(r.designation, "Q1", 3);
  r.singleLinePage = 1;
  DeviceLoad(r);
  std::string shown;
  AutomationLogClear();
  Open(WithoutTypeClicked, &shown, "MonolineasModositBox");
  EXPECT_GE(AutomationLogFind(AUTOMATION_DIALOG, "WithoutTypeDeviceSetBox", 0), 0);
  EXPECT_EQ(std::string(DeviceEdit().typeText), cp1250::FromUtf8("Saját típus"));
  EXPECT_EQ(shown, cp1250::FromUtf8("Saját típus"));
}

int SecondPlaceChosen(HWND box, const char*, void*) {
  AutomationSelect(box, 10201, 1);
  AutomationClick(box, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

int PlaceButtonClicked(HWND dialog, const char*, void* findings) {
  AutomationAnswerDialog("SzerhelyKivBox", SecondPlaceChosen, nullptr);
  AutomationLogClear();
  AutomationClick(dialog, 10209);
  *static_cast<bool*>(findings) = AutomationLogFind(AUTOMATION_DIALOG, "QuestionErrorBox", 0) >= 0;
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

// A BELIX 6 kV breaker in field "M01" moved to a place of field "X01", which has no
// voltage letter: the check shows its findings, the designer's Cancel refuses the new
// place and the device stays where it was.
TEST_F(SingleLineUtilityModifyTest, APlaceTheBelixCheckRefusesIsNotTaken) {
  utilitymode::UtilityMode().mode = 1;
  ASSERT_EQ(UtilityCataloguesWrite("C:\\Data\\", SampleUtility::kBelix), 0);
  char* folder = utilitymode::CatalogueDataFolder();
  const std::string keptFolder = folder;
  std::strcpy(folder, "C:\\Data\\");
  SymbolGroupsLoad();
  ProjectState().projectOpen = 1;
  PlaceStore& places = Places();
  places.records.assign(3, PlaceRecord{});
  places.count = 2;
  const char* names[2] = {"M01", "X01"};
  for (int i = 0; i < 2; ++i) {
    places.records[i].field = static_cast<uint8_t>(i + 1);
    places.records[i].order = static_cast<int16_t>(i + 1);
    std::snprintf(places.records[i].name, sizeof places.records[i].name, "S%i", i + 1);
    std::strcpy(ProjectFieldNames().designation[i], names[i]);
  }
  PlaceOrderIndexBuild();
  places.currentPlace = 1;
  ApparatusRecord r{};
  std::memcpy(r.designation, "Q1", 3);
  r.singleLinePage = 1;
  r.singleLineSymbol = kSymbolCircuitBreaker;
  r.singleLineDataValue = 143;
  r.place = 1;
  DeviceLoad(r, false);
  ASSERT_EQ(SingleLineVariantNow(), SingleLineVariant::kBelix);
  bool findings = false;
  Open(PlaceButtonClicked, &findings, "BELIXModositasBox");
  EXPECT_TRUE(findings);
  EXPECT_EQ(DeviceEdit().place, 1);
  EXPECT_EQ(places.currentPlace, 1);
  SymbolGroupsFree();
  SymbolGroups() = SymbolGroupState{};
  std::strcpy(folder, keptFolder.c_str());
  for (int i = 0; i < 2; ++i) std::memset(ProjectFieldNames().designation[i], 0, sizeof ProjectFieldNames().designation[i]);
  places.records.clear();
  places.count = 0;
  ProjectState().projectOpen = 0;
}

}  // namespace

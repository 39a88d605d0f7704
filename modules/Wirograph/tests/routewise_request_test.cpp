// The Routewise requests read into their tokens: the general form with its optional
// parts, the messages of a request that lacks what it must name, and a token longer than
// its room cut there, its rest read as the next token's beginning; the part
// of the device that a request names, or why it cannot be shown; a request that comes
// while the module stands on a page that is no circuit page starts it again in the
// project's first circuit field.
#include <iterator>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <iterator>
#include <memory>
#include <vector>
#include <string>

#include "../../../segbase/tests/segbase_fixture.h"
#include "frame/routewise_request.h"
#include "frame/sql_access.h"
#include "sample_project_open.h"
#include "stores/apparatus.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "moduleentry/project_open.h"
#include "stores/project_state.h"
#include "stores/record_text.h"
#include "win32_automation.h"

using namespace modulekit;
using namespace modulelib;

namespace {

TEST(RoutewiseRequest, TheGeneralFormIsReadPartByPart) {
  RoutewiseRequest r;
  char what[64];
  ASSERT_EQ(RoutewiseRequestParse("Mintaprojekt =H01 =T01 +H01  -Q1 :13", &r, what), 0);
  EXPECT_STREQ(r.project, "Mintaprojekt");
  EXPECT_STREQ(r.field, "H01");
  EXPECT_EQ(r.hasSecondField, 1);
  EXPECT_STREQ(r.secondField, "T01");
  EXPECT_EQ(r.hasPlace, 1);
  EXPECT_STREQ(r.place, "H01");
  EXPECT_STREQ(r.device, "Q1");
  EXPECT_STREQ(r.terminal, "13");

  RoutewiseRequest shortForm;
  ASSERT_EQ(RoutewiseRequestParse("  P =F -K2", &shortForm, what), 0);
  EXPECT_EQ(shortForm.hasSecondField, 0);
  EXPECT_EQ(shortForm.hasPlace, 0);
  EXPECT_STREQ(shortForm.device, "K2");
  EXPECT_STREQ(shortForm.terminal, "");
}

TEST(RoutewiseRequest, ARequestThatLacksWhatItMustNameIsRefusedWithItsMessage) {
  const std::string longest17(17, 'A'), longest33(33, 'P'), longest9(9, 'T');
  struct Case {
    std::string text;
    int32_t message;
  } const cases[] = {
      {"", kRequestNoProject},
      {".rejtett =F -K1", kRequestNoProject},
      {"P -K1", kRequestNoField},
      {"P = -K1", kRequestNoField},
      {"P =F +H1", kRequestDeviceUnknown},
      {"P =F - :1", kRequestDeviceUnknown},
      // The tokens at their limits fit.
      {longest33 + " =" + longest17 + " +" + longest17 + " -" + longest17 + " :" + longest9, 0},
      // One character more is cut: the rest is where the next token is looked for.
      {longest33 + "P =F -K1", kRequestNoField},
      {"P =" + longest17 + "A -K1", kRequestDeviceUnknown},
      {"P =F -" + longest17 + "A", 0},
      {"P =F -K1 :" + longest9 + "T", 0},
  };
  for (const Case& c : cases) {
    RoutewiseRequest r;
    char what[64];
    EXPECT_EQ(RoutewiseRequestParse(c.text.c_str(), &r, what), c.message) << c.text;
  }
  RoutewiseRequest r;
  char what[64];
  ASSERT_EQ(RoutewiseRequestParse(("P =F -" + longest17 + "D").c_str(), &r, what), 0);
  EXPECT_EQ(std::string(r.device), longest17) << "cut at its room";
  RoutewiseRequest t;
  ASSERT_EQ(RoutewiseRequestParse(("P =F -K1 :" + longest9 + "E").c_str(), &t, what), 0);
  EXPECT_EQ(std::string(t.terminal), longest9);
}

TEST(RoutewiseRequest, TheDeviceSearchFormTakesFourNumbers) {
  struct Case {
    const char* text;
    int32_t message, field, device, symbol, terminal;
  } const cases[] = {
      {"0 5 0 2", 0, 0, 5, 0, 2},
      {"254 9999 1 1", 0, 254, 9999, 1, 1},
      {"255 5 0 2", kRequestNoField, 255, 0, 0, 0},
      {"-1 5 0 2", kRequestNoField, -1, 0, 0, 0},
      // Digits beyond a number's room begin the next number.
      {"1000 5 0 2", 0, 100, 0, 5, 0},
      {"1 12345 0 2", 0, 1, 1234, 5, 0},
  };
  for (const Case& c : cases) {
    DeviceSearchRequest r;
    char what[64];
    EXPECT_EQ(DeviceSearchParse(c.text, &r, what), c.message) << c.text;
    if (c.message == 0 || c.message == kRequestNoField) {
      EXPECT_EQ(r.field, c.field) << c.text;
    }
    if (c.message == 0) {
      EXPECT_EQ(r.device, c.device) << c.text;
      EXPECT_EQ(r.symbol, c.symbol) << c.text;
      EXPECT_EQ(r.terminal, c.terminal) << c.text;
    }
  }
}

// A device with two symbol parts, the first placed with connections 1 and 2, the second
// not placed with connection 3, and two box terminals, X1 placed and X2 not; its
// appended type "A" (holding the second symbol and both terminals) joins its name to
// theirs.
class RoutewiseTargets : public ::testing::Test {
 protected:
  void SetUp() override {
    ApparatusStore& s = Apparatus();
    std::memset(&s.record, 0, sizeof s.record);
    std::memset(&s.symbols, 0, sizeof s.symbols);
    std::memset(&s.terminals, 0, sizeof s.terminals);
    s.terminalSeparator = ':';
    ApparatusRecord& r = s.record;
    r.symbolCount = 2;
    r.terminalCount = 2;
    r.tableAStart = 1;
    r.tableBStart = 0;
    r.groupType[0] = 9;
    r.tableA[0] = 1;
    r.tableB[0] = 2;
    RecordTextSet(r.groupName[0], "A");
    s.symbols.symbol[0].placed = 1;
    RecordTextSet(s.symbols.symbol[0].terminalText[0].text, "1");
    RecordTextSet(s.symbols.symbol[0].terminalText[1].text, "2");
    RecordTextSet(s.symbols.symbol[1].terminalText[0].text, "3");
    RecordTextSet(s.symbols.symbol[1].terminalList, "Segedcsatlakozo");
    RecordTextSet(s.terminals.point[0].number, "X1");
    RecordTextSet(s.terminals.point[1].number, "X2");
    s.terminals.point[0].placement = 1;
  }
};

TEST_F(RoutewiseTargets, ATerminalIsFoundByTheNameItShowsUnderItsGroup) {
  struct Case {
    const char* terminal;
    int32_t message, kind, terminalIndex, part;
  } const cases[] = {
      {"2", 0, 2, 0, 0},  // the symbol itself, not a part's offsets
      {"A:3", kRequestPartNotPlaced, 2, 0, 1},
      {"3", kRequestTerminalUnknown, 0, 0, 0},
      {"A:X1", 0, 1, 0, 0},
      {"A:X2", kRequestPartNotPlaced, 1, 1, 0},
      {"X1", kRequestTerminalUnknown, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.terminal);
    const RoutewiseTarget t = RoutewiseTerminalFind(c.terminal);
    EXPECT_EQ(t.message, c.message);
    if (c.message == kRequestTerminalUnknown) continue;
    EXPECT_EQ(t.kind, c.kind);
    EXPECT_EQ(t.terminal, c.terminalIndex);
    EXPECT_EQ(t.part, c.part);
  }
  EXPECT_EQ(RoutewiseTerminalFind("A:3").name, "Segedcsatlakozo") << "the message names the part";
  EXPECT_EQ(Apparatus().symbols.symbol[0].terminalTextCount, 2) << "the used names were counted";
}

TEST_F(RoutewiseTargets, ADeviceSearchNamesASymbolOrABoxTerminalWithinTheDevicesCounts) {
  struct Case {
    int32_t symbol, terminal;
    int32_t message, kind, terminalIndex, part;
  } const cases[] = {
      {1, 2, 0, 2, 2, 0},
      {2, 1, kRequestPartNotPlaced, 2, 1, 1},
      {3, 1, kRequestTerminalUnknown, 0, 0, 0},
      {0, 1, 0, 1, 0, 0},
      {0, 2, kRequestPartNotPlaced, 1, 1, 0},
      {0, 3, kRequestTerminalUnknown, 0, 0, 0},
      {1, 0, kRequestNoTerminal, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.symbol) + " " + std::to_string(c.terminal));
    DeviceSearchRequest r;
    r.field = 0;
    r.device = 5;
    r.symbol = c.symbol;
    r.terminal = c.terminal;
    const RoutewiseTarget t = DeviceSearchTarget(r);
    EXPECT_EQ(t.message, c.message);
    if (c.message == kRequestTerminalUnknown || c.message == kRequestNoTerminal) continue;
    EXPECT_EQ(t.kind, c.kind);
    EXPECT_EQ(t.terminal, c.terminalIndex);
    EXPECT_EQ(t.part, c.part);
  }
}

// A field without circuit pages names a place that the open circuit field (field 3)
// keeps for it: the open field is the one to show, the named one the place's field.
TEST(RoutewisePlaceField, APlaceOfAFieldWithoutPagesIsFoundInTheOpenCircuitField) {
  FieldUnit().currentField = 3;
  std::memset(&ProjectFieldTitles(), 0, sizeof ProjectFieldTitles());
  Places().records.assign(2, PlaceRecord{});
  Places().count = 2;
  Places().records[0].order = 1;
  Places().records[0].field = 7;
  RecordTextSet(Places().records[0].name, "SZ1");
  Places().records[1].order = 0;
  Places().records[1].field = 7;
  RecordTextSet(Places().records[1].name, "SZ2");
  struct Case {
    const char* rest;
    int32_t found;
    int16_t field, placeField;
  } const cases[] = {
      {"+SZ1", 1, 2, 6},
      {"  +SZ1 -K1", 1, 2, 6},
      {"+SZ2", 0, 6, -1},
      {"SZ1", 0, 6, -1},
      {"+", 0, 6, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rest);
    int16_t field = 6, placeField = -1;
    EXPECT_EQ(FindPlaceField(c.rest, "T1", &field, &placeField), c.found);
    EXPECT_EQ(field, c.field);
    EXPECT_EQ(placeField, c.placeField);
  }
  Places() = PlaceStore{};
  FieldUnit() = FieldUnitState{};
}

// Two fields each keep a place "SZ1": the place a request names is the one of the field
// it names, and an inactive place of the name is none.
TEST(RoutewisePlaceField, APlaceIsTheOneOfTheNamedField) {
  Places().records.assign(4, PlaceRecord{});
  Places().count = 4;
  const struct {
    int32_t order;
    uint8_t field;
    const char* name;
  } places[] = {{1, 2, "SZ1"}, {2, 0, "SZ1"}, {3, 3, "SZ1"}, {0, 4, "SZ1"}};
  for (size_t i = 0; i < std::size(places); ++i) {
    Places().records[i].order = places[i].order;
    Places().records[i].field = places[i].field;
    RecordTextSet(Places().records[i].name, places[i].name);
  }
  struct Case {
    int32_t field, index;
  } const cases[] = {{1, 0}, {0, 1}, {2, 2}, {3, -1}, {5, -1}};
  for (const Case& c : cases) EXPECT_EQ(PlaceIndexOf("SZ1", c.field), c.index) << "field index " << c.field;
  EXPECT_EQ(PlaceIndexOf("SZ2", 1), -1);
  Places() = PlaceStore{};
}

// The sample project open in field 1, the module standing on a page of another kind.
class RoutewiseOtherPageKind : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    SampleProjectPrepare(Linux("Mintaprojekt.All"), 1);
    ASSERT_EQ(ProjectOpen(), 0);
    AutomationReset();
  }
  void TearDown() override {
    AutomationReset();
    ProjectClose();
    for (int slot = 0; slot < kSqlSlotCount; ++slot) SqlClose(slot);
    SegbaseTest::TearDown();
  }
};

TEST_F(RoutewiseOtherPageKind, TheModuleStartsAgainInTheFirstCircuitFieldAndTheRestOfTheRequestWaits) {
  int32_t firstCircuit = -1;
  for (int32_t f = 0; f < kFieldSlots && firstCircuit < 0; ++f)
    if (ProjectFieldTitles().flag[f] == 2) firstCircuit = f;
  ASSERT_GE(firstCircuit, 0) << "the sample project has a circuit field";
  CurrentFieldState().pageKind = 14;
  CurrentProjectSettings().currentField = static_cast<uint8_t>(firstCircuit + 3);
  HandleRoutewiseRequest(0, "Mintaprojekt =NINCS -Q10 :1");
  EXPECT_EQ(CurrentProjectSettings().currentField, firstCircuit + 1);
  // The unknown field and the device are not looked at before the new start.
  EXPECT_LT(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "", 0), 0);
}

// A request for another project ends the module and names that project as the one the
// shell opens next, in the system paths record's project name of 33 bytes.
TEST_F(RoutewiseOtherPageKind, AnotherProjectIsTheOneTheShellOpensNext) {
  const std::string name = "Masik-projekt-egy-hosszu-nevvel";
  std::filesystem::copy(Linux("Mintaprojekt.All"), Linux(name + ".All"), std::filesystem::copy_options::recursive);
  std::filesystem::rename(Linux(name + ".All/Mintaprojekt.Let"), Linux(name + ".All/" + name + ".Let"));
  std::vector<uint8_t> paths(881, 0);
  auto ell = std::make_unique<Ell>();
  std::memset(ell.get(), 0, sizeof(Ell));
  ell->SystemPaths = paths.data();
  Ell* const kept = ModuleGlobalsRecord().ell;
  ModuleGlobalsRecord().ell = ell.get();
  HandleRoutewiseRequest(0, (name + " =J01 -Q1").c_str());
  ModuleGlobalsRecord().ell = kept;
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(paths.data() + 848)), name);
}

// A missing device is told in its turn, after the field: the module starts again first.
TEST_F(RoutewiseOtherPageKind, ARequestWithoutDeviceStartsTheModuleAgainBeforeItIsTold) {
  int32_t firstCircuit = -1;
  for (int32_t f = 0; f < kFieldSlots && firstCircuit < 0; ++f)
    if (ProjectFieldTitles().flag[f] == 2) firstCircuit = f;
  ASSERT_GE(firstCircuit, 0);
  CurrentFieldState().pageKind = 14;
  CurrentProjectSettings().currentField = static_cast<uint8_t>(firstCircuit + 3);
  HandleRoutewiseRequest(0, "Mintaprojekt =NINCS +H1");
  EXPECT_EQ(CurrentProjectSettings().currentField, firstCircuit + 1);
  EXPECT_LT(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "", 0), 0);
  EXPECT_LT(AutomationLogFind(AUTOMATION_DIALOG, "VolmarkBox", 0), 0);
}

}  // namespace

// The field under a placed single-line symbol: the voltage systems its records draw
// with, the field found from the page's boundary and identifier layers with the place
// made for a field without one (and taken back), no field where the point lies in none, and
// the records' colours by the voltage classes found.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "checks/device_field_locate.h"
#include "cp1250.h"
#include "db_elem_group.h"
#include "drawing_settings_record.h"
#include "monoline_field_test.h"
#include "frame/monoline_frame.h"
#include "record_api.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "elements/iec_layers.h"
#include "devices/symbol_choice.h"
#include "base/variants.h"
#include "win32_automation.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kOutlineLayer = 5, kIdentifierLayer = 6;

void Line(std::initializer_list<double> points, int32_t colour, int32_t layer = 1) {
  const LineAttrib attrib{0, colour, 0};
  std::vector<double> p(points);
  SetActiveWriteLayer(layer);
  SetLine(&attrib, static_cast<int32_t>(p.size() / 2), p.data());
  record_write(REC_POLYLINE);
}

void Text(const char* text, double x, double y, int32_t colour, int32_t layer = 1) {
  TextAttrib attrib{};
  attrib.color = colour;
  attrib.height = 2.5;
  attrib.width = 1.5;
  const double at[2] = {x, y};
  SetActiveWriteLayer(layer);
  SetText(&attrib, static_cast<int32_t>(std::strlen(text)), at, text);
  record_write(REC_TEXT);
}

class FieldLocateTest : public MonolineFieldTest {
 protected:
  void SetUp() override {
    MonolineFieldTest::SetUp();
    AutomationReset();
    DrawingDataAdress(1);
    all_grafik_layers_clear();
    SingleLineModuleState& m = SingleLineModule();
    m.utilityMode = 0;
    std::snprintf(m.iecLayerNames[0], 32, "%s", cp1250::FromUtf8("Mező határvonalak...").c_str());
    std::snprintf(m.iecLayerNames[1], 32, "%s", cp1250::FromUtf8("Mező azonosítók...").c_str());
    LayerTable& layers = host_->DrawingSettingsRecord->Layers;
    std::snprintf(layers.Names[kOutlineLayer - 1], 32, "%s", m.iecLayerNames[0]);
    std::snprintf(layers.Names[kIdentifierLayer - 1], 32, "%s", m.iecLayerNames[1]);
    layers.States[kOutlineLayer - 1] = layers.States[kIdentifierLayer - 1] = 1;
    ProjectState().projectOpen = 1;
    ProjectFieldTitles().flag[0] = 2;
    std::strcpy(ProjectFieldNames().designation[0], "F1");
    std::strcpy(ProjectFieldTitles().title[0], "Vonali mező");
    ProjectFieldTitles().flag[1] = 2;
    std::strcpy(ProjectFieldNames().designation[1], "F2");
    Places() = PlaceStore{};
    Places().records.assign(1, PlaceRecord{});
    DeviceField() = DeviceFieldState{};
  }
  void TearDown() override {
    DrawingDataAdress(1);
    all_grafik_layers_clear();
    ProjectState().projectOpen = 0;
    ProjectFieldTitles().flag[0] = ProjectFieldTitles().flag[1] = 0;
    MonolineFieldTest::TearDown();
  }
  // Field F1 from x 0 to 50, F2 from 50 to 100, both from y 0 to 40.
  static void TwoFields() {
    Line({0, 0, 100, 0, 100, 40, 0, 40, 0, 0}, 1, kOutlineLayer);
    Line({50, 0, 50, 40}, 1, kOutlineLayer);
    Text("=F1", 10, 30, 1, kIdentifierLayer);
    Text("=F2", 60, 30, 1, kIdentifierLayer);
  }
};

TEST_F(FieldLocateTest, TheSymbolsColoursOneToFiveMakeItsVoltageSystems) {
  const struct {
    std::initializer_list<int32_t> colours;
    int32_t count;
    int32_t systems[3];
  } cases[] = {
      {{0, 0}, 1, {0, -1, -1}},   // colour 0 alone is one system
      {{5, 2, 4, 0}, 3, {2, 4, 5}},
      {{6, 7, 0}, 1, {0, -1, -1}},   // 6 and 7 never make one
      {{6, 7}, 0, {-1, -1, -1}},
      {{3, 1, 2, 4, 5}, 3, {1, 2, 3}},
  };
  for (const auto& c : cases) {
    all_grafik_layers_clear();
    double x = 0;
    for (int32_t colour : c.colours) Line({x, 0, x + 5, 0}, colour), x += 10;
    PageVoltageSystemsCount();
    const DeviceFieldState& d = DeviceField();
    std::string seen;
    for (int32_t colour : c.colours) seen += std::to_string(colour);
    EXPECT_EQ(d.systemCount, c.count) << seen;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(d.systemColour[i], c.systems[i]) << seen << " system " << i;
  }
}

TEST_F(FieldLocateTest, ASymbolInAFieldWithoutPlaceGetsANewPlaceThatCancelTakesBack) {
  TwoFields();
  DeviceField().systemCount = 2;  // a transformer: its second side probed beside it
  ASSERT_EQ(DeviceFieldLocate(nullptr, 52, 20, 0), 0);
  const DeviceFieldState& d = DeviceField();
  EXPECT_EQ(d.field[0], 1);   // F2
  EXPECT_EQ(d.field[1], 0);   // (-5, -5) from the point lies in F1, which has no place yet
  EXPECT_EQ(d.otherPlace[0], 0);
  EXPECT_EQ(d.mainPlace, 1);
  ASSERT_EQ(d.created, 1);
  ASSERT_EQ(Places().count, 1);
  const PlaceRecord made = Places().records[0];
  EXPECT_STREQ(made.name, "F2");
  EXPECT_EQ(made.field, 2);
  EXPECT_EQ(made.order, 1);
  EXPECT_GT(made.valueA, 0);
  EXPECT_STREQ(made.railName[0], "./A");
  EXPECT_STREQ(made.railName[26], "./AA");
  EXPECT_STREQ(made.railName[52], "./BA");
  EXPECT_STREQ(made.railName[61], "./BJ");
  EXPECT_STREQ(made.stripName[0], "X1");
  EXPECT_STREQ(made.stripName[61], "X62");

  // The placement keeps no place: the element goes and the slot is free again.
  EXPECT_EQ(FieldPlaceCreationEnd(0), 0);
  EXPECT_EQ(Places().records[0].order, 0);
  EXPECT_EQ(Places().records[0].name[0], '#');
  int element = -1;
  ASSERT_EQ(DataBaseFirstEmpty(FieldUnit().unit, 1, 1, &element), 0);
  EXPECT_EQ(element, made.valueA);
  EXPECT_EQ(d.createdPlace, -1);
}

TEST_F(FieldLocateTest, AFieldWithAPlaceKeepsItAndAPointOutsideEveryFieldFindsNone) {
  TwoFields();
  PlaceStore& store = Places();
  store.count = 1;
  store.records[0].order = 1;
  store.records[0].field = 1;
  store.records[0].kind = 2;
  std::strcpy(store.records[0].railName[0], "./A");
  std::strcpy(store.records[0].railName[1], "-Q1");
  ASSERT_EQ(DeviceFieldLocate(nullptr, 20, 20, 90), 0);
  EXPECT_EQ(DeviceField().field[0], 0);
  EXPECT_EQ(DeviceField().mainPlace, 1);
  EXPECT_EQ(DeviceField().mainRail, 2);   // the first rail in use of a panel place
  EXPECT_EQ(DeviceField().created, 0);

  // Without a window nothing is asked and nothing is found.
  EXPECT_EQ(DeviceFieldLocate(nullptr, 120, 20, 0), 0);
  EXPECT_EQ(DeviceField().field[0], -1);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "", 0), -1);
}

// On a wide page a field's identifier far to the left of the outline around the symbol
// is not inside that outline, though a probe ray of 10,000 from it ends there; the
// outline without an identifier of its own gives no field and makes no place.
TEST_F(FieldLocateTest, AnIdentifierFarOffTheOutlineIsNotInIt) {
  Line({0, 0, 50, 0, 50, 40, 0, 40, 0, 0}, 1, kOutlineLayer);
  Line({-10010, 0, -9950, 0, -9950, 40, -10010, 40, -10010, 0}, 1, kOutlineLayer);
  Text("=F2", -9980, 30, 1, kIdentifierLayer);
  ASSERT_EQ(DeviceFieldLocate(nullptr, 20, 20, 0), 0);
  EXPECT_EQ(DeviceField().field[0], -1);
  EXPECT_EQ(DeviceField().created, 0);
  EXPECT_EQ(Places().count, 0);

  // The far field is still found from inside it.
  ASSERT_EQ(DeviceFieldLocate(nullptr, -9990, 20, 0), 0);
  EXPECT_EQ(DeviceField().field[0], 1);
}

TEST_F(FieldLocateTest, RecordsTakeTheClassOfTheirSystemsField) {
  DeviceFieldState& d = DeviceField();
  d.systemColour[0] = 2;
  d.systemColour[1] = 4;
  const struct {
    int32_t classes[2];
    int32_t colour;
    int32_t expected;
  } cases[] = {
      {{9, 10}, 2, 9},    // the first system's colour: the main field's class
      {{9, 10}, 4, 10},   // the second's: the secondary field's
      {{9, -1}, 4, 4},    // the secondary field unknown: the colour stays
      {{9, 10}, 3, 3},    // no system's colour, the main class known: stays
      {{-1, -1}, 3, 7},   // the main class unknown: the chosen colour
  };
  for (const auto& c : cases) {
    d.voltageClass[0] = c.classes[0];
    d.voltageClass[1] = c.classes[1];
    const LineAttrib attrib{0, c.colour, 0};
    const double points[4] = {0, 0, 5, 0};
    SetLine(&attrib, 2, points);
    EXPECT_EQ(DeviceElementColourOf(REC_POLYLINE, 7), c.expected) << c.colour << " " << c.classes[0];
  }
}

// A symbol from the list at the IEC project level is located in its field whether or not
// the IEC single-line word is set; only with the word do its voltage sides count.
TEST_F(FieldLocateTest, AtTheIecProjectLevelTheFieldIsLocatedWithOrWithoutTheWord) {
  TwoFields();
  const uint8_t keptField = CurrentProjectSettings().currentField;
  const int32_t keptWord = IecSingleLineWordGet();
  CurrentProjectSettings().currentField = kProjectLevelField;
  host_->SystemOptionBits |= kIecOptionBit;
  SymbolPlaceState& s = SymbolPlace();
  s.kind = kSymbolSingleLine;
  s.number = 0;  // no symbol database: the paste buffer keeps the symbol below
  s.point[0] = 20;
  s.point[1] = 20;
  s.angle = 0;
  const struct {
    int32_t word;
    int32_t systems;
  } cases[] = {{0, 0}, {1, 2}};
  for (const auto& c : cases) {
    IecSingleLineWordSet(c.word);
    DrawingDataAdress(0);
    all_grafik_layers_clear();
    Line({0, 0, 5, 0}, 2);
    Line({0, 2, 5, 2}, 4);
    DrawingDataAdress(1);
    SingleLinePlacementFromList() = true;
    EXPECT_EQ(SingleLinePlacementFieldsCheck(), 1) << c.word;
    EXPECT_EQ(DeviceField().field[0], 0) << c.word;
    EXPECT_EQ(DeviceField().systemCount, c.systems) << c.word;
    // A placement outside the list follows no field.
    SingleLinePlacementFromList() = false;
    EXPECT_EQ(SingleLinePlacementFieldsCheck(), 1) << c.word;
    EXPECT_EQ(DeviceField().field[0], -1) << c.word;
  }
  DrawingDataAdress(0);
  all_grafik_layers_clear();
  DrawingDataAdress(1);
  IecSingleLineWordSet(keptWord);
  host_->SystemOptionBits &= ~kIecOptionBit;
  CurrentProjectSettings().currentField = keptField;
}

}  // namespace

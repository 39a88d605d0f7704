// The layers of the single-line elements by voltage level, on a drawing whose layer
// table holds the BELIX, the PELO and the IEC names: the stored utility mode picks the
// table, the field's first letter (BELIX) or the bus wire's voltage mark the class, and
// a name the drawing lacks keeps the caller's layer.
#include "elements/voltage_layers.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "cp1250.h"
#include "drawing_settings_record.h"
#include "elements/iec_layers.h"
#include "monoline_field_test.h"
#include "frame/monoline_frame.h"
#include "record_api.h"
#include "stores/field_records.h"
#include "stores/project_records.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "utilitymode/utility_mode.h"
#include "base/variants.h"

using namespace modulekit;

namespace {

constexpr int32_t kCaller = 77;

class VoltageLayersTest : public MonolineFieldTest {
 protected:
  void SetUp() override {
    MonolineFieldTest::SetUp();
    LayerTable& layers = host_->DrawingSettingsRecord->Layers;
    std::memset(layers.Names, 0, sizeof layers.Names);
    // The twelve BELIX names on layers 11-22, the PELO names on 31-37, the IEC slots on 41-48.
    for (int c = 0; c < kVoltageClasses; ++c)
      for (int k = 0; k < 4; ++k) Name(11 + 4 * c + k, BelixVoltageLayerName(c, k));
    for (int k = 0; k < kVoltageLayerKinds; ++k) Name(31 + k, PeloVoltageLayerName(k));
    SingleLineModuleState& m = SingleLineModule();
    for (int i = 0; i < 8; ++i) {
      std::snprintf(m.iecLayerNames[i], 32, "IEC %i", i + 1);
      Name(41 + i, m.iecLayerNames[i]);
    }
    std::strcpy(ProjectFieldNames().designation[0], "M01");
    std::strcpy(ProjectFieldNames().designation[1], "E02");
    std::strcpy(ProjectFieldNames().designation[2], "J03");
    std::strcpy(ProjectFieldNames().designation[3], "A04");
    std::strcpy(ProjectFieldNames().designation[4], "e05");
    utilitymode::UtilityMode() = utilitymode::UtilityModeState{};
    CurrentProjectSettings().currentField = 1;
    host_->SystemOptionBits &= ~kIecOptionBit;
  }
  void TearDown() override {
    utilitymode::UtilityMode() = utilitymode::UtilityModeState{};
    for (int i = 0; i < 5; ++i) ProjectFieldNames().designation[i][0] = 0;
    std::memset(host_->DrawingSettingsRecord->Layers.Names, 0, sizeof host_->DrawingSettingsRecord->Layers.Names);
    host_->SystemOptionBits &= ~kIecOptionBit;
    MonolineFieldTest::TearDown();
  }
  void Name(int layer, const char* name) {
    std::snprintf(host_->DrawingSettingsRecord->Layers.Names[layer - 1], 32, "%s", name);
  }
};

TEST_F(VoltageLayersTest, BelixFieldsPickTheLayersOfTheirVoltageClass) {
  utilitymode::UtilityMode().mode = utilitymode::kUtilityModeBelix;
  struct Case {
    int32_t kind;
    uint32_t field;
    int32_t layer;
  };
  const Case cases[] = {
      {kLayerFieldBoundary, 0, 19}, {kLayerBusBar, 0, 20}, {kLayerPlanSign, 0, 21}, {kLayerDevice, 0, 22},  // M
      {kLayerDevice, 1, 14},                                                                                // E
      {kLayerFieldBoundary, 2, 15},                                                                         // J
      {kLayerDevice, 3, kCaller},          // A: no class
      {kLayerDevice, 4, kCaller},          // lower case letters name no class
      {kLayerConnectingWire, 0, kCaller},  // kinds 4-6 have no BELIX layer
      {kLayerBusBarPoint, 0, kCaller},
      {kLayerWirePoint, 2, kCaller},
      {9, 0, kCaller},
      {kLayerDevice, 255, kCaller},
      {kLayerDevice, 0xFFFFFFFFu, kCaller},
  };
  for (const Case& c : cases)
    EXPECT_EQ(VoltageLevelLayer(c.kind, c.field, kCaller), c.layer) << c.kind << " " << c.field;
  // A name stored with trailing blanks still matches; one the drawing lacks keeps the caller's.
  Name(22, (std::string(BelixVoltageLayerName(2, kLayerDevice)) + "   ").c_str());
  EXPECT_EQ(VoltageLevelLayer(kLayerDevice, 0, kCaller), 22);
  Name(22, "");
  EXPECT_EQ(VoltageLevelLayer(kLayerDevice, 0, kCaller), kCaller);
}

TEST_F(VoltageLayersTest, BelixBusBarsFollowTheVoltageMarkOfTheirBusWire) {
  utilitymode::UtilityMode().mode = utilitymode::kUtilityModeBelix;
  struct Case {
    const char* name;
    int32_t layer;
  };
  const Case cases[] = {
      {"S1 220kV", 12}, {"S2 120kV", 12}, {"S3 30kV", 16}, {"S4 20kV", 16}, {"S5 10kV", 16},
      {"S6 6kV", 20},   {"S7 3kV", 20},   {"S8 0,4kV", 20}, {"S9", kCaller},
  };
  BusWireRecord& wires = FieldRecords().busWires;
  for (int i = 0; i < 9; ++i) std::snprintf(wires.name[i], sizeof wires.name[i], "%s", cases[i].name);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(BusBarLayerByVoltage(i, kCaller), cases[i].layer) << cases[i].name;
  EXPECT_EQ(BusBarLayerByVoltage(-1, kCaller), kCaller);
  EXPECT_EQ(BusBarLayerByVoltage(kBusWires, kCaller), kCaller);
  for (int i = 0; i < 9; ++i) wires.name[i][0] = 0;
}

TEST_F(VoltageLayersTest, PeloAndIecGiveOneLayerPerKind) {
  utilitymode::UtilityMode().mode = utilitymode::kUtilityModePelo;
  for (int k = 0; k < kVoltageLayerKinds; ++k) EXPECT_EQ(VoltageLevelLayer(k, 3, kCaller), 31 + k) << k;
  EXPECT_EQ(VoltageLevelLayer(kLayerDevice, 255, kCaller), kCaller) << "the field is checked even here";
  EXPECT_EQ(BusBarLayerByVoltage(5, kCaller), 32);

  // Neither mode: the IEC slots only at the project level of an IEC project.
  utilitymode::UtilityMode().mode = utilitymode::kUtilityModeNone;
  EXPECT_EQ(VoltageLevelLayer(kLayerDevice, 0, kCaller), kCaller);
  CurrentProjectSettings().currentField = kProjectLevelField;
  EXPECT_EQ(VoltageLevelLayer(kLayerDevice, 0, kCaller), kCaller) << "option off";
  EXPECT_EQ(BusBarLayerByVoltage(0, kCaller), kCaller);
  host_->SystemOptionBits |= kIecOptionBit;
  const int32_t slots[kVoltageLayerKinds] = {41, 44, 42, 43, 45, 46, 47};
  for (int k = 0; k < kVoltageLayerKinds; ++k) EXPECT_EQ(VoltageLevelLayer(k, 0, kCaller), slots[k]) << k;
  EXPECT_EQ(BusBarLayerByVoltage(0, kCaller), 44);
  CurrentProjectSettings().currentField = 1;
  EXPECT_EQ(VoltageLevelLayer(kLayerDevice, 0, kCaller), kCaller) << "a field is open";
}

// The single-line commands write a new element on the voltage layer of its kind and
// field in a utility mode.
TEST_F(VoltageLayersTest, NewElementsOfAUtilityProjectGoOnTheirVoltageLayer) {
  utilitymode::UtilityMode().mode = utilitymode::kUtilityModeBelix;
  SetWriteLayer(kCaller);
  EXPECT_EQ(SingleLineElementWriteLayer(SingleLineElementKind::kFieldBoundary, 2), 15);
  EXPECT_EQ(SingleLineElementWriteLayer(SingleLineElementKind::kDevice, 0), 22);
  EXPECT_EQ(SingleLineElementWriteLayer(SingleLineElementKind::kConnectingLine, 0), kCaller);
  utilitymode::UtilityMode().mode = utilitymode::kUtilityModePelo;
  EXPECT_EQ(SingleLineElementWriteLayer(SingleLineElementKind::kLineJunction, 4), 37);
}

}  // namespace

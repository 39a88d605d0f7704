// The wire layer of drawn wires: read from the user's settings and then from the
// project's own, whose name wins, and resolved against the drawing's layer table.
#include "wirecommands/drawn_wire_commands.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "appl_dll_vez_mu.h"
#include "drawing_settings_record.h"
#include "frame/user_settings.h"
#include "../../../modulelib/raster/tests/raster_fixture.h"
#include "second_process.h"
#include "stores/field_database.h"
#include "raster/wires/drawn_wires.h"
#include "base_state.h"
#include "raster/wires/raster_trace.h"
#include "logical/wire_lines.h"
#include "wirecommands/wire_connection.h"

using namespace modulekit;

namespace {

class WireLayer : public RasterBaseTest {
 protected:
  void SetUp() override {
    RasterBaseTest::SetUp();
    raster::DrawnWires() = raster::DrawnWireState{};
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
    std::filesystem::create_directories(drive_.Linux("Data/Minta.All"));
    SettingsFileSet("C:\\TarvoWin32\\UserSettings\\User.ini");
    std::strcpy(FieldProject().projectFolder, "C:\\Data\\");
    std::strcpy(FieldProject().projectName, "Minta");
    LayerTable& layers = TitleBlockHost()->DrawingSettingsRecord->Layers;
    for (int i = 0; i < LAYER_COUNT; ++i) {
      layers.States[i] = 0;
      std::memset(layers.Names[i], 0, LAYER_NAME_SIZE);
    }
    Name(3, "Vezetek");
    Name(7, "Kabel");
    TitleBlockHost()->DrawingSettingsRecord->ActiveLayer = 2;
  }
  void TearDown() override {
    FieldProject() = FieldProjectState{};
    SettingsDefaultFile();
    RasterBaseTest::TearDown();
  }
  static void Name(int layer, const char* name) {
    LayerTable& layers = TitleBlockHost()->DrawingSettingsRecord->Layers;
    layers.States[layer - 1] = 1;
    std::strcpy(layers.Names[layer - 1], name);
  }
  void Write(const char* relative, const char* name) {
    std::ofstream(drive_.Linux(relative)) << "[LogicalPlan]\r\nWireLayer=" << name << "\r\n";
  }
};

TEST_F(WireLayer, TheProjectsNameWinsAndAnUnknownNameLeavesTheNumber) {
  // The wire layer's settings are read once in the module's life.
  if (!InAProgramOfItsOwn()) return;
  Write("TarvoWin32/UserSettings/User.ini", "Vezetek");
  Write("Data/Minta.All/UserSettings.ini", "Kabel");
  LoadWireLayerSettings();
  EXPECT_STREQ(raster::DrawnWires().wireLayerName, "Kabel");
  WireLayerResolve(1);
  EXPECT_EQ(raster::DrawnWires().wireLayer, 7);

  std::strcpy(raster::DrawnWires().wireLayerName, "Nincs ilyen");
  WireLayerResolve(1);
  EXPECT_EQ(raster::DrawnWires().wireLayer, 7) << "no used layer bears the name";

  raster::DrawnWires().wireLayerName[0] = 0;
  raster::DrawnWires().wireLayer = 40;
  WireLayerResolve(1);
  EXPECT_EQ(raster::DrawnWires().wireLayer, 2) << "an unused layer gives the current one";

  raster::DrawnWires().wireLayer = 3;
  WireLayerResolve(0);
  EXPECT_STREQ(raster::DrawnWires().wireLayerName, "Vezetek") << "the layer's name is remembered";
  SaveWireLayerSettings();
  std::ifstream project(drive_.Linux("Data/Minta.All/UserSettings.ini"));
  std::string text((std::istreambuf_iterator<char>(project)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("WireLayer=Vezetek"), std::string::npos) << text;
}


// The finish of the point input ends a drawn wire only while the floating menu offers
// it: without it the status ends the command with nothing written.
class DrawnWireFinish : public RasterBaseTest {
 protected:
  void SetUp() override {
    RasterBaseTest::SetUp();
    raster::DrawnWires() = raster::DrawnWireState{};
    WireCommand() = WireCommandState{};
    raster::RasterWorkLine().count = 0;
    kept_ = ModuleHost()->MouseModeBits;
  }
  void TearDown() override {
    ModuleHost()->MouseModeBits = kept_;
    raster::RasterWorkLine().count = 0;
    RasterBaseTest::TearDown();
  }
  // A free line from (10, 20) to (30, 20), then the given status.
  static void Finish(uint8_t status) {
    raster::RasterWorkPolyline& line = raster::RasterWorkLine();
    line.count = 2;
    line.x[0] = 50, line.y[0] = 5.0 * (49 - 20);
    line.x[1] = 150, line.y[1] = 5.0 * (49 - 20);
    ModuleHost()->BaseStateRecord->PointStatus = status;
    DrawnWireStep();
  }
  int32_t kept_ = 0;
};

TEST_F(DrawnWireFinish, TheFinishStatusesWriteTheWireOnlyWhileTheFloatingMenuIsOn) {
  for (const uint8_t status : {uint8_t{2}, uint8_t{105}}) {
    ModuleHost()->MouseModeBits &= ~1;
    WireCommand().freeEnd = 0;
    Finish(status);
    EXPECT_TRUE(logical::WireLines().empty()) << "status " << int{status} << " without the floating menu";
    EXPECT_EQ(WireCommand().freeEnd, 0);
  }
  ModuleHost()->MouseModeBits |= 1;
  Finish(2);
  ASSERT_EQ(logical::WireLines().size(), 1u) << "the finish commits the drawn wire";
  EXPECT_EQ(WireCommand().freeEnd, 1) << "a finished wire ends free";
}

}  // namespace

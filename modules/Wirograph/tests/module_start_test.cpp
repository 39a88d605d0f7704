// The module start's own steps: the current field's name taken from the settings' table
// of field names, and the position echo of the electrical raster mode, which the host's
// raster word and the user's option switch on and which leaves the host together with
// the module.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "../../../modulelib/raster/tests/raster_fixture.h"
#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "frame/module_shell.h"
#include "platform_paths.h"
#include "raster/base/module_run.h"
#include "raster/base/module_texts.h"
#include "frame/circuit_module.h"
#include "frame/module_globals.h"
#include "raster/wires/raster_point_input.h"
#include "stores/places.h"
#include "stores/project_settings.h"

using namespace modulekit;

namespace {

TEST(ModuleStart, TheCurrentFieldTakesItsNameFromTheSettingsTableOfFieldNames) {
  const struct {
    int field;
    std::string entry;  // the table's entry of that field
    std::string name;   // the current field name afterwards
  } cases[] = {
      {0, "", "1201E*"},                                                     // no current field: kept
      {3, "Alállomás"_cp.c_str(), "Alállomás"_cp.c_str()},                   // entry 2 for field 3
      {1, "Nagyon hosszú mezőnév!"_cp.c_str(), "Nagyon hosszú me"_cp.c_str()},  // at most 16 characters
      {255, "Közös"_cp.c_str(), "Közös"_cp.c_str()},                         // the common part, the last entry
  };
  for (const auto& c : cases) {
    auto settings = std::make_unique<ProjectSettingsRecord>();
    std::memset(settings.get(), 0, sizeof *settings);
    std::strcpy(settings->generalFieldText, "1201E*");
    settings->currentField = static_cast<uint8_t>(c.field);
    if (c.field > 0) std::memcpy(settings->fieldTexts + 17 * (c.field - 1), c.entry.data(), std::min<size_t>(c.entry.size(), 17));
    CurrentFieldNameTake(*settings);
    EXPECT_EQ(std::string(settings->generalFieldText), c.name) << "field " << c.field;
    EXPECT_EQ(settings->generalFieldText[16], 0) << "field " << c.field;
  }
}

TEST(ModuleStart, ThePositionEchoFollowsTheUsersOptionsAndLeavesWithTheModule) {
  const struct {
    int32_t enable, options;
    bool on;
  } cases[] = {{1, 0x1, true}, {1, 0x101, true}, {0, 0x1, false}, {1, 0x100, false}};
  ApplDllVezMu host{};
  for (const auto& c : cases) {
    host.GorgetoKerekZoom = c.enable;
    host.MouseModeBits = c.options;
    EXPECT_EQ(PositionEchoOn(host), c.on) << c.enable << " " << c.options;
  }
  ApplDllVezMu* previous = ModuleGlobalsRecord().host;
  ModuleGlobalsRecord().host = &host;
  host.CoordinateTextProc = raster::AramutPozicioEcho;
  CircuitUnloadDetach();
  EXPECT_EQ(host.CoordinateTextProc, nullptr) << "the base must not call into a freed module";
  ModuleGlobalsRecord().host = previous;
}

// The status line's cell description in the module's own words: a cable core mark, a
// field name's and a bus wire's label, a device part and a page connector, each named
// as what it is.
class PositionEchoTexts : public RasterBaseTest {
 protected:
  void SetUp() override {
    RasterBaseTest::SetUp();
    char windows[4096];
    const std::string library = std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Volmark/WirographRc.dll";
    ASSERT_GT(PlatformWindowsPath(library.c_str(), windows, sizeof windows), 0u);
    resources_ = LoadLibraryA(windows);
    ASSERT_NE(resources_, nullptr);
    ModuleResourceInstance() = resources_;
    raster::CircuitTextsLoad();
    raster::CircuitRun().started = 1;
    Places().count = 1;
    Places().records.assign(2, PlaceRecord{});
    std::strcpy(Places().records[0].name, "?????");
    settings_[8] = '+';
  }
  void TearDown() override {
    raster::CircuitRun().started = 0;
    ModuleResourceInstance() = nullptr;
    FreeLibrary(resources_);
    raster::CircuitTextsLoad();
    RasterBaseTest::TearDown();
  }
  static std::string Echo(int32_t column, int32_t row) {
    char text[121] = {};
    raster::AramutPozicioEcho(3, 5.0 * column, 5.0 * (49 - row), nullptr, nullptr, text);
    return cp1250::ToUtf8(text);
  }
  HINSTANCE resources_ = nullptr;
};

TEST_F(PositionEchoTexts, TheCellDescriptionNamesWhatTheCellHolds) {
  Element(10, 10, 0, logical::kKindCableMark2);
  Element(12, 10, 0, logical::kKindFieldName);
  Element(14, 10, 0, logical::kKindBusWireLabel);
  Element(16, 10, 7, 2);
  Element(18, 10, 0, logical::kKindPageConnector);
  const struct {
    int32_t column;
    const char* echo;
  } cases[] = {
      {10, "+?????Kábelér /)"},
      {12, "+?????Mezőnév felirat"},
      {14, "+?????Gyűjtősín felirat"},
      {16, "+?????Készülék 7/2 )"},
      {18, "+?????" "(Rajzlap: ?\?/?\?) [0->0]"},
  };
  for (const auto& c : cases) EXPECT_EQ(Echo(c.column, 10), c.echo) << c.column;
}

}  // namespace

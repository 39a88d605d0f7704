// The module start's own steps: the current field's name taken from the settings' table
// of field names, and the position echo of the electrical raster mode, which the host's
// raster word and the user's option switch on and which leaves the host together with
// the module.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "frame/circuit_module.h"
#include "frame/module_globals.h"
#include "raster/wires/raster_point_input.h"
#include "stores/project_settings.h"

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
  host.CoordinateTextProc = AramutPozicioEcho;
  CircuitUnloadDetach();
  EXPECT_EQ(host.CoordinateTextProc, nullptr) << "the base must not call into a freed module";
  ModuleGlobalsRecord().host = previous;
}

}  // namespace

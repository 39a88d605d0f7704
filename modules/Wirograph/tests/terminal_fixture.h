// Test support for the terminal routines: the raster page with the graphic base, the
// module's resources and an owner window as the main window, two mounting places, and
// terminals, wires and link lines written straight into the page.
#pragma once

#include <optional>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "frame/frame_utils.h"
#include "plans/device_edit.h"
#include "../../../modulelib/raster/tests/raster_fixture.h"
#include "record_api.h"
#include "stores/field_records.h"
#include "stores/places.h"
#include "terminals/terminal_links.h"
#include "win32_automation.h"
#include "wirograph_resources.h"
#include "work_area.h"
#include "system_paths_fixture.h"

class TerminalPageTest : public RasterBaseTest {
 protected:
  void SetUp() override {
    RasterBaseTest::SetUp();
    AutomationReset();
    resources_ = std::make_unique<WirographResources>(drive_);
    ASSERT_TRUE(resources_->loaded());
    modulekit::ModuleGlobalsRecord().host->MainWindowHandle = resources_->owner();
    modulekit::Places().count = 2;
    modulekit::Places().records.assign(2, modulekit::PlaceRecord{});
    modulekit::FieldRecords().terminalTypes = modulekit::TerminalTypesRecord{};
    RunningLinkTrail().count = 0;
    RunningRailTrail().count = 0;
  }
  void TearDown() override {
    paths_.reset();
    modulekit::Places() = modulekit::PlaceStore{};
    modulekit::FieldRecords().terminalTypes = modulekit::TerminalTypesRecord{};
    modulekit::ModuleGlobalsRecord().host->MainWindowHandle = nullptr;
    resources_.reset();
    AutomationReset();
    RasterBaseTest::TearDown();
  }

  // A logical terminal of the type code in place 1 (panel 0), strip index `strip`.
  static void Terminal(int32_t c, int32_t r, uint32_t type = 2, uint32_t strip = 0, uint32_t place = 1) {
    Set(1, c, r, (1u << 16) | (place << 2));
    Set(3, c, r, (type << 3) | (strip << 18));
  }
  static void Numbers(int32_t c, int32_t r, uint32_t s1, uint32_t r1, uint32_t s2, uint32_t r2) {
    Set(4, c, r, s1 | (r1 << 7) | (s2 << 14) | (r2 << 21));
  }
  // A polyline of the graphic type through the points of two cells.
  static int32_t LineRecord(int32_t graphicType, int32_t c1, int32_t r1, int32_t c2, int32_t r2) {
    double p[4] = {};
    modulekit::GridCellToPoint(c1, r1, &p[0], &p[1]);
    modulekit::GridCellToPoint(c2, r2, &p[2], &p[3]);
    LineAttrib attrib{0, 1, 0};
    SetWriteGrafikType(graphicType);
    SetLine(&attrib, 2, p);
    DrawingDataAdress(1);
    const int32_t address = get_record_adress(1001);
    record_write(REC_POLYLINE);
    SetWriteGrafikType(0);
    return address;
  }
  // The live polylines of the graphic type, and the layer of the last.
  static int32_t LinesOfType(int32_t graphicType, int32_t* layer = nullptr) {
    int32_t n = 0;
    DrawingDataAdress(1);
    rewind_record();
    for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1))
      if (t == REC_POLYLINE && GetGrafikType() == graphicType) {
        ++n;
        if (layer) *layer = get_record_layer();
      }
    return n;
  }
  static void TrailThrough(std::initializer_list<std::pair<int32_t, int32_t>> cells) {
    LinkTrail& trail = RunningLinkTrail();
    trail.count = 0;
    for (auto [c, r] : cells) {
      modulekit::GridCellToPoint(c, r, &trail.x[trail.count], &trail.y[trail.count]);
      ++trail.count;
    }
  }
  static bool Shown(const char* text) { return AutomationLogFind(AUTOMATION_MESSAGE_BOX, text, 0) >= 0; }
  static bool Beeped() { return AutomationLogFind(AUTOMATION_BEEP, "", 0) >= 0; }

  std::unique_ptr<WirographResources> resources_;
  std::optional<SystemPathsFixture> paths_;
};

// A terminal placement drawn into the current record buffer: the height it is raised
// to and the write layer it leaves as it found it.
#include <gtest/gtest.h>

#include <cstring>

#include "frame/module_globals.h"
#include "record_api.h"
#include "stores/apparatus.h"
#include "stores/symbol_graphics.h"
#include "temp_drive.h"
#include "title_blocks.h"
#include "win32_automation.h"

namespace {

TEST(TerminalPlacementTest, ALowPlacementIsDrawnFifteenHighAndKeepsIt) {
  TempDrive drive;
  AutomationReset();
  ASSERT_EQ(TitleBlockBaseStart(), 0);
  ModuleGlobalsRecord().host = TitleBlockHost();
  ApparatusStore& store = Apparatus();
  std::memset(&store.terminals, 0, sizeof store.terminals);
  std::strcpy(store.record.designation, "K1");
  TerminalPlacementRecord& p = store.terminals.placement[3];
  p.width = 20;
  p.height = 10;
  TerminalPointRecord& point = store.terminals.point[0];
  point.placement = 4;
  point.x = 32000;
  point.y = 5;
  std::strcpy(point.number, "13");
  SetWriteLayer(2);
  TerminalPlacementDraw(3, 0x01, 0x01, 0x01, 0, NominalTextBlock{});
  EXPECT_EQ(p.height, kPlacementMinimumHeight);
  EXPECT_EQ(GetWriteLayer(), 2);
  TerminalPlacementDraw(248, 0x01, 0, 0, 0, NominalTextBlock{});  // no such placement
  ModuleGlobalsRecord().host = nullptr;
  grafik_layers_clear();
}

}  // namespace

// A bound single-line symbol drawn anew (after a modify) goes on the layer it is given,
// the layer its old group had, whatever layer is the drawing's current one.
#include <gtest/gtest.h>

#include "appl_dll_vez_mu.h"
#include "db_elem_group.h"
#include "drawing_settings_record.h"
#include "frame/module_globals.h"
#include "grafik_record.h"
#include "record_api.h"
#include "devices/symbol_choice.h"
#include "temp_drive.h"
#include "title_blocks.h"
#include "base/variants.h"

using namespace modulekit;
using namespace modulelib;

namespace {

TEST(SingleLineSymbolGroups, ABoundSymbolIsDrawnOnTheLayerItIsGiven) {
  TempDrive drive;
  ASSERT_EQ(TitleBlockBaseStart(), 0);
  ModuleGlobalsRecord().host = TitleBlockHost();
  SetActiveWriteLayer(1);
  SingleLineEditState& e = SingleLineEdit();
  e = SingleLineEditState{};
  e.device = 5;
  e.symbol = 1;
  e.x = 100;
  e.y = 50;
  e.text.height = 2.5;
  SingleLineDeviceSymbolDraw(0, 3);

  std::vector<int> layers;
  DrawingDataAdress(1);
  rewind_record();
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
    if (t != REC_GROUP_START) continue;
    record_data_read(REC_GROUP_START);
    if (GetGrafikType() == kBoundSingleLineGroup) layers.push_back(get_record_layer());
  }
  EXPECT_EQ(layers, std::vector<int>{3});
  EXPECT_EQ(ActiveLayerGet(), 1) << "the drawing's current layer stays the user's";
  ModuleGlobalsRecord().host = nullptr;
}

}  // namespace

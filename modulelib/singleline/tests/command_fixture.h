// What the single-line command tests share: field 1 of the sample open with the
// library's resource library and a user settings file, the designer's answer to the
// running point input, and the texts of a buffer.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "../../../modulelib/plans/tests/field_pages_fixture.h"
#include "base_state.h"
#include "frame/module_globals.h"
#include "frame/user_settings.h"
#include "platform_paths.h"
#include "command_sequencer.h"
#include "db_elem_group.h"
#include "symbols/symbol_place.h"
#include "record_api.h"
#include "stores/catalogues.h"
#include "single_line_groups.h"
#include "single_line_symbol_fixture.h"
#include "title_blocks.h"
#include "work_area.h"

// The point (status 1) or the key that ends the input, then the command's next step.
inline void PointAnswer(uint8_t status, double x, double y) {
  BaseState& base = *TitleBlockHost()->BaseStateRecord;
  base.PointStatus = status;
  base.PointHistory[0] = x;
  base.PointHistory[1] = y;
  CommandProcessing();
}

// The running command, as the sequencer holds it.
inline const CommandProcess* RunningCommand() { return ProcessParam(ProcessParamGet()); }

// The texts of the paste buffer (0) or of the page shown (1), in record order.
inline std::vector<std::string> BufferTexts(int which) {
  std::vector<std::string> texts;
  DrawingDataAdress(which);
  rewind_record();
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
    if (t != REC_TEXT) continue;
    record_data_read(t);
    TextAttrib a{};
    int32_t count = 0;
    double at[2] = {};
    char text[256] = {};
    GetText(&a, &count, at, text);
    texts.emplace_back(text, static_cast<size_t>(count));
  }
  DrawingDataAdress(1);
  return texts;
}

class SingleLineCommandTest : public FieldPagesTest {
 protected:
  static constexpr const char* kUserIni = "C:\\Data\\User.ini";
  void SetUp() override {
    FieldPagesSetUp(nullptr);
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(MODULE_COMMON_RC, windows, sizeof windows), 0u);
    modulekit::ModuleGlobalsRecord().resource = LoadLibraryA(windows);
    ASSERT_NE(+modulekit::ModuleGlobalsRecord().resource, nullptr);
    modulekit::SettingsFileSet(kUserIni);
  }
  // Symbol `symbol` "Megszakító" of the single-line symbol database of the drive: one
  // line of 8 mm.
  void SingleLineSymbolDatabaseWrite(int32_t symbol) {
    DrawingDataAdress(1);
    const LineAttrib line{0, 7, 1};
    const double points[4] = {0, 0, 8, 0};
    SetLine(&line, 2, points);
    record_write(REC_POLYLINE);
    SingleLineSymbolCatalogueWrite(drive_, symbol, "Megszakító"_cp.c_str());
  }
  void TearDown() override {
    ProcessClear();
    modulekit::SettingsDefaultFile();
    FreeLibrary(modulekit::ModuleGlobalsRecord().resource);
    modulekit::ModuleGlobalsRecord().resource = nullptr;
    FieldPagesTest::TearDown();
  }
};

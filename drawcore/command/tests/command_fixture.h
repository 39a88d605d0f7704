// A started base with a 100 x 80 work area at one drawing unit per pixel, the base
// resource library loaded (prompts and messages have their texts) and a message line,
// and the command sequencer and point input idle at the start of each case.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "../../render/tests/render_fixture.h"
#include "command_sequencer.h"
#include "message_box.h"
#include "point_input.h"

class CommandTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    UseUnitView();
    std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Drawcore32Rc.dll",
                               drive_.Linux("TarvoWin32/Drawcore32Rc.dll"));
    library_ = LoadLibraryA("C:\\TarvoWin32\\Drawcore32Rc.dll");
    ASSERT_TRUE(library_);
    host_->BaseResourceInstance = library_;
    host_->StatusLineMode = 3;
    // Neither the wheel zoom nor the floating menu: the system draws the cursor.
    host_->GorgetoKerekZoom = 0;
    host_->MouseModeBits = 0;
    state().RightButtonMode = 1;
    state().PointMod = 0;
    std::memset(state().PointHistory, 0, sizeof state().PointHistory);
    input_ = PointInputStateRecord();
    *input_ = PointInputState{};
    input_->PointResult = POINT_RESULT_END;
    input_->AutoSnapOrto = input_->AutoSnapGrid = 1;
    input_->GridStepPixel[0] = input_->GridStepPixel[1] = 1;
    ProcessClear();
    process_ = ProcessParam(0);
    host_->InteractionBits = 0;
    host_->CommandClearedHook = nullptr;
  }
  void TearDown() override {
    ProcessClear();
    host_->BaseResourceInstance = nullptr;
    FreeLibrary(library_);
    RenderTest::TearDown();
  }

  // The base string of an id, as the message line shows it.
  std::string BaseText(int id) {
    char text[256] = {};
    LoadStringA(library_, static_cast<UINT>(id), text, sizeof text);
    return text;
  }
  std::string MessageLineText() { return MessageLineShown(); }

  // A command of one point step (prompt 3, the given rubber band), the escape check and
  // the given last step, started: its point input runs.
  void StartOnePointCommand(RubberBandProc band, CommandStepProc last) {
    ProcessItem(Point, band, 3, nullptr, 0);
    ProcessItem(EscapeCommandProcessing, nullptr, 0, nullptr, 0);
    ProcessItem(last, nullptr, 0, nullptr, 0);
    CommandProcessing();
    ASSERT_EQ(IsPointInputFlag(), 1);
  }
  // The live polylines of the current buffer, oldest first, each as its point list
  // (x, y, x, y, ...).
  std::vector<std::vector<double>> Lines() {
    std::vector<std::vector<double>> out;
    for (int32_t address : Walk()) {
      if (get_record_type(address) != REC_POLYLINE) continue;
      set_record_adress(address);
      record_data_read(REC_POLYLINE);
      LineAttrib a{};
      int32_t n = 0;
      double points[2 * MAX_WORK_POINTS] = {};
      GetLine(&a, &n, points);
      out.emplace_back(points, points + 2 * n);
    }
    return out;
  }
  // The live texts of the current buffer, oldest first.
  std::vector<std::string> Texts() {
    std::vector<std::string> out;
    for (int32_t address : Walk()) {
      if (get_record_type(address) != REC_TEXT) continue;
      set_record_adress(address);
      record_data_read(REC_TEXT);
      TextAttrib a{};
      int32_t n = 0;
      double at[2] = {};
      char characters[256] = {};
      GetText(&a, &n, at, characters);
      out.emplace_back(characters, strnlen(characters, sizeof characters));
    }
    return out;
  }
  // What the mouse handler does on a move and on a click, a key or a button.
  void MoveTo(int32_t x, int32_t y) { PointInputMouseMove(x, y, 6); }
  void Answer(int32_t result) {
    input_->PointResult = result;
    PointInputFinish();
  }
  void ClickAt(int32_t x, int32_t y) {
    MoveTo(x, y);
    Answer(POINT_RESULT_POINT);
  }
  // The user point under a pixel in the unit view.
  static void UserOf(int32_t x, int32_t y, double* out) {
    out[0] = x;
    out[1] = 79 - y - 1;
  }

  HINSTANCE library_ = nullptr;
  PointInputState* input_ = nullptr;
  CommandProcess* process_ = nullptr;
};

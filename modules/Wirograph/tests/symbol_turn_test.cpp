// The half turn of a placed symbol: its cells taken again with the turn, the question
// box answered to turn, skip or stop, the frame cells whose links the turn would cut
// counted and, when asked, cut; a skipped or stopped turn leaves the page as it was.
#include "blocks/symbol_turn.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "plans/device_symbol_grid.h"
#include "../../../modulelib/raster/tests/raster_fixture.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/field_unit.h"
#include "win32_automation.h"
#include "wirograph_resources.h"
#include "raster/wires/raster_symbols.h"

using namespace modulekit;
using namespace modulelib;

using namespace circuit;

namespace {

constexpr int32_t kElement = 5;

struct Answer {
  std::vector<int> clicks;
  int shown = 0;
  bool cutBoxVisible = false;
};

int AnswerTurn(HWND dialog, const char*, void* context) {
  auto* answer = static_cast<Answer*>(context);
  ++answer->shown;
  answer->cutBoxVisible = IsWindowVisible(GetDlgItem(dialog, kSymbolTurnCutBox)) != 0;
  for (int id : answer->clicks) AutomationClick(dialog, id);
  return AUTOMATION_DIALOG_DONE;
}

class SymbolTurnTest : public RasterBaseTest {
 protected:
  void SetUp() override {
    RasterBaseTest::SetUp();
    AutomationReset();
    resources_ = std::make_unique<WirographResources>(drive_);
    ASSERT_TRUE(resources_->loaded());
    ModuleGlobalsRecord().host->MainWindowHandle = resources_->owner();
    SymbolTurn() = SymbolTurnState{};
    // A symbol without a frame of its own: 10 x 10 about its origin, its connection
    // points above and below it.
    SymbolDataDefaults(CurrentSymbolData());
    raster::RasterSymbolOccupy(CurrentSymbolData(), kElement, 0, 0, 20, 20, 0);
  }
  void TearDown() override {
    AutomationAnswerDialog("SzimbolForg", nullptr, nullptr);
    ModuleGlobalsRecord().host->MainWindowHandle = nullptr;
    resources_.reset();
    AutomationReset();
    RasterBaseTest::TearDown();
  }
  int32_t Turn(Answer& answer) {
    AutomationAnswerDialog("SzimbolForg", AnswerTurn, &answer);
    return TurnSymbolOnRaster(20, 20, kElement, 0);
  }
  static int32_t Rotation() { return (logical::LogicalWord(1, 20, 20) >> 18) & 3; }
  std::vector<int32_t> Cells() const {
    std::vector<int32_t> out;
    for (int p = 1; p <= logical::kLogicalPlanes; ++p)
      for (int32_t r = 17; r <= 23; ++r)
        for (int32_t c = 17; c <= 23; ++c) out.push_back(logical::LogicalWord(p, c, r));
    return out;
  }

  std::unique_ptr<WirographResources> resources_;
};

TEST_F(SymbolTurnTest, TurningTwiceGivesTheFirstTurnBack) {
  ASSERT_EQ(Rotation(), 0);
  const std::vector<int32_t> before = Cells();
  Answer turn{{IDOK}};
  EXPECT_EQ(Turn(turn), 1) << "the command goes on with the next symbol";
  EXPECT_EQ(turn.shown, 1);
  EXPECT_FALSE(turn.cutBoxVisible) << "no conflicts: no check box";
  EXPECT_EQ(Rotation(), 2);
  EXPECT_TRUE(logical::LogicalWord(1, 20, 20) & raster::kCellOrigin);
  EXPECT_EQ(logical::LogicalPage().changed, logical::kLogicalPageChanged);
  EXPECT_EQ(Turn(turn), 1);
  EXPECT_EQ(Rotation(), 0);
  EXPECT_EQ(Cells(), before);
}

TEST_F(SymbolTurnTest, SkipAndCancelLeaveTheSymbolAsItWas) {
  const std::vector<int32_t> before = Cells();
  Answer skip{{kSymbolTurnSkip}};
  EXPECT_EQ(Turn(skip), 1) << "skip waits for the next symbol";
  EXPECT_EQ(Cells(), before);
  Answer cancel{{IDCANCEL}};
  EXPECT_EQ(Turn(cancel), 0) << "cancel ends the command";
  EXPECT_EQ(Cells(), before);
}

TEST_F(SymbolTurnTest, AWireAtAFrameCellIsAConflictThatIsCutOnlyWhenAsked) {
  // A wire leaves the frame's right border cell (21, 20), which is no connection point.
  *logical::LogicalWordRef(2, 21, 20) |= 2;
  *logical::LogicalWordRef(2, 22, 20) |= 2;
  Answer keep{{IDOK}};
  EXPECT_EQ(Turn(keep), 1);
  EXPECT_TRUE(keep.cutBoxVisible);
  EXPECT_EQ(SymbolTurn().conflicts, 1);
  EXPECT_TRUE(logical::LogicalWord(2, 21, 20) & 2) << "with the box off the wire stays connected";
  Answer cut{{kSymbolTurnCutBox, IDOK}};
  EXPECT_EQ(Turn(cut), 1);
  EXPECT_EQ(SymbolTurn().cutLinks, 1) << "the choice is remembered";
  EXPECT_FALSE(logical::LogicalWord(2, 21, 20) & 2);
  EXPECT_TRUE(logical::LogicalWord(2, 22, 20) & 2) << "the wire beyond the frame stays";
}

TEST_F(SymbolTurnTest, ASymbolWhoseCellsAreNotFoundIsNotTurned) {
  Answer turn{{IDOK}};
  AutomationAnswerDialog("SzimbolForg", AnswerTurn, &turn);
  EXPECT_EQ(TurnSymbolOnRaster(40, 40, kElement, 0), 0);
  EXPECT_EQ(turn.shown, 0);
}

// A device's turned symbol takes the turn in the device's stored picture of it too, which
// the plans draw: the picture of its connection point's dot is stored anew.
TEST_F(SymbolTurnTest, ATurnedDeviceSymbolStoresItsPictureAnew) {
  namespace fs = std::filesystem;
  fs::create_directories(drive_.Linux("Data"));
  fs::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/SegbaseRc.dll", drive_.Linux("TarvoWin32/SegbaseRc.dll"),
                fs::copy_options::skip_existing);
  ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  int16_t sizes[5] = {12, 255, 256, 4090, 0};
  ASSERT_EQ(DataBaseUnitNewOpen(1, "C:\\Data\\Mezo.Dat", sizes), 0);
  FieldUnit().unit = 1;
  constexpr int32_t kDevice = 7;
  ApparatusStore& a = Apparatus();
  std::memset(&a.record, 0, sizeof a.record);
  ApparatusRecordDefaults(1, 1, 1);
  a.record.symbolCount = 1;
  a.symbols.symbol[0].symbolNumber = 12;
  a.symbols.symbol[0].placed = 1;
  a.symbols.symbol[0].terminalTextCount = 1;
  a.symbols.symbol[0].terminalText[0].pointY = 5.0f;
  ASSERT_EQ(ApparatusRecordWrite(1, kDevice, 1, 1, 0), 0);
  raster::RasterSymbolOccupy(CurrentSymbolData(), kDevice, 1, 0, 40, 20, 0);
  std::vector<uint8_t> picture(4096);
  int read = 0;
  DataBaseSegmensRead(1, 3, kDevice, 4, picture.data(), static_cast<int>(picture.size()), &read);
  EXPECT_LE(read, 0) << "no picture stored before the turn";
  Answer turn{{IDOK}};
  AutomationAnswerDialog("SzimbolForg", AnswerTurn, &turn);
  EXPECT_EQ(TurnSymbolOnRaster(40, 20, kDevice, 1), 1);
  ASSERT_GE(ApparatusRecordRead(1, kDevice, 1, 0), 0);
  EXPECT_EQ(a.symbols.symbol[0].rotation, 2);
  ASSERT_EQ(DataBaseSegmensRead(1, 3, kDevice, 4, picture.data(), static_cast<int>(picture.size()), &read), 0);
  EXPECT_GT(read, 13) << "the dot of the connection point is in the stored picture";
  DataBaseUnitClose(1);
  FieldUnit().unit = 0;
  DataBaseStop();
}

}  // namespace

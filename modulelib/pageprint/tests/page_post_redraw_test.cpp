// The page routine of the post-redraw hook: on cover and single-line pages the bus wire
// names of the page, or while differences are shown those of the stored difference
// drawing (bit 0x20) and in the difference colour (bit 0x10), with the buffer and the
// colours given back afterwards; other pages get nothing.
#include "pageprint/page_post_redraw.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../../logical/tests/draw_recorder.h"
#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "drawing_settings_record.h"
#include "frame/ell.h"
#include "frame/module_globals.h"
#include "plans/page_lock.h"
#include "record_api.h"
#include "stores/field_records.h"
#include "stores/project_services.h"
#include "stores/project_state.h"
#include "temp_drive.h"
#include "title_blocks.h"
#include "win32_automation.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kDifferenceColour = 0x2040C0;
constexpr int kSlot = 23;  // the first slot the difference colour covers

struct Seen {
  std::string text;
  uint32_t slotColour;
  int32_t settingsColour;
  uint32_t lowSlotColour;
};
std::vector<Seen>& SeenNames() {
  static std::vector<Seen> seen;
  return seen;
}

// The names as the output draws them, with the colours the slots have at that moment.
void RecordingOutput() {
  DrawRecorderInstall();
  logical::LogicalOutput().text = [](int32_t) {
    TextAttrib attrib;
    int32_t count = 0;
    double position[2];
    char text[256] = {};
    GetText(&attrib, &count, position, text);
    const ApplDllVezMu* host = ModuleGlobalsRecord().host;
    SeenNames().push_back({std::string(text, static_cast<size_t>(count)), host->BaseStateRecord->ColorsInUse[kSlot],
                           host->DrawingSettingsRecord->Colors[kSlot], host->BaseStateRecord->ColorsInUse[kSlot - 1]});
  };
}

class PagePostRedrawTest : public ::testing::Test {
 protected:
  TempDrive drive_;
  void SetUp() override {
    AutomationReset();
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    host_ = TitleBlockHost();
    ModuleGlobalsRecord().host = host_;
    ell_ = std::make_unique<Ell>();
    std::memset(block_, 0, sizeof block_);
    std::memcpy(block_ + ELL_DIFFERENCE_COLOUR_E, &kDifferenceColour, sizeof kDifferenceColour);
    ell_->DifferenceBlock = block_;
    ModuleGlobalsRecord().ell = ell_.get();
    BusWireDefaults(FieldRecords().busWires);
    std::strcpy(FieldRecords().busWires.name[2], "L1");
    std::strcpy(FieldRecords().busWires.name[4], "D5");
    ASSERT_EQ(LockPageMemoryAll(&stored_, "Diff", 1, 1 << 20, 0), 0);
    DrawingDataAdress(1);
    all_grafik_layers_clear();
    Line({0, 10, 100, 10}, 14003);
    RecordBufferDesc* previous = DrawingDataAdressExt(&stored_, 1);
    all_grafik_layers_clear();
    Line({0, 30, 100, 30}, 14005);
    DrawingDataAdressExt(previous, 1);
    PageDifference().buffer = &stored_;
    keptSlot_ = host_->BaseStateRecord->ColorsInUse[kSlot];
    keptSettings_ = host_->DrawingSettingsRecord->Colors[kSlot];
  }
  void TearDown() override {
    ProjectServices().isDifferent = [](int32_t) -> int32_t { return 0; };
    host_->ModuleOptionBits = 0;
    PageDifference().buffer = nullptr;
    DrawingDataAdress(1);
    all_grafik_layers_clear();
    UnLockPageMemoryAll(&stored_);
    ModuleGlobalsRecord() = ModuleGlobals{};
  }
  static void Line(std::initializer_list<double> points, int32_t graphic) {
    const LineAttrib attrib{0, kSlot, 0};
    std::vector<double> p(points);
    SetLine(&attrib, static_cast<int32_t>(p.size() / 2), p.data());
    const int32_t address = get_record_adress(1001);
    record_write(REC_POLYLINE);
    SetRecordElemType(graphic, address);
  }
  ApplDllVezMu* host_ = nullptr;
  std::unique_ptr<Ell> ell_;
  uint8_t block_[ELL_DIFFERENCE_BLOCK_SIZE];
  RecordBufferDesc stored_{};
  uint32_t keptSlot_ = 0;
  int32_t keptSettings_ = 0;
};

TEST_F(PagePostRedrawTest, TheDifferenceWordChoosesTheNamesAndTheirColour) {
  const struct {
    uint8_t kind;
    bool shown;       // differences are shown
    int32_t word;
    const char* name;  // "" none drawn
    bool differenceColour;
  } cases[] = {
      {6, false, 0x30, "L1", false},  // the word counts only while differences are shown
      {6, true, 0x00, "L1", false},
      {6, true, 0x20, "D5", false},
      {6, true, 0x10, "L1", true},
      {6, true, 0x30, "D5", true},
      {1, true, 0x30, "D5", true},   // a cover page as a single-line page
      {2, true, 0x30, "", false},    // circuit pages and the rest get nothing
      {3, false, 0, "", false},
      {12, false, 0, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << ", shown " << c.shown << ", word " << c.word);
    CurrentFieldState().pageKind = c.kind;
    ProjectServices().isDifferent = c.shown ? [](int32_t) -> int32_t { return 1; } : [](int32_t) -> int32_t { return 0; };
    host_->ModuleOptionBits = c.word;
    SeenNames().clear();
    RecordBufferDesc* before = DrawingDataAdressExt(nullptr, 0);
    pageprint::PagePostRedrawWith(RecordingOutput);
    if (!c.name[0]) {
      EXPECT_TRUE(SeenNames().empty());
    } else {
      ASSERT_EQ(SeenNames().size(), 1u);
      const Seen& seen = SeenNames()[0];
      EXPECT_EQ(seen.text, c.name);
      EXPECT_EQ(seen.slotColour, c.differenceColour ? static_cast<uint32_t>(kDifferenceColour) : keptSlot_);
      EXPECT_EQ(seen.settingsColour, c.differenceColour ? kDifferenceColour : keptSettings_);
      // The slots below 23 keep their colours.
      EXPECT_NE(seen.lowSlotColour, static_cast<uint32_t>(kDifferenceColour));
    }
    // The drawing and its colours are as before.
    EXPECT_EQ(DrawingDataAdressExt(nullptr, 0), before);
    EXPECT_EQ(host_->BaseStateRecord->ColorsInUse[kSlot], keptSlot_);
    EXPECT_EQ(host_->DrawingSettingsRecord->Colors[kSlot], keptSettings_);
  }
}

}  // namespace

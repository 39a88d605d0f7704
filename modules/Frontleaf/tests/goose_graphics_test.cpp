// The GOOSE message drawing on the test base: the picture of a message with a bus wire
// and direct lines, the column layout kept by a placed publisher, removed entries, the
// tracks, and the groups with their items read back through the element callback.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "../../../host/tests/golden_png.h"
#include "buffer_records.h"
#include "db_elem_group.h"
#include "frame/geometry.h"
#include "frame/module_globals.h"
#include "iec/goose_graphics.h"
#include "goose/goose_groups.h"
#include "goose/goose_lines.h"
#include "goose/goose_place.h"
#include "goose_sample.h"
#include "grafik_record.h"
#include "moduleentry/preview_view.h"
#include "paste_buffer.h"
#include "record_api.h"
#include "record_render.h"
#include "stores/project_state.h"
#include "temp_drive.h"
#include "title_blocks.h"
#include "user_transform.h"
#include "volmarkmain.h"
#include "win32_automation.h"
#include "win32_gdi_capture.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

using Records = BufferRecords;
Records Walk() { return BufferRecordsWalk(); }

// Steps to the next group start of the current buffer and reads its header.
void ToGroupStart() {
  while (uint8_t type = next_record(254, 1))
    if (type == REC_GROUP_START) break;
  record_data_read(REC_GROUP_START);
}

bool Has(const Records& r, const std::string& word) {
  for (const std::string& w : r.words)
    if (w == word) return true;
  return false;
}

class GooseGraphicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    ModuleGlobalsRecord().host = TitleBlockHost();
    CurrentProjectSettings().currentField = 1;
    CurrentFieldState().pageNumber = 1;
    GooseSampleFill();
    DrawingDataAdress(0);
    all_grafik_layers_clear();
    GooseLayoutReset();
  }
  void TearDown() override {
    GooseBuffersEmpty();
    ModuleGlobalsRecord().host = nullptr;
  }
  TempDrive drive_;
};

// The whole message as the dialogs preview it: publisher, the two inputs 160 below, one
// bus wire for the attribute of two subscribers, one for the attribute of none, and a
// direct line for the attribute of one.
TEST_F(GooseGraphicsTest, AMessageIsDrawnWithItsBusWiresAndLines) {
  double size[2] = {0, 0};
  GooseMessagePreviewBuild(size, true, false);
  EXPECT_DOUBLE_EQ(size[1], 45);
  const GooseGraphicsState& g = GooseGraphics();
  EXPECT_EQ(std::vector<int32_t>(g.subscriberCounts, g.subscriberCounts + 3), (std::vector<int32_t>{2, 1, 2}));
  DrawingDataAdress(0);
  const Records r = Walk();
  for (const char* word : {"Betap vedelem", "=H01+S1-F1", "LD0", "LLN0", "GCB_Trip", "Kioldas", "PTOC", "XCBR",
                           "general", "q", "stVal", "=H02+S1-F2", "=H03+S1-F3", "=H01+S1-F1/LD0", "GCB_Trip/PTOC/1",
                           "GCB_Trip/XCBR/1"})
    EXPECT_TRUE(Has(r, word)) << word;
  // Two dots on each bus wire of a subscribed attribute, one on the unsubscribed one.
  EXPECT_EQ(r.dots, 2 + 1 + 1);
  EXPECT_EQ(r.groups, 0) << "the preview writes no groups";

  const double world[4] = {g.extents.minX - 5, g.extents.minY - 5, g.extents.maxX + 5, g.extents.maxY + 5};
  HWND window = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 760, 560, nullptr, nullptr, nullptr, nullptr);
  HDC dc = GetDC(window);
  RECT rect{0, 0, 760, 560};
  PreviewViewKept kept;
  ASSERT_TRUE(PreviewViewSet(dc, RGB(0, 0, 0), rect, world, 1.0, &kept));
  set_draw_maszk(1);
  const double zero = 0;
  SetTranszform(0, &zero, &zero, &zero);
  PasteRedraw(1, 2, 252);
  PreviewViewRestore(kept);
  ReleaseDC(window, dc);
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("goose_message_" + std::to_string(getpid()) + ".png");
  ASSERT_TRUE(GdiSaveWindowPng(window, file.string().c_str()));
  ExpectGoldenPng(file, "goose_message.png");
  std::filesystem::remove(file);
  DestroyWindow(window);
  DrawingDataAdress(1);
}

// A placed publisher keeps its columns and width though its texts grow; a removed entry
// draws nothing and takes no width.
TEST_F(GooseGraphicsTest, APlacedPublisherKeepsItsLayoutAndARemovedEntryTakesNoRoom) {
  GooseGraphicsState& g = GooseGraphics();
  double first[2] = {0, 0};
  DrawingDataAdress(0);
  GoosePublisherGraphicsBuild(first, false);
  const double x2 = g.publisherData.entries[2].x;
  g.publisher.flags |= kGooseElementLayoutFixed;
  SampleText(g.publisherData.entries[0].source.dataName, "OpMindenKioldasaVeglegesen");
  SampleText(g.publisher.controlBlock.description, "Egy sokkal hosszabb leiras a vezerlo blokkrol");
  double again[2] = {0, 0};
  GoosePublisherGraphicsBuild(again, false);
  EXPECT_DOUBLE_EQ(again[0], first[0]);
  EXPECT_DOUBLE_EQ(g.publisherData.entries[2].x, x2);

  GooseSampleFill();
  g.publisherData.entries[1].flags = kGooseEntryRemoved;
  all_grafik_layers_clear();
  double size[2] = {0, 0};
  GoosePublisherGraphicsBuild(size, true);
  const Records r = Walk();
  EXPECT_FALSE(Has(r, "q"));
  EXPECT_TRUE(Has(r, "general"));
  double width = 0, half = 0;
  GooseEntryColumnWidth("Op", "general", &width, &half);
  EXPECT_DOUBLE_EQ(g.publisherData.entries[1].x, g.publisherData.entries[0].x + half - kGooseGridStep)
      << "the removed column lies where the next one would start";
  DrawingDataAdress(1);
}

// The first publisher-side track: half the tracks above -80 in steps of 10, 5 lower for
// every track beyond 14, and below the hanging descriptions when they reach it.
TEST_F(GooseGraphicsTest, TheFirstTrackFollowsTheNumberOfTracks) {
  GooseGraphicsState& g = GooseGraphics();
  struct Case {
    int32_t entries;
    double first;
  } cases[] = {{1, -80}, {2, -70}, {3, -70}, {14, -10}, {15, -15}, {20, -10}};
  for (const Case& c : cases) {
    g.inputEntries.clear();
    g.publisher.entryCount = c.entries;
    g.publisherTextsLowest = 0;
    EXPECT_DOUBLE_EQ(SubscriberCountsAndFirstTrack(false), c.first) << c.entries;
  }
  g.publisher.entryCount = 2;
  g.publisherTextsLowest = -73.2;
  EXPECT_DOUBLE_EQ(SubscriberCountsAndFirstTrack(false), -77.5);
  EXPECT_TRUE(g.publisherTrackShifted);
  // One subscriber for each attribute: no tracks.
  GooseSampleFill();
  g.inputEntries.erase(g.inputEntries.begin() + 1);
  g.inputEntries.push_back(SampleSubscription(2, "=H03+S1-F3", 13, 25, 3, GooseSampleIds{}));
  double size[2] = {0, 0};
  GooseMessagePreviewBuild(size, true, false);
  DrawingDataAdress(0);
  EXPECT_EQ(Walk().dots, 0);
  DrawingDataAdress(1);
}

// The three groups written from the work state, and what the callback reads back.
TEST_F(GooseGraphicsTest, TheGroupsCarryTheirItemsAndTheCallbackReadsThemBack) {
  GooseGraphicsState& g = GooseGraphics();
  DrawingDataAdress(0);
  double size[2] = {0, 0};
  g.publisher.entryCount = 0;
  GoosePublisherElementCreate(size, false, true);
  rewind_record();
  ToGroupStart();
  EXPECT_EQ(GetGrafikType(), kGooseGraphicType);
  EXPECT_EQ(JellLength(kGoosePublisherItem), 926);
  EXPECT_EQ(JellLength(kGoosePublisherDataItem), 12) << "no entries: the version text alone";
  grafik_layers_clear();

  GooseSampleFill();
  GoosePublisherElementCreate(size, false, true);
  rewind_record();
  ToGroupStart();
  EXPECT_EQ(JellLength(kGoosePublisherDataItem), 12 + 3 * 437);
  g.publisher = GoosePublisherRecord{};
  ASSERT_EQ(GooseElementCallback(REC_GROUP_START), 2);
  EXPECT_EQ(g.publisher.entryCount, 3);
  EXPECT_EQ(g.publisher.flags & kGooseElementLayoutFixed, kGooseElementLayoutFixed);
  EXPECT_EQ(g.publisherData.entries[2].flags & kGooseEntryPlaced, kGooseEntryPlaced);
  EXPECT_STREQ(g.publisherData.entries[2].source.attributeName, "stVal");
  // Another version text is not decoded.
  GoosePublisherRecord other = g.publisher;
  std::memcpy(other.version, "Goose-V8.40", 12);
  JellDataAppend(kGoosePublisherItem, reinterpret_cast<const uint8_t*>(&other), sizeof other);
  EXPECT_EQ(GooseElementCallback(REC_GROUP_START), 0);
  // A group of the GOOSE type under another name.
  DbElemNamesSet("Goose-Other", "", "");
  EXPECT_EQ(GooseElementCallback(REC_GROUP_START), 0);
  grafik_layers_clear();

  // An input data item longer than its count says is read only that far.
  GooseSampleFill();
  InputRecordsBuild(false);
  ASSERT_EQ(g.inputRecords.size(), 2u);
  GooseInputRecord one = g.inputRecords[0];
  GooseInputData data = g.inputRecordData[0];
  GooseInputElementCreate(one, &data, size, 0, true, true);
  rewind_record();
  ToGroupStart();
  GooseInputData longer = data;
  longer.entries[2] = data.entries[0];
  JellDataAppend(kGooseInputDataItem, reinterpret_cast<const uint8_t*>(&longer), GooseInputDataLength(3));
  ASSERT_EQ(GooseElementCallback(REC_GROUP_START), 3);
  EXPECT_EQ(g.input.entryCount, 2);
  EXPECT_STREQ(g.inputData.entries[1].source.attributeName, "q");
  EXPECT_EQ(g.inputData.entries[2].source.attributeId, 0);
  grafik_layers_clear();

  // A bus wire whose first polyline has three points gives no work polyline.
  GooseBusWireRecord wire{};
  wire.line = LineAttrib{0, 2, 6};
  SampleText(wire.dataName, "Op");
  GooseBusWireElementWrite(wire, 100, 10);
  rewind_record();
  ToGroupStart();
  WorkPolylineState().count = 7;
  EXPECT_EQ(GooseElementCallback(REC_GROUP_START), 4);
  EXPECT_EQ(WorkPolylineState().count, 2);
  EXPECT_DOUBLE_EQ(WorkPolylineState().points[1].x, 100);
  grafik_layers_clear();
  Sort_grafik_layers_clear();
  std::memcpy(wire.version, kGooseBusWireVersion, sizeof kGooseBusWireVersion);
  const LineAttrib line{0, 2, 6};
  WorkPolylineAddPoint(&line, 0, 0);
  WorkPolylineAddPoint(nullptr, 5, 0);
  WorkPolylineAddPoint(nullptr, 5, 5);
  WorkPolylineWrite(0, 0);
  DbElemHeaderReset();
  JellDataAppend(kGooseBusWireItem, reinterpret_cast<const uint8_t*>(&wire), sizeof wire);
  DbElemNamesSet(kGooseBusWireItem, "", "");
  RecordsToDbElem(kGooseGraphicType);
  rewind_record();
  ToGroupStart();
  EXPECT_EQ(GooseElementCallback(REC_GROUP_START), 4);
  EXPECT_EQ(WorkPolylineState().count, 0);
  DrawingDataAdress(1);
}

// One input per subscribing logical device, its entries in the order chosen; the 33rd
// attribute of one subscriber is dropped after a warning beep.
TEST_F(GooseGraphicsTest, ASubscriberTakesAtMost32AttributesAfterABeep) {
  GooseGraphicsState& g = GooseGraphics();
  for (int32_t i = 3; i < kGooseMaxEntries; ++i) g.publisherData.entries[i] = g.publisherData.entries[i % 3];
  g.publisher.entryCount = kGooseMaxEntries;
  const GooseInputEntryRow f2 = g.inputEntries[0], f3 = g.inputEntries[1];
  g.inputEntries.clear();
  for (int32_t i = 0; i <= kGooseMaxEntries; ++i) {
    GooseInputEntryRow row = f2;
    row.entryIndex = i % kGooseMaxEntries;
    g.inputEntries.push_back(row);
  }
  g.inputEntries.push_back(f3);
  AutomationLogClear();
  InputRecordsBuild(false);
  ASSERT_EQ(g.inputRecords.size(), 2u);
  EXPECT_EQ(g.inputRecords[0].entryCount, kGooseMaxEntries);
  EXPECT_EQ(g.inputRecords[1].entryCount, 1);
  EXPECT_EQ(g.inputRecordData[0].entries[31].source.attributeId, g.publisherData.entries[31].source.attributeId);
  EXPECT_EQ(g.inputRecordData[0].entries[0].controlBlockId, g.publisherData.entries[0].controlBlockId);
  EXPECT_GE(AutomationLogFind(AUTOMATION_BEEP, nullptr, 0), 0);
  AutomationLogClear();
  GooseSampleFill();
  InputRecordsBuild(false);
  EXPECT_LT(AutomationLogFind(AUTOMATION_BEEP, nullptr, 0), 0) << "no beep while nothing is dropped";
}

// A line down to an input that would come within 2.5 of a line already drawn across its
// span moves right in steps of 2.5 until it is clear.
TEST_F(GooseGraphicsTest, ALineNearAnEarlierOneMovesRight) {
  GooseGraphicsState& g = GooseGraphics();
  SubscriberCountsAndFirstTrack(false);
  InputRecordsBuild(false);
  GooseInputRecord& f3 = g.inputRecords[1];
  GooseInputData& data = g.inputRecordData[1];
  data.entries[0].x = 12;
  g.inputLines = {{10, 0, -200}, {13, 0, -200}, {40, 0, -100}};
  InputConnectionLinesDraw(f3, data, 0, false);
  ASSERT_EQ(g.inputLines.size(), 4u);
  EXPECT_DOUBLE_EQ(g.inputLines.back().x, 17) << "12 and 14.5 are too close, 17 is clear";
  EXPECT_DOUBLE_EQ(g.inputLines.back().top, g.trackY[0]);
  EXPECT_DOUBLE_EQ(g.inputLines.back().bottom, -160);
}

}  // namespace

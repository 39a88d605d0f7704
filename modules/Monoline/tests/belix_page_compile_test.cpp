// The single-line pages compiled onto one page, on field 1 of the sample project: a
// block of page 1 (its text, frame and reference point on the layer "Blokk illesztés")
// pasted onto the one page at the reference point of the same text there, after what
// lay in the target frame was removed, its layer made on the one page by name; the
// table's limit, a missing fitting layer, and where the bus bar labels go.
#include "belix/belix_page_compile.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../../../modulelib/plans/tests/error_log_capture.h"
#include "../../../modulelib/plans/tests/field_pages_fixture.h"
#include "base_state.h"
#include "base/belix_settings.h"
#include "frame/worker.h"
#include "pages/one_page_view.h"
#include "pages/page_buffers.h"
#include "plans/error_log.h"
#include "base/single_line_settings.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "stores/project_state.h"
#include "utilitymode/utility_mode.h"
#include "win32_automation.h"
#include "win32_memory_faults.h"

using namespace modulekit;

namespace {

constexpr int32_t kSourceFitting = 5, kContentLayer = 2, kOneFitting = 10;

struct Line {
  double x1, y1, x2, y2;
  int32_t layer;
  bool operator==(const Line&) const = default;
};

class BelixPageCompileTest : public FieldPagesTest {
 protected:
  void SetUp() override {
    FieldPagesSetUp(nullptr);
    WorkerKeepRunningSet(1);
    AutomationReset();
    PageTableClear();
    BelixSettings() = BelixXmlSettings{};
    BelixSettings().Graphics = 0;
    log_ = std::make_unique<ErrorLogCapture>(drive_);
  }
  void TearDown() override {
    PageMemoriesFree();
    PageTableClear();
    ExportPagesMemoryRelease();
    SingleLinePageBuffers().pageStampSettings[0] = nullptr;
    SingleLinePageBuffers().pageStampSettings[1] = nullptr;
    OnePageView() = OnePageViewState{};
    log_.reset();
    FieldPagesTest::TearDown();
  }
  static DrawingSettings* Settings() { return TitleBlockHost()->DrawingSettingsRecord; }
  static void LayerName(DrawingSettings* s, int32_t layer, const char* name) {
    std::memset(s->Layers.Names[layer - 1], 0, LAYER_NAME_SIZE);
    std::memcpy(s->Layers.Names[layer - 1], name, std::strlen(name));
    s->Layers.States[layer - 1] = 1;
  }
  static void LineOn(int32_t layer, double x1, double y1, double x2, double y2) {
    const LineAttrib attrib{0, 7, 1};
    const double points[4] = {x1, y1, x2, y2};
    SetLine(&attrib, 2, points);
    SetWriteLayer(layer);
    ASSERT_NE(record_write(REC_POLYLINE), 0);
  }
  // A block's marks: its text, its closed frame and its reference point.
  static void BlockMarks(int32_t layer, const char* text, double tx, double ty, double x1, double y1, double x2,
                         double y2, double rx, double ry) {
    TextAttrib attrib{};
    attrib.width = 2;
    attrib.height = 3;
    const double at[2] = {tx, ty};
    SetText(&attrib, static_cast<int32_t>(std::strlen(text)), at, text);
    SetWriteLayer(layer);
    ASSERT_NE(record_write(REC_TEXT), 0);
    const LineAttrib line{0, 7, 1};
    const double frame[10] = {x1, y1, x2, y1, x2, y2, x1, y2, x1, y1};
    SetLine(&line, 5, frame);
    SetWriteLayer(layer);
    ASSERT_NE(record_write(REC_POLYLINE), 0);
    SymbolAttrib symbol{};
    const double point[2] = {rx, ry};
    const double angle = 0;
    SetSymbol(&symbol, point, &angle);
    SetWriteLayer(layer);
    ASSERT_NE(record_write(REC_SYMBOL), 0);
  }
  // The two-point lines of a drawing (frames left out).
  static std::vector<Line> LinesOf(RecordBufferDesc* desc) {
    RecordBufferDesc* kept = DrawingDataAdressExt(desc, 0);
    std::vector<Line> lines;
    rewind_record();
    for (uint8_t type = next_record(252, 1); type != 0; type = next_record(252, 1)) {
      if (type != REC_POLYLINE) continue;
      const int32_t layer = get_record_layer();
      record_data_read(type);
      int32_t count = 0;
      double p[64];
      GetLine(nullptr, &count, p);
      if (count == 2) lines.push_back({p[0], p[1], p[2], p[3], layer});
    }
    DrawingDataAdressExt(kept, 0);
    return lines;
  }
  // Page 1 with one block around a line on the content layer, loaded into its buffer;
  // the one page with the block's place around an old line, and a line beside it.
  void PagesWithOneBlock() {
    LayerName(Settings(), kSourceFitting, "Blokk illesztés"_cp);
    LayerName(Settings(), kContentLayer, "Gyujtosin");
    BlockMarks(kSourceFitting, "B1", 20, 20, 10, 10, 40, 40, 12, 12);
    LineOn(kContentLayer, 15, 25, 35, 25);
    ASSERT_EQ(PageNumberRegister(1), 1);
    PageList().currentCount = 1;
    KindSettingsKeep();
    ASSERT_EQ(CreateSingleLinePageBuffers(), 0);
    ASSERT_EQ(LoadSingleLinePages(), 0);

    ASSERT_EQ(CreateOnePageBuffers(), 0);
    SingleLinePageBufferState& s = SingleLinePageBuffers();
    auto* one = static_cast<DrawingSettings*>(s.onePageSettings);
    *one = kinds_[0];
    std::memset(one->Layers.Names, 0, sizeof one->Layers.Names);
    LayerName(one, 1, "Alap");
    LayerName(one, kOneFitting, "Blokk illesztés"_cp);
    DrawingSettings* kept = Settings();
    TitleBlockHost()->DrawingSettingsRecord = one;
    RecordBufferDesc* working = DrawingDataAdressExt(&s.onePage, 1);
    all_grafik_layers_clear();   // as a page load starts it
    BlockMarks(kOneFitting, "B1", 120, 120, 100, 100, 160, 160, 105, 105);
    LineOn(1, 110, 130, 150, 130);
    LineOn(1, 200, 200, 220, 200);
    DrawingDataAdressExt(working, 1);
    TitleBlockHost()->DrawingSettingsRecord = kept;
  }

  // The first-page and following-page settings as the export dialog leaves them, both
  // the drawing's own at the start: the dialog's copies of the drawing kept beside them.
  void KindSettingsKeep() {
    OnePageViewState& view = OnePageView();
    view.savedDrawing = DrawingDataAdressExt(nullptr, 0);
    view.singleLinePage = 1;
    kinds_[0] = *Settings();
    kinds_[1] = *Settings();
    view.savedSettings[0] = kinds_[0];
    view.savedSettings[1] = kinds_[0];
    SingleLinePageBuffers().pageStampSettings[0] = &kinds_[0];
    SingleLinePageBuffers().pageStampSettings[1] = &kinds_[1];
  }

  std::vector<std::string> Messages() const {
    std::vector<std::string> ids;
    for (const std::string& line : log_->Lines())
      if (!line.empty() && line[0] == '[') ids.push_back(line);
    return ids;
  }

  std::unique_ptr<ErrorLogCapture> log_;
  DrawingSettings kinds_[2] = {};
};

TEST_F(BelixPageCompileTest, TheBlockIsPastedOnItsPlaceWithItsLayerMadeByName) {
  PagesWithOneBlock();
  RecordBufferDesc* working = DrawingDataAdressExt(nullptr, 0);
  ASSERT_EQ(CompileSinglePagesOnOne(), 0);
  EXPECT_EQ(DrawingDataAdressExt(nullptr, 0), working) << "the working drawing is current again";
  EXPECT_EQ(TitleBlockHost()->DrawingSettingsRecord, Settings());

  SingleLinePageBufferState& s = SingleLinePageBuffers();
  const auto* one = static_cast<const DrawingSettings*>(s.onePageSettings);
  // "Gyujtosin" takes the first free name of the one page.
  EXPECT_STREQ(one->Layers.Names[1], "Gyujtosin");
  // The old line inside the target frame is gone, the one beside it stays, and the
  // block's line lands relative to the reference point (105, 105).
  const std::vector<Line> expected = {{200, 200, 220, 200, 1}, {108, 118, 128, 118, 2}};
  EXPECT_EQ(LinesOf(&s.onePage), expected);
  EXPECT_TRUE(Messages().empty()) << log_->Text();
}

// A line drawn on the one page on a layer that has no name there.
void OnePageLineOnUnnamedLayer(double x1, double y1, double x2, double y2) {
  SingleLinePageBufferState& s = SingleLinePageBuffers();
  ApplDllVezMu* host = TitleBlockHost();
  DrawingSettings* kept = host->DrawingSettingsRecord;
  host->DrawingSettingsRecord = static_cast<DrawingSettings*>(s.onePageSettings);
  RecordBufferDesc* working = DrawingDataAdressExt(&s.onePage, 1);
  const LineAttrib attrib{0, 7, 1};
  const double points[4] = {x1, y1, x2, y2};
  SetLine(&attrib, 2, points);
  SetWriteLayer(9);
  record_write(REC_POLYLINE);
  DrawingDataAdressExt(working, 1);
  host->DrawingSettingsRecord = kept;
}

// What is left on the one page once the places are cleared is looked at for layers
// without a name: lines beside the place are reported once, lines inside it go with it.
TEST_F(BelixPageCompileTest, ALayerWithoutNameIsReportedOnceForWhatIsLeftBesideThePlaces) {
  PagesWithOneBlock();
  OnePageLineOnUnnamedLayer(230, 230, 250, 230);
  OnePageLineOnUnnamedLayer(230, 235, 250, 235);
  ASSERT_EQ(CompileSinglePagesOnOne(), 0);
  EXPECT_EQ(Messages(), std::vector<std::string>{"[2130]"}) << log_->Text();
}

TEST_F(BelixPageCompileTest, ALayerWithoutNameInsideAPlaceGoesWithTheClearing) {
  PagesWithOneBlock();
  OnePageLineOnUnnamedLayer(110, 140, 150, 140);
  ASSERT_EQ(CompileSinglePagesOnOne(), 0);
  EXPECT_TRUE(Messages().empty()) << log_->Text();
}

TEST_F(BelixPageCompileTest, WithoutTheFittingLayerOnTheOnePageNothingIsCompiled) {
  PagesWithOneBlock();
  auto* one = static_cast<DrawingSettings*>(SingleLinePageBuffers().onePageSettings);
  std::memset(one->Layers.Names[kOneFitting - 1], 0, LAYER_NAME_SIZE);
  ASSERT_EQ(CompileSinglePagesOnOne(), 0);
  EXPECT_EQ(LinesOf(&SingleLinePageBuffers().onePage).size(), 2u) << "the one page stays as drawn";
  EXPECT_EQ(Messages(), std::vector<std::string>{"[2103]"}) << log_->Text();
}

// The compilation's steps reach their total (8 a page collected, 8 a page pasted, 8 the
// labels, 4 the page registered) whether page 1 takes part or is skipped.
TEST_F(BelixPageCompileTest, ASkippedPageCountsItsSteps) {
  for (const bool skipped : {false, true}) {
    PagesWithOneBlock();
    if (skipped) std::memset(kinds_[0].Layers.Names[kSourceFitting - 1], 0, LAYER_NAME_SIZE);
    Worker().count = 0;
    ASSERT_EQ(CompileSinglePagesOnOne(), 0);
    EXPECT_EQ(Worker().count.load(), 8 + 8 + 8 + 4) << skipped;
    const std::vector<std::string> messages = Messages();
    EXPECT_EQ(!messages.empty() && messages[0] == "[2101]", skipped) << log_->Text();
    PageMemoriesFree();
    PageTableClear();
    ExportPagesMemoryRelease();
  }
}

// Page 2 is read by the following pages' settings: its fitting layer and layer names
// are not page 1's, and their colours go to the one page.
TEST_F(BelixPageCompileTest, TheFollowingPagesAreReadByTheirOwnSettings) {
  PagesWithOneBlock();
  kinds_[1].Colors[3] = 12345;
  std::memset(kinds_[1].Layers.Names[kSourceFitting - 1], 0, LAYER_NAME_SIZE);
  LayerName(&kinds_[1], 6, "Blokk illesztés"_cp);
  LayerName(&kinds_[1], 3, "Mezo");
  // Page 2 with a block on layer 6 around a line on layer 3, its place on the one page.
  CurrentPageSet(2);
  BlockMarks(6, "B2", 220, 220, 210, 210, 240, 240, 212, 212);
  LineOn(3, 215, 225, 235, 225);
  Settings()->Modified = 1;
  ASSERT_EQ(PageNumberRegister(2), 1);
  CurrentPageSet(1);
  PageList().currentCount = 2;
  PageMemoriesFree();
  PageTableClear();
  ASSERT_EQ(CreateSingleLinePageBuffers(), 0);
  ASSERT_EQ(LoadSingleLinePages(), 0);
  SingleLinePageBufferState& s = SingleLinePageBuffers();
  auto* one = static_cast<DrawingSettings*>(s.onePageSettings);
  {
    DrawingSettings* kept = Settings();
    TitleBlockHost()->DrawingSettingsRecord = one;
    RecordBufferDesc* working = DrawingDataAdressExt(&s.onePage, 1);
    BlockMarks(kOneFitting, "B2", 320, 320, 300, 300, 360, 360, 305, 305);
    DrawingDataAdressExt(working, 1);
    TitleBlockHost()->DrawingSettingsRecord = kept;
  }

  ASSERT_EQ(CompileSinglePagesOnOne(), 0);
  EXPECT_STREQ(one->Layers.Names[2], "Mezo");
  const std::vector<Line> expected = {{200, 200, 220, 200, 1}, {108, 118, 128, 118, 2}, {308, 318, 328, 318, 3}};
  EXPECT_EQ(LinesOf(&s.onePage), expected);
  EXPECT_EQ(one->Colors[3], 12345) << "the following pages' colours";
  EXPECT_TRUE(Messages().empty()) << log_->Text();
}

// Without memory for the block table the run stops with the system's box, and nothing
// of the drawing context is left switched.
TEST_F(BelixPageCompileTest, WithoutMemoryForTheBlockTableTheRunStops) {
  PagesWithOneBlock();
  RecordBufferDesc* working = DrawingDataAdressExt(nullptr, 0);
  AutomationLogClear();
  MemoryAllocationFailAfter(0);
  const int32_t result = CompileSinglePagesOnOne();
  MemoryAllocationFailAfter(-1);
  EXPECT_EQ(result, 1);
  EXPECT_FALSE(WorkerKeepRunning());
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Memory Allocation Error", 0), 0);
  EXPECT_EQ(DrawingDataAdressExt(nullptr, 0), working);
  EXPECT_EQ(LinesOf(&SingleLinePageBuffers().onePage).size(), 2u) << "the one page stays as drawn";
}

// A bus bar's label takes the module's label text and offsets, and its voltage class
// as its colour.
TEST_F(BelixPageCompileTest, TheBusBarLabelTakesTheModulesSettingsAndTheVoltageClass) {
  SingleLineSettingsRecord& settings = SingleLineSettings();
  const SingleLineSettingsRecord kept = settings;
  settings.busBarText.height = 4.0;
  settings.busBarText.width = 3.0;
  settings.busBarText.color = 9;
  settings.busBarTextOffsetX = 5.0;
  settings.busBarTextOffsetY = 1.5;
  utilitymode::UtilityMode().mode = 1;
  const auto keptField = CurrentProjectSettings().currentField;
  CurrentProjectSettings().currentField = 255;   // the project's pages, where the mode holds
  BusWireRecord& wires = FieldRecords().busWires;
  std::snprintf(wires.name[0], sizeof wires.name[0], "S1 120kV");
  std::snprintf(wires.name[1], sizeof wires.name[1], "S2");
  std::memcpy(wires.name[2], "ABCDEFGHIJK", sizeof wires.name[2]);   // the field full, no end
  const LineAttrib attrib{0, 7, 1};
  const double bars[3][4] = {{0, 0, 100, 0}, {0, 50, 100, 50}, {0, 100, 100, 100}};
  for (int i = 0; i < 3; ++i) {
    SetLine(&attrib, 2, bars[i]);
    SetWriteLayer(1);
    SetWriteGrafikType(14001 + i);
    ASSERT_NE(record_write(REC_POLYLINE), 0);
  }
  SetWriteGrafikType(0);
  LabelCompiledBusBars(1);
  std::vector<std::pair<TextAttrib, std::vector<double>>> labels;
  std::vector<std::string> texts;
  rewind_record();
  for (uint8_t type = next_record(252, 1); type != 0; type = next_record(252, 1)) {
    if (type != REC_TEXT) continue;
    record_data_read(type);
    TextAttrib a{};
    int32_t count = 0;
    double at[2] = {};
    char text[64] = {};
    GetText(&a, &count, at, text);
    labels.push_back({a, {at[0], at[1]}});
    texts.emplace_back(text, static_cast<size_t>(count));
  }
  settings = kept;
  utilitymode::UtilityMode().mode = 0;
  CurrentProjectSettings().currentField = keptField;
  ASSERT_EQ(labels.size(), 3u);
  EXPECT_EQ(texts[2], "ABCDEFGHIJ") << "a bus bar's name is at most 10 characters";
  EXPECT_EQ(labels[0].second, (std::vector<double>{5.0, 1.5}));
  EXPECT_EQ(labels[0].first.height, 4.0);
  EXPECT_EQ(labels[0].first.color, 2) << "120 kV";
  EXPECT_EQ(labels[1].first.color, 9) << "no voltage in the name: the label's own colour";
}

// The one page's findings send the log viewer to the one page (level 6, flag 1, page
// 1), not to single-line page 1: a block's text shown twice there, and without a frame.
TEST_F(BelixPageCompileTest, TheOnePagesFindingsAreLocatedOnTheOnePage) {
  LayerName(Settings(), kSourceFitting, "Blokk illesztés"_cp);
  auto table = std::make_unique<PageBlockTable>();
  table->count = 1;
  PageBlockEntry& e = table->entries[0];
  e.page = 1;
  std::snprintf(e.text, sizeof e.text, "B1");
  e.framed = e.referenced = 1;
  for (const double x : {20.0, 60.0}) {
    TextAttrib attrib{};
    const double at[2] = {x, 5};
    SetText(&attrib, 2, at, "B1");
    SetWriteLayer(kSourceFitting);
    ASSERT_NE(record_write(REC_TEXT), 0);
  }
  CollectOnePageBlocks(table.get(), kSourceFitting);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"[2115]", "[2123]"})) << log_->Text();
  std::ifstream in(drive_.Linux("io_test.log"), std::ios::binary);
  const std::string raw{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const auto count = [&](int32_t level, int32_t flag) {
    char what[48];
    std::snprintf(what, sizeof what, ";%i;%i;%i;1;", level, FieldUnit().currentField, flag);
    size_t n = 0;
    for (size_t at = raw.find(what); at != std::string::npos; at = raw.find(what, at + 1)) ++n;
    return n;
  };
  const size_t located = count(6, 1);
  EXPECT_EQ(count(3, 0), 0u) << "none sent to single-line page 1";
  EXPECT_EQ(located, 3u) << "the text twice, its earlier place, the text without a frame";
}

TEST_F(BelixPageCompileTest, The129thIdentificationTextEndsTheCollection) {
  LayerName(Settings(), kSourceFitting, "Blokk illesztés"_cp);
  PageBlockTable* table = new PageBlockTable{};
  for (int i = 0; i < 129; ++i) {
    TextAttrib attrib{};
    char text[8];
    std::snprintf(text, sizeof text, "B%i", i);
    const double at[2] = {static_cast<double>(i), 5};
    SetText(&attrib, static_cast<int32_t>(std::strlen(text)), at, text);
    SetWriteLayer(kSourceFitting);
    ASSERT_NE(record_write(REC_TEXT), 0);
  }
  EXPECT_EQ(CollectPageBlocks(table, kSourceFitting, 1), 1);
  EXPECT_EQ(table->count, 128);
  EXPECT_STREQ(table->entries[127].text, "B127");
  EXPECT_EQ(Messages(), std::vector<std::string>{"[2104]"}) << log_->Text();
  delete table;
}

TEST(BusBarLabels, TheLabelGoesAlongTheFirstSegmentWhereItFits) {
  const BusBarLabelSettings offsets{2.0, 1.0};
  struct Case {
    double x1, y1, x2, y2, length;
    bool fits;
    BusBarLabelPlace place;
  } cases[] = {
      {0, 0, 50, 0, 10, true, {2, 1, 0, 3}},        // to the right
      {50, 0, 0, 0, 10, true, {48, 1, 0, 5}},       // to the left
      {0, 0, 0, 50, 10, true, {1, 2, 90, 3}},       // upward
      {0, 50, 0, 0, 10, true, {0, 49, 90, 5}},      // downward
      {0, 0, 30, 30, 10, true, {0.7071067811865476, 2.1213203435596424, -45, 3}},   // oblique
      {0, 0, 8, 0, 10, false, {}},                  // the name is wider than the segment
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2);
    BusBarLabelPlace place;
    ASSERT_EQ(BusBarLabelPlaceOf(c.x1, c.y1, c.x2, c.y2, c.length, offsets, &place), c.fits);
    if (!c.fits) continue;
    EXPECT_NEAR(place.x, c.place.x, 1e-9);
    EXPECT_NEAR(place.y, c.place.y, 1e-9);
    EXPECT_NEAR(place.angle, c.place.angle, 1e-9);
    EXPECT_EQ(place.alignment, c.place.alignment);
  }
}

}  // namespace

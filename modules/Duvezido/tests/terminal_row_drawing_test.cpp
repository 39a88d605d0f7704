// A device of a terminal row drawn with its symbol from the place symbol database: the
// symbol's drawing laid into the row at the device's outline without its construction
// layer, and its designation where the symbol's place record puts it, in horizontal and
// vertical rows; without the symbol buffer the device keeps its outline only.
#include "../../../modulelib/plans/tests/field_pages_fixture.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "frame/module_root.h"
#include "paste_texts.h"
#include "segbase.h"
#include "stores/place_symbol_record.h"
#include "strips/strip_placement_window.h"
#include "terminalcatalogue/terminal_catalogue.h"
#include "strips/terminal_row_drawing.h"
#include "strips/terminal_row_state.h"
#include "connectionplace/terminal_strip_list.h"

using namespace modulekit;

namespace {

constexpr int kScratch = 21, kSymbol = 7;

struct Line2 {
  double x1, y1, x2, y2;
};

class TerminalRowDevice : public FieldPagesTest {
 protected:
  void SetUp() override {
    FieldPagesSetUp(nullptr);
    ModuleInstallRootSet("C:\\");
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/Data"));
    SymbolDatabaseWrite();
    TerminalRowStateInit();
    TerminalRowDrawState& s = TerminalRows().edited;
    s.deviceSymbols = 1;
    s.deviceDesignations = 1;
    list_ = std::make_unique<connectionplace::TerminalStripRowList>();
    connectionplace::TerminalStripRow& terminal = list_->rows[0];
    std::strcpy(terminal.designation, "-X1:1");
    terminal.kind = connectionplace::kRowTerminal;
    terminal.width = 6, terminal.height = 40, terminal.position = 6;
    connectionplace::TerminalStripRow& device = list_->rows[1];
    std::strcpy(device.designation, "-Q1");
    device.kind = connectionplace::kRowDevice;
    device.width = 20, device.height = 40, device.position = 26;
    device.item = kSymbol;
    list_->count = 2;
    TerminalRowSource& src = TerminalRowCurrent();
    src.list = list_.get();
    src.stripName = "X1";
    terminalcatalogue::TerminalStripPartsCompute(*list_, src.parts);
  }
  void TearDown() override {
    PlaceSymbolBufferFree();
    TerminalRowCurrent() = TerminalRowSource{};
    TerminalRowStateInit();
    FieldPagesTest::TearDown();
  }

  // The place symbol database with one symbol: a line from its corner across its body on
  // layer 1, a construction line on layer 2, and its designation's place.
  void SymbolDatabaseWrite() {
    const char* path = "C:\\TarvoWin32\\Data\\Duvezido.Msf";
    const int16_t levels[5] = {2, 8000, 0, 0, 0};
    ASSERT_EQ(DataBaseUnitNewOpen(kScratch, path, levels), 0);
    ASSERT_EQ(DataBaseSetSegmens(kScratch, 0, 1, 1), 0);
    ASSERT_EQ(DataBaseNameWrite(kScratch, 0, 1, "PlaceSymbolData for TarvoCAD VOLMARK V8.4"), 0);
    ASSERT_EQ(DataBaseSetSegmens(kScratch, 1, kSymbol, 10), 0);
    RecordBufferDesc drawing{};
    ASSERT_EQ(LockPageMemoryAll(&drawing, "Sym", 1, 20000, 0), 0);
    RecordBufferDesc* kept = DrawingDataAdressExt(&drawing, 0);
    grafik_layers_clear();
    const LineAttrib attrib{0, 3, 1};
    for (const auto& [layer, line] : {std::pair{1, Line2{0, 0, 20, 40}}, std::pair{2, Line2{5, 5, 15, 5}}}) {
      SetWriteLayer(layer);
      const double points[4] = {line.x1, line.y1, line.x2, line.y2};
      SetLine(&attrib, 2, points);
      ASSERT_NE(record_write(REC_POLYLINE), 0);
    }
    SetWriteLayer(1);
    terminalcatalogue::DrawingSegmentWrite(kScratch, 1, kSymbol, 1, &drawing);
    DrawingDataAdressExt(kept, 0);
    DrawingDataAdress(1);
    UnLockPageMemoryAll(&drawing);
    PlaceSymbolRecord record{};
    record.labelX = 3, record.labelY = 35, record.labelAngle = 0, record.labelAlignment = 6;
    ASSERT_EQ(DataBaseSegmensWrite(kScratch, 1, kSymbol, 2, &record, sizeof record), 0);
    DataBaseUnitClose(kScratch);
  }

  // The two-point lines of the generated row (the rail line and the outlines have more
  // points or lie on the axis).
  static std::vector<Line2> TwoPointLines() {
    std::vector<Line2> lines;
    DrawingDataAdress(0);
    rewind_record();
    for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
      if (t != REC_POLYLINE) continue;
      record_data_read(t);
      LineAttrib a{};
      int32_t count = 0;
      double p[64];
      GetLine(&a, &count, p);
      if (count == 2 && !(p[1] == 0 && p[3] == 0) && !(p[0] == 0 && p[2] == 0)) lines.push_back({p[0], p[1], p[2], p[3]});
    }
    DrawingDataAdress(1);
    return lines;
  }
  std::unique_ptr<connectionplace::TerminalStripRowList> list_;
};

void ExpectLine(const Line2& got, const Line2& want) {
  EXPECT_NEAR(got.x1, want.x1, 1e-4);
  EXPECT_NEAR(got.y1, want.y1, 1e-4);
  EXPECT_NEAR(got.x2, want.x2, 1e-4);
  EXPECT_NEAR(got.y2, want.y2, 1e-4);
}

TEST_F(TerminalRowDevice, TheSymbolLiesInTheDevicesOutlineWithItsDesignationWhereItsRecordPutsIt) {
  ASSERT_EQ(PlaceSymbolBufferCreate(), 1);
  struct Case {
    const char* name;
    uint8_t vertical, topDown;
    Line2 line;
    double x, y, angle;
  };
  // The device spans 6..26 along the row and ±20 across it; the symbol's corner is the
  // outline's first corner, turned with the row.
  const Case cases[] = {
      {"horizontal", 0, 0, {6, -20, 26, 20}, 9, 15, 0},
      {"bottom to top", 1, 0, {20, 6, -20, 26}, -15, 9, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TerminalRowDrawState& s = TerminalRows().edited;
    s.vertical = c.vertical, s.topDown = c.topDown;
    GenerateTerminalRowDrawing(0, 0);
    const std::vector<Line2> lines = TwoPointLines();
    ASSERT_EQ(lines.size(), 1u) << "the symbol's own line, not its construction line";
    ExpectLine(lines[0], c.line);
    const std::vector<PasteText> texts = PasteTexts();
    const PasteText* designation = PasteTextFind(texts, "-Q1");
    ASSERT_NE(designation, nullptr);
    EXPECT_NEAR(designation->x, c.x, 1e-4);
    EXPECT_NEAR(designation->y, c.y, 1e-4);
    EXPECT_NEAR(std::fmod(designation->angle + 360, 360), c.angle, 1e-4);
    EXPECT_EQ(designation->alignment, 6);
    // The frame takes the designation in.
    const double* frame = TerminalRowCurrent().frame;
    EXPECT_LE(frame[0], designation->x);
    EXPECT_GE(frame[3], designation->y);
  }
}

TEST_F(TerminalRowDevice, WithoutTheSymbolBufferTheDeviceKeepsItsOutlineOnly) {
  GenerateTerminalRowDrawing(0, 0);
  EXPECT_TRUE(TwoPointLines().empty());
  // A designation placed by its code stays: 3 in the middle of the device, upright.
  list_->rows[1].group = 3;
  GenerateTerminalRowDrawing(0, 0);
  const std::vector<PasteText> texts = PasteTexts();
  const PasteText* designation = PasteTextFind(texts, "-Q1");
  ASSERT_NE(designation, nullptr);
  EXPECT_NEAR(designation->x, 16, 1e-4);
  EXPECT_NEAR(designation->y, 0, 1e-4);
  EXPECT_NEAR(designation->angle, 90, 1e-4);
  EXPECT_EQ(designation->alignment, 4);
}

}  // namespace

// The station-bus module's block placement check (the sheet, the lines of the page's
// title block, moved on pages of plan kind 12, and the elements covered) and the group of
// a symbol placed from the catalogue (a place or cabinet symbol's manufacturer with it).
#include "blocks/baylogic_block_placement.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../../../segbase/tests/segbase_fixture.h"
#include "appl_dll_vez_mu.h"
#include "circuit_symbols.h"
#include "db_elem_group.h"
#include "drawing_settings_record.h"
#include "frame/module_globals.h"
#include "placed_groups.h"
#include "plans/page_memory.h"
#include "plandata/stamp.h"
#include "record_api.h"
#include "stores/project_state.h"
#include "stores/catalogues.h"
#include "symbols/symbol_place.h"
#include "title_blocks.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kTableType = 630020;

class BlocksTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    ModuleGlobalsRecord().host = TitleBlockHost();
    std::strcpy(TitleBlockHost()->InstallationRoot, "C:\\");
    view_ = static_cast<DrawingDataPage*>(TitleBlockHost()->DrawingDataPage);
    view_->OriginX = 0;
    view_->OriginY = 0;
    view_->PaperWidth = 420;
    view_->PaperHeight = 297;
    view_->DrawingScale = 1;
    PageMemory() = PageMemoryState{};
    StampFittingGet() = StampFitting{};
    ASSERT_NE(StampMemoryAlloc(2), 0);
    CurrentFieldState().pageKind = 2;
    DrawingDataAdress(1);
    drawing_ = DrawingDataAdressExt(nullptr, 0);
    BufferClear(&Stamp().buffer);
  }
  void TearDown() override {
    if (PageMemory().titleBlock.data) UnLockPageMemoryAll(&PageMemory().titleBlock);
    PageMemory() = PageMemoryState{};
    StampMemoryFree();
    StampFittingGet() = StampFitting{};
    DrawingDataAdress(0);
    grafik_layers_clear();
    DrawingDataAdress(1);
    all_grafik_layers_clear();
    SymbolPlace() = SymbolPlaceState{};
    ModuleGlobalsRecord() = ModuleGlobals{};
    SegbaseTest::TearDown();
  }
  // A title block buffer as a load leaves it before its records.
  void BufferClear(RecordBufferDesc* buffer) {
    DrawingDataAdressExt(buffer, 0);
    grafik_layers_clear();
    DrawingDataAdressExt(drawing_, 0);
  }
  // A horizontal line from x 20 to 200 at height y, written into the buffer.
  void LineWrite(RecordBufferDesc* buffer, double y) {
    DrawingDataAdressExt(buffer, 0);
    const LineAttrib attrib{0, 1, 1};
    const double points[4] = {20, y, 200, y};
    SetLine(&attrib, 2, points);
    record_write(REC_POLYLINE);
    DrawingDataAdressExt(drawing_, 0);
  }
  DrawingDataPage* view_ = nullptr;
  RecordBufferDesc* drawing_ = nullptr;
};

void TableWrite(double x1, double y1, double x2, double y2) { PlacedGroupWrite(kTableType, x1, y1, x2, y2); }

TEST_F(BlocksTest, ATableMustLieStrictlyInsideTheSheet) {
  EXPECT_EQ(baylogic::BlockPlacementCheck(kTableType, 1), 0) << "no table on the page";
  const struct {
    double x1, y1, x2, y2;
    int32_t result;
  } cases[] = {
      {10, 10, 100, 50, 0},
      {0, 10, 100, 50, kBlockOffSheet},     // a corner on the sheet's left border
      {10, 10, 420, 50, kBlockOffSheet},    // on its right border
      {10, 200, 100, 297, kBlockOffSheet},  // on its top
      {10, -5, 100, 50, kBlockOffSheet},
  };
  for (const auto& c : cases) {
    all_grafik_layers_clear();
    TableWrite(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(baylogic::BlockPlacementCheck(kTableType, 1), c.result) << c.x1 << " " << c.y1 << " " << c.x2 << " " << c.y2;
    EXPECT_EQ(DrawingDataAdressExt(nullptr, 0), drawing_);
  }
}

TEST_F(BlocksTest, TheTitleBlockOfThePageMustNotCrossTheTable) {
  // The loaded pages' title block of the following pages: it holds a line through the
  // table, the work buffer (the first page's) one below it.
  RecordBufferDesc& loaded = PageMemory().titleBlock;
  ASSERT_EQ(LockPageMemoryAll(&loaded, "ZiradadPage", 2, 200000, 0), 0);
  PageMemory().titleBlockVariant = 2;
  BufferClear(&loaded);
  LineWrite(&loaded, 30);
  LineWrite(&Stamp().buffer, -20);
  const struct {
    const char* what;
    int32_t page, pageKind;
    double scale, shiftY;
    int32_t result;
  } cases[] = {
      {"the loaded title block of the following pages", 2, 2, 1, 0, kBlockOffSheet},
      {"the work buffer's for the first page", 1, 2, 1, 0, 0},
      {"kind 12 fits the work buffer's title block, moving its line", 1, 12, 1, 50, kBlockOffSheet},
      {"other kinds leave it where it is", 1, 2, 1, 50, 0},
      {"lines are divided by the drawing scale", 1, 12, 0.5, 15, 0},
      {"lines are divided by the drawing scale", 1, 12, 2, 80, kBlockOffSheet},
  };
  all_grafik_layers_clear();
  TableWrite(10, 10, 100, 50);
  for (const auto& c : cases) {
    CurrentFieldState().pageKind = static_cast<uint8_t>(c.pageKind);
    view_->DrawingScale = c.scale;
    StampFittingGet().yOffset = c.shiftY;
    EXPECT_EQ(baylogic::BlockPlacementCheck(kTableType, c.page), c.result) << c.what << " " << c.scale;
    EXPECT_EQ(DrawingDataAdressExt(nullptr, 0), drawing_) << c.what;
  }
  // Nothing was moved for good: the work buffer's line is where it was.
  CurrentFieldState().pageKind = 2;
  view_->DrawingScale = 1;
  EXPECT_EQ(baylogic::BlockPlacementCheck(kTableType, 1), 0);
}

TEST_F(BlocksTest, ALineOfThePageItselfCoversTheTable) {
  TableWrite(10, 10, 100, 50);
  LineWrite(drawing_, 30);
  // Only the title block's lines count as crossing; the page's own is covered.
  EXPECT_EQ(baylogic::BlockPlacementCheck(kTableType, 1), kBlockCovered);
  EXPECT_EQ(BlockPlacementCheck(kTableType, 1), kBlockOffSheet) << "the module library's form";
}

// The symbol databases of the four kinds in the data folder, each with the circuit
// breaker's drawing as its symbol 3.
void SymbolDatabasesWrite(const std::string& folder) {
  std::filesystem::create_directories(folder);
  const std::vector<uint8_t> drawing = CircuitSymbolDrawing(kSymbolCircuitBreaker);
  ASSERT_FALSE(drawing.empty());
  for (int32_t kind = kSymbolCircuit; kind <= kSymbolCabinet; ++kind) {
    const SymbolDatabase* database = SymbolDatabaseOf(kind);
    const int16_t levels[5] = {4, 8, 0, 0, 0};
    ASSERT_EQ(MsfDataBaseCreate(kind, "C:\\TarvoWin32\\Data\\", database->base, levels, database->identification), 0);
    ASSERT_EQ(DataBaseSetSegmens(kind, 1, 3, 1), 0);
    ASSERT_EQ(DataBaseSegmensWrite(kind, 1, 3, 1, drawing.data(), static_cast<int>(drawing.size())), 0);
    ASSERT_EQ(DataBaseUnitClose(kind), 0);
  }
}

struct BuiltGroup {
  int32_t members = 0;
  int32_t headerLength = 0, recordsLength = 0;
  int32_t manufacturer = 0;
  ManufacturerReference reference{};
  double frame[4] = {};
};

// The symbol read into the paste buffer and built as the module builds it.
BuiltGroup SymbolBuild(uint8_t mirror) {
  BuiltGroup g;
  EXPECT_TRUE(PlaceFieldSymbolDataRead());
  baylogic::SymbolGroupBuild(mirror);
  DrawingDataAdress(0);
  const RecordBufferDesc* paste = GetPasteDataAdress();
  rewind_record();
  int32_t start = -1;
  for (uint8_t t = next_record(254, 1); t != 0; t = next_record(254, 1)) {
    const int32_t at = get_record_adress(1002);
    if (t == REC_GROUP_START) {
      start = at;
      DbElemFrameGet(g.frame, nullptr);
      g.manufacturer = JellOlvAdat_Nev("Manufacturer", reinterpret_cast<uint8_t*>(&g.reference), sizeof g.reference);
      GrafikRecord head;
      std::memcpy(&head, paste->data + at, sizeof head);
      std::memcpy(&g.headerLength, paste->data + at + sizeof head + head.stampSize, sizeof g.headerLength);
    } else if (t == REC_GROUP_END) {
      g.recordsLength = at + GROUP_END_RECORD_SIZE - start;
    } else if (t != REC_EMPTY) {
      ++g.members;
    }
  }
  DrawingDataAdress(1);
  return g;
}

TEST_F(BlocksTest, OnlyAPlaceOrCabinetSymbolWithAManufacturerCarriesIt) {
  SymbolDatabasesWrite(drive_.Linux("TarvoWin32/Data"));
  const struct {
    int32_t kind;
    const char* manufacturer;
    bool carried;
  } cases[] = {
      {kSymbolPlace, "Gyártó Kft.", true},
      {kSymbolCabinet, "Szekrénygyár", true},
      {kSymbolPlace, "", false},
      {kSymbolCircuit, "Gyártó Kft.", false},
      {kSymbolSingleLine, "Gyártó Kft.", false},
  };
  int32_t members = -1;
  for (const auto& c : cases) {
    SymbolPlaceState& s = SymbolPlace();
    s.kind = c.kind;
    s.number = 3;
    s.manufacturer = ManufacturerReference{};
    std::strcpy(s.manufacturer.Name, cp1250::FromUtf8(c.manufacturer).c_str());
    s.manufacturer.VersionNumber = 4;
    const BuiltGroup g = SymbolBuild(0);
    if (members < 0) members = g.members;
    EXPECT_GT(g.members, 0) << c.kind;
    EXPECT_EQ(g.members, members) << "every record of the symbol is in the group " << c.kind;
    EXPECT_EQ(g.manufacturer, c.carried ? 33 : JELL_NOT_FOUND) << c.kind << " " << c.manufacturer;
    if (c.carried) {
      EXPECT_EQ(std::memcmp(&g.reference, &s.manufacturer, sizeof g.reference), 0) << c.kind;
    }
    EXPECT_EQ(g.headerLength, g.recordsLength) << "the group's length takes its items " << c.kind;
  }
}

TEST_F(BlocksTest, AMirroredSymbolsGroupTakesTheMirroredExtent) {
  SymbolDatabasesWrite(drive_.Linux("TarvoWin32/Data"));
  SymbolPlaceState& s = SymbolPlace();
  s.kind = kSymbolPlace;
  s.number = 3;
  const BuiltGroup plain = SymbolBuild(0);
  const BuiltGroup mirrored = SymbolBuild(1);
  EXPECT_DOUBLE_EQ(mirrored.frame[0], -plain.frame[2]);
  EXPECT_DOUBLE_EQ(mirrored.frame[2], -plain.frame[0]);
  EXPECT_DOUBLE_EQ(mirrored.frame[1], plain.frame[1]);
  const BuiltGroup both = SymbolBuild(3);
  EXPECT_DOUBLE_EQ(both.frame[1], -plain.frame[3]);
  EXPECT_DOUBLE_EQ(both.frame[0], -plain.frame[2]);
}

}  // namespace

// A device's symbol part drawn by the graphic base: the texts and dots it writes (turned
// by its variant, the prefix characters that count), the extent its preview is fitted
// to, and the upright picture of a turned circuit breaker with its designation, part
// label and connection labels.
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "../../../host/tests/golden_png.h"
#include "../../../segbase/tests/segbase_fixture.h"
#include "circuit_symbols.h"
#include "cp1250.h"
#include "devices/symbol_part_draw.h"
#include "devices/type_change_check.h"
#include "devices/type_change_rows.h"
#include "frame/list_ctrl.h"
#include "frame/module_globals.h"
#include "grafik_record.h"
#include "record_api.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "symbols/symbol_graphics.h"
#include "title_blocks.h"
#include "win32_gdi_capture.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kSymbols = 4;

class SymbolPartDraw : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    ModuleGlobalsRecord().host = TitleBlockHost();
    ASSERT_EQ(CircuitSymbolDatabaseWrite(kSymbols, "C:\\Data\\", kCircuitSymbolBase, true), 0);
    uint8_t* settings = reinterpret_cast<uint8_t*>(&CurrentProjectSettings());
    settings[9] = '-';
    settings[10] = ' ';  // no connection prefix: a blank does not count
    const double radius = 0.6;
    std::memcpy(settings + 998, &radius, sizeof radius);
    const LineAttrib line{0, 0, 1};
    std::memcpy(settings + 986, &line, sizeof line);
    std::memset(&device_, 0, sizeof device_);
    std::strcpy(device_.designation, "Q1");
    SymbolPartDeviceSlot() = &device_;
    part_ = ApparatusSymbolRecord{};
    part_.symbolNumber = kSymbolCircuitBreaker;
    part_.placed = 1;
    part_.rotation = 1;
    part_.designationMark = 1;
    part_.terminalTextCount = 2;
    const float frame[4] = {-5, -7.5f, 5, 7.5f};
    std::memcpy(part_.frame, frame, sizeof frame);
    const float designation[3] = {6, 2, 0};
    std::memcpy(part_.designation, designation, sizeof designation);
    const float label[3] = {6, -3, 0};
    std::memcpy(part_.freeTextPosition, label, sizeof label);
    std::strcpy(part_.freeText, "Főkapcsoló"_cp);
    for (int k = 0; k < 2; ++k) {
      ApparatusTerminalText& t = part_.terminalText[k];
      t.pointX = 0;
      t.pointY = k == 0 ? 7.5f : -7.5f;
      t.textX = 1.5f;
      t.textY = k == 0 ? 6.0f : -7.0f;
      std::snprintf(t.text, sizeof t.text, "%i", k + 1);
    }
  }
  void TearDown() override {
    SymbolPartDeviceSlot() = nullptr;
    ModuleGlobalsRecord().host = nullptr;
    DataBaseUnitClose(kSymbols);
    SegbaseTest::TearDown();
  }
  // The records of the paste buffer by type, with the texts written.
  struct Written {
    int texts = 0, filledArcs = 0, arcs = 0;
  };
  static Written Records() {
    Written w;
    rewind_record();
    for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
      w.texts += t == REC_TEXT;
      w.filledArcs += t == REC_FILLED_ARC;
      w.arcs += t == REC_ARC;
    }
    return w;
  }
  ApparatusRecord device_;
  ApparatusSymbolRecord part_;
};

TEST_F(SymbolPartDraw, APartWritesItsTextsAndTwoRecordsPerDot) {
  DrawingDataAdress(0);
  all_grafik_layers_clear();
  SymbolPartRecordDraw(part_, 0);
  const Written w = Records();
  EXPECT_EQ(w.texts, 4);  // designation, part label, two connection labels
  EXPECT_EQ(w.filledArcs, 2);
  EXPECT_EQ(w.arcs, 2);
  // A hidden designation and an empty label write nothing.
  all_grafik_layers_clear();
  ApparatusSymbolRecord bare = part_;
  bare.designationMark = 0;
  bare.freeText[0] = 0;
  SymbolPartRecordDraw(bare, 0);
  EXPECT_EQ(Records().texts, 2);
  DrawingDataAdress(1);
}

TEST_F(SymbolPartDraw, FunctionTextsAndTheTypeBlockComeWhenThePartsLabelsAskForThem) {
  DrawingDataAdress(0);
  ApparatusSymbolRecord part = part_;
  std::strcpy(part.terminalLabel[0], "Be");
  NominalTextBlock block{};
  std::strcpy(block.text, "Vezérlés"_cp);
  std::memcpy(part.nominalText, &block, sizeof block);
  all_grafik_layers_clear();
  SymbolPartRecordDraw(part, 0);
  EXPECT_EQ(Records().texts, 4) << "neither the function texts nor the block are asked for";
  part.labelBits = 0x01;
  block.flags = kNominalDraw;
  std::memcpy(part.nominalText, &block, sizeof block);
  all_grafik_layers_clear();
  SymbolPartRecordDraw(part, 0);
  EXPECT_EQ(Records().texts, 6);  // and the function text of connection 1 and the block's text
  DrawingDataAdress(1);
}

TEST_F(SymbolPartDraw, ThePreviewIsFittedUprightAndAtLeastThirtyUnitsWide) {
  DrawingDataAdress(0);
  double lower[2] = {-15, -15}, upper[2] = {15, 15};
  EXPECT_EQ(SymbolPartPreviewBuild(part_, 0, lower, upper), -90.0);
  EXPECT_LE(lower[0], -15);
  EXPECT_GE(upper[1], 15);
  ApparatusSymbolRecord large = part_;
  large.frame[2] = 40;
  lower[0] = lower[1] = -15;
  upper[0] = upper[1] = 15;
  SymbolPartPreviewBuild(large, 0, lower, upper);
  EXPECT_EQ(upper[0], 40);
  DrawingDataAdress(1);
  EXPECT_EQ(SymbolPartVariantAngle(0), 0.0);
  EXPECT_EQ(SymbolPartVariantAngle(2), 180.0);
  EXPECT_EQ(SymbolPartVariantAngle(7), 270.0);
}

TEST_F(SymbolPartDraw, ATurnedPartIsShownUpright) {
  HWND window = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 180, 140, nullptr, nullptr, nullptr, nullptr);
  HWND picture = CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE, 0, 0, 160, 120, window,
                                 reinterpret_cast<HMENU>(static_cast<intptr_t>(100)), nullptr, nullptr);
  HDC dc = GetDC(picture);
  RECT rect{};
  GetClientRect(picture, &rect);
  DrawingDataAdress(0);
  SymbolPartPreviewPaint(dc, RGB(255, 255, 216), rect, part_, 0);
  DrawingDataAdress(1);
  ReleaseDC(picture, dc);
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("symbol_part_preview_" + std::to_string(getpid()) + ".png");
  ASSERT_TRUE(GdiSaveWindowPng(picture, file.string().c_str()));
  ExpectGoldenPng(file, "symbol_part_preview.png");
  std::filesystem::remove(file);
  DestroyWindow(window);
}

// Two rows of the comparison: old part 1 (the breaker) went to new symbol 2 with its
// frame one step to the left and could go elsewhere too; old part 2 (a make contact) is
// placed and found no partner; the new type's first symbol stays free.
TEST_F(SymbolPartDraw, TheComparisonRowsShowThePairsTheirMarksAndPictures) {
  TypeChangeComparison& c = TypeChangeComparisonState();
  c = TypeChangeComparison{};
  c.oldTable.assign(kTypeChangeParts, ApparatusSymbolRecord{});
  c.newTable.assign(kTypeChangeParts, ApparatusSymbolRecord{});
  c.oldMatrix.assign(kTypeChangeParts, SymbolComparisonEntry{});
  c.newMatrix.assign(kTypeChangeParts, SymbolComparisonEntry{});
  c.oldTable[0] = part_;
  c.oldTable[0].page = 2;
  c.oldTable[0].column = 10;
  c.oldTable[0].row = 5;
  std::strcpy(c.oldTable[0].terminalList, "Megszakító"_cp);
  c.oldTable[1] = part_;
  c.oldTable[1].symbolNumber = kSymbolMakeContact;
  c.oldTable[1].rotation = 0;
  c.oldTable[1].freeText[0] = 0;
  std::strcpy(c.oldTable[1].terminalList, "Záró érintkező"_cp);
  c.newTable[0] = c.oldTable[1];
  c.newTable[0].placed = 0;
  c.newTable[1] = c.oldTable[0];
  std::strcpy(c.oldMatrix[0].className, "Kapcsoló"_cp);
  c.oldMatrix[0].symbolClass = 12;
  c.oldMatrix[0].rowByte = kPairAmbiguous;
  c.quality[0] = kShiftLeft;
  c.newMatrix[1].rowByte = kShiftLeft;
  TypeChangeMatch& m = TypeChangeMatchState();
  m = TypeChangeMatch{};
  m.oldCount = m.newCount = 2;
  for (int i = 0; i < kTypeChangeParts; ++i) m.oldTarget[i] = m.newOld[i] = -1;
  m.oldTarget[0] = 1;
  m.newOld[1] = 0;
  c.largestTerminals = 8;
  c.currentPart = -1;

  const int32_t widths[10] = {70, 110, 60, 40, 55, 55, 70, 110, 60, 40};
  ListControlDesc record = ListCtrlRecordMake("TypeChangeRows", 10, 21081, 1663, widths);
  const int height = 14 * 8 + 2;
  HWND window = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 690, 2 * height + 20, nullptr, nullptr, nullptr, nullptr);
  HWND picture = CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE, 0, 0, 670, 2 * height, window,
                                 reinterpret_cast<HMENU>(static_cast<intptr_t>(100)), nullptr, nullptr);
  HDC dc = GetDC(picture);
  for (int row = 0; row < 2; ++row) {
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_LISTVIEW;
    item.CtlID = 1663;
    item.itemID = static_cast<UINT>(row);
    item.itemData = static_cast<ULONG_PTR>(row);
    item.hDC = dc;
    item.rcItem = {0, row * height, 670, (row + 1) * height};
    TypeChangeRowDraw(&item, nullptr, &record, 0);
  }
  ReleaseDC(picture, dc);
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("type_change_rows_" + std::to_string(getpid()) + ".png");
  ASSERT_TRUE(GdiSaveWindowPng(picture, file.string().c_str()));
  ExpectGoldenPng(file, "type_change_rows.png");
  std::filesystem::remove(file);
  DestroyWindow(window);
  c = TypeChangeComparison{};
}

}  // namespace

// The BELIX variant's single-line page, one page and title blocks.
#include "belix_sample.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "appl_dll_vez_mu.h"
#include "circuit_symbols.h"
#include "cp1250.h"
#include "drawing_settings_record.h"
#include "drawing_size.h"
#include "grafik_record.h"
#include "plan_page_file.h"
#include "plandata/stamp.h"
#include "plans/plan_pages.h"
#include "record_api.h"
#include "sample_project.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/field_records.h"
#include "stores/record_text.h"
#include "title_blocks.h"
#include "utility_catalogues.h"
#include "utility_sample_data.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {


// The layer of the block marks: the first without a name in a new drawing's layer
// table (a file keeps the names up to the first empty one).
int g_fittingLayer = 0;

// A field's single-line drawing (page f of the common part for field f) is one block,
// named by the field's identifier, with its reference point; the one page takes field f's
// block at the same place moved kOnePageStep to the right per field, inside the field's
// outline and identifier drawn there as on the field's page.
struct FieldBlock {
  double frame[4];
  double reference[2];
};
constexpr FieldBlock kFieldBlocks[3] = {
    {{10, 40, 300, 225}, {12, 42}},
    // The transformer's and the distribution's drawings reach higher and lower.
    {{10, 30, 300, 236}, {12, 32}},
    {{10, 30, 300, 236}, {12, 32}},
};
constexpr int kBlockFields = 3;
constexpr double kOnePageStep = 420;

std::string BlockText(int field) { return std::string("=") + SampleFieldDesignation(field); }

// The layers of the single-line evaluation in the names by which the BELIX checks read
// a 20 kV field's page (its wires and connection dots lie on the bus bar layer); the
// evaluation's other layers keep their names.
bool BelixLayersName() {
  DrawingSettings* settings = TitleBlockHost()->DrawingSettingsRecord;
  if (settings == nullptr) return false;
  static const char* const kNames[] = {"30-20-10kV-os mező határ", "30-20-10kV-os tervjel", "30-20-10kV-os készülék",
                                       "30-20-10kV-os gyűjtősín"};
  int layer = kSingleLineOutlines;
  for (const char* name : kNames) {
    const std::string wanted = cp1250::FromUtf8(name);
    std::memset(settings->Layers.Names[layer - 1], 0, LAYER_NAME_SIZE);
    std::memcpy(settings->Layers.Names[layer - 1], wanted.c_str(), wanted.size());
    settings->Layers.States[layer - 1] = 1;
    ++layer;
  }
  return true;
}

bool FittingLayerNamed() {
  DrawingSettings* settings = TitleBlockHost()->DrawingSettingsRecord;
  if (settings == nullptr) return false;
  int free = 0;
  while (free < LAYER_COUNT && settings->Layers.Names[free][0] != 0) ++free;
  if (free == LAYER_COUNT) return false;
  const std::string wanted = cp1250::FromUtf8("Blokk illesztés");
  std::memcpy(settings->Layers.Names[free], wanted.c_str(), wanted.size());
  settings->Layers.States[free] = 1;
  g_fittingLayer = free + 1;
  return true;
}

bool BlockMarksWrite(int field, double dx) {
  const FieldBlock& b = kFieldBlocks[field - 1];
  SetWriteGrafikType(0);
  TextAttrib text{};
  text.color = 7;
  text.height = 3;
  text.width = 2.4;
  const std::string name = BlockText(field);
  const double at[2] = {b.frame[0] + 5 + dx, b.frame[3] - 7};
  SetText(&text, static_cast<int32_t>(name.size()), at, name.c_str());
  SetWriteLayer(g_fittingLayer);
  if (record_write(REC_TEXT) == 0) return false;
  const LineAttrib line{0, 7, 1};
  const double x1 = b.frame[0] + dx, x2 = b.frame[2] + dx, y1 = b.frame[1], y2 = b.frame[3];
  const double frame[10] = {x1, y1, x2, y1, x2, y2, x1, y2, x1, y1};
  SetLine(&line, 5, frame);
  SetWriteLayer(g_fittingLayer);
  if (record_write(REC_POLYLINE) == 0) return false;
  SymbolAttrib symbol{};
  const double angle = 0;
  const double reference[2] = {b.reference[0] + dx, b.reference[1]};
  SetSymbol(&symbol, reference, &angle);
  SetWriteLayer(g_fittingLayer);
  if (record_write(REC_SYMBOL) == 0) return false;
  SetWriteLayer(1);
  return true;
}

// The one page holds each field's outline and identifier round its block's place, as the
// field's own page has them, so that what is pasted into the place lies in its field.
bool OnePageFieldWrite(int field, double dx) {
  const LineAttrib line{0, 7, 1};
  const double outline[10] = {-8 + dx, -32, 402 + dx, -32, 402 + dx, 255, -8 + dx, 255, -8 + dx, -32};
  SetLine(&line, 5, outline);
  SetWriteLayer(kSingleLineOutlines);
  if (record_write(REC_POLYLINE) == 0) return false;
  TextAttrib text{};
  text.color = 7;
  text.height = 3;
  text.width = 2.4;
  const double at[2] = {dx, 238};
  const std::string identifier = BlockText(field);
  SetText(&text, static_cast<int32_t>(identifier.size()), at, identifier.c_str());
  SetWriteLayer(kSingleLineIdentifiers);
  if (record_write(REC_TEXT) == 0) return false;
  SetWriteLayer(1);
  return true;
}

// The single-line data as the registry takes it: each device on the single-line pages
// with the BELIX code of its kind at its field's voltage, each bus bar of a catalogue bus
// bar type for its voltage.

// The BELIX codes of a kind by BELIX voltage index (220 kV, 120 kV, 30 kV, 20 kV, 10 kV,
// 6 kV, 3 kV, 0,4 kV), as the registry's kind table lists them.
using BelixCodes = uint8_t[8];
constexpr BelixCodes kBelixBusBarCodes = {1, 26, 51, 76, 101, 126, 151, 176};
struct BelixKind {
  int16_t symbol;
  BelixCodes codes;
};
constexpr BelixKind kBelixKinds[] = {
    {kSymbolCircuitBreaker, {17, 43, 68, 93, 118, 143, 168, 193}},
    {kSymbolDisconnector, {18, 44, 69, 94, 119, 144, 169, 194}},
    {kSymbolTransformer, {21, 47, 72, 97, 122, 147, 172, 197}},
    {kSymbolCurrentTransformer, {2, 27, 52, 77, 102, 127, 152, 177}},
    {kSymbolEarthingSwitch, {8, 33, 58, 83, 108, 133, 158, 183}},
};
constexpr int kBelix20kV = 3, kBelix04kV = 7;

// The BELIX voltage index of field f (1-3) by the first letter of its name among the
// registry's letters D, E, H, J, K, M (6 kV and 3 kV) and N; -1 for any other.
int FieldBelixVoltage(int field) {
  static const char kLetters[] = "DEHJKMN";
  const char letter = SampleFieldDesignation(field)[0];
  const char* at = letter != 0 ? std::strchr(kLetters, letter) : nullptr;
  if (at == nullptr) return -1;
  const int position = static_cast<int>(at - kLetters);
  return position == 6 ? kBelix04kV : position;
}

int16_t BelixCodeOf(int16_t symbol, int field) {
  const int voltage = FieldBelixVoltage(field);
  if (voltage < 0) return 0;
  for (const BelixKind& kind : kBelixKinds)
    if (kind.symbol == symbol) return kind.codes[voltage];
  return 0;
}

int16_t BelixBusBarCode(int voltage) { return kBelixBusBarCodes[voltage]; }

// The mark of a project made for the DUNO utility's single-line data, as the project
// manager writes it into a new project of that kind.
bool ProjectMarkWrite(const char* all) {
  const std::string path = std::string(all) + kSampleProjectName + ".Let";
  if (DataBaseUnitOpen(0, path.c_str(), 1) != 0) return false;
  int16_t mark[12] = {};
  std::memcpy(mark, kSampleBelixProjectMark, sizeof kSampleBelixProjectMark);
  const bool written = DataBaseJellemzoWrite(0, 0, 1, mark, 12) == 0;
  return DataBaseUnitClose(0) == 0 && written;
}

}  // namespace

int BelixSamplePagesWrite(const char* all) {
  if (!ProjectMarkWrite(all)) return 1;
  CatalogueBusBar bars[2] = {{"Gyűjtősín 24 kV", "Cu 40x10", "630 A\t16 kA\tCu", kBelix20kV},
                             {"Gyűjtősín 0,4 kV", "Cu 60x10", "1000 A\t50 kA\tCu", kBelix04kV}};
  if (!CatalogueBusBarsWrite(all, bars, 2) || !CommonPartDevicesCoded(all, BelixCodeOf) ||
      !CommonPartBusBarsTyped(all, bars, 2, FieldBelixVoltage, BelixBusBarCode))
    return 1;
  if (TitleBlockBaseStart() != 0) return 1;
  DefaultDrawingSettings();
  SingleLineLayersName(TitleBlockHost()->DrawingSettingsRecord->Layers);
  if (!BelixLayersName() || !FittingLayerNamed()) return 1;
  // The single-line pages are drawn with their title block's settings.
  for (const char* block : {"Monoline_1.Emb", "Monoline_2.Emb"})
    if (TitleBlockWrite(all, block) != 0) return 1;
  const std::string folder = std::string(all) + kSingleLineFolder;
  // Field f's drawing, page f of the common part, is marked as its block.
  for (int field = 1; field <= kBlockFields; ++field) {
    const std::string page = "Monoline_" + std::to_string(field) + ".Grf";
    grafik_layers_clear();
    if (LoadVolmarkTervlap(1, PlanPageSignature(), folder.c_str(), page.c_str(), 0, 0) != 1) return 1;
    if (!BelixLayersName() || !BlockMarksWrite(field, 0)) return 1;
    if (SaveVolmarkTervlap(PlanPageSignature(), folder.c_str(), page.c_str(), 0) != 0) return 1;
  }
  // The one page (page 1 of the common part's first general plan) keeps its own
  // settings, with the layer named as well.
  grafik_layers_clear();
  DefaultDrawingSettings();
  SingleLineLayersName(TitleBlockHost()->DrawingSettingsRecord->Layers);
  if (!BelixLayersName() || !FittingLayerNamed()) return 1;
  for (int field = 1; field <= kBlockFields; ++field) {
    const double dx = kOnePageStep * (field - 1);
    if (!OnePageFieldWrite(field, dx) || !BlockMarksWrite(field, dx)) return 1;
  }
  if (SaveVolmarkTervlap(PlanPageSignature(), folder.c_str(), "Vuderav_1_1.Grf", 1) != 0) return 1;
  grafik_layers_clear();
  return 0;
}

int BelixEarlierProjectMake(const char* all) {
  // The project's own catalogues carry the earlier BELIX stamp.
  if (CatalogueStampWrite(all, false, kSampleBelixV1Stamp) != 0 ||
      CatalogueStampWrite(all, true, kSampleBelixV1Stamp, kSampleUtilitySymbolLimit) != 0)
    return 1;
  const std::string path = std::string(all) + kSampleProjectName + ".Let";
  if (DataBaseUnitOpen(0, path.c_str(), 1) != 0) return 1;
  // A V9.1 project without the utility's mark, whose data lie on the common part only:
  // its fields are named but hold no data of their own.
  int r = DataBaseNameWrite(0, 0, 1, "ProjectData for TarvoCAD VOLMARK V9.1");
  const int16_t noMark[12] = {};
  r |= DataBaseJellemzoWrite(0, 0, 1, noMark, 12);
  static FieldTitleTable titles;
  int length = 0;
  r |= DataBaseSegmensRead(0, 1, 1, 4, &titles, sizeof titles, &length);
  if (r == 0 && length == static_cast<int>(sizeof titles)) {
    for (int field = 1; field < kCommonPart; ++field)
      if (titles.flag[field - 1] == 2) titles.flag[field - 1] = 1;
    r |= DataBaseSegmensWrite(0, 1, 1, 4, &titles, sizeof titles);
  } else {
    r = 1;
  }
  return (DataBaseUnitClose(0) | r) != 0;
}

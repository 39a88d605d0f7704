// The BELIX variant's single-line page, one page and title blocks.
#include "belix_sample.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "drawing_settings_record.h"
#include "drawing_size.h"
#include "grafik_record.h"
#include "plan_page_file.h"
#include "plandata/stamp.h"
#include "plans/plan_pages.h"
#include "record_api.h"
#include "title_blocks.h"
#include "work_area.h"

namespace {

// The layer of the block marks: the first without a name in a new drawing's layer
// table (a file keeps the names up to the first empty one).
int g_fittingLayer = 0;
// The block around the single-line drawing of field 1, and its reference point: the one
// page takes it at the same place.
constexpr double kBlock[4] = {10, 40, 300, 225};
constexpr double kReference[2] = {12, 42};
constexpr char kBlockText[] = "=H01";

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

bool BlockMarksWrite() {
  SetWriteGrafikType(0);
  TextAttrib text{};
  text.color = 7;
  text.height = 3;
  text.width = 2.4;
  const double at[2] = {kBlock[0] + 5, kBlock[3] - 7};
  SetText(&text, static_cast<int32_t>(std::strlen(kBlockText)), at, kBlockText);
  SetWriteLayer(g_fittingLayer);
  if (record_write(REC_TEXT) == 0) return false;
  const LineAttrib line{0, 7, 1};
  const double frame[10] = {kBlock[0], kBlock[1], kBlock[2], kBlock[1], kBlock[2],
                            kBlock[3], kBlock[0], kBlock[3], kBlock[0], kBlock[1]};
  SetLine(&line, 5, frame);
  SetWriteLayer(g_fittingLayer);
  if (record_write(REC_POLYLINE) == 0) return false;
  SymbolAttrib symbol{};
  const double angle = 0;
  SetSymbol(&symbol, kReference, &angle);
  SetWriteLayer(g_fittingLayer);
  if (record_write(REC_SYMBOL) == 0) return false;
  SetWriteLayer(1);
  return true;
}

}  // namespace

int BelixSamplePagesWrite(const char* all) {
  if (TitleBlockBaseStart() != 0) return 1;
  DefaultDrawingSettings();
  if (!FittingLayerNamed()) return 1;
  // The single-line pages are drawn with their title block's settings.
  for (const char* block : {"Monoline_1.Emb", "Monoline_2.Emb"})
    if (TitleBlockWrite(all, block) != 0) return 1;
  const std::string field = std::string(all) + "MEZO__1\\";
  grafik_layers_clear();
  if (LoadVolmarkTervlap(1, PlanPageSignature(), field.c_str(), "Monoline_1.Grf", 0, 0) != 1) return 1;
  if (!BlockMarksWrite()) return 1;
  if (SaveVolmarkTervlap(PlanPageSignature(), field.c_str(), "Monoline_1.Grf", 0) != 0) return 1;
  // The one page (page 1 of the field's first general plan) keeps its own settings, with
  // the layer named as well.
  grafik_layers_clear();
  DefaultDrawingSettings();
  if (!FittingLayerNamed() || !BlockMarksWrite()) return 1;
  if (SaveVolmarkTervlap(PlanPageSignature(), field.c_str(), "Vuderav_1_1.Grf", 1) != 0) return 1;
  grafik_layers_clear();
  return 0;
}

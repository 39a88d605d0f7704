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
#include "work_area.h"

namespace {

// The utility's project keeps its single-line data on the common part.
constexpr char kSingleLineFolder[] = "Project\\";

// The layer of the block marks: the first without a name in a new drawing's layer
// table (a file keeps the names up to the first empty one).
int g_fittingLayer = 0;
// The block around the single-line drawing of field 1, and its reference point: the one
// page takes it at the same place.
constexpr double kBlock[4] = {10, 40, 300, 225};
constexpr double kReference[2] = {12, 42};
constexpr char kBlockText[] = "=J01";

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

// The one page holds the field's outline and identifier round the block's place, as the
// field's own page has them, so that what is pasted into the place lies in its field.
bool OnePageFieldWrite() {
  const LineAttrib line{0, 7, 1};
  const double outline[10] = {-8, -32, 402, -32, 402, 255, -8, 255, -8, -32};
  SetLine(&line, 5, outline);
  SetWriteLayer(kSingleLineOutlines);
  if (record_write(REC_POLYLINE) == 0) return false;
  TextAttrib text{};
  text.color = 7;
  text.height = 3;
  text.width = 2.4;
  const double at[2] = {0, 238};
  const std::string identifier = std::string("=") + SampleFieldDesignation(1);
  SetText(&text, static_cast<int32_t>(identifier.size()), at, identifier.c_str());
  SetWriteLayer(kSingleLineIdentifiers);
  if (record_write(REC_TEXT) == 0) return false;
  SetWriteLayer(1);
  return true;
}

// The field's data as the utility's registry takes it: each device on the single-line
// page with the BELIX code of its kind at 20 kV and its type and nominal data named as the
// catalogue names them, and the bus bar assigned a bus bar type of the catalogue.
constexpr int kCatalogueUnit = 2, kFieldUnit = 1;
// More than the field's devices.
constexpr int kFieldDevices = 16;
constexpr int kKindLevel = 2, kTypeLevel = 3, kNominalLevel = 4;
constexpr int16_t kBelixBusBar20kV = 76, kBelixBreaker20kV = 93, kBelixDisconnector20kV = 94;
constexpr char kBusBarKindName[] = "Gyűjtősín 24 kV";
constexpr char kBusBarTypeName[] = "Cu 40x10";
constexpr char kBusBarNominal[] = "630 A\t16 kA\tCu";

struct CatalogueBusBar {
  int type = 0, nominal = 0;
};

// The bus bar kind with its one type and nominal data, on the first free elements.
bool BusBarTypeWrite(const char* all, CatalogueBusBar& out) {
  const std::string path = std::string(all) + "Keszulek.Msf";
  if (DataBaseUnitOpen(kCatalogueUnit, path.c_str(), 1) != 0) return false;
  int kind = 0;
  bool ok = DataBaseFirstEmpty(kCatalogueUnit, kKindLevel, 1, &kind) == 0 &&
            DataBaseFirstEmpty(kCatalogueUnit, kTypeLevel, 1, &out.type) == 0 &&
            DataBaseFirstEmpty(kCatalogueUnit, kNominalLevel, 1, &out.nominal) == 0;
  ok = ok && NamedElement(kCatalogueUnit, kKindLevel, kind, cp1250::FromUtf8(kBusBarKindName).c_str(), 5, 0) == 0 &&
       NamedElement(kCatalogueUnit, kTypeLevel, out.type, kBusBarTypeName, 11, static_cast<int16_t>(kind)) == 0 &&
       NamedElement(kCatalogueUnit, kNominalLevel, out.nominal, kBusBarNominal, 4, static_cast<int16_t>(out.type)) == 0;
  return DataBaseUnitClose(kCatalogueUnit) == 0 && ok;
}

int16_t BelixCodeOfSymbol(int16_t symbol) {
  if (symbol == kSymbolCircuitBreaker) return kBelixBreaker20kV;
  if (symbol == kSymbolDisconnector) return kBelixDisconnector20kV;
  return 0;
}

bool CatalogueName(int level, int element, char* name, int size) {
  std::memset(name, 0, static_cast<size_t>(size));
  return element > 0 && DataBaseNameRead(kCatalogueUnit, level, element, name, size - 1) == 0;
}

bool FieldDevicesCoded(const char* all) {
  const std::string catalogue = std::string(all) + "Keszulek.Msf";
  if (DataBaseUnitOpen(kCatalogueUnit, catalogue.c_str(), 0) != 0) return false;
  const std::string field = std::string(all) + kSingleLineFolder + "Mezo.Dat";
  if (DataBaseUnitOpen(kFieldUnit, field.c_str(), 1) != 0) {
    DataBaseUnitClose(kCatalogueUnit);
    return false;
  }
  bool ok = true;
  ApparatusStore& a = Apparatus();
  for (int device = 1; ok && device <= kFieldDevices && ApparatusRecordRead(kFieldUnit, device, 1, 1) >= 0; ++device) {
    const int16_t code = BelixCodeOfSymbol(a.record.singleLineSymbol);
    if (code == 0) continue;
    char type[64], nominal[64];
    ok = CatalogueName(kTypeLevel, a.record.typeNumber, type, sizeof type) &&
         CatalogueName(kNominalLevel, a.record.secondNumber, nominal, sizeof nominal);
    if (!ok) break;
    a.record.singleLineDataValue = code;
    RecordTextSet(a.record.typeText, type);
    RecordTextSet(a.record.nominal, nominal);
    ok = ApparatusRecordWrite(kFieldUnit, device, 1, 1, 1) >= 0;
  }
  return (DataBaseUnitClose(kFieldUnit) | DataBaseUnitClose(kCatalogueUnit)) == 0 && ok;
}

// The field's bus wires in the utility's form: its one bus bar of the catalogue's type.
bool FieldBusBarTyped(const char* all, const CatalogueBusBar& busBar) {
  const std::string field = std::string(all) + kSingleLineFolder + "Mezo.Dat";
  if (DataBaseUnitOpen(kFieldUnit, field.c_str(), 1) != 0) return false;
  auto data = std::make_unique<BusWireUtilityData>();
  int length = 0;
  bool ok = DataBaseSegmensRead(kFieldUnit, 0, 3, 1, &data->small, sizeof data->small, &length) >= 0;
  BusWireUtilityArrays& u = data->utility;
  u.utilityCode[0] = kBelixBusBar20kV;
  u.typeNumber[0] = static_cast<int16_t>(busBar.type);
  u.nominalNumber[0] = static_cast<int16_t>(busBar.nominal);
  RecordTextSet(u.typeName[0], kBusBarTypeName);
  RecordTextSet(u.nominalText[0], kBusBarNominal);
  ok = ok && DataBaseSegmensWrite(kFieldUnit, 0, 3, 1, data.get(), sizeof *data) == 0;
  return DataBaseUnitClose(kFieldUnit) == 0 && ok;
}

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
  CatalogueBusBar busBar;
  if (!BusBarTypeWrite(all, busBar) || !FieldDevicesCoded(all) || !FieldBusBarTyped(all, busBar)) return 1;
  if (TitleBlockBaseStart() != 0) return 1;
  DefaultDrawingSettings();
  SingleLineLayersName(TitleBlockHost()->DrawingSettingsRecord->Layers);
  if (!BelixLayersName() || !FittingLayerNamed()) return 1;
  // The single-line pages are drawn with their title block's settings.
  for (const char* block : {"Monoline_1.Emb", "Monoline_2.Emb"})
    if (TitleBlockWrite(all, block) != 0) return 1;
  const std::string field = std::string(all) + kSingleLineFolder;
  grafik_layers_clear();
  if (LoadVolmarkTervlap(1, PlanPageSignature(), field.c_str(), "Monoline_1.Grf", 0, 0) != 1) return 1;
  if (!BelixLayersName() || !BlockMarksWrite()) return 1;
  if (SaveVolmarkTervlap(PlanPageSignature(), field.c_str(), "Monoline_1.Grf", 0) != 0) return 1;
  // The one page (page 1 of the field's first general plan) keeps its own settings, with
  // the layer named as well.
  grafik_layers_clear();
  DefaultDrawingSettings();
  SingleLineLayersName(TitleBlockHost()->DrawingSettingsRecord->Layers);
  if (!BelixLayersName() || !FittingLayerNamed() || !OnePageFieldWrite() || !BlockMarksWrite()) return 1;
  if (SaveVolmarkTervlap(PlanPageSignature(), field.c_str(), "Vuderav_1_1.Grf", 1) != 0) return 1;
  grafik_layers_clear();
  return 0;
}

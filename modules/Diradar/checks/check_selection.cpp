// The check selection and the plan of a check run.
#include "check_selection.h"

#include <cstring>
#include <string>

#include "base/analysis_state.h"
#include "appl_dll_vez_mu.h"
#include "drawing_settings_record.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "plans/error_log.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/page_lists.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

// The order of the rows is the order of the log lines; the three fixes follow the check
// they move the elements of.
const CheckRow kCheckRows[16] = {
    {kCheckDeviceSymbols, 32101, 5510, "Készülék szimbólumok és készülék adatok ellenőrzése", 1, 1, 0},
    {kCheckDeviceRecordFaults, 32102, 5511, "Fő szimbólum nélküli készülékek listája", 0, 1, 0},
    {kCheckSymbolCells, 32103, 5512, "Készülék nélküli szimbólumok ellenőrzése", 1, 0, 0},
    {kCheckBusWireCells, 32104, 5513, "Nem definiált körvezetékek ellenőrzése", 1, 0, 0},
    {kCheckTerminalCells, 32105, 5514, "Nem használt sorkapocs típusok ellenőrzése", 1, 0, 0},
    {kCheckWireTypes, 32106, 5515, "Vezetéktípus nélküli vezetékek ellenőrzése", 1, 0, 0},
    {kCheckDeviceDatabase, 32107, 5516, "Készülék adatbázis ellenőrzése", 0, 1, 10},
    {kCheckCableDatabase, 32108, 5517, "Kábel adatbázis ellenőrzése", 0, 0, 10},
    {kCheckTerminalDatabase, 32109, 5518, "Sorkapocs adatbázis ellenőrzése", 0, 0, 10},
    {kCheckCabinetDatabase, 32110, 5519, "Szekrény szimbólum adatbázis ellenőrzése", 0, 0, 10},
    {kCheckLayerAssignment, 32114, 5520, "Rajzelemek rétegének ellenőrzése", 1, 0, 0},
    {kFixLayerAssignment, 32214, 5523, "Áthelyezés a saját rétegére", 0, 0, 0},
    {kCheckLayer3, 32115, 5521, "A 3. rétegen álló elemek ellenőrzése", 1, 0, 0},
    {kFixLayer3, 32215, 5523, "Áthelyezés a saját rétegére", 0, 0, 0},
    {kCheckUnnamedLayers, 32116, 5522, "Név nélküli rétegen álló elemek ellenőrzése", 1, 0, 0},
    {kFixUnnamedLayers, 32216, 5523, "Áthelyezés a saját rétegére", 0, 0, 0},
};

namespace {

constexpr uint32_t kPageCheckBits = 0x1d | 0xe020;
constexpr uint32_t kFixBits = kFixLayerAssignment | kFixLayer3 | kFixUnnamedLayers;

const LayerTable* Layers() {
  const ApplDllVezMu* host = ModuleHost();
  return host && host->DrawingSettingsRecord ? &host->DrawingSettingsRecord->Layers : nullptr;
}

char g_planTexts[4][32];
bool g_planTextsLoaded = false;

}  // namespace

CheckState& Checks() {
  static CheckState state;
  return state;
}

bool CheckOn(uint32_t bit) { return (Checks().word & bit) != 0; }

void CheckStateLoad() {
  CheckState& c = Checks();
  const int32_t word = SettingsWord(kCheckSelectionWord);
  c.word = static_cast<uint32_t>(word == 0 ? kCheckSelectionDefault : word);
  c.layerA = SettingsWord(kCheckTargetLayerA);
  c.layerB = SettingsWord(kCheckTargetLayerB);
}

uint32_t ElementChecksSelected() { return Checks().word & 0xE020u; }

int32_t ElementFixesSelected() {
  return (CheckOn(kCheckLayerAssignment) && CheckOn(kFixLayerAssignment)) ||
         (CheckOn(kCheckLayer3) && CheckOn(kFixLayer3)) || (CheckOn(kCheckUnnamedLayers) && CheckOn(kFixUnnamedLayers));
}

int32_t PageChecksSelected() {
  return CheckOn(kCheckDeviceSymbols) || CheckOn(kCheckSymbolCells) || CheckOn(kCheckBusWireCells) ||
         CheckOn(kCheckTerminalCells) || ElementChecksSelected() != 0;
}

const char* CheckLayerNameOf(int32_t layer) {
  static char name[LAYER_NAME_SIZE + 1];
  name[0] = 0;
  const LayerTable* layers = Layers();
  if (!layers || layer < 1 || layer > LAYER_COUNT) return name;
  std::memcpy(name, layers->Names[layer - 1], LAYER_NAME_SIZE);
  name[LAYER_NAME_SIZE] = 0;
  return name;
}

int16_t CheckLayerState(int32_t layer) {
  const LayerTable* layers = Layers();
  if (!layers || layer < 1 || layer > LAYER_COUNT) return 0;
  return layers->States[layer - 1];
}

int32_t ValidCheckLayer(int32_t layer) {
  if (layer < 4 || layer > 255) return 0;
  return CheckLayerNameOf(layer)[0] ? layer : 0;
}

int32_t LayerNumberByName(const char* name) {
  if (!name || !name[0]) return 0;
  for (int32_t layer = 4; layer <= LAYER_COUNT; ++layer)
    if (std::strncmp(CheckLayerNameOf(layer), name, LAYER_NAME_SIZE) == 0) return layer;
  return 0;
}

void CheckPlanPrepare(int32_t newRun) {
  if (!g_planTextsLoaded) {
    g_planTextsLoaded = true;
    for (int i = 0; i < 4; ++i) PlanString(236 + i, g_planTexts[i], sizeof g_planTexts[i]);
  }
  CheckState& c = Checks();
  const int32_t pages = PageList().currentCount;
  WorkerState& w = Worker();
  if (newRun) {
    w.count = 0;
    w.total = (c.word & kPageCheckBits) ? pages : 0;
  }
  int32_t signs = 0;
  if (CheckOn(kCheckDeviceSymbols) || CheckOn(kCheckDeviceRecordFaults) || CheckOn(kCheckDeviceDatabase)) {
    if (FieldUnit().fieldOpen) SignCodesRead(FieldUnit().unit);
    signs = LetterLists().codeCount;
  }
  for (const CheckRow& r : kCheckRows)
    if (CheckOn(r.bit)) w.total += r.perPage * pages + r.perSign * signs + r.fixed;
  c.LA = LayerNumberByName(g_planTexts[0]);
  c.LB = LayerNumberByName(g_planTexts[1]);
  c.LW = LayerNumberByName(g_planTexts[2]);
  c.LT = LayerNumberByName(g_planTexts[3]);
  c.targetA = CheckOn(kFixLayer3) ? ValidCheckLayer(c.layerA) : 0;
  c.targetB = CheckOn(kFixUnnamedLayers) ? ValidCheckLayer(c.layerB) : 0;
  if (c.word & kPageCheckBits) w.total += pages;
  for (const CheckRow& r : kCheckRows) {
    if (!CheckOn(r.bit)) continue;
    const bool fix = (r.bit & kFixBits) != 0;
    const std::string line = (fix ? "      -" : "   -") + AnalysisText(r.textId, r.text);
    HibaNaplo(kErrorPlainText, line.c_str());
  }
}

void AnalysisChecksPrepare(int32_t word) {
  CheckStateLoad();
  Checks().word = static_cast<uint32_t>(word);
  CheckPlanPrepare(0);
}

// The terminal tables of the terminal analysis: the selector, the page-file lines and the reset.
#include "terminal_tables.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/analysis_state.h"
#include "cp1250.h"
#include "frame/worker.h"
#include "logical/logical_page.h"
#include "plans/error_log.h"
#include "pointfiles/point_files.h"
#include "segbase.h"
#include "stores/field_records.h"
#include "stores/catalogues.h"
#include "work_files.h"

using namespace modulekit;
using namespace modulelib;

namespace {

const char kConnectionPointsIdentification[] = "Conection points for TarvoCAD VOLMARK V8.4";

int32_t g_place = -1;
int32_t g_rail = -1;

void WriteBack() {
  if (g_place >= 1 && g_rail >= 1) WriteFieldConnectionPoints(g_place, g_rail, 0);
}

}  // namespace

int32_t TerminalCellLevelCount(int32_t type) {
  const TerminalTypesRecord& types = FieldRecords().terminalTypes;
  const int entry = type - 2;
  if (entry < 0 || entry >= kTerminalTypes || types.catalogueId1[entry] <= 0) return 0;
  return std::min(logical::TerminalTypeLevelCount(entry), 4);
}

void TerminalRecordEmpty(TerminalRecord& r) {
  std::memset(&r, 0, sizeof r);
  r.inUse = -1;
  r.typeCode = 255;
  r.positionLock = -1;
  r.wireColour = 255;
  for (ConnectionPointLevel& level : r.sub) {
    level.potential = -1;
    for (int i = 0; i < 4; ++i) {
      level.values9[i] = -1;
      level.values17[i] = 255;
      level.values21[i] = 255;
      level.references[i].head[0] = 255;
      level.references[i].values[2] = -1;
    }
  }
  ConnectionPointLevel& main = r.sub[0];
  main.sideA = main.sideB = -1;
  main.value4 = main.value5 = 255;
}

int32_t TerminalOrderKey(const TerminalRecord& r) {
  return r.sub[0].values9[0] * 10000 + r.sub[0].values21[0] * 100 + r.sub[0].values17[0];
}

void SelectTerminalTable(int32_t place, int32_t rail) {
  if (place == g_place && rail == g_rail) return;
  WriteBack();
  g_place = place;
  g_rail = rail;
  if (place != -1 && rail != -1) ReadFieldConnectionPoints(kConnectionPointsUnit, place, rail);
}

void CurrentTerminalTable(int32_t* place, int32_t* rail) {
  if (place) *place = g_place;
  if (rail) *rail = g_rail;
}

void TerminalTableForget() { g_place = g_rail = -1; }

void TerminalConnectionsClose() {
  SelectTerminalTable(-1, -1);
  TerminalTableForget();
  DataBaseUnitCloseQuiet(kConnectionPointsUnit);
}

void AppendTerminalLapRecords() {
  const TerminalTable& table = ConnectionPoints();
  for (int32_t i = 0; i < table.count; ++i) {
    const TerminalRecord& r = table.entries[i];
    if (r.inUse <= 0) continue;
    for (const ConnectionPointLevel& level : r.sub)
      for (int k = 0; k < 4; ++k) {
        const int page = level.values9[k];
        if (page < 1) continue;
        const std::string format = cp1250::FromUtf8("\nKod=%3i Sor=%4i Áramut=%3i Pozicio=%3i Shifftkód=%2i Shifft=%4i ");
        char line[128];
        const int length = std::snprintf(line, sizeof line, format.c_str(), 2, i + 1, level.values17[k],
                                         level.values21[k], static_cast<int>(r.nameMode), static_cast<int>(r.value5));
        if (!AppendPageWorkLine(page, line, static_cast<size_t>(length))) return;
      }
  }
}

int32_t ResetTerminalConnections(int32_t, int32_t) {
  ProgressInfoText(AnalysisText(401, "Sorkapocs alaphelyzet").c_str());
  TerminalTableForget();
  DataBaseUnitCloseQuiet(kConnectionPointsUnit);
  const std::string path = EquipmentFieldFile("Conection", ".Inf");
  DeleteFileA(path.c_str());
  const int16_t levels[5] = {1, 255, 0, 0, 0};
  const bool made = DataBaseUnitNewOpen(kConnectionPointsUnit, path.c_str(), levels) >= 0;
  if (!made || DataBaseNameWrite(kConnectionPointsUnit, 0, 1, kConnectionPointsIdentification) != 0) {
    if (made) DataBaseUnitClose(kConnectionPointsUnit);
    WorkerKeepRunningSet(0);
    ErrorListAddMessage(kMessageTerminalUnit, 0, 0, 0);
    return 0;
  }
  PageProgressAdvance(1);
  return 0;
}

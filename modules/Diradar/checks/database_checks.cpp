// The database check phase of a field and the stand-in of the checks still to come.
#include "database_checks.h"

#include <string>

#include "analysis_state.h"
#include "check_selection.h"
#include "cp1250.h"
#include "equipment/device_references.h"
#include "frame/worker.h"
#include "phase_sequencer.h"
#include "plans/error_log.h"
#include "pointfiles/point_files.h"
#include "segbase.h"
#include "stores/catalogues.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"

namespace {

const char* const kLaterCheckNames[] = {
    "Készülék adatok és a lapok egyeztetése",
    "Fő szimbólum nélküli készülékek listája", "Készülék adatbázis ellenőrzése",
    "Kábel adatbázis ellenőrzése",            "Sorkapocs adatbázis ellenőrzése",
    "Szekrény szimbólum adatbázis ellenőrzése", "Lapok készülék szimbólumainak ellenőrzése"};
static_assert(sizeof kLaterCheckNames / sizeof kLaterCheckNames[0] == static_cast<size_t>(LaterCheck::kCount));

bool g_spoken[static_cast<size_t>(LaterCheck::kCount)] = {};

// One step of the phase; false when the run was stopped.
bool Step(uint32_t bit, LaterCheck check, bool advance) {
  if (!CheckOn(bit)) return true;
  EquipmentCheckStandIn(check);
  if (!WorkerKeepRunning()) return false;
  if (advance) PageProgressAdvance(10);
  return true;
}

}  // namespace

void EquipmentCheckStandIn(LaterCheck check) {
  const size_t index = static_cast<size_t>(check);
  if (index >= static_cast<size_t>(LaterCheck::kCount) || g_spoken[index]) return;
  g_spoken[index] = true;
  const std::string line = cp1250::FromUtf8(kLaterCheckNames[index]) + ": " + cp1250::FromUtf8("az ellenőrzés kimaradt.");
  HibaNaplo(kErrorPlainText, line.c_str());
}

void EquipmentCheckNoticesRearm() {
  for (bool& s : g_spoken) s = false;
}

void RunDatabaseChecks() {
  CheckQualifiedSymbolDbVersions(SettingsWord(9250));
  if (CheckOn(kCheckDeviceSymbols) && WorkerKeepRunning()) {
    const int code = OpenAparatPointsFile(0);
    if (code <= 0) {
      CheckDeviceNameLengths();
      DataBaseUnitCloseQuiet(kAparatPointsUnit);
    } else {
      ErrorListAddMessage(code, -1, -1, -1);
      WorkerKeepRunningSet(1);
      HibaNaplo(kErrorPlainText,
                cp1250::FromUtf8("Nincs elvégezve a készülékek csatlakozási pontjainak az ellenőrzése!").c_str());
    }
    EquipmentCheckStandIn(LaterCheck::kDeviceRecords);
    if (!WorkerKeepRunning()) return;
  }
  if (!Step(kCheckDeviceRecordFaults, LaterCheck::kDeviceRecordFaults, false)) return;
  if (!Step(kCheckDeviceDatabase, LaterCheck::kDeviceDatabase, true)) return;
  if (!Step(kCheckCableDatabase, LaterCheck::kCableDatabase, true)) return;
  if (!Step(kCheckTerminalDatabase, LaterCheck::kTerminalDatabase, true)) return;
  Step(kCheckCabinetDatabase, LaterCheck::kCabinetSymbolDatabase, true);
}

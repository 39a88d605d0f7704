// The default cable type check against its cable database, its findings in the system log.
#include "frame/cable_type_check.h"

#include <cstdio>
#include <string>

#include "cp1250.h"
#include "frame/module_log.h"
#include "frame/module_root.h"
#include "frame/module_shell.h"
#include "plans/cable_type_catalogue.h"

using namespace modulekit;
using namespace modulelib;

namespace {

uint8_t g_checked = 0;
// A message waits for the line that explains it: the two make one log entry.
int32_t g_pending = 0;

std::string MessageText(int32_t id) {
  switch (id) {
    case 562: return ModuleString(id, "Az alapértelmezett kábeltípus gyártói kábel-adatbázisa nem nyitható meg."_cp.c_str());
    case 563:
      return ModuleString(id, "A kábel gyártói adatbázisa régebbi változatú, mint amelyből a típust kiválasztották."_cp.c_str());
    default: return ModuleString(id);
  }
}

void Message(int32_t id) { g_pending = id; }

void Line(const char* text) {
  if (g_pending) {
    ModuleSystemLog(MessageText(g_pending).c_str(), text);
    g_pending = 0;
    return;
  }
  ModuleSystemLog(text, "");
}

void Reset(int32_t code) {
  const char* detail = nullptr;
  if (code == 688) detail = "A kábelcsoport nem található a kábel adatbázisban, vagy más a neve.";
  if (code == 689) detail = "A kábeltípus nem található a kábel adatbázisban, vagy más a neve.";
  if (detail) {
    char line[96];
    std::snprintf(line, sizeof line, "%s [%i]", "Az alapértelmezett kábeltípus törölve"_cp.c_str(), code);
    ModuleSystemLog(line, cp1250::FromUtf8(detail).c_str());
  }
  CableTypeReset(code);
}

}  // namespace

uint8_t CableTypeCheckDone() { return g_checked; }

void CableTypeReset(int32_t code) {
  if (code == -2) return;
  CableTypeStoredReset("Nincs tipusa");
}

void CableTypeCheck(int32_t force) {
  if (g_checked && !force) return;
  g_checked = 1;
  const std::string folder = std::string(ModuleInstallRoot()) + "TarvoWin32\\Data\\";
  CableTypeCheckWay way;
  way.catalogueFolder = folder.c_str();
  way.message = Message;
  way.line = Line;
  way.reset = Reset;
  g_pending = 0;
  CableTypeCatalogueCheck(way);
  g_pending = 0;
}

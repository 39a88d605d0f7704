// The bus bar's catalogue type and nominal data against the device catalogue.
#include "checks/bus_bar_catalogue_check.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "cp1250.h"
#include "frame/module_shell.h"
#include "plans/error_log.h"
#include "segbase.h"
#include "stores/project_state.h"
#include "stationbus/topology_lists.h"
#include "utilitymode/utility_mode.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kTypeLevel = 3, kDataLevel = 4;
constexpr int kNameMost = 64;   // the longest name Segbase reads

bool HasSegments(int level, int element) {
  int count = 0, lengths[8] = {};
  return DataBaseGetSegmens(utilitymode::kDeviceCatalogueUnit, level, element, &count, lengths, 8) >= 0 && count > 0;
}

bool NameRead(int level, int element, char* name, int size) {
  std::memset(name, 0, static_cast<size_t>(size));
  return DataBaseNameRead(utilitymode::kDeviceCatalogueUnit, level, element, name, size - 1 < kNameMost ? size - 1 : kNameMost) >= 0;
}

// Error 2175: with the location lines the bus bar's page, name, layer (0-based) and the
// points of the work polyline, the chain being checked, located by the caller's flag
// (kind 3, or kind 6 with the flag set); then the finding and the element.
void Finding(int32_t* errorFlag, int32_t message, const std::string& tail, int32_t element, int32_t busBar,
             int32_t layer, int32_t locationFlag) {
  int32_t count = 0;
  std::vector<double> points(2 * MAX_WORK_POINTS);
  GetLine(nullptr, &count, points.data());
  stationbus::BusWireLogError(errorFlag, kBusBarCatalogueFinding, CurrentFieldState().pageNumber, busBar, layer + 1, count,
                  points.data(), locationFlag);
  char text[256] = "";
  if (ModuleResourceInstance()) LoadStringA(ModuleResourceInstance(), static_cast<UINT>(message), text, sizeof text);
  HibaNaplo(kErrorContinuation, (std::string("   ") + text + tail).c_str());
  char line[64];
  std::snprintf(line, sizeof line, " -Azonosító: [%5i.]"_cp, element);
  HibaNaplo(kErrorContinuation, line);
}

}  // namespace

int BusBarCatalogueCheck(int32_t* errorFlag, int32_t typeId, const char* typeName, int32_t nominalId,
                         const char* nominalText, int32_t busBar, int32_t layer, int32_t locationFlag) {
  if (typeId < 1) return 0;
  const auto report = [&](int32_t message, const std::string& tail, int32_t element) {
    Finding(errorFlag, message, tail, element, busBar, layer, locationFlag);
    return 1;
  };
  char name[128];
  if (!HasSegments(kTypeLevel, typeId)) return report(kBusBarTypeNoSegments, "", typeId);
  if (!NameRead(kTypeLevel, typeId, name, sizeof name)) return report(kBusBarTypeNameUnread, "", typeId);
  if (std::string(typeName ? typeName : "") != name) return report(kBusBarTypeNameDiffers, "-> Típus: "_cp.c_str() + std::string(name), typeId);
  if (nominalId < 1) return 0;
  if (!HasSegments(kDataLevel, nominalId)) return report(kBusBarDataNoSegments, "", nominalId);
  if (!NameRead(kDataLevel, nominalId, name, sizeof name)) return report(kBusBarDataNameUnread, "", nominalId);
  if (std::string(nominalText ? nominalText : "") == name) return 0;
  std::string values[3];
  NominalValuesSplit(name, sizeof name, values);
  std::string tail = "-> Adat: " + values[0];
  for (int i = 1; i < 3; ++i)
    if (values[i].empty() || values[i][0] != '?') tail += "; " + values[i];
  return report(kBusBarDataDiffers, tail, nominalId);
}

void NominalValuesSplit(const char* text, size_t size, std::string values[3]) {
  for (int i = 0; i < 3; ++i) values[i].clear();
  const std::string all(text, strnlen(text, size));
  size_t start = 0;
  for (int i = 0; i < 3 && start <= all.size(); ++i) {
    const size_t tab = all.find('\t', start);
    values[i] = all.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
}

// The lines and look-ups that the single-line page checks share.
#include "checks/page_check_lines.h"

#include <cstdio>
#include <cstring>

#include "stationbus/check_log.h"
#include "cp1250.h"
#include "frame/ell.h"
#include "frame/module_shell.h"
#include "plans/error_log.h"
#include "qualified_db.h"
#include "segbase.h"
#include "stores/field_unit.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "symbols/symbol_place.h"
#include "base/variants.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

// The location of the current field: kind 6 with the flag, else 3.
void Locate(const char* text, int flag, int page, double x, double y) {
  ErrorListAddLocation(text, stationbus::CheckLocationKind(flag), FieldUnit().currentField, flag ? 1 : 0, page, x, y);
}

// The single-line symbol database holding a symbol id: the module's own (unit 5) up to
// 2048, the electrical shell's qualified one above; 0 when that one is not open.
int SymbolUnit(int32_t symbol, int32_t* element) {
  const SingleLineSymbolSource source = SingleLineSymbolSourceOf(symbol);
  *element = source.element;
  if (!source.qualified) return kSingleLineSymbolUnit;
  Ell* ell = ModuleEll();
  auto* table = ell ? reinterpret_cast<QualifiedDatabaseTable*>(ell->QualifiedTable) : nullptr;
  const int unit = table ? table->Symbol[kSymbolSingleLine - kSymbolCircuit].Unit : 0;
  return unit >= 17 && unit <= 127 ? unit : 0;
}

}  // namespace

namespace pagecheck {

std::string Bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

void Line(const std::string& text) { HibaNaplo(kErrorContinuation, text.c_str()); }

std::string LayerLine(int32_t layer) { return "   Réteg: "_cp.c_str() + stationbus::CheckLayerName(layer); }

// The text of a point's line; the line located at (atX, atY).
void PointAt(const char* start, double x, double y, int page, int flag, double atX, double atY) {
  char where[192];
  int n = std::snprintf(where, sizeof where, "%s", start);
  n += std::snprintf(where + n, sizeof where - static_cast<size_t>(n), "[X=%6.2f", x);
  std::snprintf(where + n, sizeof where - static_cast<size_t>(n), ", Y=%6.2f]", y);
  Locate(where, flag, page, atX, atY);
}

void At(const char* start, double x, double y, int page, int flag) { PointAt(start, x, y, page, flag, x, y); }

void PlacedAt(const char* start, double x, double y, double angle, int page, int flag) {
  char where[192];
  int n = std::snprintf(where, sizeof where, "%s", start);
  n += std::snprintf(where + n, sizeof where - static_cast<size_t>(n), "[X=%6.2f", x);
  n += std::snprintf(where + n, sizeof where - static_cast<size_t>(n), ", Y=%6.2f", y);
  std::snprintf(where + n, sizeof where - static_cast<size_t>(n), ", Fi=%6.2f]", angle);
  Locate(where, flag, page, x, y);
}

// "[X=.., Y=" "..." " Fi=..]": the form of the plain symbol lines.
void SymbolPlacedAt(double x, double y, double angle, int page, int flag) {
  char start[64];
  std::snprintf(start, sizeof start, "   Pozíció: %i.lap "_cp.c_str(), page);
  char where[192];
  int n = std::snprintf(where, sizeof where, "%s", start);
  n += std::snprintf(where + n, sizeof where - static_cast<size_t>(n), "[X=%6.2f, Y=", x);
  n += std::snprintf(where + n, sizeof where - static_cast<size_t>(n), "%6.2f", y);
  std::snprintf(where + n, sizeof where - static_cast<size_t>(n), " Fi=%6.2f]", angle);
  Locate(where, flag, page, x, y);
}

std::string FieldName(int32_t field) {
  if (field < 0 || field >= kFieldSlots) return "";
  return Bounded(ProjectFieldNames().designation[field], sizeof ProjectFieldNames().designation[field]);
}

std::vector<double> WorkLine(int32_t* count) {
  LineAttrib attrib{};
  std::vector<double> points(2 * MAX_WORK_POINTS);
  GetLine(&attrib, count, points.data());
  return points;
}

void PointLines(const std::vector<double>& points, int32_t count, int page, int flag, int32_t locatedAt) {
  Line("   Vezeték pontok:"_cp.c_str());
  for (int32_t i = 0; i < count; ++i) {
    char start[32];
    std::snprintf(start, sizeof start, "     (%i.) ", static_cast<int>(i) + 1);
    const int32_t at = locatedAt >= 0 && locatedAt < count ? locatedAt : i;
    PointAt(start, points[2 * i], points[2 * i + 1], page, flag, points[2 * at], points[2 * at + 1]);
  }
}

SymbolLookup SymbolLook(int32_t symbol, const std::string& drawnName, std::string* stored) {
  int32_t element = 0;
  const int unit = SymbolUnit(symbol, &element);
  if (unit == 0 || element < 1) return SymbolLookup::kMissing;
  int count = 0;
  int lengths[64] = {};
  if (DataBaseGetSegmens(unit, 1, element, &count, lengths, 64) != 0 || count < 1 || lengths[0] < 2)
    return SymbolLookup::kMissing;
  char name[40] = {};
  DataBaseNameRead(unit, 1, element, name, 36);
  *stored = Bounded(name, 36);
  if (stored->empty()) return SymbolLookup::kUnnamed;
  return *stored == drawnName ? SymbolLookup::kSame : SymbolLookup::kOtherName;
}

}  // namespace pagecheck

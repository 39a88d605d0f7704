// The device, polyline and catalogue lines of the single-line evaluation's check log.
#include "stationbus/single_line_log.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "stationbus/check_log.h"
#include "iec/page_fields.h"
#include "record_api.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/designations.h"
#include "stores/field_records.h"
#include "stores/letter_lists.h"
#include "stores/project_state.h"
#include "work_area.h"
#include "frame/module_shell.h"

using namespace modulekit;
using namespace modulelib;

namespace stationbus {

namespace {

constexpr int kCatalogueUnit = 2, kDeviceLevel = 3, kTypeLevel = 4;
constexpr int kDeviceNameLength = 37, kTypeNameLength = 63;
constexpr int32_t kCatalogueMismatch = 2145, kDeviceElementEmpty = 2146, kDeviceNameDiffers = 2147;
constexpr int32_t kTypeElementEmpty = 2148, kTypeDiffers = 2149, kDeviceNameUnread = 2150, kTypeNameUnread = 2151;
constexpr int32_t kDeviceNotMet = 2158;

std::string Bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

// The parts of a catalogue type (up to three, separated by tabs) that are known: those
// not starting with '?', joined by "; ".
std::string TypeParts(const std::string& type) {
  std::string out;
  size_t start = 0;
  while (start <= type.size()) {
    size_t end = type.find('\t', start);
    if (end == std::string::npos) end = type.size();
    const std::string part = type.substr(start, end - start);
    if (!part.empty() && part[0] != '?') out += (out.empty() ? "" : "; ") + part;
    start = end + 1;
  }
  return out;
}

std::string TypeLine(const std::string& type) {
  return "; " + std::string(CheckLabelText(CheckLabel::kType)) + ": " + TypeParts(type);
}

bool HasSegments(int level, int32_t element) {
  int count = -1;
  int lengths[64] = {};
  DataBaseGetSegmens(kCatalogueUnit, level, element, &count, lengths, 64);
  return count > 0;
}

void ElementLine(int32_t element) {
  char line[64];
  std::snprintf(line, sizeof line, " -%s [%5i.]", CheckLabelText(CheckLabel::kElement), element);
  CheckLine(line);
}

// The device's lines under the message, then the detail and the element's number.
void CatalogueLog(int* found, int32_t messageId, const std::string& detail, int32_t element, double x, double y,
                  double angle, int page, int errorFlag) {
  SingleLineLogDevice(found, messageId, x, y, angle, page, errorFlag);
  if (!detail.empty()) CheckLine(detail);
  ElementLine(element);
}

}  // namespace

void SingleLineLogDevice(int* found, int32_t messageId, double x, double y, double angle, int page, int errorFlag) {
  const ApparatusRecord& r = Apparatus().record;
  CheckMessage(messageId);
  std::string field, line = std::string(CheckLabelText(CheckLabel::kDevice)) + "=";
  char place[64] = "";
  if (r.place > 0) {
    FieldSignAppend(field, r.place - 1, 0);
    PlaceSignText(1, r.place, r.rail, place);
  }
  line += field + place + "-" + Bounded(r.designation, sizeof r.designation) + "   " +
          CheckLabelText(CheckLabel::kText) + " " + Bounded(r.typeText, sizeof r.typeText);
  if (r.typeNumber > 0) line += TypeLine(Bounded(r.nominal, sizeof r.nominal));
  CheckLine(line);
  if (page >= 0) {
    CheckLocation(CheckPagePart(page) + CheckPlacementText(x, y, angle), CheckLocationKind(errorFlag), page, x, y);
  }
  if (found) *found = 1;
}

void SingleLineLogPolyline(int* found, int32_t messageId, int busbar, int layerIndex, int errorFlag) {
  const int page = CurrentFieldState().pageNumber;
  CheckMessage(messageId);
  CheckPageLine(page);
  if (busbar >= 0 && busbar < kBusWires) {
    const BusWireRecord& wires = FieldRecords().busWires;
    CheckLine("   " + std::string(CheckLabelText(CheckLabel::kBusbar)) + ": " +
              Bounded(wires.name[busbar], sizeof wires.name[busbar]));
  }
  CheckLine("   " + std::string(CheckLabelText(CheckLabel::kLayer)) + ": " + CheckLayerName(layerIndex + 1));
  CheckLine("   " + std::string(CheckLabelText(CheckLabel::kPoint)) + ":");
  LineAttrib attrib{};
  int32_t count = 0;
  std::vector<double> points(2 * MAX_WORK_POINTS);
  GetLine(&attrib, &count, points.data());
  std::vector<GeoPoint> vertices;
  for (int32_t i = 0; i < count && i < MAX_WORK_POINTS; ++i) vertices.push_back({points[2 * i], points[2 * i + 1]});
  CheckVerticesLog(vertices, page, CheckLocationKind(errorFlag));
  if (found) *found = 1;
}

int SingleLineCatalogueCheck(int* found, int32_t catalogueElement, const char* deviceName, int32_t typeElement,
                             const char* typeText, double x, double y, double angle, int page, int errorFlag) {
  if (catalogueElement <= 0) return 0;
  auto log = [&](int32_t id, const std::string& detail, int32_t element) {
    CatalogueLog(found, id, detail, element, x, y, angle, page, errorFlag);
    return 1;
  };
  if (!HasSegments(kDeviceLevel, catalogueElement))
    return log(kCatalogueMismatch, ModuleString(kDeviceElementEmpty, ""), catalogueElement);
  char name[kDeviceNameLength + 1] = {};
  if (DataBaseNameRead(kCatalogueUnit, kDeviceLevel, catalogueElement, name, kDeviceNameLength) != 0)
    return log(kDeviceNameUnread, "", catalogueElement);
  const std::string stored = Bounded(name, kDeviceNameLength);
  if (stored != Bounded(deviceName ? deviceName : "", kDeviceNameLength))
    return log(kCatalogueMismatch,
               ModuleString(kDeviceNameDiffers, "") + CheckLabelText(CheckLabel::kDevice) + " " + stored,
               catalogueElement);
  if (typeElement <= 0) return 0;
  if (!HasSegments(kTypeLevel, typeElement))
    return log(kCatalogueMismatch, ModuleString(kTypeElementEmpty, ""), typeElement);
  char type[kTypeNameLength + 1] = {};
  if (DataBaseNameRead(kCatalogueUnit, kTypeLevel, typeElement, type, kTypeNameLength) != 0)
    return log(kTypeNameUnread, "", typeElement);
  const std::string storedType = Bounded(type, kTypeNameLength);
  if (storedType == Bounded(typeText ? typeText : "", kTypeNameLength)) return 0;
  return log(kCatalogueMismatch, ModuleString(kTypeDiffers, "") + TypeLine(storedType), typeElement);
}

void ReportDevicesNotOnSingleLine(const uint8_t* marks, int32_t count) {
  SingleLineDevicesNotMet(marks, count, [](int32_t, const ApparatusRecord& r) {
    int found = 0;
    SingleLineLogDevice(&found, kDeviceNotMet, r.singleLineX, r.singleLineY, r.singleLineAngle, r.singleLinePage, 0);
    return true;
  });
}

}  // namespace stationbus

// The substation and field elements of the BELIX XML document.
#include "pages/substation_elements.h"

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "base/belix_settings.h"
#include "device_kinds.h"
#include "frame/ell.h"
#include "frame/geometry.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "frame/xml_file.h"
#include "highlight.h"
#include "iec/page_fields.h"
#include "line_draw.h"
#include "plan_sign_xml.h"
#include "plandata/plan_data.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kProjectNameOffset = 848;   // in the system paths record
constexpr int kOutlinePoints = 256;
constexpr int kFieldsWritten = 254;           // field 254, the common part, never is
constexpr uint32_t kBoxColour = 0xFFFF00;

int Stop() {
  WorkerKeepRunningSet(0);
  return 1;
}

struct Mark {
  int32_t field = 0;
  GeoPoint at{};
  std::vector<GeoPoint> outline;
  uint8_t alignment = 0;
  double angle = 0;
};

// The field marks of the page in list order.
std::vector<Mark> Marks() {
  std::vector<Mark> marks;
  PageFieldRewind();
  std::vector<GeoPoint> points(kOutlinePoints);
  Mark m;
  int count = 0;
  while (PageFieldNext(&m.field, &m.at, &count, points.data(), &m.alignment, &m.angle)) {
    m.outline.assign(points.begin(), points.begin() + (count < 0 ? 0 : (count > kOutlinePoints ? kOutlinePoints : count)));
    marks.push_back(m);
  }
  return marks;
}

// The points as the Geometry element's text: "x,y" with three decimals, " , " between.
std::string GeometryText(const std::vector<GeoPoint>& points) {
  std::string text;
  char point[96];
  for (size_t i = 0; i < points.size(); ++i) {
    std::snprintf(point, sizeof point, "%s%.3f,%.3f", i ? " , " : "", points[i].x, points[i].y);
    text += point;
  }
  return text;
}

int GeometryWrite(const char* element, const std::vector<GeoPoint>& points) {
  if (xml::Begin(element, "") != 0 || xml::WriteStatment(GeometryText(points).c_str(), 0) != 0 || xml::End(element, 0) != 0)
    return Stop();
  return 0;
}

std::string ProjectShortName() {
  const Ell* ell = ModuleEll();
  if (ell == nullptr || ell->SystemPaths == nullptr) return {};
  const char* name = reinterpret_cast<const char*>(ell->SystemPaths + kProjectNameOffset);
  return std::string(name, strnlen(name, 4));
}

std::string SubstationElementName() {
  const BelixElementKind* table = BelixElementKindTable();
  const char* name = table ? table[0].elementName : "";
  const std::string stored(name, strnlen(name, sizeof table[0].elementName));
  return stored.empty() ? "Alallomas" : stored;
}

void BoxDraw(const FittingRectangle& b) {
  DrawColorsSetAll(kBoxColour);
  const double points[10] = {b.xmin, b.ymin, b.xmin, b.ymax, b.xmax, b.ymax, b.xmax, b.ymin, b.xmin, b.ymin};
  const LineAttrib attrib{0, 0, 5};
  SetLine(&attrib, 5, points);
  LineDraw(3);
  SetHighLight();
}

std::string Text(const char* stored, size_t size) { return std::string(stored, strnlen(stored, size)); }

}  // namespace

int32_t SubstationElementWrite(FittingRectangle* box) {
  FittingRectangle b;
  bool started = false;
  for (const Mark& m : Marks()) {
    if (m.outline.size() < 4) continue;
    for (const GeoPoint& p : m.outline) {
      if (!started) {
        b = {p.x, p.y, p.x, p.y};
        started = true;
      }
      b.xmin = std::min(b.xmin, p.x);
      b.ymin = std::min(b.ymin, p.y);
      b.xmax = std::max(b.xmax, p.x);
      b.ymax = std::max(b.ymax, p.y);
    }
  }
  if (box) *box = b;
  if (BelixSettings().Graphics) BoxDraw(b);
  if (!WorkerKeepRunning()) return 1;
  const std::string element = SubstationElementName();
  if (xml::Begin(element.c_str(), "") != 0) return Stop();
  if (PlanSignXmlWrite(ProjectShortName().c_str(), (b.xmin + b.xmax) / 2, b.ymax, 0, 7, 0, -1, nullptr, 0) != 0)
    return 1;
  // The substation's name and voltage level are the project's, the two plant lines of
  // its header.
  const PlanOwnStampData& own = PlanData().record.own;
  const std::string name = Text(own.names[2], sizeof own.names[2]), level = Text(own.names[3], sizeof own.names[3]);
  if (BelixDataItemsWrite(0, name.c_str(), level.c_str(), "") != 0) return 1;
  if (PlanSignColorWrite("Color", 0, -1, nullptr) != 0) return 1;
  const std::vector<GeoPoint> corners = {{b.xmin, b.ymin}, {b.xmin, b.ymax}, {b.xmax, b.ymax}, {b.xmax, b.ymin},
                                         {b.xmin, b.ymin}};
  if (GeometryWrite("Geometry", corners) != 0) return 1;
  if (xml::End(element.c_str(), 1) != 0) return Stop();
  return 0;
}

int32_t FieldElementsWrite() {
  const std::vector<Mark> marks = Marks();
  const FieldTitleTable& titles = ProjectFieldTitles();
  const FieldNameTable& names = ProjectFieldNames();
  bool fieldsOpened = false;
  for (int32_t field = 0; field < kFieldsWritten; ++field) {
    if (titles.flag[field] == 0) continue;
    if (!WorkerKeepRunning()) return 1;
    const std::string shortName = Text(names.designation[field], sizeof names.designation[field]);
    const std::string sign = "=" + shortName;
    int32_t number = 0;
    for (const Mark& m : marks) {
      if (m.field != field || m.outline.size() <= 3) continue;
      if (++number == 1) {
        if (!fieldsOpened && xml::Begin("Mezok", "") != 0) return Stop();
        fieldsOpened = true;
        char id[16];
        std::snprintf(id, sizeof id, "%i", field + 1);
        if (xml::Begin("Mezo", "") != 0 || xml::Begin("ID", "") != 0 || xml::WriteStatment(id, 0) != 0 || xml::End("ID", 0) != 0)
          return Stop();
        const std::string title = Text(titles.title[field], sizeof titles.title[field]);
        const std::string type = Text(titles.title2[field], sizeof titles.title2[field]);
        if (BelixDataItemsWrite(1, title.c_str(), type.c_str(), "") != 0) return 1;
      }
      if (PlanSignColorWrite("Color", 0, -1, nullptr) != 0) return 1;
      char element[24];
      if (number == 1) std::snprintf(element, sizeof element, "Geometry");
      else std::snprintf(element, sizeof element, "Geometry%i", number);
      element[15] = 0;
      if (GeometryWrite(element, m.outline) != 0) return 1;
      if (PlanSignXmlWrite(sign.c_str(), m.at.x, m.at.y, m.angle, m.alignment, 1, -1, shortName.c_str(), number) != 0)
        return 1;
    }
    if (number > 0 && xml::End("Mezo", 1) != 0) return Stop();
  }
  if (fieldsOpened && xml::End("Mezok", 1) != 0) return Stop();
  return 0;
}

// The shared element writers of the BELIX sections.
#include "belix/belix_elements.h"

#include <cstdio>
#include <cstring>

#include "frame/worker.h"
#include "frame/xml_file.h"
#include "stores/project_data.h"
#include "stores/project_records.h"

using namespace modulekit;

namespace belix {

int Stop() {
  WorkerKeepRunningSet(0);
  return 1;
}

int Going() { return WorkerKeepRunning() ? 0 : 1; }

int Open(const char* name) { return xml::Begin(name, "") != 0 ? Stop() : Going(); }

int Close(const char* name) { return xml::End(name, 1) != 0 ? Stop() : Going(); }

int Leaf(const char* name, const char* value) {
  if (xml::Begin(name, "") != 0 || xml::WriteStatment(value, 0) != 0 || xml::End(name, 0) != 0) return Stop();
  return Going();
}

int LeafInt(const char* name, int32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%i", value);
  return Leaf(name, text);
}

int LeafCoordinate(const char* name, double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.3f", value);
  return Leaf(name, text);
}

int Geometry(const std::vector<GeoPoint>& points) {
  std::string line;
  char point[96];
  for (size_t i = 0; i < points.size(); ++i) {
    std::snprintf(point, sizeof point, "%s%.3f,%.3f", i ? " , " : "", points[i].x, points[i].y);
    line += point;
  }
  return Leaf("Geometry", line.c_str());
}

std::string Text(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

std::string FieldDesignation(int32_t field) {
  if (field < 0 || field >= kFieldSlots) return "=";
  const FieldNameTable& names = ProjectFieldNames();
  std::string designation = "=";
  designation.append(names.designation[field], strnlen(names.designation[field], sizeof names.designation[field]));
  return designation;
}

// The field letter of the designation; "0", as where no colour applies, for a field
// without one.
std::string FieldColour(int32_t field) {
  const std::string letter = FieldDesignation(field).substr(1, 1);
  return letter.empty() ? "0" : letter;
}

}  // namespace belix

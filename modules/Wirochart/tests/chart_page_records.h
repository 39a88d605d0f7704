// The records of the loaded chart page as the tests read them back: its polylines and
// filled polylines with their points, and its texts with position, colour and alignment;
// and the project settings and the small device a chart test starts from.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "frame/ell.h"
#include "grafik_record.h"
#include "record_api.h"
#include "settings/chart_table_box.h"
#include "stores/apparatus.h"
#include "stores/project_settings.h"
#include "work_area.h"

namespace chart_tests {

// The project's settings as a new project has them, handed to the module.
inline void NewProjectSettings(modulekit::Ell& ell) {
  modulekit::ProjectSettingsDefaults(modulekit::CurrentProjectSettings());
  ell.MainSettings = reinterpret_cast<uint8_t*>(&modulekit::CurrentProjectSettings());
}

// Every record of one kind of the loaded page's drawing, read into the work area.
template <class Visit>
void ForEachPageRecord(uint8_t kind, Visit visit) {
  DrawingDataAdress(1);
  rewind_record();
  for (uint8_t type = next_record(252, 1); type != 0; type = next_record(252, 1)) {
    if (type != kind) continue;
    record_data_read(type);
    visit();
  }
}

// The points of the page's polylines of one kind (lines or filled polylines).
inline std::vector<std::vector<double>> PagePolylines(uint8_t kind) {
  std::vector<std::vector<double>> out;
  ForEachPageRecord(kind, [&] {
    LineAttrib attrib{};
    int32_t count = 0;
    std::vector<double> points(2 * MAX_WORK_POINTS);
    GetLine(&attrib, &count, points.data());
    points.resize(2 * static_cast<size_t>(count));
    out.push_back(points);
  });
  return out;
}

// The current device made a device of one symbol part with one terminal text: the part.
inline modulekit::ApparatusSymbolRecord& OneSymbolDevice() {
  modulekit::ApparatusStore& a = modulekit::Apparatus();
  std::memset(&a.record, 0, sizeof a.record);
  std::memset(&a.symbols, 0, sizeof a.symbols);
  a.record.symbolCount = 1;
  modulekit::ApparatusSymbolRecord& s = a.symbols.symbol[0];
  s.symbolNumber = 1;
  s.terminalTextCount = 1;
  return s;
}

struct PageText {
  std::string text;  // as stored
  double x, y;
  TextAttrib attrib;
};
inline std::vector<PageText> PageTexts() {
  std::vector<PageText> out;
  ForEachPageRecord(REC_TEXT, [&] {
    PageText t{};
    int32_t count = 0;
    double position[2] = {};
    std::string characters(MAX_TEXT_CHARS + 1, '\0');
    GetText(&t.attrib, &count, position, characters.data());
    t.text = characters.substr(0, static_cast<size_t>(count));
    t.x = position[0];
    t.y = position[1];
    out.push_back(t);
  });
  return out;
}

}  // namespace chart_tests

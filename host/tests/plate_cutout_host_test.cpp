// A plate cut-out plan end to end: TarvoWin runs a script with the electrical shell on
// the sample project, which the designer opens in the project manager, and a cabinet
// layout module standing in for the product's, which opens the shell's plate dialog and
// places the plan of its plate beside the sample sheet. The window's picture of the plan
// and the records the drawing gained are the reviewed ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "drawing_records.h"
#include "golden_png.h"
#include "installation.h"
#include "run_program.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, " %.4f", std::fabs(v) < 5e-5 ? 0.0 : v);
  return text;
}

template <class T>
bool Read(const SavedRecord& r, T* out) {
  if (r.payload.size() < sizeof *out) return false;
  std::memcpy(out, r.payload.data(), sizeof *out);
  return true;
}

// One line per record: its type, then for lines and arcs pen, colour and width, for
// fills kind, colour and pattern, for symbols kind, number and colour, for texts colour
// and alignment; then the points, the arc (centre, radius, start and end point), the
// symbol (sizes, angle, place) or the text (height, angle, place, characters).
std::string RecordLine(const SavedRecord& r) {
  std::string line = std::to_string(r.type);
  if (r.type == REC_POLYLINE) {
    PolylinePayloadHead head{};
    if (!Read(r, &head)) return line + " short";
    line += " " + std::to_string(head.lineType) + " " + std::to_string(head.color) + " " + std::to_string(head.width);
    for (const auto& [x, y] : r.Points()) line += Number(x) + Number(y);
  } else if (r.type == REC_FILLED_POLYLINE) {
    FilledPolylinePayloadHead head{};
    if (!Read(r, &head)) return line + " short";
    line += " " + std::to_string(head.kind) + " " + std::to_string(head.color) + " " + std::to_string(head.pattern);
    for (const auto& [x, y] : r.Points()) line += Number(x) + Number(y);
  } else if (r.type == REC_ARC) {
    ArcPayload arc{};
    if (!Read(r, &arc)) return line + " short";
    const ArcBlock& b = arc.arc;
    line += " " + std::to_string(arc.lineType) + " " + std::to_string(arc.color) + " " + std::to_string(arc.width);
    line += Number((b.x1 + b.x2) / 2) + Number((b.y1 + b.y2) / 2) + Number(std::fabs(b.x2 - b.x1) / 2);
    line += Number(b.startX) + Number(b.startY) + Number(b.endX) + Number(b.endY);
  } else if (r.type == REC_TEXT) {
    TextPayloadHead text{};
    if (!Read(r, &text)) return line + " short";
    const size_t count = std::min<size_t>(text.count, r.payload.size() - sizeof text);
    line += " " + std::to_string(text.color) + " " + std::to_string(text.alignment);
    line += Number(text.height) + Number(text.angle) + Number(text.x) + Number(text.y);
    line += " \"" + std::string(reinterpret_cast<const char*>(r.payload.data()) + sizeof text, count) + "\"";
  } else if (r.type == REC_SYMBOL || r.type == REC_POINT_SYMBOL) {
    SymbolPayload symbol{};
    if (!Read(r, &symbol)) return line + " short";
    line += " " + std::to_string(symbol.kind) + " " + std::to_string(symbol.number) + " " + std::to_string(symbol.color);
    line += Number(symbol.sizeX) + Number(symbol.sizeY) + Number(symbol.angle) + Number(symbol.x) + Number(symbol.y);
  } else {
    line += " bytes " + std::to_string(r.payload.size());
  }
  return line;
}

std::vector<SavedRecord> LiveRecords(const fs::path& drawing) {
  std::vector<SavedRecord> live;
  for (SavedRecord& r : SavedRecords(drawing))
    if (r.live && r.type != REC_EMPTY) live.push_back(std::move(r));
  return live;
}

TEST(PlateCutoutPlan, IsPlacedWithItsChainsAndNumbersBesideTheSampleSheet) {
  Installation install("VolmarkMain");
  const fs::path system = install.root() / "TarvoWin32";
  install.LibraryReplaced(TEST_MODULE_PATH, system / "Volmark/Rowlister.Dll");
  const size_t sample = LiveRecords(system / "Drawings/Minta.Raj").size();
  ASSERT_GT(sample, 100u);

  const ProgramOutcome run = install.Run(SampleProjectScript(install, PLATE_CUTOUT_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  const std::string log = FileBytes(system / "Volmark/TestModule.log");
  // The dialog was confirmed without a change.
  EXPECT_NE(log.find("plate dialog 0\n"), std::string::npos) << log;
  std::smatch placed;
  ASSERT_TRUE(std::regex_search(log, placed, std::regex("plate plan (\\d+) records\n"))) << log;

  // The drawing gained the records of the plan, after those of the sample.
  const std::vector<SavedRecord> records = LiveRecords(system / "Drawings/Lemezterv.Raj");
  ASSERT_GT(records.size(), sample);
  EXPECT_EQ(std::to_string(records.size() - sample), placed[1].str());
  std::string dump;
  for (size_t k = sample; k < records.size(); ++k) dump += RecordLine(records[k]) + "\n";
  // The plate's sizes, the six cut-outs (two circles each) and their numbers.
  for (const char* text : {"\"600\"", "\"400\"", "\"101\"", "\"106\""})
    EXPECT_NE(dump.find(text), std::string::npos) << text;
  EXPECT_EQ(std::count_if(records.begin() + static_cast<std::ptrdiff_t>(sample), records.end(),
                          [](const SavedRecord& r) { return r.type == REC_ARC; }),
            12);
  ExpectGoldenBytes(dump, "plate_cutout_plan_records.txt");
  ExpectGoldenPng(install.work() / "build/out/plate_cutout_plan.png", "plate_cutout_plan.png");
  ExpectGoldenPng(install.work() / "build/out/plate_cutout_chains.png", "plate_cutout_chains.png");
}

}  // namespace

// The drawing editor as a user drives it through TarvoWin's scripts, each run on a
// fresh copy of the installation with the generic sub-system: what the commands write
// into the drawing, checked in the saved file.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <filesystem>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cp1250.h"
#include "drawing_records.h"
#include "golden_png.h"
#include "installation.h"
#include "run_program.h"
#include "win32.h"

namespace {

namespace fs = std::filesystem;

// The sample drawing opened, the script's steps run, the result saved as Vonal.Raj.
std::vector<SavedRecord> DrawIntoSample(const Installation& install, const std::string& steps) {
  const fs::path script = install.work() / "steps.tvs";
  std::ofstream(script) << "answer file open \"C:\\TarvoWin32\\Drawings\\Minta.Raj\"\n"
                           "command 1002\n" +
                               steps +
                               "wait idle\n"
                               "save file \"C:\\TarvoWin32\\Drawings\\Vonal.Raj\"\n";
  const ProgramOutcome run = install.Run(script.string());
  EXPECT_EQ(run.exitCode, 0) << run.log;
  return SavedRecords(install.root() / "TarvoWin32/Drawings/Vonal.Raj");
}

// The polylines that the drawing has beyond the sample's own.
std::vector<SavedRecord> NewPolylines(const Installation& install, const std::vector<SavedRecord>& saved) {
  const size_t before = SavedRecords(install.root() / "TarvoWin32/Drawings/Minta.Raj").size();
  std::vector<SavedRecord> added;
  for (size_t k = before; k < saved.size(); ++k)
    if (saved[k].type == REC_POLYLINE && saved[k].live) added.push_back(saved[k]);
  return added;
}

// One polyline of two points, drawn and ended, from pixel (200, 200) to (400, 200).
constexpr char kOneLine[] =
    "command 303\n"
    "mouse click left 200 200\n"
    "mouse click left 400 200\n"
    "key end\n"
    "wait idle\n";

TEST(DrawingEditor, PolylinePastAFullRecordGoesOnFromItsLastPoint) {
  Installation install;
  std::ostringstream steps;
  steps << "command 303\n";
  for (int k = 0; k < 300; ++k)
    steps << "mouse click left " << 100 + (k % 30) * 20 << ' ' << 150 + (k / 30) * 40 + (k % 2) * 15 << "\n";
  steps << "key end\n";
  const std::vector<SavedRecord> lines = NewPolylines(install, DrawIntoSample(install, steps.str()));
  ASSERT_EQ(lines.size(), 2u);
  const auto first = lines[0].Points(), second = lines[1].Points();
  EXPECT_EQ(first.size(), 255u);
  EXPECT_EQ(second.size(), 46u);
  ASSERT_FALSE(second.empty());
  EXPECT_EQ(second.front(), first.back());
}

TEST(DrawingEditor, EndInThePointModeDialogEndsThePolyline) {
  Installation install;
  const std::vector<SavedRecord> lines = NewPolylines(install, DrawIntoSample(install,
                                                                             "answer dialog PointInputMod0_Box click 32132\n"
                                                                             "command 303\n"
                                                                             "mouse click left 200 200\n"
                                                                             "mouse click left 400 200\n"
                                                                             "command 1016\n"
                                                                             "mouse click left 400 400\n"
                                                                             "mouse click left 200 400\n"));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].Points().size(), 2u);
}

// A corner chamfered from the radius dialog and a vertex inserted into the cut
// polyline: one polyline record of five points, the cut at the radius from the corner.
TEST(DrawingEditor, ChamferAndVertexInsertRewriteThePolyline) {
  Installation install;
  const std::vector<SavedRecord> lines = NewPolylines(install, DrawIntoSample(install,
                                                                             "command 303\n"
                                                                             "mouse click left 200 200\n"
                                                                             "mouse click left 400 200\n"
                                                                             "mouse click left 400 400\n"
                                                                             "key end\n"
                                                                             "wait idle\n"
                                                                             "answer dialog BoxLekerekites set 32001 1 click 1\n"
                                                                             "command 501\n"
                                                                             "mouse click left 390 200\n"
                                                                             "mouse click left 400 210\n"
                                                                             "wait idle\n"
                                                                             "command 504\n"
                                                                             "mouse click left 300 200\n"
                                                                             "mouse click left 300 150\n"));
  ASSERT_EQ(lines.size(), 1u);
  const auto p = lines[0].Points();
  ASSERT_EQ(p.size(), 5u);
  const double cornerX = p[4].first, cornerY = p[0].second;
  EXPECT_GT(p[1].first, p[0].first);
  EXPECT_LT(p[1].first, p[2].first);
  EXPECT_GT(p[1].second, p[0].second);
  EXPECT_NEAR(std::hypot(p[2].first - cornerX, p[2].second - cornerY), 1.0, 1e-9);
  EXPECT_NEAR(std::hypot(p[3].first - cornerX, p[3].second - cornerY), 1.0, 1e-9);
}

// A circle from the arc dialog, placed twice: two arc records of the typed radius.
TEST(DrawingEditor, ArcDialogPlacesItsCircleAtEachClick) {
  Installation install;
  const std::vector<SavedRecord> saved = DrawIntoSample(install,
                                                        "answer dialog BoxArcDialog set 32001 5 set 32009 0 "
                                                        "set 32013 360 click 1\n"
                                                        "command 320\n"
                                                        "mouse click left 300 300\n"
                                                        "mouse click left 420 300\n");
  const size_t before = SavedRecords(install.root() / "TarvoWin32/Drawings/Minta.Raj").size();
  ASSERT_EQ(saved.size(), before + 2);
  for (size_t k = before; k < saved.size(); ++k) {
    ASSERT_EQ(saved[k].type, REC_ARC);
    ArcPayload arc;
    ASSERT_EQ(saved[k].payload.size(), sizeof arc);
    std::memcpy(&arc, saved[k].payload.data(), sizeof arc);
    EXPECT_NEAR(std::fabs(arc.arc.x2 - arc.arc.x1), 10.0, 1e-9);
  }
}

// The piece of a line between its end and a crossing line is cut out; the crossing
// line stays as it was.
TEST(DrawingEditor, PieceDeleteCutsTheLineAtTheCrossing) {
  Installation install;
  const std::vector<SavedRecord> lines = NewPolylines(install, DrawIntoSample(install,
                                                                             std::string(kOneLine) +
                                                                             "command 303\n"
                                                                             "mouse click left 300 100\n"
                                                                             "mouse click left 300 300\n"
                                                                             "key end\n"
                                                                             "wait idle\n"
                                                                             "command 507\n"
                                                                             "mouse click left 250 200\n"));
  ASSERT_EQ(lines.size(), 2u);
  const auto cross = lines[0].Points(), rest = lines[1].Points();
  ASSERT_EQ(cross.size(), 2u);
  ASSERT_EQ(rest.size(), 2u);
  EXPECT_NEAR(rest[0].first, cross[0].first, 1e-9);
  EXPECT_GT(rest[1].first, rest[0].first);
}

// Automatic capture with only the named options of the snap settings on: the switches
// of the main ini file's "PtElkap" section set in place (a second section of that name
// would not be read).
void CaptureOptions(const Installation& install, std::initializer_list<std::string> on) {
  const fs::path path = install.root() / "TarvoWin32/Q_win.ini";
  std::string ini;
  {
    std::ifstream in(path, std::ios::binary);
    ini.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const size_t section = ini.find("[PtElkap]");
  ASSERT_NE(section, std::string::npos);
  for (const char* key : {"MeglevoPt", "FelezoPt", "MerolegesFl", "MetszoPtFl", "KorKozeppont", "KorErinto",
                          "Parhuzamos", "FoIranyba", "Racs"}) {
    const size_t at = ini.find(std::string("\n") + key + "=", section);
    ASSERT_NE(at, std::string::npos) << key;
    ini[at + 2 + std::strlen(key)] = std::find(on.begin(), on.end(), key) != on.end() ? '+' : '-';
  }
  std::ofstream(path, std::ios::binary | std::ios::trunc) << ini;
}

// Automatic capture with only the end point and midpoint options on: a click a few
// pixels off an existing line's end and off its middle takes that end and that midpoint,
// the same points the quick modes give.
TEST(DrawingEditor, CaptureTakesTheEndAndTheMidpointOfAnExistingLine) {
  Installation install;
  CaptureOptions(install, {"MeglevoPt", "FelezoPt"});
  const std::vector<SavedRecord> lines = NewPolylines(install, DrawIntoSample(install,
                                                                             std::string(kOneLine) +
                                                                             "command 303\n"
                                                                             "key e\n"
                                                                             "mouse click left 203 202\n"
                                                                             "key e\n"
                                                                             "mouse click left 298 203\n"
                                                                             "key end\n"));
  ASSERT_EQ(lines.size(), 2u);
  const auto line = lines[0].Points(), captured = lines[1].Points();
  ASSERT_EQ(line.size(), 2u);
  ASSERT_EQ(captured.size(), 2u);
  EXPECT_EQ(captured[0], line[0]);
  const std::pair<double, double> middle{(line[0].first + line[1].first) / 2, (line[0].second + line[1].second) / 2};
  EXPECT_EQ(captured[1], middle);
}

// Automatic capture while the mouse moves, from what the window shows: near an existing
// line's end the rubber band, the marker and the status line stand at the end, just as
// with the mouse on the end itself.
TEST(DrawingEditor, CaptureFollowsTheMouseToAnExistingLinesEnd) {
  std::string pictures[2];
  const char* places[2] = {"203 202", "200 200"};
  for (int k = 0; k < 2; ++k) {
    Installation install;
    CaptureOptions(install, {"MeglevoPt"});
    const fs::path script = install.work() / "hover.tvs";
    std::ofstream(script) << kOneLine << "command 303\n"
                                        "mouse click left 100 120\n"
                                        "key e\n"
                                        "mouse move 250 260\n"
                                        "mouse move " << places[k] << "\n"
                                        "wait idle\n"
                                        "save png main build/out/hover.png\n"
                                        "key escape\n"
                                        "answer box \"Menti\" no\n";
    const ProgramOutcome run = install.Run(script.string());
    ASSERT_EQ(run.exitCode, 0) << run.log;
    std::ifstream in(install.work() / "build/out/hover.png", std::ios::binary);
    pictures[k].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  ASSERT_FALSE(pictures[0].empty());
  EXPECT_TRUE(pictures[0] == pictures[1]) << "the mouse near the line's end is not taken to it";
}

// Capture of what the window shows, found while the mouse moves: with only the
// intersection option on, a click a few pixels off the crossing of two existing lines
// takes the crossing itself.
TEST(DrawingEditor, CaptureTakesTheCrossingOfTwoExistingLines) {
  Installation install;
  CaptureOptions(install, {"MetszoPtFl"});
  const std::vector<SavedRecord> lines = NewPolylines(install, DrawIntoSample(install,
                                                                             "command 303\n"
                                                                             "mouse click left 440 50\n"
                                                                             "mouse click left 600 210\n"
                                                                             "key end\n"
                                                                             "command 303\n"
                                                                             "mouse click left 440 210\n"
                                                                             "mouse click left 600 50\n"
                                                                             "key end\n"
                                                                             "wait idle\n"
                                                                             "command 303\n"
                                                                             "mouse click left 100 120\n"
                                                                             "key e\n"
                                                                             "mouse move 510 140\n"
                                                                             "mouse move 523 132\n"
                                                                             "mouse click left 523 132\n"
                                                                             "key end\n"));
  ASSERT_EQ(lines.size(), 3u);
  const auto a = lines[0].Points(), b = lines[1].Points(), captured = lines[2].Points();
  ASSERT_EQ(a.size(), 2u);
  ASSERT_EQ(b.size(), 2u);
  ASSERT_EQ(captured.size(), 2u);
  // The crossing of the two diagonals of one square: the middle of either.
  EXPECT_NEAR(captured[1].first, (a[0].first + a[1].first) / 2, 1e-6);
  EXPECT_NEAR(captured[1].second, (a[0].second + a[1].second) / 2, 1e-6);
  EXPECT_NEAR(captured[1].first, (b[0].first + b[1].first) / 2, 1e-6);
}

// With only the centre option on, a click on an existing circle's line takes its centre.
TEST(DrawingEditor, CaptureTakesTheCentreOfAnExistingCircle) {
  Installation install;
  CaptureOptions(install, {"KorKozeppont"});
  const std::vector<SavedRecord> saved = DrawIntoSample(install,
                                                        "command 304\n"
                                                        "mouse click left 300 300\n"
                                                        "mouse click left 360 300\n"
                                                        "key escape\n"
                                                        "wait idle\n"
                                                        "command 303\n"
                                                        "mouse click left 100 120\n"
                                                        "key e\n"
                                                        "mouse move 330 330\n"
                                                        "mouse move 359 303\n"
                                                        "mouse click left 359 303\n"
                                                        "key end\n");
  const std::vector<SavedRecord> lines = NewPolylines(install, saved);
  ASSERT_EQ(lines.size(), 1u);
  const auto captured = lines[0].Points();
  ASSERT_EQ(captured.size(), 2u);
  // The line's second point is the circle's centre, the first click of the circle.
  const std::vector<SavedRecord> centreLine = NewPolylines(install, DrawIntoSample(install,
                                                                                  "command 303\n"
                                                                                  "mouse click left 300 300\n"
                                                                                  "mouse click left 100 120\n"
                                                                                  "key end\n"));
  ASSERT_EQ(centreLine.size(), 1u);
  EXPECT_EQ(captured[1], centreLine[0].Points()[0]);
}

// The menu items of the generic sub-system's main menu, by id, with their texts
// without the '&' marks.
std::map<UINT, std::string> MainMenuItems() {
  static HMODULE module =
      static_cast<HMODULE>(dlopen(TARVO_BUILD_ROOT "/TarvoWin32/SubSystemRc.dll", RTLD_NOW));
  std::map<UINT, std::string> items;
  HMENU menu = LoadMenuA(module, "TarvoWin");
  std::vector<HMENU> open = {menu};
  while (!open.empty()) {
    HMENU m = open.back();
    open.pop_back();
    for (int k = 0; m && k < GetMenuItemCount(m); ++k) {
      if (HMENU sub = GetSubMenu(m, k)) {
        open.push_back(sub);
        continue;
      }
      char text[256] = {};
      GetMenuStringA(m, static_cast<UINT>(k), text, sizeof text, MF_BYPOSITION);
      std::string plain;
      for (const char* c = text; *c; ++c)
        if (*c != '&') plain += *c;
      items[GetMenuItemID(m, k)] = plain;
    }
  }
  if (menu) DestroyMenu(menu);
  return items;
}

UINT MenuIdOf(const std::map<UINT, std::string>& items, const std::string& text) {
  for (const auto& [id, t] : items)
    if (t == text) return id;
  return 0;
}

TEST(DrawingEditor, MenuArcsDrawArcsAndTheMenuReachesEveryDrawingCommand) {
  const std::map<UINT, std::string> items = MainMenuItems();
  ASSERT_FALSE(items.empty());
  // Polyline, circles (centre, diameter, three points), arcs (centre, three points),
  // ellipse and elliptic arc, triangle, polygon, rectangle, fill, text, text change,
  // polygon dialog.
  for (UINT id : {303u, 304u, 316u, 318u, 315u, 319u, 314u, 317u, 308u, 310u, 309u, 313u, 305u, 331u, 513u})
    EXPECT_EQ(items.count(id), 1u) << id;
  const UINT threePointArc = MenuIdOf(items, "Ív három ponttal"_cp.c_str());
  ASSERT_NE(threePointArc, 0u);
  // Every drawing item named an arc draws one.
  for (const auto& [id, text] : items) {
    if (text.rfind("Ív "_cp.c_str(), 0) == 0 && text.find("ponttal") != std::string::npos) {
      EXPECT_TRUE(id == 315 || id == 319) << text << ' ' << id;
    }
  }

  Installation install;
  const std::vector<SavedRecord> saved =
      DrawIntoSample(install, "command " + std::to_string(threePointArc) +
                                  "\nmouse click left 300 300\n"
                                  "mouse click left 500 300\n"
                                  "mouse click left 400 220\n");
  const size_t before = SavedRecords(install.root() / "TarvoWin32/Drawings/Minta.Raj").size();
  ASSERT_EQ(saved.size(), before + 1);
  ASSERT_EQ(saved.back().type, REC_ARC);
  ArcPayload arc;
  ASSERT_EQ(saved.back().payload.size(), sizeof arc);
  std::memcpy(&arc, saved.back().payload.data(), sizeof arc);
  EXPECT_TRUE(arc.arc.startX != arc.arc.endX || arc.arc.startY != arc.arc.endY);
}

TEST(DrawingEditor, KeysThatTheMenusPrintRunTheirCommands) {
  Installation install;
  // Ctrl+Z takes the polyline back.
  const std::vector<SavedRecord> lines = NewPolylines(install, DrawIntoSample(install,
                                                                             std::string(kOneLine) +
                                                                             "key ctrl down\n"
                                                                             "key z\n"
                                                                             "key ctrl up\n"));
  EXPECT_TRUE(lines.empty());
  // "+" and "-" type a distance while a point is asked, so no menu offers them as
  // zoom keys.
  for (const auto& [id, text] : MainMenuItems()) {
    EXPECT_EQ(text.find("\t+"), std::string::npos) << id;
    EXPECT_EQ(text.find("\t-"), std::string::npos) << id;
  }
}

// The live texts of a saved drawing, with their text, position and alignment.
struct SavedText {
  std::string text;
  double x, y;
  int alignment;
};
std::vector<SavedText> LiveTexts(const std::vector<SavedRecord>& saved) {
  std::vector<SavedText> texts;
  for (const SavedRecord& r : saved) {
    if (r.type != REC_TEXT || !r.live || r.payload.size() < sizeof(TextPayloadHead)) continue;
    TextPayloadHead head;
    std::memcpy(&head, r.payload.data(), sizeof head);
    const size_t count = std::min<size_t>(head.count, r.payload.size() - sizeof head);
    texts.push_back({std::string(reinterpret_cast<const char*>(r.payload.data() + sizeof head), count), head.x,
                     head.y, head.alignment});
  }
  return texts;
}

std::vector<std::vector<std::pair<double, double>>> LivePolylines(const std::vector<SavedRecord>& saved) {
  std::vector<std::vector<std::pair<double, double>>> lines;
  for (const SavedRecord& r : saved)
    if (r.type == REC_POLYLINE && r.live) lines.push_back(r.Points());
  return lines;
}

// A polyline drawn into an empty part of the sample, picked, its corner dragged with
// Space, copied and the copy deleted through the selection's commands; the "Q1" text
// picked and moved by its main grip. Pictures of the picked polyline with its grips and
// of a window selection are kept.
// The whole sample shown and a polyline of two segments drawn where it has nothing,
// from (180, 260) over (230, 260) to (230, 220); a click on its first segment picks it.
constexpr char kCornerPolyline[] =
    "command 29023\n"
    "command 303\n"
    "mouse click left 180 260 drawing\n"
    "mouse click left 230 260 drawing\n"
    "mouse click left 230 220 drawing\n"
    "key end\n"
    "wait idle\n";
constexpr char kCornerPolylinePick[] = "mouse click left 200 260 drawing\nwait idle\n";

TEST(DrawingEditor, TheSelectionPicksMovesGripsCopiesAndDeletes) {
  Installation install;
  const fs::path out = install.work() / "build/out";
  const std::vector<SavedRecord> saved = DrawIntoSample(install,
      std::string(kCornerPolyline) +
      // Picked by a click on its first segment: highlighted with its grips.
      kCornerPolylinePick +
      "save png main build/out/picked.png\n"
      // Space and a click on the last corner drag it; the next click puts it down.
      "key space down\n"
      "mouse click left 230 220 drawing\n"
      "key space up\n"
      "mouse click left 245 215 drawing\n"
      "wait idle\n"
      // The edited polyline is still the selection, its moved corner the reference:
      // copied 20 units down, and the copy then picked and deleted.
      "command 8006\n"
      "mouse click left 245 195 drawing\n"
      "key escape\n"
      "wait idle\n"
      "mouse click left 205 240 drawing\n"
      "command 8008\n"
      "wait idle\n"
      // The text Q1 picked and moved by its grip.
      "mouse click left 98 241 drawing\n"
      "mouse click left 97 240 drawing\n"
      "mouse click left 140 200 drawing\n"
      "wait idle\n"
      // A window dragged around the polyline selects it.
      "mouse down left 170 275 drawing\n"
      "mouse move 200 250 drawing\n"
      "mouse move 255 205 drawing\n"
      "mouse up left 255 205 drawing\n"
      "wait idle\n"
      "save png main build/out/window.png\n");
  const auto before = SavedRecords(install.root() / "TarvoWin32/Drawings/Minta.Raj");
  const auto lines = LivePolylines(saved), sampleLines = LivePolylines(before);
  // One polyline more than the sample: the edited one; the copy is gone again.
  ASSERT_EQ(lines.size(), sampleLines.size() + 1);
  // Mouse points are taken at pixel centres: a pixel is about 0.4 units here.
  const std::vector<std::pair<double, double>> edited{{180, 260}, {230, 260}, {245, 215}};
  ASSERT_EQ(lines.back().size(), edited.size());
  for (size_t k = 0; k < edited.size(); ++k) {
    EXPECT_NEAR(lines.back()[k].first, edited[k].first, 0.5) << k;
    EXPECT_NEAR(lines.back()[k].second, edited[k].second, 0.5) << k;
  }
  // The text moved by the offset of its grip, everything else of it kept.
  const auto texts = LiveTexts(saved);
  const auto q1 = std::find_if(texts.begin(), texts.end(), [](const SavedText& t) { return t.text == "Q1"; });
  ASSERT_NE(q1, texts.end());
  EXPECT_NEAR(q1->x, 140, 0.5);
  EXPECT_NEAR(q1->y, 200, 0.5);
  EXPECT_EQ(LiveTexts(before).size(), texts.size());
  ExpectGoldenPng(out / "picked.png", "selection_picked.png");
  ExpectGoldenPng(out / "window.png", "selection_window.png");
}

}  // namespace

namespace {

// The records the drawing has beyond the sample's own, of one type.
std::vector<SavedRecord> NewRecords(const Installation& install, const std::vector<SavedRecord>& saved, uint8_t type) {
  const size_t before = SavedRecords(install.root() / "TarvoWin32/Drawings/Minta.Raj").size();
  std::vector<SavedRecord> added;
  for (size_t k = before; k < saved.size(); ++k)
    if (saved[k].type == type && saved[k].live) added.push_back(saved[k]);
  return added;
}

TEST(DrawingEditor, ARightClickOpensTheFloatingMenuAndItsEntryRunsTheCommand) {
  Installation install;
  const std::vector<SavedRecord> lines = NewPolylines(install, DrawIntoSample(install,
                                                                             "answer menu 303\n"
                                                                             "mouse click right 300 300\n"
                                                                             "wait idle\n"
                                                                             "mouse click left 200 200\n"
                                                                             "mouse click left 400 200\n"
                                                                             "key end\n"));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].Points().size(), 2u);
}

TEST(DrawingEditor, TheEndEntryOfThePointInputMenuEndsThePolyline) {
  Installation install;
  const std::vector<SavedRecord> lines = NewPolylines(install, DrawIntoSample(install,
                                                                             "command 303\n"
                                                                             "mouse click left 200 200\n"
                                                                             "mouse click left 400 200\n"
                                                                             "mouse click left 400 300\n"
                                                                             "answer menu 1106\n"
                                                                             "mouse click right 350 350\n"
                                                                             "wait idle\n"));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].Points().size(), 3u);
}

TEST(DrawingEditor, RoundedRectanglesAreFilledOrOutlinedWithTheRadiusOfTheDialog) {
  Installation install;
  const std::vector<SavedRecord> saved = DrawIntoSample(install,
                                                        "answer dialog BoxLekerekites set 32001 1 click 1\n"
                                                        "command 638\n"
                                                        "mouse click left 200 200\n"
                                                        "mouse click left 400 350\n"
                                                        "key escape\n"
                                                        "wait idle\n"
                                                        "command 637\n"
                                                        "mouse click left 450 200\n"
                                                        "mouse click left 600 350\n"
                                                        "key escape\n");
  const std::vector<SavedRecord> fills = NewRecords(install, saved, REC_FILLED_POLYLINE);
  ASSERT_EQ(fills.size(), 1u);
  // Four straight sides' ends and 45 points on each quarter arc.
  EXPECT_EQ(fills[0].Points().size(), 188u);
  EXPECT_EQ(NewRecords(install, saved, REC_POLYLINE).size(), 4u);
  EXPECT_EQ(NewRecords(install, saved, REC_ARC).size(), 4u);
}

TEST(DrawingEditor, ATangentLineLeavesTheArcEndAlongItsTangent) {
  const UINT threePointArc = MenuIdOf(MainMenuItems(), "Ív három ponttal"_cp.c_str());
  ASSERT_NE(threePointArc, 0u);
  Installation install;
  const std::vector<SavedRecord> saved = DrawIntoSample(install, "command " + std::to_string(threePointArc) +
                                                                     "\nmouse click left 300 300\n"
                                                                     "mouse click left 500 300\n"
                                                                     "mouse click left 400 220\n"
                                                                     "key escape\n"
                                                                     "wait idle\n"
                                                                     "command 642\n"
                                                                     "mouse click left 499 298\n"
                                                                     "mouse click left 520 150\n"
                                                                     "key end\n");
  const std::vector<SavedRecord> arcs = NewRecords(install, saved, REC_ARC);
  ASSERT_EQ(arcs.size(), 1u);
  ArcPayload arc;
  ASSERT_EQ(arcs[0].payload.size(), sizeof arc);
  std::memcpy(&arc, arcs[0].payload.data(), sizeof arc);
  const std::vector<SavedRecord> lines = NewPolylines(install, saved);
  ASSERT_EQ(lines.size(), 1u);
  const auto points = lines[0].Points();
  ASSERT_EQ(points.size(), 2u);
  const double cx = (arc.arc.x1 + arc.arc.x2) / 2, cy = (arc.arc.y1 + arc.arc.y2) / 2;
  const auto [x0, y0] = points[0];
  const auto [x1, y1] = points[1];
  const bool atEnd = (std::fabs(x0 - arc.arc.startX) < 1e-6 && std::fabs(y0 - arc.arc.startY) < 1e-6) ||
                     (std::fabs(x0 - arc.arc.endX) < 1e-6 && std::fabs(y0 - arc.arc.endY) < 1e-6);
  EXPECT_TRUE(atEnd);
  // The segment is perpendicular to the radius at its start.
  const double along = (x1 - x0) * (x0 - cx) + (y1 - y0) * (y0 - cy);
  EXPECT_NEAR(along / (std::hypot(x1 - x0, y1 - y0) * std::hypot(x0 - cx, y0 - cy)), 0.0, 1e-9);
}

TEST(DrawingEditor, ASymbolIsPlacedThroughThePositionDialogAtTheTypedAngle) {
  Installation install;
  const std::vector<SavedRecord> saved = DrawIntoSample(install,
                                                        "command 8217\n"
                                                        "answer dialog SzimbolPozicioBox set 32026 -30 click 1\n"
                                                        "command 307\n"
                                                        "mouse click left 300 300\n"
                                                        "wait idle\n"
                                                        "expect log SzimbolPozicioBox\n"
                                                        "key escape\n");
  const std::vector<SavedRecord> symbols = NewRecords(install, saved, REC_SYMBOL);
  ASSERT_EQ(symbols.size(), 1u);
  SymbolPayload symbol;
  ASSERT_GE(symbols[0].payload.size(), sizeof symbol);
  std::memcpy(&symbol, symbols[0].payload.data(), sizeof symbol);
  // -30 typed is 330 in the dialog; the placement angle is its negative.
  EXPECT_NEAR(std::fmod(symbol.angle + 720.0, 360.0), 30.0, 1e-9);
}

}  // namespace

namespace {

// The texts of a saved drawing of the installation.
std::multiset<std::string> DrawingTexts(const Installation& install, const char* name) {
  std::multiset<std::string> out;
  for (const SavedText& t : LiveTexts(SavedRecords(install.root() / "TarvoWin32/Drawings" / name)))
    out.insert(t.text);
  return out;
}

// "20 kV" replaced by "22 kV" in every text of the sample through the answered replace
// dialog, its progress dialog left to end by itself, and the confirmation; then the
// further steps, and the drawing saved under the name.
void ReplaceInSample(const Installation& install, const std::string& then, const char* savedName) {
  const fs::path script = install.work() / "replace.tvs";
  std::ofstream(script) << "answer file open \"C:\\TarvoWin32\\Drawings\\Minta.Raj\"\n"
                           "answer dialog MadeTextReplaceing wait\n"
                           "answer dialog TextReplaceBox set 16001 \"20 kV\" set 16004 \"22 kV\" click 1\n"
                           "answer dialog QuestionForTextReaplacingBox click 1\n"
                           "command 1002\n"
                           "command 32039\n"
                           "wait idle\n"
                        << then << "save file \"C:\\TarvoWin32\\Drawings\\" << savedName << "\"\n";
  const ProgramOutcome run = install.Run(script.string());
  ASSERT_EQ(run.exitCode, 0) << run.log;
}

// The records of the saved drawing hold the new texts and every other text as it was.
TEST(DrawingEditor, TextReplaceAcrossTheSampleWritesTheReplacedTexts) {
  Installation install;
  ReplaceInSample(install, "", "Csere.Raj");
  const std::multiset<std::string> sample = DrawingTexts(install, "Minta.Raj");
  std::multiset<std::string> expected;
  size_t changed = 0;
  for (std::string t : sample) {
    for (size_t at = t.find("20 kV"); at != std::string::npos; at = t.find("20 kV", at + 5)) {
      t.replace(at, 5, "22 kV");
      ++changed;
    }
    expected.insert(t);
  }
  EXPECT_GT(changed, 1u);
  EXPECT_EQ(DrawingTexts(install, "Csere.Raj"), expected);
}

// In the running program one undo after the replace gives every text back. (A save
// between the two would compact the drawing, which empties the undo log.)
TEST(DrawingEditor, OneUndoAfterATextReplaceRestoresEveryText) {
  Installation install;
  ReplaceInSample(install, "command 1005\nwait idle\n", "Vissza.Raj");
  EXPECT_EQ(DrawingTexts(install, "Vissza.Raj"), DrawingTexts(install, "Minta.Raj"));
}

}  // namespace

namespace {

constexpr char kSampleWindow[] = "window \"TarvoCAD V10.1 - C:\\TarvoWin32\\Drawings\\Minta.Raj\" ";

// The sample's named layers: the main window's layer box lists the shown ones (all but
// the background fill) and the one chosen there takes the new elements; in the drawing
// settings a name typed for a row renames its layer and on the "<új réteg>" row adds
// one, which the layer box then offers too.
TEST(DrawingEditor, LayersAreChosenInTheLayerBoxAndNamedInTheDrawingSettings) {
  Installation install;
  const std::vector<SavedRecord> saved = DrawIntoSample(
      install, std::string(kSampleWindow) + "select 1009 3\n" + kOneLine +
                   "answer dialog BoxSetDrawing select 32015 6 set 32039 \"Kábelek\" click 1\n"
                   "command 1007\n"
                   "wait idle\n"
                   "answer dialog BoxSetDrawing select 32015 1 set 32039 \"Gyűjtősín\" click 1\n"
                   "command 1007\n"
                   "wait idle\n" +
                   kSampleWindow + "select 1009 5\n" +
                   "command 303\n"
                   "mouse click left 200 300\n"
                   "mouse click left 400 300\n"
                   "key end\n");
  const std::vector<SavedRecord> lines = NewPolylines(install, saved);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].layer, 4);  // Feliratok
  EXPECT_EQ(lines[1].layer, 7);  // the new layer
  const std::vector<SavedLayer> layers = SavedLayers(install.root() / "TarvoWin32/Drawings/Vonal.Raj");
  ASSERT_EQ(layers.size(), 7u);
  EXPECT_EQ(layers[1].name, "Gyűjtősín"_cp.c_str());
  EXPECT_EQ(layers[6].name, "Kábelek"_cp.c_str());
  EXPECT_EQ(layers[6].state, 1);
  EXPECT_EQ(layers[2].name, "Készülékek"_cp.c_str());
}

// A polyline drawn into an empty part of the sample and picked by a click on its first
// segment, then handled by the keys the menus print or by a drag of its corner grip.
struct PickedCase {
  const char* name;
  std::string steps;
  size_t lines;                      // new polylines in the saved drawing
  std::pair<double, double> offset;  // of the one left, from where it was drawn
};

TEST(DrawingEditor, APickedElementIsDeletedCutCopiedAndDraggedAsTheMenusSay) {
  const std::map<UINT, std::string> items = MainMenuItems();
  EXPECT_EQ(MenuIdOf(items, "Kivágás\tCtrl+X"_cp.c_str()), 8002u);
  EXPECT_EQ(MenuIdOf(items, "Másolás\tCtrl+C"_cp.c_str()), 8001u);
  auto ctrl = [](const char* key) { return std::string("key ctrl down\nkey ") + key + "\nkey ctrl up\n"; };
  const PickedCase cases[] = {
      {"Delete", "key delete\n", 0, {0, 0}},
      {"Ctrl+X", ctrl("x"), 0, {0, 0}},
      {"Ctrl+C", ctrl("c"), 1, {0, 0}},
      // What was cut is placed again by its reference, the nearer end of the segment.
      {"Ctrl+X, Ctrl+V", ctrl("x") + ctrl("v") + "mouse click left 200 240 drawing\nkey escape\n", 1, {20, -20}},
      {"drag of the corner grip",
       "mouse down left 230 220 drawing\n"
       "mouse move 236 218 drawing\n"
       "mouse move 242 216 drawing\n"
       "mouse up left 245 215 drawing\n",
       1, {15, -5}},
  };
  for (const PickedCase& c : cases) {
    SCOPED_TRACE(c.name);
    Installation install;
    const std::vector<SavedRecord> lines =
        NewPolylines(install, DrawIntoSample(install, std::string(kCornerPolyline) + kCornerPolylinePick + c.steps));
    EXPECT_EQ(lines.size(), c.lines);
    if (lines.size() != 1 || c.lines != 1) continue;
    const auto p = lines[0].Points();
    const std::vector<std::pair<double, double>> drawn{{180, 260}, {230, 260}, {230, 220}};
    EXPECT_EQ(p.size(), drawn.size());
    if (p.size() != drawn.size()) continue;
    // Mouse points are taken at pixel centres, a pixel is about 0.4 units here, and a
    // placement adds the rounding of its own two points.
    for (size_t k = 0; k < drawn.size(); ++k) {
      EXPECT_NEAR(p[k].first, drawn[k].first + c.offset.first, 1.0) << k;
      EXPECT_NEAR(p[k].second, drawn[k].second + c.offset.second, 1.0) << k;
    }
  }
}

}  // namespace

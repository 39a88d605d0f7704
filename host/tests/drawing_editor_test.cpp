// The drawing editor as a user drives it through TarvoWin's scripts, each run on a
// fresh copy of the installation with the generic sub-system: what the commands write
// into the drawing, checked in the saved file.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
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

// Automatic capture with only the end point and midpoint options on: a click a few
// pixels off an existing line's end and off its middle takes that end and that midpoint,
// the same points the quick modes give.
TEST(DrawingEditor, CaptureTakesTheEndAndTheMidpointOfAnExistingLine) {
  Installation install;
  {
    std::ofstream ini(install.root() / "TarvoWin32/Q_win.ini", std::ios::binary | std::ios::app);
    ini << "\r\n[PtElkap]\r\nMeglevoPt=+\r\nFelezoPt=+\r\nMerolegesFl=-\r\nMetszoPtFl=-\r\n"
           "KorKozeppont=-\r\nKorErinto=-\r\nParhuzamos=-\r\nFoIranyba=-\r\nRacs=-\r\n";
  }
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
TEST(DrawingEditor, TheSelectionPicksMovesGripsCopiesAndDeletes) {
  Installation install;
  const fs::path out = install.work() / "build/out";
  const std::vector<SavedRecord> saved = DrawIntoSample(install,
      "command 29023\n"
      "command 303\n"
      "mouse click left 180 260 drawing\n"
      "mouse click left 230 260 drawing\n"
      "mouse click left 230 220 drawing\n"
      "key end\n"
      "wait idle\n"
      // Picked by a click on its first segment: highlighted with its grips.
      "mouse click left 205 260 drawing\n"
      "wait idle\n"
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

// The graphic base's dimensioning as a designer of the electrical shell reaches it: the
// cable laying module started on =T01's technical plan, a line drawn across the plan and
// dimensioned through the module menu's horizontal point dimension (two ends picked, the
// dimension ended), the page stored and exported as DXF from the module menu. ezdxf reads
// the export back: the dimension's text is the line's length, standing above the line
// between its ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "golden_png.h"
#include "installation.h"
#include "sample_job_pdf.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

constexpr int kTechnicalPlanField = 2;

// The line from (4000, 3000) to (10000, 3000); the dimension line 1000 units above it,
// its further lines on the side away from the line. The dimension ends with the point
// input's End key.
constexpr char kSteps[] =
    "command 32119\n"
    "wait idle\n"
    "answer dialog SetAktivLayer click 2\n"
    // The dimension settings of the shell's settings menu: texts 150 units (3 mm on the
    // 1:50 sheet) high, two decimals, the extension lines down to the measured points.
    "answer dialog SetTextAttribBox set 2030 150 set 2033 100 click 1\n"
    "answer dialog BoxSetDimension set 32008 2 click 32023 click 32004 click 1\n"
    "command 311\n"
    "wait idle\n"
    "expect log \"BoxSetDimension\"\n"
    "command 303\n"
    "mouse click left 4000 3000 drawing\n"
    "mouse click left 10000 3000 drawing\n"
    "key end\n"
    "wait idle\n"
    "command 19003\n"
    "mouse click left 4000 4000 drawing\n"
    "mouse click left 4000 4500 drawing\n"
    "mouse click left 4000 3000 drawing\n"
    "mouse click left 10000 3000 drawing\n"
    "key end\n"
    "wait idle\n"
    "key escape\n"
    "wait idle\n"
    "save png main build/out/dimensioned_plan.png\n"
    "command 1003\n"
    "wait idle\n"
    "answer dialog DxfNevBeall click 1\n"
    "command 13801\n"
    "wait idle\n"
    "expect log \"DxfNevBeall\"\n"
    "command 101\n"
    "wait idle\n";

TEST(CableLayingDimension, ALineOfTheTechnicalPlanIsDimensionedFromTheModuleMenu) {
  Installation install("VolmarkMain");
  const ProgramOutcome run =
      install.Run(SampleProjectStepsScript(install, "cable_laying_dimension.script", kSteps, "", kTechnicalPlanField));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  for (const char* fault : {"Segbase ERROR", "LoadLibrary ERROR", "indítsa el a megfelelő modult"})
    EXPECT_EQ(run.log.find(fault), std::string::npos) << fault << run.log;

  // The line and the texts of the export, one "LINE x1 y1 x2 y2" or "TEXT text x y
  // height" a line.
  const fs::path dxf = install.root() / "TarvoWin32/TarvoWin.Dxf";
  ASSERT_TRUE(fs::exists(dxf)) << run.log;
  const std::string listing = SampleJobCommandOutput(
      "/usr/bin/python3 -c \"import ezdxf,sys\n"
      "d = ezdxf.readfile(sys.argv[1])\n"
      "print('errors', len(d.audit().errors))\n"
      "for e in d.modelspace():\n"
      "  if e.dxftype() == 'TEXT': print('TEXT', e.dxf.text.strip(), e.dxf.insert[0], e.dxf.insert[1], e.dxf.height)\n"
      "  if e.dxftype() == 'POLYLINE':\n"
      "    p = [v.dxf.location for v in e.vertices]\n"
      "    if len(p) == 2: print('LINE', p[0][0], p[0][1], p[1][0], p[1][1])\" '" + dxf.string() + "' 2>&1");
  EXPECT_NE(listing.find("errors 0\n"), std::string::npos) << listing;
  // The drawn line, found near where it was drawn (the clicks land on the screen's pixels).
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool drawn = false;
  std::istringstream lines(listing);
  for (std::string line; std::getline(lines, line);) {
    double a, b, c, d;
    if (std::sscanf(line.c_str(), "LINE %lf %lf %lf %lf", &a, &b, &c, &d) == 4 && std::fabs(a - 4000) < 30 &&
        std::fabs(b - 3000) < 30 && std::fabs(c - 10000) < 30 && std::fabs(d - 3000) < 30) {
      x1 = a, y1 = b, x2 = c, y2 = d;
      drawn = true;
    }
  }
  ASSERT_TRUE(drawn) << listing;
  // The two extension lines run from the dimension line down to the line's ends.
  size_t extensions = 0;
  std::istringstream verticals(listing);
  for (std::string line; std::getline(verticals, line);) {
    double a, b, c, d;
    if (std::sscanf(line.c_str(), "LINE %lf %lf %lf %lf", &a, &b, &c, &d) != 4 || std::fabs(a - c) > 1e-6) continue;
    if ((std::fabs(a - x1) < 1e-6 || std::fabs(a - x2) < 1e-6) && std::fabs(std::min(b, d) - y1) < 1 &&
        std::max(b, d) > y1 + 900)
      ++extensions;
  }
  EXPECT_EQ(extensions, 2u) << listing;
  // The dimension's text: the line's length with two decimals, once, between the line's
  // ends above it, 150 units (3 mm on the 1:50 sheet) high.
  char length[32];
  std::snprintf(length, sizeof length, "%.2f", std::hypot(x2 - x1, y2 - y1));
  size_t dimensions = 0;
  std::istringstream texts(listing);
  for (std::string line; std::getline(texts, line);) {
    char value[64] = {};
    double x = 0, y = 0, height = 0;
    if (std::sscanf(line.c_str(), "TEXT %63s %lf %lf %lf", value, &x, &y, &height) != 4 || std::string(value) != length)
      continue;
    ++dimensions;
    EXPECT_GT(x, x1) << line;
    EXPECT_LT(x, x2) << line;
    EXPECT_GT(y, y1 + 500) << line;
    EXPECT_NEAR(height, 150, 1e-6) << line;
  }
  EXPECT_EQ(dimensions, 1u) << length << "\n" << listing;
}

}  // namespace

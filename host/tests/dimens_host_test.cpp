// The dimensioning add-on end to end, as a designer meets it in the generic sub-system,
// chosen from the shipped installation's electrical product: two lines and an arc drawn and dimensioned (a
// horizontal section dimension, a radius, the angle between the lines), a circle
// constructed to touch three circles, a 3 x 4 rectangular and a polar array of a part of
// the drawing,
// the radius dimension's text moved through its grip, the drawing stored and exported
// with the DXF export. ezdxf reads the export back and the checker computes what the
// dimension texts, the tangent circle and the array copies must be from the drawn
// elements in it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "installation.h"

namespace {

namespace fs = std::filesystem;

std::string CommandOutput(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
  const int status = pclose(pipe);
  out += "\nexit " + std::to_string(WEXITSTATUS(status)) + "\n";
  return out;
}

// Points in drawing units of the new drawing's view.
constexpr char kScript[] =
    "answer box * no\n"
    // Dimensions as blocks, with two decimals and texts 3 units high.
    "answer dialog SetTextAttribBox set 2030 3 set 2033 2 click 1\n"
    "answer dialog BoxSetDimension set 32008 2 click 29033 click 32004 click 1\n"
    "command 311\n"
    // Line A, the polyline B with a vertical and a slanted segment, an arc through three
    // points (centre 50, 180, radius 30).
    "command 303\n"
    "mouse click left 100 50 drawing\n"
    "mouse click left 100 150 drawing\n"
    "key end\n"
    "command 303\n"
    "mouse click left 180 40 drawing\n"
    "mouse click left 180 120 drawing\n"
    "mouse click left 260 200 drawing\n"
    "key end\n"
    "command 319\n"
    "mouse click left 20 180 drawing\n"
    "mouse click left 50 210 drawing\n"
    "mouse click left 80 180 drawing\n"
    "key escape\n"
    "wait idle\n"
    // The horizontal section dimension: its line, the side, the cutting line and the
    // segment across A and the vertical part of B.
    "command 19001\n"
    "mouse click left 100 20 drawing\n"
    "mouse click left 100 0 drawing\n"
    "mouse click left 60 80 drawing\n"
    "mouse click left 60 80 drawing\n"
    "mouse click left 220 80 drawing\n"
    "key escape\n"
    "wait idle\n"
    // The radius of the arc, its text up to the right.
    "command 19005\n"
    "mouse click left 50 210 drawing\n"
    "mouse click left 90 230 drawing\n"
    "key escape\n"
    "wait idle\n"
    // The angle between A and the slanted part of B.
    "command 19008\n"
    "mouse click left 100 100 drawing\n"
    "mouse click left 220 160 drawing\n"
    "mouse click left 130 110 drawing\n"
    "key escape\n"
    "wait idle\n"
    // Three circles and the circle touching them.
    "command 304\n"
    "mouse click left 300 60 drawing\n"
    "mouse click left 315 60 drawing\n"
    "key escape\n"
    "command 304\n"
    "mouse click left 340 120 drawing\n"
    "mouse click left 350 120 drawing\n"
    "key escape\n"
    "command 304\n"
    "mouse click left 280 140 drawing\n"
    "mouse click left 300 140 drawing\n"
    "key escape\n"
    "wait idle\n"
    "command 19066\n"
    "mouse click left 315 60 drawing\n"
    "mouse click left 350 120 drawing\n"
    "mouse click left 300 140 drawing\n"
    "key escape\n"
    "wait idle\n"
    // A small circle taken from the drawing and placed as a 3 x 4 array.
    "command 304\n"
    "mouse click left 20 20 drawing\n"
    "mouse click left 25 20 drawing\n"
    "key escape\n"
    "wait idle\n"
    "answer dialog BoxMatrixDialog click 63\n"
    "command 19081\n"
    "mouse click left 10 10 drawing\n"
    "mouse click left 30 30 drawing\n"
    "answer dialog BoxMatrixDialog set 19201 3 set 19204 4 set 32001 30 set 32005 25 click 1\n"
    "mouse click left 20 20 drawing\n"
    "mouse click left -30 60 drawing\n"
    "wait idle\n"
    // The same circle as a polar array of radius 40 about (300, 200), every 90 degrees.
    "answer dialog BoxMatrixIvDialog click 63\n"
    "command 19082\n"
    "mouse click left 10 10 drawing\n"
    "mouse click left 30 30 drawing\n"
    "answer dialog BoxMatrixIvDialog set 32001 40 set 32009 0 set 32013 360 set 29027 90 click 1\n"
    "mouse click left 20 20 drawing\n"
    "mouse click left 300 200 drawing\n"
    "wait idle\n"
    // The radius dimension picked and its text moved through the edit of the selection.
    "key escape\n"
    "mouse click left 71.9 207.3 drawing\n"
    "wait idle\n"
    // The window shows the picked block with its grips before the edit is chosen.
    "save png main build/out/picked.png\n"
    "command 8213\n"
    "mouse click left 10 230 drawing\n"
    "wait idle\n"
    "key escape\n"
    "save file \"C:\\TarvoWin32\\Drawings\\Meret.Raj\"\n"
    "answer dialog DxfNevBeall click 1\n"
    "command 29101\n"
    "wait idle\n";

TEST(DimensEndToEnd, DimensionsConstructionsAndAnArrayReachTheExportedDxf) {
  // The shipped installation starts the electrical product; the designer chooses the
  // generic sub-system in the settings menu's list of sub-systems ("Általános", the
  // second entry) before drawing.
  Installation install("VolmarkMain");
  const fs::path script = install.work() / "dimens.tvs";
  std::ofstream(script) << "answer dialog UserProtect set 102 \"Kovács Péter\" set 103 \"T-2024\" click 1\n"
                           "answer dialog VolmarkBox click 1\n"
                           "command 32001\n"
                           "wait idle\n"
                        << kScript;
  const ProgramOutcome run = install.Run(script.string());
  if (getenv("SHOWLOG")) std::cout << run.log;
  ASSERT_EQ(run.exitCode, 0) << run.log;
  // The electrical product's login, then the generic sub-system's own start window.
  const size_t login = run.log.find("[dialog] UserProtect");
  ASSERT_NE(login, std::string::npos) << run.log;
  EXPECT_NE(run.log.find("[dialog] SubSystemDialogBox", login), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("LoadLibrary ERROR"), std::string::npos) << run.log;
  // Nothing remembered in the installation's DXF settings: the export's default file.
  const fs::path dxf = install.root() / "TarvoWin32/TarvoWin.Dxf";
  ASSERT_TRUE(fs::exists(dxf)) << run.log;
  const std::string check =
      CommandOutput("/usr/bin/python3 '" CHECK_DIMENS_DXF "' '" + dxf.string() + "' 30 25 2>&1");
  EXPECT_NE(check.find("\nexit 0\n"), std::string::npos) << check << "\n" << run.log;
}

}  // namespace

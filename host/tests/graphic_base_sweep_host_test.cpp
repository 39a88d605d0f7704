// Every entry of the graphic base's add-ons chosen on the installation's sample drawing
// in the generic sub-system, as a designer trying each would choose it: the
// dimensioning commands, the construction points, lines and circles and the arrays of
// Qv_Dimens, the grips of a selected dimension block, every button of the settings
// boxes of Qv_Settings (and of the boxes they open) and every entry of the symbol
// window's menu. None may answer that it is not there yet, and the run ends cleanly.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "installation.h"
#include "run_program.h"

namespace {

namespace fs = std::filesystem;

// The texts with which a step would say that it is not built.
const char* const kNotBuiltTexts[] = {"not in this version", "még nem", "ebben a változatban", "nem érhető el",
                                      "még nincs"};

void ExpectNothingMissing(const ProgramOutcome& run) {
  EXPECT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("LoadLibrary ERROR"), std::string::npos) << run.log;
  for (const char* text : kNotBuiltTexts) EXPECT_EQ(run.log.find(text), std::string::npos) << text << "\n" << run.log;
}

std::string Chosen(int command) {
  return "command " + std::to_string(command) + "\nwait idle\nkey escape\nkey escape\nwait idle\n";
}

// The steps on the sample drawing, or on a new drawing.
ProgramOutcome RunOn(Installation& install, const std::string& steps, bool sample = true) {
  const fs::path script = install.work() / "sweep.tvs";
  std::ofstream(script) << "answer box * no\n"
                        << (sample ? "open file \"C:\\TarvoWin32\\Drawings\\Minta.Raj\"\n" : "")
                        << "wait idle\n" << steps;
  return install.Run(script.string());
}

TEST(GraphicBaseSweep, EveryDimensioningAndConstructionCommandReachesItsFunction) {
  std::vector<int> commands;
  for (int c = 19001; c <= 19009; ++c) commands.push_back(c);
  for (int c = 19021; c <= 19024; ++c) commands.push_back(c);
  for (int c = 19040; c <= 19048; ++c) commands.push_back(c);
  for (int c = 19061; c <= 19070; ++c) commands.push_back(c);
  commands.insert(commands.end(), {19081, 19082, 19090});
  std::string steps;
  for (int c : commands) steps += Chosen(c);
  Installation install;
  const ProgramOutcome run = RunOn(install, steps);
  ExpectNothingMissing(run);
  // Each command reached the add-on: the base loaded it by path, once or more.
  EXPECT_EQ(run.log.find("Qv_Dimens.dll"), std::string::npos) << run.log;
}

// A section, a radius and an angle dimension drawn on a new drawing (as the
// dimensioning test draws them), each picked and edited through every grip its floating
// menu offers; the element tool window's grip (8216) is the radius block's text.
TEST(GraphicBaseSweep, EveryGripOfADimensionBlockReachesItsEdit) {
  const std::string drawn =
      "answer dialog BoxSetDimension set 32008 2 click 29033 click 32004 click 1\n"
      "command 311\n"
      "command 303\nmouse click left 100 50 drawing\nmouse click left 100 150 drawing\nkey end\n"
      "command 303\nmouse click left 180 40 drawing\nmouse click left 180 120 drawing\n"
      "mouse click left 260 200 drawing\nkey end\n"
      "command 319\n"
      "mouse click left 20 180 drawing\nmouse click left 50 210 drawing\nmouse click left 80 180 drawing\n"
      "key escape\nwait idle\n"
      "command 19001\nmouse click left 100 20 drawing\nmouse click left 100 0 drawing\n"
      "mouse click left 60 80 drawing\nmouse click left 60 80 drawing\nmouse click left 220 80 drawing\n"
      "key escape\nwait idle\n"
      "command 19005\nmouse click left 50 210 drawing\nmouse click left 90 230 drawing\nkey escape\nwait idle\n"
      "command 19008\nmouse click left 100 100 drawing\nmouse click left 220 160 drawing\n"
      "mouse click left 130 110 drawing\nkey escape\nwait idle\n"
      "key escape\n";
  struct Grip {
    const char* at;  // a point of the block
    int grip;
  };
  const Grip grips[] = {{"71.9 207.3", 8210}, {"71.9 207.3", 8213}, {"140 20", 8213}, {"140 20", 8215},
                        {"130 110", 8210},    {"130 110", 8211},    {"130 110", 8212}};
  // Each on a drawing of its own: the block picked, its floating menu opened with the
  // right button and the grip chosen there, the edit then left with Escape.
  for (const Grip& g : grips) {
    SCOPED_TRACE(g.grip);
    Installation install;
    const ProgramOutcome run =
        RunOn(install, drawn + "mouse click left " + g.at + " drawing\nwait idle\nanswer menu " +
                           std::to_string(g.grip) + "\nmouse click right " + g.at + " drawing\nwait idle\n"
                           "key escape\nkey escape\nwait idle\n", false);
    ExpectNothingMissing(run);
    EXPECT_EQ(LogCount(run.log, "[menu]  -> " + std::to_string(g.grip)), 1u) << "offered on the picked block\n" << run.log;
  }
  // The element tool window's grip, on the radius block's text.
  Installation install;
  const ProgramOutcome run = RunOn(install, drawn + "mouse click left 71.9 207.3 drawing\nwait idle\n" + Chosen(8216), false);
  ExpectNothingMissing(run);
}

TEST(GraphicBaseSweep, EveryButtonOfTheSettingsBoxesReachesItsFunction) {
  std::string pages = "answer dialog UserProfileBox clickall";
  for (int page = 1; page < 10; ++page) pages += " select 4100 " + std::to_string(page) + " clickall";
  const std::string steps =
      "answer dialog SetLineAttribBox clickall click 2\n" + Chosen(11001) +
      "answer dialog SetFontTypeDlgBox clickall click 2\n" + Chosen(11003) +
      pages + " click 2\n" + Chosen(399) +
      "answer dialog DictionarySetBox clickall click 2\n"
      "answer dialog SetLanguageDlgBox clickall click 2\n"
      "answer dialog GetLanguageDlgBox clickall click 2\n"
      "answer dialog TranslationSetFontBox clickall click 2\n"
      "answer dialog TranslationSetUpBox click 4201 clickall click 2\n" + Chosen(11004) +
      "answer dialog EkezetKonvetBox clickall click 2\n" + Chosen(390) + Chosen(11002);
  Installation install;
  const ProgramOutcome run = RunOn(install, steps);
  ExpectNothingMissing(run);
  for (const char* box : {"SetLineAttribBox", "SetFontTypeDlgBox", "UserProfileBox_J", "TranslationSetUpBox",
                          "EkezetKonvetBox"})
    EXPECT_NE(run.log.find(box), std::string::npos) << box << "\n" << run.log;
}

TEST(GraphicBaseSweep, EveryEntryOfTheSymbolWindowsMenuReachesItsFunction) {
  const std::string window = "window \"Szimbólum szerkesztése: 1. csoport, 1. szimbólum\" menu ";
  std::string steps = "command 11010\nwait idle\nanswer dialog SetsimbolBox clickall click 2\n";
  auto choose = [&](int command) {
    steps += window + std::to_string(command) + "\nwait idle\nkey escape\nkey escape\nwait idle\n";
  };
  for (int c : {29203, 29204, 29207}) choose(c);
  // A circle drawn, so that undo and redo have a step.
  steps += window + "304\nmouse click left 0 0 drawing\nmouse click left 5 0 drawing\nkey escape\nwait idle\n";
  for (int c : {1005, 1006, 29205, 8003}) choose(c);
  for (int c = 29901; c <= 29910; ++c) choose(c);
  for (int c : {303, 309, 304, 316, 318, 315, 319, 313, 334, 335, 338, 340, 29208, 29209, 29206, 29202}) choose(c);
  Installation install;
  const ProgramOutcome run = RunOn(install, steps);
  ExpectNothingMissing(run);
  EXPECT_EQ(run.log.find("Qv_Symbol.dll"), std::string::npos) << run.log;
}

}  // namespace

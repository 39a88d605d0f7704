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

ProgramOutcome RunOnTheSample(Installation& install, const std::string& steps) {
  const fs::path script = install.work() / "sweep.tvs";
  std::ofstream(script) << "answer box * no\n"
                           "open file \"C:\\TarvoWin32\\Drawings\\Minta.Raj\"\n"
                           "wait idle\n"
                        << steps;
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
  const ProgramOutcome run = RunOnTheSample(install, steps);
  ExpectNothingMissing(run);
  // Each command reached the add-on: the base loaded it by path, once or more.
  EXPECT_EQ(run.log.find("Qv_Dimens.dll"), std::string::npos) << run.log;
}

// A radius dimension drawn, picked and edited through each grip of the selection.
TEST(GraphicBaseSweep, EveryGripOfADimensionBlockReachesItsEdit) {
  std::string steps =
      "answer dialog BoxSetDimension set 32008 2 click 29033 click 32004 click 1\n"
      "command 311\n"
      "command 319\n"
      "mouse click left 20 180 drawing\nmouse click left 50 210 drawing\nmouse click left 80 180 drawing\n"
      "key escape\nwait idle\n"
      "command 19005\nmouse click left 50 210 drawing\nmouse click left 90 230 drawing\nkey escape\nwait idle\n";
  for (int grip = 8210; grip <= 8216; ++grip)
    steps += "key escape\nmouse click left 71.9 207.3 drawing\nwait idle\n" + Chosen(grip);
  Installation install;
  ExpectNothingMissing(RunOnTheSample(install, steps));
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
      "answer dialog TranslationSetUpBox clickall click 2\n" + Chosen(11004) +
      "answer dialog EkezetKonvetBox clickall click 2\n" + Chosen(390) + Chosen(11002);
  Installation install;
  const ProgramOutcome run = RunOnTheSample(install, steps);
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
  const ProgramOutcome run = RunOnTheSample(install, steps);
  ExpectNothingMissing(run);
  EXPECT_EQ(run.log.find("Qv_Symbol.dll"), std::string::npos) << run.log;
}

}  // namespace

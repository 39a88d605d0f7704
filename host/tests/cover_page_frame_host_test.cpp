// The cover page module end to end through TarvoWin on the sample project: field =H01's
// cover page opened from the project tree starts the module; a command of a feature
// this build does not have is answered with the module's message, a Planwise command
// only beeps outside the Planwise edition, the main apparatus table opens its dialog; the
// page is stored and the module ends. A symbol placed from the menu is entered as a
// device's element and stored with the page. In
// the Planwise edition every entry of the "ModulMenuIEC" menu is sent to the running
// module in turn: each opens its dialog or says that its feature is still to come.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "golden_png.h"
#include "installation.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

const fs::path kCoverPage = "TarvoWin32/Projects/Mintaprojekt.All/MEZO__1/AramElso_1.Grf";

// The command ids of one menu of the module's resource script.
std::set<int> MenuCommands(const std::string& menu) {
  std::ifstream file(FRONTLEAF_MENUS);
  std::stringstream text;
  text << file.rdbuf();
  const std::string all = text.str();
  const size_t begin = all.find("\n" + menu + " MENU");
  const size_t end = all.find("\nEND", begin);
  std::set<int> ids;
  if (begin == std::string::npos || end == std::string::npos) return ids;
  const std::string block = all.substr(begin, end - begin);
  const std::regex item("MENUITEM \"[^\"]*\", ([0-9]+)");
  for (auto m = std::sregex_iterator(block.begin(), block.end(), item); m != std::sregex_iterator(); ++m)
    ids.insert(std::stoi((*m)[1]));
  return ids;
}

size_t Count(const std::string& log, const std::string& what) {
  size_t n = 0;
  for (size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) ++n;
  return n;
}

TEST(CoverPageFrame, TheCoverPageOpensInTheModuleAndIsStored) {
  Installation install("VolmarkMain");
  const fs::path stored = install.root() / kCoverPage;
  const std::string script = SampleProjectScript(install, COVER_PAGE_FRAME_SCRIPT);
  const fs::path fieldState = install.root() / "TarvoWin32/Projects/Mintaprojekt.All/MEZO__1/Mezo.Sta";
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("LoadLibrary ERROR"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  // The page in the module with its tool bars; the palette command's message; the
  // Planwise command's beep without Planwise.
  ExpectGoldenPng(install.work() / "build/out/cover_page_started.png", "cover_page_started.png");
  ExpectGoldenPng(install.work() / "build/out/cover_page_not_built.png", "cover_page_not_built.png");
  ExpectGoldenPng(install.work() / "build/out/cover_page_main_apparatus.png", "cover_page_main_apparatus.png");
  EXPECT_EQ(Count(run.log, "[beep]"), 1u) << run.log;
  EXPECT_TRUE(fs::exists(stored)) << run.log;
  // The field's state, saved as the module closed the project: the cover page kind, its
  // page 1 current and remembered as the field's cover page.
  std::ifstream file(fieldState, std::ios::binary);
  std::string state((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  ASSERT_EQ(state.size(), 55u);
  EXPECT_EQ(state[7], 1);
  EXPECT_EQ(static_cast<uint8_t>(state[11]) | static_cast<uint8_t>(state[12]) << 8, 1);
  EXPECT_EQ(static_cast<uint8_t>(state[13]) | static_cast<uint8_t>(state[14]) << 8, 1);
}

TEST(CoverPageFrame, EveryEntryOfThePlanwiseMenuReachesTheRunningModule) {
  const std::set<int> ids = MenuCommands("ModulMenuIEC");
  ASSERT_GT(ids.size(), 50u);
  EXPECT_GT(ids.size(), MenuCommands("ModulMenu").size());
  // Not sent: the module's end, a new page, the prints and the all-page text jobs, which
  // the frame's own tests and the other page modules' runs cover.
  const std::set<int> skipped = {101, 1001, 1010, 13801, 655, 656, 657, 103};
  std::string steps;
  int sent = 0;
  for (int id : ids) {
    if (skipped.count(id)) continue;
    steps += "command " + std::to_string(id) + "\nwait idle\n";
    ++sent;
  }
  Installation install("VolmarkMain");
  install.MainIniSet("SpecSystem", "PLANWISE");
  {
    std::ifstream head(COVER_PAGE_FRAME_SCRIPT);
    std::string line, opening;
    // The opening of the page, up to the first picture.
    while (std::getline(head, line) && line.rfind("save png", 0) != 0) opening += line + "\n";
    fs::create_directories(install.work() / "steps");
    std::ofstream(install.work() / "steps/cover_page_menu.script") << opening << "save png main build/out/cover_page_planwise.png\n"
                                                          << steps << "command 101\nwait idle\n";
  }
  const ProgramOutcome run = install.Run(SampleProjectScript(install, (install.work() / "steps/cover_page_menu.script").string()));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("LoadLibrary ERROR"), std::string::npos) << run.log;
  EXPECT_GT(sent, 45);
  ExpectGoldenPng(install.work() / "build/out/cover_page_planwise.png", "cover_page_planwise.png");
  // Every command whose feature is still to come said so.
  // The sample's opening box, then one message for each of the 22 entries whose feature
  // is still to come: the Planwise and GOOSE entries among them ran, none was refused.
  // The GOOSE place and modify commands wait for their point instead, and the symbol placement opens
  // the catalogue's choice, as the symbol tool does; the single-line tables and texts
  // open their dialogs, the field frame and field line the field selection, the line and
  // the block move wait for their points.
  EXPECT_EQ(Count(run.log, "VolmarkBox"), 22u) << run.log;
  EXPECT_GE(Count(run.log, "MonolineasListaBox"), 1u) << run.log;
  for (const char* box :
       {"VezetekBelyegBox", "SzerBelyegBox", "KorvezetekBelyegBox", "SetTextStringBox", "MezoKijelolBox"})
    EXPECT_GE(Count(run.log, box), 1u) << box << "\n" << run.log;
  EXPECT_EQ(Count(run.log, "SzimbolSelectBox"), 2u) << run.log;
  EXPECT_EQ(Count(run.log, "MainAparatBox "), 1u) << run.log;
  EXPECT_EQ(Count(run.log, "AboutBox"), 1u) << run.log;
  EXPECT_EQ(Count(run.log, "TervListaModBox"), 1u) << run.log;
}

// The symbol placement of the menu on the cover page: the catalogue's first single-line
// symbol, handed on at its point to the element entry, becomes device F1's element with
// its label from template A, and is stored with the page; the modify command finds it
// at its point, the delete command nothing elsewhere.
TEST(CoverPageFrame, ASymbolPlacedFromTheMenuBecomesTheDevicesElement) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, COVER_PAGE_ELEMENT_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("LoadLibrary ERROR"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  EXPECT_EQ(Count(run.log, "MonolineasMegadBox"), 1u) << run.log;
  EXPECT_EQ(Count(run.log, "MonolineStandardBox"), 2u) << run.log;
  // The modify command's message on the device's symbol; the delete command's beep
  // where nothing stands.
  EXPECT_EQ(Count(run.log, "[beep]"), 1u) << run.log;
  ExpectGoldenPng(install.work() / "build/out/cover_page_element_entry.png", "cover_page_element_entry.png");
  ExpectGoldenPng(install.work() / "build/out/cover_page_element.png", "cover_page_element.png");
  ExpectGoldenPng(install.work() / "build/out/cover_page_element_modify.png", "cover_page_element_modify.png");
  // The template kept, and the page stored with the device's element group.
  EXPECT_TRUE(fs::exists(install.root() / "TarvoWin32/UserSettings/MonolineSablon.Sta")) << run.log;
  EXPECT_NE(FileBytes(install.root() / kCoverPage).find("SingleLinePlace_V10.1"), std::string::npos) << run.log;
}

}  // namespace

// The designer's choice of a module from the Projekt menu while another one runs, and the
// start of the system on the project a designer left open: TarvoWin on a copy of the
// installation with the sample project, driven through the menus and the project tree as
// a designer drives them. The main window's title and its menu's entries tell what is
// open.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "installation.h"
#include "png_pixels.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

const std::string kTree = "window \"A létesítmény valamennyi tervlapja\"";

// The designer signs in, closes the tree the start opened and opens the sample with its
// first field (=J01) from Projekt > Projektkezelő.
std::string SampleOpenedFromTheMenu() {
  const std::string pick = " select 2006 0 select 2025 1 click 1\n";
  return std::string(kDesignerSignInSteps) + "answer dialog ApplDialogBox768" + pick +
         "answer dialog ApplDialogBox1024" + pick + kTree + " click 1\nwait idle\nmenu 32100\nwait idle\n";
}

// What the title shows with the sample's first field open and no page.
const std::string kSampleFieldTitle =
    "TarvoCAD VOLMARK V10.1 - Projekt: [Mintaprojekt] MP-2024-01 Minta alállomás 20/0,4 kV, Mező:...(1.) =J01, 20 kV "
    "betáp Kábeles betáplálás, - - - ";

ProgramOutcome RunSteps(const Installation& install, const std::string& name, const std::string& steps) {
  const fs::path script = install.work() / name;
  std::ofstream(script, std::ios::binary | std::ios::trunc) << steps;
  return install.Run(script.string());
}

// On page 2 of =J01 in the circuit module (opened from the tree, F8), Projekt >
// Pecsétszerkesztő ends the circuit module and starts the stamp editor: its own menu is
// there at once, the menu ticks the editor instead of the circuit module.
TEST(ModuleSwitch, AModuleChosenFromTheMenuWhileAPageModuleRunsStartsAtTheFirstChoice) {
  Installation install("VolmarkMain");
  SampleProjectCopied(install);
  const ProgramOutcome run = RunSteps(
      install, "switch.script",
      SampleOpenedFromTheMenu() + "key f8\nwait idle\n" + kTree + " select 8001 2 select 1651 1 click 7\nwait idle\n" +
          "expect title \"" + kSampleFieldTitle.substr(0, kSampleFieldTitle.size() - 6) +
          "Bekötési terv (2):  2. lap...\"\nexpect menu 32106 checked\n"
          "menu 32116\n"
          "expect menu 32116 checked\nexpect menu 32106 unchecked\n"
          "expect title \"TarvoCAD VOLMARK V10.1 - Embléma szerkesztés:.... - Adatbázislista 1. l.\"\n"
          "menu 13011\nwait idle\nexpect log \"ZiradadDialogBox\"\n");
  EXPECT_EQ(run.exitCode, 0) << run.log;
}

// The designer reads a ticked module entry as the module that runs now, and the title
// names one state in one form. The manager closed by its OK is not ticked; on page 2 of
// =J01 the circuit module is, until its own exit ends it, after which the title is again
// the one the manager's close wrote.
TEST(ModuleSwitch, AnEndedModuleIsNotTickedAndTheTitleIsTheManagersAgain) {
  Installation install("VolmarkMain");
  SampleProjectCopied(install);
  const std::string fieldShown = "expect title \"" + kSampleFieldTitle + "\"\n";
  const ProgramOutcome run = RunSteps(
      install, "ended.script",
      SampleOpenedFromTheMenu() + fieldShown + "expect menu 32100 unchecked\nkey f8\nwait idle\n" + kTree +
          " select 8001 2 select 1651 1 click 7\nwait idle\nexpect menu 32106 checked\n"
          "menu 101\nwait idle\nexpect menu 32106 unchecked\nexpect menu 32100 unchecked\n" +
          fieldShown);
  EXPECT_EQ(run.exitCode, 0) << run.log;
}

// The sample opened in the manager and the system left; at the next start the tree
// shows the sample, and once the designer closes it the title names the sample and its
// field as the manager left them, and the menu is the one of an open field, with the
// page modules in it.
TEST(ModuleSwitch, TheStartOnTheProjectLeftOpenNamesItAndItsFieldInTheTitleAndMenu) {
  Installation install("VolmarkMain");
  SampleProjectCopied(install);
  const std::string fieldShown = "expect menu 32106 unchecked\nexpect title \"" + kSampleFieldTitle + "\"\n";
  const ProgramOutcome left = RunSteps(install, "left.script", SampleOpenedFromTheMenu() + fieldShown);
  ASSERT_EQ(left.exitCode, 0) << left.log;
  const ProgramOutcome again =
      RunSteps(install, "again.script",
               std::string(kDesignerSignInSteps) + kTree + " click 1\nwait idle\n" + fieldShown);
  EXPECT_EQ(again.exitCode, 0) << again.log;
}

// A later run on the sample left open at =J01: the stamp editor chosen from the Projekt
// menu, straight away or from the circuit module, and left through its own Kilépés. The
// shell is as the editor found it: the menu of the open field with its page modules, the
// field in the title, the main window without the editor's stamp sheet, and nothing to
// save at the system's exit, whose question is the only one.
TEST(ModuleSwitch, TheStampEditorLeftOnTheProjectLeftOpenGivesTheShellItsFieldBack) {
  const struct {
    const char* name;
    const char* before;  // the steps that lead to the editor
  } paths[] = {{"from the shell", ""},
               {"from the circuit module", "menu Projekt \"Áramutas tervek\"\nwait idle\nexpect menu 32106 checked\n"}};
  for (const auto& path : paths) {
    SCOPED_TRACE(path.name);
    Installation install("VolmarkMain");
    SampleProjectCopied(install);
    ASSERT_EQ(RunSteps(install, "left.script", SampleOpenedFromTheMenu()).exitCode, 0);
    const fs::path shell = install.work() / "shell.png", after = install.work() / "after.png";
    const std::string fieldMenu = "expect menu Projekt \"Áramutas tervek\" enabled\n";
    const std::string fieldTitle = "expect title begins \"" + kSampleFieldTitle.substr(0, kSampleFieldTitle.size() - 6) + "\"\n";
    const ProgramOutcome run = RunSteps(
        install, "again.script",
        std::string(kDesignerSignInSteps) + kTree + " click 1\nwait idle\n" + fieldMenu + "save png main \"" +
            shell.string() + "\"\n" + path.before + "menu Projekt Pecsétszerkesztő\nwait idle\n" +
            "expect title \"TarvoCAD VOLMARK V10.1 - Embléma szerkesztés:.... - Adatbázislista 1. l.\"\n" +
            "menu Projekt Kilépés\nwait idle\n" + fieldMenu + fieldTitle + "save png main \"" + after.string() +
            "\"\nmenu Projekt Kilépés\n");
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(run.log.find("megváltozott"), std::string::npos) << run.log;
    std::vector<uint32_t> shown, left;
    int w = 0, h = 0, w2 = 0, h2 = 0;
    ASSERT_TRUE(ReadPng(shell.string(), &shown, &w, &h) && ReadPng(after.string(), &left, &w2, &h2));
    // The tool bars of the open field and the drawing area above the page strip are as
    // the shell showed them; only the layer box at the left names the layer last written on.
    ASSERT_TRUE(w == w2 && h == h2 && w > 1000 && h > 600);
    size_t differing = 0;
    for (int y = 0; y < 600; ++y)
      for (int x = y < 26 ? 170 : 0; x < 1000; ++x) differing += shown[size_t(y) * w + x] != left[size_t(y) * w + x];
    EXPECT_EQ(differing, 0u) << "pixels differ from the shell's before the editor";
  }
}

}  // namespace

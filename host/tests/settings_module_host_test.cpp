// The settings module end to end through TarvoWin on a fresh installation: started from
// the electrical menu on the sample project, its boxes change the project's settings,
// which the project keeps for the next start of the system.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "golden_png.h"
#include "installation.h"
#include "new_project.h"
#include "platform_paths.h"
#include "sample_project.h"
#include "segbase.h"
#include "segment_bytes.h"

namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

template <typename T>
T At(const std::string& bytes, size_t offset) {
  T value{};
  if (offset + sizeof value <= bytes.size()) std::memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}

fs::path SampleSettings(const Installation& install) {
  return install.root() / "TarvoWin32/Projects/Mintaprojekt.All/Mintaprojekt.Sta";
}

// A later start of the system: the designer opens the sample project again in the
// project manager (a start chooses the project anew) and the settings module runs the
// steps.
ProgramOutcome RunAgain(const Installation& install, const std::string& steps) {
  return SampleProjectStepsRun(install, "again.script", steps);
}

TEST(SettingsModule, PlanGraphicsChangesAreSavedIntoTheProjectAndInForceAfterARestart) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, SETTINGS_PLAN_GRAPHICS_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const std::string saved = Bytes(SampleSettings(install));
  ASSERT_EQ(saved.size(), 15423u) << run.log;
  EXPECT_EQ(At<double>(saved, 998), 2.5);
  // A spacing beyond the range is held at its end.
  EXPECT_EQ(At<double>(saved, 1006), 3.0);
  EXPECT_EQ(At<int32_t>(saved, 3929), 1);
  EXPECT_EQ(At<uint8_t>(saved, 0), 255);

  // Next start: the box shows the saved spacing, one step up from it is saved.
  const ProgramOutcome again = RunAgain(install,
                                        "answer dialog SetTervGrafBox click 15324 click 1\n"
                                        "answer dialog ApplDialogBox click 15003 click 1\n"
                                        "command 32101\n"
                                        "wait idle\n"
                                        "expect log \"SetTervGrafBox\"\n");
  ASSERT_EQ(again.exitCode, 0) << again.log;
  const std::string later = Bytes(SampleSettings(install));
  EXPECT_NEAR(At<double>(later, 998), 2.505, 1e-9);
  EXPECT_EQ(At<double>(later, 1006), 3.0);
  EXPECT_EQ(At<int32_t>(later, 3929), 1);
}

// Until the designer has opened a project, the panel's project boxes cannot be pressed
// and none opens.
TEST(SettingsModule, WithoutAnOpenProjectTheProjectBoxesCannotBePressed) {
  Installation install("VolmarkMain");
  const fs::path script = install.work() / "no_project.script";
  std::ofstream(script, std::ios::binary | std::ios::trunc)
      << kDesignerSignInSteps
      << "answer dialog ApplDialogBox click 15003 click 1\n"
         "command 32101\n"
         "wait idle\n";
  const ProgramOutcome run = install.Run(script.string());
  EXPECT_NE(run.log.find("could not click control 15003"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("SetTervGrafBox"), std::string::npos) << run.log;
}

// Two later runs on the sample: each opens the box from its button of the settings
// panel, answered by its actions; the file (the project's settings unless named) after
// each.
struct TwoRuns {
  std::string first, second;
};
TwoRuns BoxTwice(const Installation& install, const char* button, const char* box, const std::string& firstAnswer,
                 const std::string& secondAnswer, fs::path file = {}) {
  if (file.empty()) file = SampleSettings(install);
  const std::string steps = std::string("answer dialog ApplDialogBox click ") + button +
                            " click 1\ncommand 32101\nwait idle\nexpect log \"" + box + "\"\n";
  TwoRuns out;
  const ProgramOutcome run = RunAgain(install, "answer dialog " + std::string(box) + " " + firstAnswer + "\n" + steps);
  EXPECT_EQ(run.exitCode, 0) << run.log;
  out.first = Bytes(file);
  const ProgramOutcome again = RunAgain(install, "answer dialog " + std::string(box) + " " + secondAnswer + "\n" + steps);
  EXPECT_EQ(again.exitCode, 0) << again.log;
  out.second = Bytes(file);
  return out;
}

// The designation signs: a prefix sign typed in the first run is in force after the
// restart, when another separator is changed beside it.
TEST(SettingsModule, DesignationSignsAreSavedIntoTheProjectAndInForceAfterARestart) {
  Installation install("VolmarkMain");
  ASSERT_EQ(SampleProjectOpenedEarlier(install).exitCode, 0);
  const TwoRuns runs = BoxTwice(install, "15007", "SetAlfaBox", "set 6002 \"#\" click 1", "set 32110 \"_\" click 1");
  ASSERT_EQ(runs.first.size(), 15423u);
  EXPECT_EQ(runs.first.substr(7, 5), "=#-:/");
  EXPECT_EQ(runs.second.substr(7, 5), "=#-:/");
  EXPECT_EQ(At<char>(runs.second, 9342), '_');
}

// The plan analysis settings: a merge mode chosen in the first run is in force after
// the restart, when a check beside it is switched.
TEST(SettingsModule, PlanAnalysisSettingsAreSavedIntoTheProjectAndInForceAfterARestart) {
  Installation install("VolmarkMain");
  ASSERT_EQ(SampleProjectOpenedEarlier(install).exitCode, 0);
  const TwoRuns runs = BoxTwice(install, "15004", "SetDiradarBox", "select 6001 3 click 1", "click 6005 click 1");
  ASSERT_EQ(runs.first.size(), 15423u);
  EXPECT_EQ(At<uint8_t>(runs.first, 266), 3);
  EXPECT_EQ(At<uint8_t>(runs.second, 266), 3);
  EXPECT_EQ(At<int32_t>(runs.second, 3843), At<int32_t>(runs.first, 3843) ? 0 : 1);
}

// The plan nature: the mode chosen is saved into the project's own plan-nature file, and
// the box works on it again after the restart.
TEST(SettingsModule, PlanNatureIsSavedIntoTheProjectsOwnFile) {
  Installation install("VolmarkMain");
  ASSERT_EQ(SampleProjectOpenedEarlier(install).exitCode, 0);
  const TwoRuns runs = BoxTwice(install, "15010", "SetPlanNatureBox", "click 5003 click 1", "click 5004 click 1",
                                install.root() / "TarvoWin32/Projects/Mintaprojekt.All/UserSettings.xml");
  EXPECT_NE(runs.first.find("Nature Mode=\"2\""), std::string::npos) << runs.first;
  EXPECT_NE(runs.second.find("Nature Mode=\"3\""), std::string::npos) << runs.second;
}

// The chart tables: the symbol size switched off in the first run is in the project's
// "UserSettings.ini" and in force after the restart (a restart that did not read it
// would write it on again), when the cable row layout is changed beside it.
TEST(SettingsModule, ChartTableSettingsAreSavedIntoTheProjectsIniFileAndInForceAfterARestart) {
  Installation install("VolmarkMain");
  ASSERT_EQ(SampleProjectOpenedEarlier(install).exitCode, 0);
  const TwoRuns runs = BoxTwice(install, "2000", "SetTablaGrafBox", "click 32105 click 1", "click 32112 click 1",
                                install.root() / "TarvoWin32/Projects/Mintaprojekt.All/UserSettings.ini");
  EXPECT_NE(runs.first.find("SymbolSize=0"), std::string::npos) << runs.first;
  EXPECT_NE(runs.second.find("SymbolSize=0"), std::string::npos) << runs.second;
  EXPECT_NE(runs.second.find("Set-All=2"), std::string::npos) << runs.second;
}

// The fitting plan graphics: a switch turned in the first run is in force after the
// restart, when the one beside it is turned.
TEST(SettingsModule, FittingGraphicsSwitchesAreSavedIntoTheProjectAndInForceAfterARestart) {
  Installation install("VolmarkMain");
  ASSERT_EQ(SampleProjectOpenedEarlier(install).exitCode, 0);
  const uint8_t before = At<uint8_t>(Bytes(SampleSettings(install)), 212);
  const TwoRuns runs = BoxTwice(install, "1000", "SetSzerGrafBox", "click 32118 click 1", "click 32119 click 1");
  ASSERT_EQ(runs.first.size(), 15423u);
  EXPECT_EQ(At<uint8_t>(runs.first, 212), before ^ 1);
  EXPECT_EQ(At<uint8_t>(runs.second, 212), before ^ 1);
  EXPECT_EQ(At<uint8_t>(runs.second, 213), At<uint8_t>(runs.first, 213) ^ 1);
}

// The database graphics: the prefix of the sample number typed in the first run is in
// the system data folder's state file and shown again after the restart, when the
// suffix is changed beside it.
TEST(SettingsModule, DatabaseGraphicsAreSavedIntoTheChosenStateFileAndInForceAfterARestart) {
  Installation install("VolmarkMain");
  ASSERT_EQ(SampleProjectOpenedEarlier(install).exitCode, 0);
  const TwoRuns runs =
      BoxTwice(install, "15002", "SetDataGrafBox", "set 15224 \"<\" save 15211 \"build/out/place_preview.png\" "
               "save 15201 \"build/out/box_preview.png\" click 1",
               "set 15225 \">\" click 1", install.root() / "TarvoWin32/Data/Segbase.Ini");
  // The place preview: the outline with its fixing points and designation.
  ExpectGoldenPng(install.work() / "build/out/place_preview.png", "settings_place_preview.png");
  // The box-device layout: its outline, the two terminals with their numbers and circles,
  // the type text and the sample page reference with the prefix just typed.
  ExpectGoldenPng(install.work() / "build/out/box_preview.png", "settings_box_preview.png");
  ASSERT_EQ(runs.first.size(), 955u);
  EXPECT_EQ(runs.first.substr(364, 2), std::string("<\0", 2));
  ASSERT_EQ(runs.second.size(), 955u);
  EXPECT_EQ(runs.second.substr(364, 2), std::string("<\0", 2));
  EXPECT_EQ(runs.second.substr(373, 2), std::string(">\0", 2));
}

// The folders: the central folder typed in the first run is written under "system" of
// the main ini file and shown again after the restart, when the central option is
// switched beside it (a restart that did not take the folder would write another one).
TEST(SettingsModule, TheCentralFolderIsSavedIntoTheMainIniFileAndInForceAfterARestart) {
  Installation install("VolmarkMain");
  ASSERT_EQ(SampleProjectOpenedEarlier(install).exitCode, 0);
  const TwoRuns runs = BoxTwice(install, "15001", "SetPathBox", "set 15103 \"\\TarvoWin32\\Kozponti\\\" click 1",
                                "click 16803 click 1", install.root() / "TarvoWin32/Q_win.ini");
  EXPECT_NE(runs.first.find("Center=\\TarvoWin32\\Kozponti\\"), std::string::npos) << runs.first;
  EXPECT_NE(runs.second.find("Center=\\TarvoWin32\\Kozponti\\"), std::string::npos) << runs.second;
  EXPECT_NE(runs.second.find("Center=0"), std::string::npos) << runs.second;
}

// The folder picker: the central folder browsed to from the folder box ends with "\" and
// is under "system" of the main ini file after the restart, when the central option is
// switched beside it.
TEST(SettingsModule, AFolderPickedInTheFolderBoxIsSavedAndInForceAfterARestart) {
  Installation install("VolmarkMain");
  ASSERT_EQ(SampleProjectOpenedEarlier(install).exitCode, 0);
  const TwoRuns runs = BoxTwice(install, "15001", "SetPathBox",
                                "click 15113 click 1\nanswer file open \"\\TarvoWin32\\Central\\Szabvany.Dat\"",
                                "click 16803 click 1", install.root() / "TarvoWin32/Q_win.ini");
  EXPECT_NE(runs.first.find("Center=\\TarvoWin32\\Central\\\r\n"), std::string::npos) << runs.first;
  EXPECT_NE(runs.second.find("Center=\\TarvoWin32\\Central\\\r\n"), std::string::npos) << runs.second;
  EXPECT_NE(runs.second.find("Center=0"), std::string::npos) << runs.second;
}

// The deviation box, on an installation whose main ini enables the deviation function:
// the settings panel is the extended one with the deviation button, and the box's
// switches are in the designer's "User.ini" after the system stops. In the second run
// another switch is changed; the first is still there, which it would not be had the
// restart not taken it (the stop writes every switch that differs from the file).
TEST(SettingsModule, DeviationSwitchesAreSavedIntoTheUserSettingsAndInForceAfterARestart) {
  Installation install("VolmarkMain");
  install.MainIniSet("Diffrent", "Yes");
  install.MainIniSet("Path", "C:\\Regi\\");
  ASSERT_EQ(SampleProjectOpenedEarlier(install).exitCode, 0);
  const auto steps = [](const std::string& answer) {
    return "answer dialog SetElteresBox " + answer +
           "\n"
           "answer dialog ApplDialogBoxExt click 15008 click 1\n"
           "command 32101\n"
           "wait idle\n"
           "expect log \"SetElteresBox\"\n";
  };
  const fs::path userIni = install.root() / "TarvoWin32/UserSettings/User.ini";
  const ProgramOutcome run = RunAgain(install, steps("click 32103 click 1"));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const std::string first = Bytes(userIni);
  EXPECT_NE(first.find("InFront=+"), std::string::npos) << first;
  const ProgramOutcome again = RunAgain(install, steps("click 32306 click 1"));
  ASSERT_EQ(again.exitCode, 0) << again.log;
  const std::string second = Bytes(userIni);
  EXPECT_NE(second.find("InFront=+"), std::string::npos) << second;
  EXPECT_NE(second.find("Diffrent-Low=-"), std::string::npos) << second;
}

// The cable gland selection, from the plan analysis box: the project data switch turned
// on in the first run is in the project's "UserSettings.ini" and in force after the
// restart, where turning it again turns it off.
TEST(SettingsModule, GlandSelectionIsSavedIntoTheProjectsIniFileAndInForceAfterARestart) {
  Installation install("VolmarkMain");
  ASSERT_EQ(SampleProjectOpenedEarlier(install).exitCode, 0);
  const TwoRuns runs = BoxTwice(install, "15004", "SetDiradarBox",
                                "click 32106 click 1\nanswer dialog SetTomszelenceModBox click 32110 click 1",
                                "click 32106 click 1\nanswer dialog SetTomszelenceModBox click 32110 click 32104 click 1",
                                install.root() / "TarvoWin32/Projects/Mintaprojekt.All/UserSettings.ini");
  EXPECT_NE(runs.first.find("[PlaceCables]\r\nSelect.ProjectDataSet=1\r\n"), std::string::npos) << runs.first;
  EXPECT_NE(runs.second.find("Select.ProjectDataSet=0\r\n"), std::string::npos) << runs.second;
  EXPECT_NE(runs.second.find("Select.IPCompare=0\r\n"), std::string::npos) << runs.second;
}

// The change-state marks, from the chart table box: a device mark's text and its switch
// changed in the first run are in the project's settings, byte for byte, and in force
// after the restart, when a cable row is switched on beside them.
TEST(SettingsModule, ChangeStateMarksAreSavedIntoTheProjectAndInForceAfterARestart) {
  Installation install("VolmarkMain");
  ASSERT_EQ(SampleProjectOpenedEarlier(install).exitCode, 0);
  const std::string sample = Bytes(SampleSettings(install));
  // The sample keeps no marks: each box starts from mark 1's text.
  ASSERT_EQ(At<int32_t>(sample, 5045), 0);
  ASSERT_EQ(At<int32_t>(sample, 5350), 0);
  const int32_t devices = 0x1, cables = 0x1;
  const TwoRuns runs = BoxTwice(install, "2000", "SetTablaGrafBox",
                                "click 32102 click 1\nanswer dialog SetNewAparatMod set 32106 \"Új gép!\" click 32109 click 1",
                                "click 32103 click 1\nanswer dialog SetNewKabelMod click 32217 click 1");
  ASSERT_EQ(runs.first.size(), 15423u);
  const std::string text("\xDAj g\xE9p!\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 31);
  EXPECT_EQ(runs.first.substr(5253, 31), text);
  EXPECT_EQ(At<int32_t>(runs.first, 5045), devices ^ 0x4);
  EXPECT_EQ(runs.second.substr(5253, 31), text);
  EXPECT_EQ(At<int32_t>(runs.second, 5045), devices ^ 0x4);
  EXPECT_EQ(At<int32_t>(runs.second, 5350), cables ^ 0x800);
}

// The terminal drawing, from the fitting plan graphics box: the third record switched
// off or on in the first run is in the project's settings with its frame extents as they
// were, and in force after the restart, where switching it again turns it back.
TEST(SettingsModule, TerminalDrawingIsSavedIntoTheProjectAndInForceAfterARestart) {
  Installation install("VolmarkMain");
  ASSERT_EQ(SampleProjectOpenedEarlier(install).exitCode, 0);
  const std::string sample = Bytes(SampleSettings(install));
  const TwoRuns runs = BoxTwice(install, "1000", "SetSzerGrafBox",
                                "click 32123 click 1\nanswer dialog SetTerminalDrawBox click 32110 click 1",
                                "click 32123 click 1\nanswer dialog SetTerminalDrawBox click 32110 click 1");
  ASSERT_EQ(runs.first.size(), 15423u);
  const uint8_t first = At<uint8_t>(runs.first, 5874);
  EXPECT_EQ(first, At<uint8_t>(sample, 5874) == 0 ? 1 : 0);
  EXPECT_EQ(runs.first.substr(5875, 72), sample.substr(5875, 72));
  EXPECT_EQ(At<uint8_t>(runs.second, 5874), first == 0 ? 1 : 0);
}

// The terminal wire distances, from the fitting plan graphics box: a distance typed in
// the first run is in the project's settings and in force after the restart, where one
// spin step down goes from it.
TEST(SettingsModule, FittingWireDistancesAreSavedIntoTheProjectAndInForceAfterARestart) {
  Installation install("VolmarkMain");
  ASSERT_EQ(SampleProjectOpenedEarlier(install).exitCode, 0);
  const std::string sample = Bytes(SampleSettings(install));
  const TwoRuns runs = BoxTwice(install, "1000", "SetSzerGrafBox",
                                "click 32112 click 1\nanswer dialog SetSzerTerminalWire set 32105 \"12.5\" click 1",
                                "click 32112 click 1\nanswer dialog SetSzerTerminalWire click 32305 click 1");
  ASSERT_EQ(runs.first.size(), 15423u);
  EXPECT_EQ(At<double>(runs.first, 4797), 12.5);
  EXPECT_EQ(runs.first.substr(4805, 16), sample.substr(4805, 16));
  EXPECT_EQ(At<double>(runs.second, 4797), 12.0);
}

// The circuit diagram settings: a row's terminal placement chosen in the terminal
// selection box, the potentials and the wire cable mode, changed in the first run, are
// in the project's settings (the row also in the field's own table) and in the user's
// "User.ini"; after the restart the box shows them, so the potential option and the
// potential signs that only potentials in use allow can be changed beside them.
TEST(SettingsModule, CircuitDiagramSettingsAreSavedAndInForceAfterARestart) {
  Installation install("VolmarkMain");
  ASSERT_EQ(SampleProjectOpenedEarlier(install).exitCode, 0);
  const std::string sample = Bytes(SampleSettings(install));
  ASSERT_EQ(sample.size(), 15423u);
  const int field = At<uint8_t>(sample, 13);
  ASSERT_GE(field, 1);
  // Row 1 gets what it does not hold yet; the potentials end up in use.
  const bool junction = At<int8_t>(sample, 272) != 1;
  const bool potentials = (At<int32_t>(sample, 8988) & 0x3) == 0x1;
  const std::string first = std::string("answer dialog SorkapocsValasztBox click ") + (junction ? "10301" : "10302") +
                            " click 1\nanswer dialog SetAramTervBox click 6021" + (potentials ? "" : " click 32102") +
                            " click 1107 click 1";
  const std::string steps = "answer dialog ApplDialogBox click 15005 click 1\ncommand 32101\nwait idle\n"
                            "expect log \"SetAramTervBox\"\n";
  const ProgramOutcome run = RunAgain(install, first + "\n" + steps);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const std::string saved = Bytes(SampleSettings(install));
  ASSERT_EQ(saved.size(), 15423u);
  const int8_t code = junction ? 1 : 2;
  EXPECT_EQ(At<int8_t>(saved, 272), code);
  EXPECT_EQ(At<int8_t>(saved, 14564 + field), code);
  EXPECT_EQ(At<int32_t>(saved, 8988) & 0x3, 0x1);
  const fs::path userIni = install.root() / "TarvoWin32/UserSettings/User.ini";
  const std::string user = Bytes(userIni);
  EXPECT_NE(user.find("[LogicalWireCable]\r\nCableMode=1\r\n"), std::string::npos) << user;

  // The potential signs box, which only potentials in use open, takes a tick mark.
  const ProgramOutcome again = RunAgain(install,
                                        "answer dialog SetPotencialSignBox click 32119 click 1\n"
                                        "answer dialog SetAramTervBox click 32103 click 32110 click 1\n" +
                                            steps);
  ASSERT_EQ(again.exitCode, 0) << again.log;
  const std::string later = Bytes(SampleSettings(install));
  EXPECT_EQ(At<int8_t>(later, 272), code);
  EXPECT_EQ(At<int32_t>(later, 8988) & 0x201, (At<int32_t>(saved, 8988) & 0x200) ^ 0x201);
  EXPECT_NE(Bytes(userIni).find("CableMode=1\r\n"), std::string::npos);
  EXPECT_EQ(At<int32_t>(later, 8996) & 0x40, (At<int32_t>(saved, 8996) & 0x40) ^ 0x40);
}

// The break-down settings, from the plan nature box: a marking distance typed for the
// break-down plans in the first run is in the project's plan-nature file, and after the
// restart one spin step goes from it.
TEST(SettingsModule, BreakDownSettingsAreSavedIntoTheProjectsOwnFile) {
  Installation install("VolmarkMain");
  ASSERT_EQ(SampleProjectOpenedEarlier(install).exitCode, 0);
  const TwoRuns runs =
      BoxTwice(install, "15010", "SetPlanNatureBox",
               "click 5002 click 5005 click 1\nanswer dialog SetBreakDownBox set 32103 \"4.5\" click 1",
               "click 5005 click 1\nanswer dialog SetBreakDownBox click 32203 click 1",
               install.root() / "TarvoWin32/Projects/Mintaprojekt.All/UserSettings.xml");
  EXPECT_NE(runs.first.find("Nature Mode=\"1\""), std::string::npos) << runs.first;
  EXPECT_NE(runs.first.find("Elem=\"4.50\""), std::string::npos) << runs.first;
  EXPECT_NE(runs.second.find("Elem=\"4.60\""), std::string::npos) << runs.second;
}

}  // namespace


// The circuit option boxes, from the circuit diagram settings box: the type change's
// connection check switched off and the user's symbol-or-box choice switched on in the
// first run are in the user settings, and after the restart the boxes start from them,
// so the same clicks turn both back.
TEST(SettingsModule, CircuitOptionBoxesAreSavedIntoTheUserSettingsAndInForceAfterARestart) {
  Installation install("VolmarkMain");
  ASSERT_EQ(SampleProjectOpenedEarlier(install).exitCode, 0);
  // The part radio buttons answer only while the switch is on.
  const auto steps = [](const char* symbolBox) {
    return std::string("answer dialog SetDeviceTypeChangeModeBox click 32101 click 1\n"
                       "answer dialog SetSymbolBoxPartUsedBox ") +
           symbolBox +
           " click 1\n"
           "answer dialog SetAramTervBox click 32107 click 32106 click 1\n"
           "answer dialog ApplDialogBox click 15005 click 1\ncommand 32101\nwait idle\n"
           "expect log \"SetDeviceTypeChangeModeBox\"\nexpect log \"SetSymbolBoxPartUsedBox\"\n";
  };
  const fs::path userIni = install.root() / "TarvoWin32/UserSettings/User.ini";
  const fs::path choiceIni = install.root() / "TarvoWin32/UserSettings/UserSettings.ini";
  const ProgramOutcome run = RunAgain(install, steps("click 32107 click 32109"));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const std::string mode = Bytes(userIni), choice = Bytes(choiceIni);
  EXPECT_NE(mode.find("[DeviceTypeChange]\r\nConnects=-\r\n"), std::string::npos) << mode;
  EXPECT_NE(choice.find("Switch=On\r\n"), std::string::npos) << choice;
  EXPECT_NE(choice.find("Part=Box\r\n"), std::string::npos) << choice;
  const ProgramOutcome again = RunAgain(install, steps("click 32109 click 32107"));
  ASSERT_EQ(again.exitCode, 0) << again.log;
  EXPECT_NE(Bytes(userIni).find("Connects=+\r\n"), std::string::npos) << Bytes(userIni);
  const std::string back = Bytes(choiceIni);
  EXPECT_NE(back.find("Switch=Off\r\n"), std::string::npos) << back;
  EXPECT_NE(back.find("Part=Box\r\n"), std::string::npos) << back;
}

// The cable sign box, from the plan analysis box: a part of the cable sign switched in
// the first run is in the project's settings, and the box starts from it after the
// restart, where another part is switched beside it.
TEST(SettingsModule, CableSignPartsAreSavedIntoTheProjectAndInForceAfterARestart) {
  Installation install("VolmarkMain");
  ASSERT_EQ(SampleProjectOpenedEarlier(install).exitCode, 0);
  const int32_t before = At<int32_t>(Bytes(SampleSettings(install)), 4529);
  ASSERT_EQ(before & 0x10, 0);
  // The type block is a part: it ends "only the cable's name", and the type on every
  // core (bit 8) can be chosen with a part on.
  const TwoRuns runs = BoxTwice(install, "15004", "SetDiradarBox",
                                "click 32105 click 1\nanswer dialog CableSignWriteModBox click 32106 click 1",
                                "click 32105 click 1\nanswer dialog CableSignWriteModBox click 32112 click 1");
  ASSERT_EQ(runs.first.size(), 15423u);
  const int32_t first = (before | 0x10) & ~0x800;
  EXPECT_EQ(At<int32_t>(runs.first, 4529), first);
  EXPECT_EQ(At<int32_t>(runs.second, 4529), first ^ 0x100);
}

// The field's terminal types, from the terminal selection of the circuit diagram settings
// box: a type added in the list editor is in the current field's data file with the
// function chosen for it.
TEST(SettingsModule, ATerminalTypeAddedInTheListEditorIsInTheFieldsDataFile) {
  Installation install("VolmarkMain");
  ASSERT_EQ(SampleProjectOpenedEarlier(install).exitCode, 0);
  ASSERT_EQ(At<uint8_t>(Bytes(SampleSettings(install)), 13), 1);
  const auto types = [&install] {
    EXPECT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
    EXPECT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
    EXPECT_GE(DataBaseUnitOpen(40, "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat", 0), 0);
    std::vector<uint8_t> bytes = SegmentBytesUpTo(40, 0, 3, 2, 5466);
    DataBaseUnitClose(40);
    DataBaseStop();
    return bytes;
  };
  const std::vector<uint8_t> before = types();
  ASSERT_EQ(before.size(), 5466u);
  const ProgramOutcome run = RunAgain(install,
                                      "answer dialog SorkapocsFunkcioBox click 1\n"
                                      "answer dialog SorkapocsListaModBox click 1614 click 1\n"
                                      "answer dialog SorkapocsValasztBox click 1616 click 1\n"
                                      "answer dialog SetAramTervBox click 6021 click 1\n"
                                      "answer dialog ApplDialogBox click 15005 click 1\ncommand 32101\nwait idle\n"
                                      "expect log \"SorkapocsFunkcioBox\"\n");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const std::vector<uint8_t> after = types();
  ASSERT_EQ(after.size(), 5466u);
  // One order number more (the first 30 bytes after the version), on a free entry
  // that now carries a function code.
  int added = -1, usedBefore = 0, usedAfter = 0;
  for (int e = 0; e < 30; ++e) {
    const bool was = static_cast<int8_t>(before[6 + e]) > 0, is = static_cast<int8_t>(after[6 + e]) > 0;
    usedBefore += was;
    usedAfter += is;
    if (is && !was) added = e;
  }
  EXPECT_EQ(usedAfter, usedBefore + 1);
  ASSERT_GE(added, 0);
  EXPECT_GE(after[36 + added], 2);
  EXPECT_LE(after[36 + added], 6);
}

// The device function table, from the chart table box: its option (which only a drawn
// table offers) switched in the first run is in the project's settings, and the box
// starts from it after the restart, where the table is switched off beside it.
TEST(SettingsModule, TheDeviceFunctionTableIsSavedIntoTheProjectAndInForceAfterARestart) {
  Installation install("VolmarkMain");
  ASSERT_EQ(SampleProjectOpenedEarlier(install).exitCode, 0);
  const int32_t before = At<int32_t>(Bytes(SampleSettings(install)), 15235);
  ASSERT_EQ(before & 0x1, 0x1);
  const TwoRuns runs = BoxTwice(install, "2000", "SetTablaGrafBox",
                                "click 32104 click 1\nanswer dialog DeviceFunctionTableSet click 32107 click 1",
                                "click 32104 click 1\nanswer dialog DeviceFunctionTableSet click 32101 click 1");
  ASSERT_EQ(runs.first.size(), 15423u);
  EXPECT_EQ(At<int32_t>(runs.first, 15235), before ^ 0x4);
  EXPECT_EQ(At<int32_t>(runs.second, 15235), before ^ 0x5);
}

namespace {

// The terminal selection of the circuit diagram settings box names each of the field's
// terminal types by the shell's name of its function, as the other terminal lists do.
TEST(SettingsModule, TheTerminalSelectionNamesTheFunctionsAsTheShellDoes) {
  Installation install("VolmarkMain");
  ASSERT_EQ(SampleProjectOpenedEarlier(install).exitCode, 0);
  // The sample's first field lists one type of each function, in the order of the codes.
  std::string choose = "answer dialog SorkapocsValasztBox click 10303";
  const char* const names[] = {"Átmenő kapocs", "Földelő kapocs", "Biztosítós kapocs", "Szakaszolós kapocs",
                               "Optikai csatlakozó"};
  for (int row = 0; row < 5; ++row)
    choose += " select 1652 " + std::to_string(row) + " shows 10316 \"" + names[row] + "\"";
  const ProgramOutcome run = RunAgain(install, choose +
                                                   " click 2\n"
                                                   "answer dialog SetAramTervBox click 6021 click 2\n"
                                                   "answer dialog ApplDialogBox click 15005 click 1\ncommand 32101\n"
                                                   "wait idle\nexpect log \"SorkapocsValasztBox\"\n");
  ASSERT_EQ(run.exitCode, 0) << run.log;
}

}  // namespace

// The settings families end to end through TarvoWin on a fresh installation: the sample
// project opened in the project manager, the settings module started from the electrical
// menu changes one setting of a family through its box, and after a restart of the
// system the change is in the project's files and in force in the module that uses it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "circuit_raster.h"
#include "golden_png.h"
#include "installation.h"
#include "platform_paths.h"
#include "sample_project.h"
#include "segbase.h"
#include "segment_bytes.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t kSettingsBytes = 15423;
constexpr size_t kPotentialSign = 8996;

template <typename T>
T At(const std::string& bytes, size_t offset) {
  T value{};
  if (offset + sizeof value <= bytes.size()) std::memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}

fs::path SampleFolder(const Installation& install) { return install.root() / "TarvoWin32/Projects/Mintaprojekt.All"; }
std::string SampleSettings(const Installation& install) { return FileBytes(SampleFolder(install) / "Mintaprojekt.Sta"); }

// A later start of the system on the sample project, which the designer opens again in
// the project manager; then the steps. No database error is shown on the way.
ProgramOutcome RunAgain(const Installation& install, const std::string& steps) {
  ProgramOutcome outcome = SampleProjectStepsRun(install, "again.script", steps);
  EXPECT_EQ(outcome.log.find("Segbase ERROR"), std::string::npos) << outcome.log;
  return outcome;
}

// The same with the steps of a fixture script.
ProgramOutcome RunAgainFixture(const Installation& install, const char* fixture) {
  return RunAgain(install, FileBytes(fixture));
}

// The settings module started from the electrical menu, its panel's `button` pressed and
// the panel closed; the boxes answered by `answers` (registered before the steps), and
// `expected` (when given) in the log.
std::string PanelSteps(const std::string& answers, const char* button, const char* expected = "") {
  std::string steps = answers + "answer dialog ApplDialogBox click " + button + " click 1\ncommand 32101\nwait idle\n";
  if (*expected) steps += std::string("expect log \"") + expected + "\"\n";
  return steps;
}

// The same on the circuit diagram settings box (15005).
std::string CircuitSettingsSteps(const std::string& answers, const char* expected) {
  return PanelSteps(answers, "15005", expected);
}

// The potential signs: in the settings module the designer switches the potentials on
// and gives the signs a fixed size, typing a width beyond the range and pressing OK
// without leaving the edit. The project's settings hold the width at its end (a width
// beyond it would make the project refuse the whole sign style and the potentials at the
// next start). After the restart the circuit module draws a sign placed on a wire in that
// style, the potentials still in use without touching its own settings.
TEST(SettingsFamilies, PotentialSignsAreSavedHeldInRangeAndDrawnByTheCircuitModuleAfterARestart) {
  Installation install("VolmarkMain");
  ASSERT_EQ(SampleProjectOpenedEarlier(install).exitCode, 0);
  const std::string sample = SampleSettings(install);
  ASSERT_EQ(sample.size(), kSettingsBytes);
  const bool inUse = (At<int32_t>(sample, 8988) & 0x3) == 0x1;
  const int32_t flags = At<int32_t>(sample, kPotentialSign);
  ASSERT_NE(flags & 0x7, 0) << "the sample's signs have a body";
  ASSERT_EQ(flags & 0x10, 0) << "the sample's signs take the size of their text";
  const ProgramOutcome run = RunAgain(
      install, CircuitSettingsSteps("answer dialog SetPotencialSignBox click 32108 save 0 \"build/out/potential_sign_box.png\" "
                                    "set 32111 \"60\" click 1\n"
                                    "answer dialog SetAramTervBox" +
                                        std::string(inUse ? "" : " click 32102") + " click 32110 click 1\n",
                                    "SetPotencialSignBox"));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const std::string saved = SampleSettings(install);
  ASSERT_EQ(saved.size(), kSettingsBytes);
  EXPECT_EQ(At<int32_t>(saved, 8988) & 0x3, 0x1);
  EXPECT_EQ(At<int32_t>(saved, kPotentialSign), flags | 0x10);
  EXPECT_EQ(At<double>(saved, kPotentialSign + 116), 50.0);
  EXPECT_EQ(saved.substr(kPotentialSign + 124, 36), sample.substr(kPotentialSign + 124, 36));
  // The box's preview shows the sample sign "A421" beside its wire in the style being
  // edited: the sample's frame at its fixed size, as the click on the fixed size made it.
  ExpectGoldenPng(install.work() / "build/out/potential_sign_box.png", "settings_potential_sign_box.png");

  const ProgramOutcome again = RunAgainFixture(install, SETTINGS_POTENTIAL_SIGN_PAGE_SCRIPT);
  ASSERT_EQ(again.exitCode, 0) << again.log;
  EXPECT_EQ(again.log.find("SetAramTervBox"), std::string::npos) << again.log;
  const std::string later = SampleSettings(install);
  EXPECT_EQ(At<int32_t>(later, 8988) & 0x3, 0x1);
  EXPECT_EQ(later.substr(kPotentialSign, 160), saved.substr(kPotentialSign, 160));
  // The sign of the wire at (56, 25) in its fixed 50 mm frame beside the wire.
  ExpectGoldenPng(install.work() / "build/out/settings_potential_sign_page.png", "settings_potential_sign_page.png");
}

// The designation signs: the device sign typed in the settings module's designation box
// is in the project's settings; after the restart the circuit module writes the
// designation of a device entered on a page with it (the device dialog shows "#K1").
TEST(SettingsFamilies, TheDeviceSignIsSavedAndWrittenByTheCircuitModuleAfterARestart) {
  Installation install("VolmarkMain");
  ASSERT_EQ(SampleProjectOpenedEarlier(install).exitCode, 0);
  ASSERT_EQ(SampleSettings(install).substr(7, 5), "=+-:/");
  const ProgramOutcome run = RunAgain(install, PanelSteps("answer dialog SetAlfaBox set 6003 \"#\" click 1\n", "15007",
                                                          "SetAlfaBox"));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(SampleSettings(install).substr(7, 5), "=+#:/");

  const ProgramOutcome again = RunAgainFixture(install, SETTINGS_DESIGNATION_DEVICE_SCRIPT);
  ASSERT_EQ(again.exitCode, 0) << again.log;
  EXPECT_EQ(SampleSettings(install).substr(7, 5), "=+#:/");
  ExpectGoldenPng(install.work() / "build/out/settings_designation_dialog.png", "settings_designation_dialog.png");
}

// The tooltip mode, from the circuit diagram settings box: a delay typed beyond its range
// and confirmed without leaving the edit is in the designer's "User.ini" held at its end;
// after the restart the box starts from it, so that a spin step goes from there; a delay
// typed and given up with Cancel is not taken.
TEST(SettingsFamilies, TheTooltipDelayIsSavedIntoTheUserSettingsAndInForceAfterARestart) {
  Installation install("VolmarkMain");
  ASSERT_EQ(SampleProjectOpenedEarlier(install).exitCode, 0);
  const fs::path userIni = install.root() / "TarvoWin32/UserSettings/User.ini";
  const auto run = [&install, &userIni](const char* answer) {
    const ProgramOutcome outcome =
        RunAgain(install, CircuitSettingsSteps(std::string("answer dialog SetToolTipMode ") + answer +
                                                   "\nanswer dialog SetAramTervBox click 1614 click 1\n",
                                               "SetToolTipMode"));
    EXPECT_EQ(outcome.exitCode, 0) << outcome.log;
    return FileBytes(userIni);
  };
  const std::string held = run("set 32101 \"20000\" click 1");
  EXPECT_NE(held.find("[ToolTip]\r\n"), std::string::npos) << held;
  EXPECT_NE(held.find("Time=10000\r\n"), std::string::npos) << held;
  EXPECT_NE(run("click 32301 click 1").find("Time=9995\r\n"), std::string::npos);
  const std::string cancelled = run("set 32101 \"2000\" click 2");
  EXPECT_NE(cancelled.find("Time=9995\r\n"), std::string::npos) << cancelled;
}

// Field 1's terminal types as the project's file holds them (empty when they do not read).
std::vector<uint8_t> FieldTerminalTypes(const Installation& install) {
  if (!PlatformSetDriveRoot(install.root().c_str()) || DataBaseStart(nullptr, "", "C:\\TarvoWin32\\") != 0) return {};
  std::vector<uint8_t> types;
  if (DataBaseUnitOpen(40, "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat", 0) >= 0)
    types = SegmentBytesUpTo(40, 0, 3, 2, 5466);
  DataBaseUnitClose(40);
  DataBaseStop();
  return types;
}

// The terminal selection: in the settings module the designer chooses the terminal that
// the placing command puts down (row 4 of the circuit diagram settings): a terminal type
// added to the field's list in the list editor, on the third strip. The project's
// settings hold the choice, for the current field as well; after the restart the circuit
// module's placing command puts that terminal on the third strip without asking.
TEST(SettingsFamilies, TheTerminalOfThePlacingCommandIsSavedAndPlacedByTheCircuitModuleAfterARestart) {
  Installation install("VolmarkMain");
  ASSERT_EQ(SampleProjectOpenedEarlier(install).exitCode, 0);
  const std::string sample = SampleSettings(install);
  ASSERT_EQ(sample.size(), kSettingsBytes);
  ASSERT_EQ(At<uint8_t>(sample, 13), 1);
  ASSERT_EQ(At<int8_t>(sample, 270), 0) << "the sample's placing command asks";
  const std::vector<uint8_t> before = FieldTerminalTypes(install);
  ASSERT_EQ(before.size(), 5466u);

  const ProgramOutcome run =
      RunAgain(install, CircuitSettingsSteps("answer dialog SorkapocsFunkcioBox click 1\n"
                                             "answer dialog SorkapocsListaModBox click 1614 click 1\n"
                                             "answer dialog SorkapocsValasztBox click 1616 click 10303 "
                                             "select 10207 2 click 1\n"
                                             "answer dialog SetAramTervBox click 6024 click 1\n",
                                             "SorkapocsValasztBox"));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const std::vector<uint8_t> types = FieldTerminalTypes(install);
  ASSERT_EQ(types.size(), 5466u);
  int added = -1;
  for (int e = 0; e < 30; ++e)
    if (static_cast<int8_t>(types[6 + e]) > 0 && static_cast<int8_t>(before[6 + e]) <= 0) added = e;
  ASSERT_GE(added, 0) << run.log;
  const std::string saved = SampleSettings(install);
  ASSERT_EQ(saved.size(), kSettingsBytes);
  const int8_t code = static_cast<int8_t>(3 + added);
  EXPECT_EQ(At<int8_t>(saved, 270), code);
  EXPECT_EQ(At<int8_t>(saved, 278), 2);
  EXPECT_EQ(At<int8_t>(saved, 14054 + 1), code);

  const ProgramOutcome again = RunAgainFixture(install, SETTINGS_TERMINAL_PLACE_SCRIPT);
  ASSERT_EQ(again.exitCode, 0) << again.log;
  EXPECT_EQ(again.log.find("SorkapocsValasztBox"), std::string::npos) << "the preset chose\n" << again.log;
  const std::vector<int32_t> flags = CircuitRasterPlane(install, "Projects", 2, 1);
  const std::vector<int32_t> content = CircuitRasterPlane(install, "Projects", 2, 3);
  ASSERT_FALSE(flags.empty() || content.empty());
  const uint32_t cell = static_cast<uint32_t>(content[24 * 80 + 56]);
  EXPECT_NE(static_cast<uint32_t>(flags[24 * 80 + 56]) & (1u << 16), 0u) << "a connection point";
  EXPECT_EQ((cell >> 3) & 0x1Fu, static_cast<uint32_t>(code - 1)) << "the type chosen in the settings";
  EXPECT_EQ((cell >> 18) & 0x3Fu, 2u) << "on the strip chosen in the settings";
}

// The compare project of the break-down plans, from the plan nature box's break-down
// settings: a second project in the project folder picked in the compare project picker
// is in the project's plan-nature file, and the open project is as it was; after the
// restart the break-down settings keep it when the outline is switched on beside it
// (which asks for nothing: only a click on the outline's line sample opens its dialog).
TEST(SettingsFamilies, TheCompareProjectPickedIsSavedIntoThePlanNatureFileAndKeptAfterARestart) {
  Installation install("VolmarkMain");
  ASSERT_EQ(SampleProjectOpenedEarlier(install).exitCode, 0);
  const fs::path projects = install.root() / "TarvoWin32/Projects";
  fs::copy(SampleFolder(install), projects / "Regi.All", fs::copy_options::recursive);
  fs::rename(projects / "Regi.All/Mintaprojekt.Let", projects / "Regi.All/Regi.Let");
  const std::string settings = SampleSettings(install);
  const fs::path nature = SampleFolder(install) / "UserSettings.xml";
  const auto steps = [](const std::string& breakDown) {
    return PanelSteps("answer dialog SetBreakDownBox " + breakDown +
                          "\nanswer dialog SetPlanNatureBox click 5002 click 5005 click 1\n",
                      "15010", "SetBreakDownBox");
  };
  // The folder lists the sample before the copy.
  const ProgramOutcome run = RunAgain(install, "answer dialog SetBreakDownProjectBox select 2006 1 click 1\n" +
                                                   steps("click 1617 click 1"));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_NE(run.log.find("SetBreakDownProjectBox"), std::string::npos) << run.log;
  const std::string first = FileBytes(nature);
  EXPECT_NE(first.find("<CompareProject Name=\"Regi\""), std::string::npos) << first;
  EXPECT_EQ(At<uint8_t>(SampleSettings(install), 13), At<uint8_t>(settings, 13)) << "the open project's field";
  const ProgramOutcome again = RunAgain(install, steps("click 32102 click 1"));
  ASSERT_EQ(again.exitCode, 0) << again.log;
  EXPECT_EQ(again.log.find("SetLineAttribBox"), std::string::npos) << "the outline's line asked for\n" << again.log;
  EXPECT_EQ(again.log.find("[beep]"), std::string::npos) << again.log;
  const std::string second = FileBytes(nature);
  EXPECT_NE(second.find("<CompareProject Name=\"Regi\""), std::string::npos) << second;
  EXPECT_NE(second, first) << "the outline switched beside it";
}

// The chart table box (2000), its field connection cable heading, and the graphic base's
// text attribute dialog of the heading's title, answered by `textDialog` (its template
// first).
std::string FieldCableTitleSteps(const std::string& textDialog) {
  const std::string dialog = textDialog.substr(0, textDialog.find(' '));
  return PanelSteps("answer dialog " + textDialog +
                        "\nanswer dialog SetFieldKabel click 32104 click 1\n"
                        "answer dialog SetTablaGrafBox click 32101 click 1\n",
                    "2000", dialog.c_str());
}

// The project's drawing settings (segment 6 of the project element), empty when the
// project keeps none.
std::vector<char> ProjectDrawSettingsBytes(const Installation& install) {
  EXPECT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
  EXPECT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  std::vector<char> bytes;
  if (DataBaseUnitOpen(40, "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\Mintaprojekt.Let", 0) >= 0)
    bytes = SegmentBytes(40, 1, 1, 6);
  DataBaseUnitClose(40);
  DataBaseStop();
  return bytes;
}

// The translation: the settings module's translation switch (15009) opens the graphic
// base's translation set-up box; cancelled, the project's drawing settings, with the
// translation block in them, stay as they were (the sample keeps none), in that run and
// after the restart.
TEST(SettingsFamilies, TheTranslationSetUpCancelledChangesNothing) {
  Installation install("VolmarkMain");
  ASSERT_EQ(SampleProjectOpenedEarlier(install).exitCode, 0);
  const std::vector<char> before = ProjectDrawSettingsBytes(install);
  const std::string steps = PanelSteps("", "15009");
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    const ProgramOutcome outcome = RunAgain(install, steps);
    ASSERT_EQ(outcome.exitCode, 0) << outcome.log;
    EXPECT_NE(outcome.log.find("TranslationSetUpBox"), std::string::npos) << outcome.log;
    EXPECT_EQ(outcome.log.find(": TranslationSetUp -> "), std::string::npos) << "no missing entry\n" << outcome.log;
    EXPECT_EQ(ProjectDrawSettingsBytes(install), before);
  }
}

// The translation switched on in the graphic base's translation set-up box, opened by
// the settings module's switch: the switch carries it into the project's drawing
// settings and turns the project's uniform font on with its warning, shown once. After
// the restart the project's translation is in force in the graphic base: its text
// attribute dialog, opened from the chart table box's field connection cable heading, is
// the one for translated texts.
TEST(SettingsFamilies, TheTranslationSwitchedOnIsSavedIntoTheProjectAndInForceAfterARestart) {
  Installation install("VolmarkMain");
  ASSERT_EQ(SampleProjectOpenedEarlier(install).exitCode, 0);
  // The set-up marks the drawing changed: the empty drawing is not saved at the close.
  const ProgramOutcome run = RunAgain(install, PanelSteps("answer dialog TranslationSetUpBox click 4201 click 1\n"
                                                          "answer box \"megváltozott\" no\n",
                                                          "15009"));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const std::string warning = "Az idegen nyelvre fordítás be van kapcsolva!";
  const size_t first = run.log.find(warning);
  EXPECT_NE(first, std::string::npos) << run.log;
  EXPECT_EQ(run.log.find(warning, first + 1), std::string::npos) << "the warning once\n" << run.log;
  const std::vector<char> saved = ProjectDrawSettingsBytes(install);
  ASSERT_EQ(saved.size(), 1098u) << run.log;
  const std::string bytes(saved.begin(), saved.end());
  EXPECT_EQ(bytes.substr(0, 6), std::string("V8.40\0", 6));
  EXPECT_EQ(At<int32_t>(bytes, 6), 1) << "the uniform font";
  EXPECT_EQ(At<int32_t>(bytes, 546), 1) << "the translation";
  EXPECT_EQ(At<int32_t>(bytes, 546 + 524) & 4, 4) << "its first direction";

  const ProgramOutcome again = RunAgain(install, FieldCableTitleSteps("SetTextAttribBoxTranslate click 1"));
  ASSERT_EQ(again.exitCode, 0) << again.log;
  EXPECT_EQ(ProjectDrawSettingsBytes(install), saved);
}

// The field connection cable heading, from the chart table box: the title's bold switched
// in the graphic base's text attribute dialog in the first run is in the project's
// settings and the dialog starts from it after the restart, where its italic is switched
// beside it.
TEST(SettingsFamilies, TheFieldCableHeadingIsSavedIntoTheProjectAndInForceAfterARestart) {
  Installation install("VolmarkMain");
  ASSERT_EQ(SampleProjectOpenedEarlier(install).exitCode, 0);
  const std::string sample = SampleSettings(install);
  ASSERT_EQ(sample.size(), kSettingsBytes);
  constexpr size_t kTitle = 4941, kItalic = kTitle + 4, kBold = kTitle + 8;
  const ProgramOutcome run = RunAgain(install, FieldCableTitleSteps("SetTextAttribBox click 2039 click 1"));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const std::string first = SampleSettings(install);
  ASSERT_EQ(first.size(), kSettingsBytes);
  EXPECT_EQ(At<int32_t>(first, kBold), At<int32_t>(sample, kBold) ? 0 : 1);
  EXPECT_EQ(At<int32_t>(first, kItalic), At<int32_t>(sample, kItalic));
  const ProgramOutcome again = RunAgain(install, FieldCableTitleSteps("SetTextAttribBox click 2036 click 1"));
  ASSERT_EQ(again.exitCode, 0) << again.log;
  const std::string second = SampleSettings(install);
  EXPECT_EQ(At<int32_t>(second, kBold), At<int32_t>(first, kBold));
  EXPECT_EQ(At<int32_t>(second, kItalic), At<int32_t>(sample, kItalic) ? 0 : 1);
}

// The circuit module's own settings command (10122) opens the same circuit diagram box
// over the page's field, with its terminal rows; its potential sign button leads to the
// sign box, whose preview the module draws in the project's sign style. Cancel in the
// sign box keeps the style; Cancel in the settings box puts the potential switch back.
TEST(SettingsFamilies, TheCircuitModulesSettingsLeadToThePotentialSignBoxWithItsSample) {
  Installation install("VolmarkMain");
  ASSERT_EQ(SampleProjectOpenedEarlier(install).exitCode, 0);
  const std::string sample = SampleSettings(install);
  ASSERT_EQ(sample.size(), kSettingsBytes);
  const bool inUse = (At<int32_t>(sample, 8988) & 0x3) == 0x1;
  const ProgramOutcome run = RunAgain(
      install, std::string("command 8802\nwait idle\n"
                           "window \"A létesítmény valamennyi tervlapja\" select 8001 2 select 1651 2 click 7\n"
                           "wait idle\n"
                           "answer dialog SetPotencialSignBox save 0 \"build/out/circuit_potential_sign_box.png\" click 2\n"
                           "answer dialog SetAramTervBox") +
                   (inUse ? "" : " click 32102") +
                   " save 0 \"build/out/circuit_settings_box.png\" click 32110 click 2\n"
                   "command 10122\nwait idle\nexpect log \"SetPotencialSignBox\"\n");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const std::string later = SampleSettings(install);
  EXPECT_EQ(At<int32_t>(later, 8988), At<int32_t>(sample, 8988));
  EXPECT_EQ(later.substr(kPotentialSign, 160), sample.substr(kPotentialSign, 160));
  ExpectGoldenPng(install.work() / "build/out/circuit_settings_box.png", "circuit_settings_box.png");
  ExpectGoldenPng(install.work() / "build/out/circuit_potential_sign_box.png", "circuit_potential_sign_box.png");
}

}  // namespace

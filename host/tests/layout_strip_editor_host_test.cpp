// The terminal strip editor reached end to end through TarvoWin on the sample project,
// opened in the project manager: the cabinet layout module started from the module menu
// on +J01's layout pages, its terminal strip placement window opened by its command, the
// manufacturer strip editor opened from the window's button and ended with OK, and the
// window closed before the module ends.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "cp1250.h"
#include "installation.h"
#include "platform_paths.h"
#include "run_program.h"
#include "sample_project.h"
#include "sample_strip_lists.h"
#include "segbase.h"

namespace {

// The log line of the first dialog opened from `name`.
std::string DialogLine(const std::string& log, const std::string& name) {
  const size_t at = log.find("[dialog] " + name);
  if (at == std::string::npos) return "";
  return log.substr(at, log.find('\n', at) - at);
}

// A segment of a unit of the sample in the installation's `folder` ("Data" as shipped,
// "Projects" as the designer worked on it): its bytes, empty when it cannot be read.
std::vector<uint8_t> SampleSegment(const Installation& install, const char* folder, const char* file, int level,
                                   int element, int segment) {
  constexpr int kUnit = 41;
  std::vector<uint8_t> bytes;
  EXPECT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
  EXPECT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  const std::string path = std::string("C:\\TarvoWin32\\") + folder + "\\Mintaprojekt.All\\" + file;
  if (DataBaseUnitOpen(kUnit, path.c_str(), 0) >= 0) {
    std::vector<uint8_t> read(2 * 1024 * 1024);
    int length = 0;
    if (DataBaseSegmensRead(kUnit, level, element, segment, read.data(), static_cast<int>(read.size()), &length) == 0)
      bytes.assign(read.begin(), read.begin() + std::max(length, 0));
    DataBaseUnitClose(kUnit);
  }
  EXPECT_EQ(DataBaseStop(), 0);
  return bytes;
}

// The log with the check's running time ("h: m: s': ms''", from the tick count, not the
// run's fixed clock) shown as nought.
std::string ElapsedTimeCleared(std::string log) {
  static const std::regex elapsed("\\n( *)[0-9]+: *[0-9]+: *[0-9]+': *[0-9]+''\\r");
  std::smatch found;
  if (!std::regex_search(log, found, elapsed)) return log;
  const std::string nought = "\n" + found[1].str() + "0: 0: 0':  0''\r";
  return log.replace(static_cast<size_t>(found.position(0)), static_cast<size_t>(found.length(0)), nought);
}

template <class T>
T At(const std::vector<uint8_t>& bytes, size_t at) {
  T value{};
  if (at + sizeof value <= bytes.size()) std::memcpy(&value, bytes.data() + at, sizeof value);
  return value;
}

// The strip list of the place's fourth rail in the field's connection place unit: its row
// designations, empty when the unit or the list cannot be read.
std::vector<std::string> StoredX2Rows(const Installation& install, const char* folder) {
  constexpr size_t kHead = 10, kRow = 190;
  const std::vector<uint8_t> list = SampleSegment(install, folder, "MEZO__1\\ConectPlace.Inf", 1, 1, 4);
  std::vector<std::string> rows;
  if (list.size() < kHead || std::strcmp(reinterpret_cast<const char*>(list.data()), "V10.0") != 0) return rows;
  const int32_t count = At<int32_t>(list, 6);
  for (int32_t r = 0; r < count && kHead + (r + 1) * kRow <= list.size(); ++r) {
    const char* row = reinterpret_cast<const char*>(list.data()) + kHead + r * kRow;
    rows.emplace_back(row, strnlen(row, 14));
  }
  return rows;
}

TEST(LayoutStripEditor, ThePlacementWindowOpensTheStripEditorOnThePlacesRails) {
  Installation install("VolmarkMain");
  const std::string script = SampleProjectScript(install, LAYOUT_STRIP_EDITOR_SCRIPT);
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("message 909"), std::string::npos) << "the command is not a stand-in any more";
  const std::string window = DialogLine(run.log, "SorkapocsElhelyezBox");
  EXPECT_FALSE(window.empty()) << run.log;
  for (int rail : {1, 4}) EXPECT_TRUE(SampleStripListKept(install, rail, true)) << "rail " << rail << " built anew";
  const std::string editor = DialogLine(run.log, "WeidmullerMainBox");
  ASSERT_FALSE(editor.empty()) << run.log;
  EXPECT_NE(editor.find("=J01+J01"), std::string::npos) << editor;
  EXPECT_NE(editor.find("-Sorkapocs"), std::string::npos) << "the place's first rail" << editor;
  EXPECT_NE(editor.find("-> 1"), std::string::npos) << "ended with OK: " << editor;
  EXPECT_TRUE(std::filesystem::exists(install.work() / "build/out/strip_editor_host.png"));
}

TEST(LayoutStripEditor, TheSamplesStripX2IsEditedAndStoredInTheFieldsStripList) {
  Installation install("VolmarkMain");
  // The sample's strip X2: its seven terminals and five reserve terminals.
  std::vector<std::string> shipped;
  for (int t = 1; t <= 12; ++t) shipped.push_back("-X2:" + std::to_string(t));
  ASSERT_EQ(StoredX2Rows(install, "Data"), shipped) << "the sample's strip X2";
  const std::string script = SampleProjectScript(install, LAYOUT_STRIP_EDITOR_X2_SCRIPT);
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  const std::string editor = DialogLine(run.log, "WeidmullerMainBox");
  ASSERT_FALSE(editor.empty()) << run.log;
  EXPECT_NE(editor.find("-X2"), std::string::npos) << editor;
  EXPECT_NE(editor.find("-> 1"), std::string::npos) << "ended with OK: " << editor;
  EXPECT_TRUE(SampleStripListKept(install, 1, true)) << "the strip X1 built anew";
  std::vector<std::string> edited = shipped;
  edited.insert(edited.begin() + 1, "");
  EXPECT_EQ(StoredX2Rows(install, "Projects"), edited) << "the separator behind -X2:1 is stored";
  EXPECT_EQ(StoredX2Rows(install, "Data"), shipped) << "the installed sample is untouched";
  EXPECT_TRUE(std::filesystem::exists(install.work() / "build/out/strip_editor_x2_host.png"));
}

// Strip X2 worked on through the editor's own buttons and dialogs, as the steps script
// says: what each step left in the project is read back from the field's files.
TEST(LayoutStripEditor, TheStripX2IsCheckedAndItsPartsAndSettingsAreEditedThroughTheEditorsOwnDialogs) {
  Installation install("VolmarkMain");
  const std::string script = SampleProjectScript(install, LAYOUT_STRIP_EDITOR_X2_STEPS_SCRIPT);
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  // The dialogs each step opened, ended as the user ended them (the terminal's popup
  // only informs: it always ends with 0), and the field's places followed the settings.
  struct Ended {
    const char* dialog;
    const char* result;
  };
  for (const Ended e : {Ended{"SetUp", "-> 1"}, Ended{"WeidMullerSetupBox", "-> 1"}, Ended{"Elvalaszto", "-> 0"},
                        Ended{"Sorkapocs", "-> 0"}, Ended{"Ures", "-> 1"}, Ended{"WeidmullerMainBox", "-> 1"},
                        Ended{"ThreadBoxField", "-> 1"}})
    EXPECT_NE(DialogLine(run.log, e.dialog).find(e.result), std::string::npos) << e.dialog << ": " << run.log;
  EXPECT_NE(DialogLine(run.log, "Elvalaszto").find("A léc tartósínje"), std::string::npos) << "the rail dialog";
  // The editor's settings are the user's: the check's beeps switched off stay so in the
  // user settings file, and the check ran without them.
  const std::string ini = FileBytes(install.root() / "TarvoWin32/UserSettings/Terminal.ini");
  const size_t section = ini.find("[TerminalState]");
  ASSERT_NE(section, std::string::npos);
  EXPECT_NE(ini.find("ErrSign=0", section), std::string::npos) << ini.substr(section);
  EXPECT_EQ(run.log.find("[beep]"), std::string::npos) << run.log;

  // The stored strip: the check's end brackets and end plate, the empty part of 25 mm.
  const std::vector<uint8_t> list = SampleSegment(install, "Projects", "MEZO__1\\ConectPlace.Inf", 1, 1, 4);
  const int32_t count = At<int32_t>(list, 6);
  std::string kinds;
  for (int32_t r = 0; r < count; ++r) kinds += static_cast<char>(At<uint8_t>(list, 10 + r * 190 + 150));
  // Its seven terminals and five reserve terminals as the sample stores them.
  EXPECT_TRUE(SampleStripListKept(install, 1, true)) << "the strip X1 built anew";
  EXPECT_EQ(kinds, "jlddddddddddddkj");
  EXPECT_EQ(At<double>(list, 10 + 1 * 190 + 124), 25.0) << "the empty part's width from its popup";

  // The check's findings log of the strip, shown by the log viewer after the check.
  EXPECT_TRUE(std::filesystem::exists(install.work() / "build/out/strip_findings_viewer.png"));
  const std::filesystem::path field = install.root() / "TarvoWin32/Projects/Mintaprojekt.All/MEZO__1";
  const std::string stripLog = FileBytes(field / "Terminal-J01-J01-X2.txt");
  const std::string log = ElapsedTimeCleared(stripLog);
  const std::string golden = FileBytes(LAYOUT_STRIP_FINDINGS_LOG);
  if (log != golden) {
    std::ofstream(install.work() / "build/out/layout_strip_x2_findings.Txt", std::ios::binary) << log;
    ADD_FAILURE() << "the findings log differs from the golden one; the new one is kept in the work folder\n" << log;
  }
  // The place's log joins its strips' logs: X2 is not the place's first strip, so its ten
  // header lines give way to the separator line.
  size_t headerEnd = 0;
  for (int line = 0; line < 10 && headerEnd != std::string::npos; ++line) headerEnd = stripLog.find("\r\n", headerEnd + 1);
  ASSERT_NE(headerEnd, std::string::npos);
  EXPECT_EQ(FileBytes(field / "Terminal-J01-J01.Txt"), std::string(102, '-') + stripLog.substr(headerEnd));

  // The place's strip settings: its own record without the common part, which the
  // field now shares (scope 1), the first option switched off for every strip.
  constexpr size_t kOwnPart = 2984, kCommonPart = 374, kStrips = 62;
  const std::vector<uint8_t> own = SampleSegment(install, "Projects", "MEZO__1\\Mezo.Dat", 1, 1, 1);
  ASSERT_EQ(own.size(), kOwnPart);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(own.data()) + 1), "V10.0");
  const std::vector<uint8_t> common = SampleSegment(install, "Projects", "MEZO__1\\Mezo.Dat", 0, 12, 2);
  ASSERT_EQ(common.size(), kCommonPart);
  EXPECT_EQ(common[0], 1) << "shared by the field";
  EXPECT_EQ(common[1], 255) << "all strips";
  const auto flags = [&](size_t j) { return std::vector<uint8_t>(common.begin() + 2 + j * kStrips, common.begin() + 2 + (j + 1) * kStrips); };
  EXPECT_EQ(flags(0), std::vector<uint8_t>(kStrips, 0)) << "switched off";
  EXPECT_EQ(flags(1), std::vector<uint8_t>(kStrips, 0)) << "as shown";
  EXPECT_EQ(flags(2), std::vector<uint8_t>(kStrips, 1)) << "as shown";

  // The strip's accessory record beside its row list, in the level the connection place
  // unit was given for it (marked so): its head as the check left it (the rail TS 35, its
  // change mark cleared on OK) and no slot in use. The field database's letter group of
  // the same element number keeps its device list as shipped.
  const std::vector<uint8_t> marker = SampleSegment(install, "Projects", "MEZO__1\\ConectPlace.Inf", 0, 1, 2);
  EXPECT_EQ(std::string(marker.begin(), marker.end()), std::string("Weidmüller 1.00"_cp.c_str(), 16));
  for (int segment : {1, 2, 3, 4})
    EXPECT_EQ(SampleSegment(install, "Projects", "MEZO__1\\Mezo.Dat", 2, 1, segment),
              SampleSegment(install, "Data", "MEZO__1\\Mezo.Dat", 2, 1, segment))
        << segment;
  const std::vector<uint8_t> accessories = SampleSegment(install, "Projects", "MEZO__1\\ConectPlace.Inf", 2, 1, 4);
  ASSERT_EQ(accessories.size(), 91u + 2u);
  const char version[16] = "Terminals- V3.0";
  EXPECT_EQ(std::memcmp(accessories.data(), version, sizeof version), 0);
  EXPECT_EQ(At<int32_t>(accessories, 16), count) << "its row count";
  EXPECT_EQ(At<uint8_t>(accessories, 20), 2);
  EXPECT_EQ(At<uint8_t>(accessories, 21) & 0x10, 0);
  EXPECT_EQ(At<int16_t>(accessories, 91), 0) << "the entries' end";
}

}  // namespace

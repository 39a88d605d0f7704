// The QXV-PELO utility functions end to end through TarvoWin: the sample project's
// PELO/SORAN variant, written by the sample generator with its stamped catalogues and
// TERONIS exports in the utility's centre folder that the main ini file names, opened
// in the project manager on its common part, whose single-line page the module opens as
// the utility's project. The utility dialog shows each of its five pages inside its tab
// control, marks the voltage levels of the project's fields, and keeps its last page in
// the user's settings file for the next run; the enter dialog's utility panel opens the
// operating data of the device's kind. The three jobs run from their pages over the
// common part's devices and single-line pages: the plan check's findings, the HTML
// device list and the TERONIS refresh's report are those of the golden copies.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "bus_wire_record.h"
#include "cp1250.h"
#include "golden_png.h"
#include "installation.h"
#include "sample_project.h"
#include "utility_sample.h"

namespace {

namespace fs = std::filesystem;

// The sample's PELO variant as the generator writes it on an installation of its own:
// the project in the project folder (over the shipped sample, whose title blocks and
// graphic symbols it shares), its catalogues and TERONIS exports also in the utility's
// centre folder, which the main ini file's "QXV-Center" names.
void PeloSampleCopied(const Installation& install) {
  SampleProjectCopied(install);
  Installation generator;
  const fs::path generated = generator.root() / "TarvoWin32/Tmp/pelo_sample";
  ASSERT_NO_FATAL_FAILURE(UtilitySampleGenerate(generator, "--pelo", generated));
  const fs::path all = generated / "Mintaprojekt.All";
  fs::copy(all, install.root() / "TarvoWin32/Projects/Mintaprojekt.All",
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  ASSERT_NO_FATAL_FAILURE(UtilityCentreSet(install, all, install.root() / "TarvoWin32/Data/Mintaprojekt.All", "QXV", "QXV-Center"));
  fs::copy(all / "Teronis", install.root() / "TarvoWin32/QXV/Teronis", fs::copy_options::recursive);
}

// A run of the fixture script after the sample opened on its common part (the field
// list's first row).
ProgramOutcome PeloRun(const Installation& install, const char* fixture) {
  const fs::path script = install.work() / fs::path(fixture).filename();
  {
    std::ifstream steps(fixture, std::ios::binary);
    std::ofstream(script, std::ios::binary) << SampleProjectOpenSteps(0) << steps.rdbuf();
  }
  return install.Run(script.string());
}

TEST(SingleLinePeloUtility, TheDialogShowsItsPagesAndOpensAgainOnTheLastOne) {
  Installation install("VolmarkMain");
  PeloSampleCopied(install);
  const ProgramOutcome run = PeloRun(install, SINGLE_LINE_PELO_DIALOG_SCRIPT);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  // Every page made once, in the order of the tabs, each inside the frame's tab control
  // where it shows; on the voltage-level page the fields' levels (=J01 20 kV, =N01
  // 0,4 kV) are marked, the common part's name none.
  size_t at = 0;
  for (const char* page : {"QXV_Alap_Box_A", "QXV_Alap_Box_B", "QXV_Alap_Box_C", "QXV_Alap_Box_D", "QXV_Alap_Box_E"}) {
    const size_t found = run.log.find(page, at);
    ASSERT_NE(found, std::string::npos) << page << "\n" << run.log;
    at = found;
  }
  ExpectGoldenPng(install.work() / "build/out/pelo_dialog_list.png", "single_line_pelo_dialog_list.png");
  ExpectGoldenPng(install.work() / "build/out/pelo_dialog_levels.png", "single_line_pelo_dialog_levels.png");

  // The module's end writes the page into the user's settings file; the next run opens
  // the dialog on it.
  const std::string user = FileBytes(install.root() / "TarvoWin32/UserSettings/QXV-Monolineas.Ini");
  EXPECT_NE(user.find("[TABTool]\r\nQXVTABTool=4\r\n"), std::string::npos) << user;
  const ProgramOutcome again = PeloRun(install, SINGLE_LINE_PELO_DIALOG_AGAIN_SCRIPT);
  ASSERT_EQ(again.exitCode, 0) << again.log;
  const size_t first = again.log.find("QXV_Alap_Box_");
  ASSERT_NE(first, std::string::npos) << again.log;
  EXPECT_EQ(again.log.substr(first, 15), "QXV_Alap_Box_E:") << again.log;
}

// The enter dialog's utility panel on a device whose catalogue type names its kind: the
// operating data of that kind, one column, its value edit in line with the list.
TEST(SingleLinePeloUtility, TheDevicePanelOpensTheOperatingDataOfTheDevicesKind) {
  Installation install("VolmarkMain");
  PeloSampleCopied(install);
  const ProgramOutcome run = PeloRun(install, SINGLE_LINE_PELO_OPERATING_DATA_SCRIPT);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  ExpectGoldenPng(install.work() / "build/out/pelo_device_panel.png", "single_line_pelo_device_panel.png");
  ExpectGoldenPng(install.work() / "build/out/pelo_operating_data.png", "single_line_pelo_operating_data.png");
}

// A job's log in the common part's folder, the times of the run masked.
std::string JobLog(const Installation& install, const char* name) {
  static const std::regex times("(Kezdés: |Befejezés: )[^\r\n]*|( +)[0-9]+: *[0-9]+: *[0-9]+': *[0-9]+''"_cp);
  const fs::path log = install.root() / "TarvoWin32/Projects/Mintaprojekt.All/Project" / name;
  return std::regex_replace(FileBytes(log), times, "$1$2...");
}

TEST(SingleLinePeloUtility, TheJobsRunFromTheirPagesOverTheCommonPartsDevices) {
  Installation install("VolmarkMain");
  PeloSampleCopied(install);
  const ProgramOutcome run = PeloRun(install, SINGLE_LINE_PELO_JOBS_SCRIPT);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const std::string fixtures = TARVO_TEST_FIXTURES;

  // The plan check: the three single-line pages walked, every device on them coded,
  // typed and placed as they are drawn, each bus bar typed: no finding.
  const std::string check = JobLog(install, "QXV-Errors.txt");
  EXPECT_NE(check.find("Végrehajtott feladatok száma: 32/(32)."_cp), std::string::npos) << check;
  EXPECT_EQ(check, FileBytes(fixtures + "/single_line_pelo_check_log.txt"));

  // The device list: every device of the common part placed on its single-line pages
  // under its voltage level, field and kind, read by an outside HTML parser, the golden
  // copy but for its time stamps.
  const std::string list = JobLog(install, "QXV-List.txt");
  EXPECT_NE(list.find("A listázott készülékek száma: 7/(7)."_cp), std::string::npos) << list;
  EXPECT_EQ(list.find("félbeszakítva"_cp), std::string::npos) << list;
  const fs::path html = install.root() / "TarvoWin32/Projects/Mintaprojekt.All/Project/Mintaprojekt.Html";
  const std::string parse = std::string("/usr/bin/python3 ") + CHECK_DEVICE_LIST_SCRIPT + " '" + html.string() +
                            "' " + fixtures + "/single_line_pelo_device_list.html";
  EXPECT_EQ(std::system(parse.c_str()), 0);

  // The TERONIS refresh of the plan's facility: the devices on the single-line pages and
  // the bus bars found in the exports, their new types taken into the catalogue; their
  // planned types differ from the exports' and are reported and kept; the earthing switch
  // and the current transformers, which the asset data does not hold, are reported as
  // devices without an identifier; its report is the golden copy.
  const std::string refresh = JobLog(install, "QXV-Teronis.txt");
  EXPECT_EQ(refresh.find("félbeszakítva"_cp), std::string::npos) << refresh;
  EXPECT_EQ(refresh, FileBytes(fixtures + "/single_line_pelo_teronis_log.txt"));
}

// The device assignment of the bus wire list and of its modify dialog, each through
// the catalogue's own type choice: the PELO bus bar type chosen for the list's first
// and second bus wire is identified as a bus bar of the utility's kind table and
// stored with the field's bus wires when the list ends.
TEST(SingleLinePeloUtility, TheBusWireDialogsGiveABusWireTheBusBarTypeChosenInTheCatalogue) {
  Installation install("VolmarkMain");
  PeloSampleCopied(install);
  const ProgramOutcome run = PeloRun(install, SINGLE_LINE_PELO_BUS_WIRE_TYPE_SCRIPT);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  size_t picks = 0;
  for (size_t at = run.log.find("KeszulekSelectBox"); at != std::string::npos;
       at = run.log.find("KeszulekSelectBox", at + 1))
    ++picks;
  EXPECT_EQ(picks, 2u) << run.log;
  // Neither kind refusal (2302 PELO, 2144 BELIX).
  EXPECT_EQ(run.log.find("nem gyűjtősín"), std::string::npos) << run.log;

  const std::string record = InstalledBusWireRecord(install, "Project");
  ASSERT_EQ(record.size(), 48685u) << run.log;
  constexpr size_t kOrder = 1765, kCode = 13240, kType = 22165, kTypeName = 23185;
  auto int16At = [&](size_t at) {
    int16_t value = 0;
    std::memcpy(&value, record.data() + at, sizeof value);
    return value;
  };
  int typed = 0, others = 0;
  for (int slot = 0; slot < 255; ++slot) {
    const int order = static_cast<uint8_t>(record[kOrder + slot]);
    if (order == 0) continue;
    if (order > 2) {
      // The third keeps the type the sample gave it.
      ++others;
      EXPECT_NE(int16At(kType + 2 * slot), 399) << slot;
      continue;
    }
    ++typed;
    // The 20 kV bus bar subgroup's code (voltage index 9, kind 7) and its type.
    EXPECT_EQ(int16At(kCode + 2 * slot), 9 * 27 + 7 + 1) << order;
    EXPECT_EQ(int16At(kType + 2 * slot), 399) << order;
    EXPECT_EQ(std::string(record.data() + kTypeName + 37 * slot), "Cu 80x10") << order;
  }
  EXPECT_EQ(typed, 2);
  EXPECT_EQ(others, 1);
}

}  // namespace

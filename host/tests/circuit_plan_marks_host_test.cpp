// The plan-mark renumbering of the circuit diagram module end to end through TarvoWin on
// a copy of the installation: a first run enters devices of the letter K on the sample
// project's circuit pages (the device data run), a second one renumbers the letter from
// the plan-sign list and its order dialog; the device records and the letter's number
// list in the field data file then follow the order in which the devices first appear
// on the pages. A third run orders the letters and the letter's devices by hand.
#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "golden_png.h"
#include "installation.h"
#include "platform_paths.h"
#include "sample_project.h"
#include "segbase.h"
#include "segment_bytes.h"

namespace {

namespace fs = std::filesystem;

constexpr int kUnit = 40;
constexpr char kField1[] = "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat";
constexpr size_t kCodeEntry = 6, kNumberEntry = 29, kNumberDesignation = 12, kRecordDesignation = 6;

std::string Text(const std::vector<char>& bytes, size_t at, size_t size) {
  if (at >= bytes.size()) return "?";
  return std::string(bytes.data() + at, strnlen(bytes.data() + at, std::min(size, bytes.size() - at)));
}

struct Designations {
  std::vector<std::string> listed;   // "device:designation" of the letter's number list
  std::vector<std::string> stored;   // the designation of each device record of the list
  std::vector<std::string> codes;    // the field's letters in list order
};

// The number list of letter `code` in field 1 and the records it names.
Designations Read(const Installation& install, const char* code) {
  Designations d;
  EXPECT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
  EXPECT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  if (DataBaseUnitOpen(kUnit, kField1, 0) >= 0) {
    const std::vector<char> codes = SegmentBytes(kUnit, 0, 4, 2);
    int16_t group = 0;
    for (size_t at = 0; at + kCodeEntry <= codes.size(); at += kCodeEntry) {
      if (Text(codes, at + 2, 4) == code) std::memcpy(&group, codes.data() + at, 2);
      if (codes[at + 2]) d.codes.push_back(Text(codes, at + 2, 4));
    }
    const std::vector<char> numbers = group > 0 ? SegmentBytes(kUnit, 2, group, 2) : std::vector<char>{};
    for (size_t at = 0; at + kNumberEntry <= numbers.size(); at += kNumberEntry) {
      int32_t device = 0;
      std::memcpy(&device, numbers.data() + at, 4);
      d.listed.push_back(std::to_string(device) + ":" + Text(numbers, at + kNumberDesignation, 17));
      d.stored.push_back(Text(SegmentBytes(kUnit, 3, device, 1), kRecordDesignation, 17));
    }
    DataBaseUnitClose(kUnit);
  }
  EXPECT_EQ(DataBaseStop(), 0);
  return d;
}

// "element:designation" of the n-th device (0 the first) the device data run enters, after
// the sample's devices of field 1.
std::string Entered(int n, const char* designation) {
  return std::to_string(kSampleFirstNewDevice + n) + ":" + designation;
}

TEST(CircuitPlanMarks, TheLettersDevicesAreNumberedInTheOrderTheyFirstAppearOnThePages) {
  Installation install("VolmarkMain");
  const ProgramOutcome entered = install.Run(SampleProjectScript(install, CIRCUIT_DEVICE_DATA_SCRIPT));
  ASSERT_EQ(entered.exitCode, 0) << entered.log;
  // K1 (the first device entered) has its first part on page 2 and its second on page 1
  // beside K3 (the third); K2 (the second) lies below them on page 1.
  const Designations before = Read(install, "K");
  ASSERT_EQ(before.listed, (std::vector<std::string>{Entered(0, "K1"), Entered(1, "K2"), Entered(2, "K3")}));

  fs::copy_file(CIRCUIT_PLAN_MARKS_SCRIPT, install.work() / "circuit_plan_marks.script");
  const ProgramOutcome run = install.Run((install.work() / "circuit_plan_marks.script").string());
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("PlanSignOrderBox"), std::string::npos) << run.log;

  // Page 1 walked row by row: K1's second part (row 21, column 56), K3 (row 21, column
  // 72), then K2 (row 33).
  const Designations after = Read(install, "K");
  EXPECT_EQ(after.listed, (std::vector<std::string>{Entered(0, "K1"), Entered(2, "K2"), Entered(1, "K3")}))
      << run.log;
  EXPECT_EQ(after.stored, (std::vector<std::string>{"K1", "K2", "K3"}));
  // The order dialog's close kept its settings.
  const std::string settings = FileBytes(install.root() / "TarvoWin32/UserSettings/User.ini");
  EXPECT_NE(settings.find("PlaceRepeat=+"), std::string::npos) << settings;
  EXPECT_TRUE(fs::exists(install.work() / "build/out/plan_sign_order.png"));
}

TEST(CircuitPlanMarks, TheLettersAndTheirDevicesAreOrderedByHandInThePlanSignList) {
  Installation install("VolmarkMain");
  const ProgramOutcome entered = install.Run(SampleProjectScript(install, CIRCUIT_DEVICE_DATA_SCRIPT));
  ASSERT_EQ(entered.exitCode, 0) << entered.log;
  const Designations before = Read(install, "K");
  ASSERT_EQ(before.listed, (std::vector<std::string>{Entered(0, "K1"), Entered(1, "K2"), Entered(2, "K3")}));
  // The new letter K comes after the sample's letters F, H, Q, S and T, where the script
  // picks it.
  const auto k = std::find(before.codes.begin(), before.codes.end(), "K");
  ASSERT_NE(k, before.codes.end());
  ASSERT_EQ(k - before.codes.begin(), 5);

  fs::copy_file(CIRCUIT_SIGN_ORDER_SCRIPT, install.work() / "circuit_sign_order.script");
  const ProgramOutcome run = install.Run((install.work() / "circuit_sign_order.script").string());
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_NE(run.log.find("TervListaRendezBox"), std::string::npos) << run.log;

  const Designations after = Read(install, "K");
  std::vector<std::string> codes = before.codes;
  const auto at = codes.begin() + (k - before.codes.begin());
  std::rotate(codes.begin(), at, at + 1);
  EXPECT_EQ(after.codes, codes) << "K at the top, the letters before it one lower";
  EXPECT_EQ(after.listed, (std::vector<std::string>{Entered(1, "K2"), Entered(2, "K3"), Entered(0, "K1")}))
      << run.log;
  EXPECT_EQ(after.stored, (std::vector<std::string>{"K2", "K3", "K1"})) << "the devices keep their names";
  ExpectGoldenPng(install.work() / "build/out/sign_code_order.png", "circuit_sign_code_order.png");
  ExpectGoldenPng(install.work() / "build/out/sign_number_order.png", "circuit_sign_number_order.png");
}

TEST(CircuitPlanMarks, TheOrderSettingsOfAnEarlierRunAreShownAndKeptByTheClose) {
  Installation install("VolmarkMain");
  const ProgramOutcome entered = install.Run(SampleProjectScript(install, CIRCUIT_DEVICE_DATA_SCRIPT));
  ASSERT_EQ(entered.exitCode, 0) << entered.log;
  const fs::path ini = install.root() / "TarvoWin32/UserSettings/User.ini";
  {
    std::ofstream out(ini, std::ios::app | std::ios::binary);
    out << "\r\n[DevicePlanSignOrder]\r\nPageInSign=+\r\nIsPrefix=+\r\nPrefix=.\r\nPlaceRepeat=+\r\n";
  }
  fs::copy_file(CIRCUIT_PLAN_SIGN_SETTINGS_SCRIPT, install.work() / "circuit_plan_sign_settings.script");
  const ProgramOutcome run = install.Run((install.work() / "circuit_plan_sign_settings.script").string());
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_NE(run.log.find("PlanSignOrderBox"), std::string::npos) << run.log;
  const std::string settings = FileBytes(ini);
  for (const char* kept : {"PageInSign=+", "IsPrefix=+", "Prefix=.", "PlaceRepeat=+"})
    EXPECT_NE(settings.find(kept), std::string::npos) << kept << " lost at the close:\n" << settings;
  ExpectGoldenPng(install.work() / "build/out/plan_sign_order_kept.png", "circuit_plan_sign_order_kept.png");
}

}  // namespace

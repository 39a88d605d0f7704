// The single-line module end to end through TarvoWin: the designer opens the sample
// project in the project manager, opens field 1's single-line page from the project
// tree, places a circuit breaker from the catalogue and enters it as a device with its
// catalogue type, lists the devices, stores the page and starts the module again. The
// device record in the field's database holds the single-line data, field by field as
// the record dump written from the record's layout says, and the page shows the bound
// symbol.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cp1250.h"
#include "golden_png.h"
#include "installation.h"
#include "png_pixels.h"
#include "platform_paths.h"
#include "sample_project.h"
#include "segbase.h"

namespace {

namespace fs = std::filesystem;

constexpr int kUnit = 40;
constexpr int kRecordSize = 14609;

// The device record of a designation of field 1: its letter's group in the letter list
// (level 0, element 4), the device in the group's number list (level 2), its record
// (level 3, segment 1).
std::string DeviceRecord(const char* letter, const char* designation) {
  if (DataBaseUnitOpen(kUnit, "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat", 0) != 0) {
    ADD_FAILURE() << "field 1's database cannot be opened";
    return "";
  }
  auto list = [](int level, int element, std::vector<char>& bytes) {
    int32_t count = 0;
    int length = 0;
    bytes.assign(257 * 29, 0);
    if (DataBaseSegmensRead(kUnit, level, element, 1, &count, 4, &length) != 0) return 0;
    if (DataBaseSegmensRead(kUnit, level, element, 2, bytes.data(), static_cast<int>(bytes.size()), &length) != 0)
      return 0;
    return count;
  };
  std::string record;
  std::vector<char> codes, numbers;
  const int codeCount = list(0, 4, codes);
  for (int c = 0; c < codeCount && record.empty(); ++c) {
    const char* entry = codes.data() + c * 6;   // int16 group, 4 characters
    if (std::strncmp(entry + 2, letter, 4) != 0) continue;
    int16_t group = 0;
    std::memcpy(&group, entry, 2);
    const int numberCount = list(2, group, numbers);
    for (int n = 0; n < numberCount; ++n) {
      const char* number = numbers.data() + n * 29;   // int32 device, place, rail, 17 characters
      if (std::strncmp(number + 12, designation, 17) != 0) continue;
      int32_t device = 0;
      std::memcpy(&device, number, 4);
      record.assign(kRecordSize, '\0');
      int length = 0;
      if (DataBaseSegmensRead(kUnit, 3, device, 1, record.data(), kRecordSize, &length) != 0) record.clear();
      record.resize(static_cast<size_t>(length > 0 ? length : 0));
      break;
    }
  }
  DataBaseUnitClose(kUnit);
  return record;
}

// The same of the installation's copy of the sample, after its run; a database that
// cannot be read fails the test, never passes as a record that is not there.
std::string InstalledDeviceRecord(const Installation& install, const char* letter, const char* designation) {
  if (!PlatformSetDriveRoot(install.root().c_str()) || DataBaseStart(nullptr, "", "C:\\TarvoWin32\\") != 0) {
    ADD_FAILURE() << "the installation's databases cannot be read";
    return "";
  }
  const std::string record = DeviceRecord(letter, designation);
  DataBaseStop();
  return record;
}

// A field of the record in the dump's form: integers, doubles with three decimals,
// texts to their end or their width, in UTF-8 with tabs written as \t.
std::string FieldText(const std::string& record, size_t offset, const std::string& kind) {
  if (kind == "i16" && offset + 2 <= record.size()) {
    int16_t v;
    std::memcpy(&v, record.data() + offset, 2);
    return std::to_string(v);
  }
  if (kind == "u8" && offset < record.size()) return std::to_string(static_cast<uint8_t>(record[offset]));
  if (kind == "f64" && offset + 8 <= record.size()) {
    double v;
    std::memcpy(&v, record.data() + offset, 8);
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", v);
    return text;
  }
  if (kind.rfind("text", 0) == 0) {
    const size_t width = std::stoul(kind.substr(4));
    if (offset + width > record.size()) return "?";
    const std::string bytes(record.data() + offset, strnlen(record.data() + offset, width));
    std::string out;
    for (char ch : cp1250::ToUtf8(bytes)) out += ch == '\t' ? std::string("\\t") : std::string(1, ch);
    return out;
  }
  return "?";
}

// The row of the page strip's tabs in a picture of the main window.
std::vector<uint32_t> PageStripRow(const fs::path& picture) {
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  if (!ReadPng(picture.string(), &pixels, &width, &height) || height < 640) return {};
  const auto row = pixels.begin() + static_cast<std::ptrdiff_t>(617) * width;
  return std::vector<uint32_t>(row, row + width);
}

// A run of the script on the sample project, which enters the device Q5 and should take
// it away again: the device record is gone afterwards.
ProgramOutcome RunWithoutDeviceQ5(const Installation& install, const char* script) {
  const ProgramOutcome run = install.Run(SampleProjectScript(install, script));
  EXPECT_EQ(run.exitCode, 0) << run.log;
  EXPECT_NE(run.log.find("MonolineasMegadBox"), std::string::npos) << run.log;
  EXPECT_TRUE(InstalledDeviceRecord(install, "Q", "Q5").empty()) << "the device record of Q5 is still there\n"
                                                                  << run.log;
  return run;
}

TEST(SingleLineModule, EntersACatalogueBreakerAsADeviceOfTheFieldFromTheProjectTreePage) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, SINGLE_LINE_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("nem indítható"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("MonolineasMegadBox"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("MonolineasListaBox"), std::string::npos) << run.log;

  const std::string record = InstalledDeviceRecord(install, "Q", "Q5");
  ASSERT_GE(record.size(), static_cast<size_t>(kRecordSize)) << "no device record of Q5";
  std::ifstream dump(SINGLE_LINE_RECORD_DUMP);
  ASSERT_TRUE(dump) << SINGLE_LINE_RECORD_DUMP;
  int fields = 0;
  for (std::string line; std::getline(dump, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    size_t offset = 0;
    std::string kind, name, equals;
    words >> offset >> kind >> name >> equals;
    std::string expected;
    std::getline(words, expected);
    if (!expected.empty() && expected[0] == ' ') expected.erase(0, 1);
    EXPECT_EQ(FieldText(record, offset, kind), expected) << name << " at " << offset;
    ++fields;
  }
  EXPECT_GT(fields, 10);

  // Started again from the menu, the module shows the page's tab as the tree's start does.
  const std::vector<uint32_t> strip = PageStripRow(install.work() / "build/out/single_line_page.png");
  ASSERT_FALSE(strip.empty());
  EXPECT_EQ(strip, PageStripRow(std::string(TARVO_TEST_FIXTURES) + "/single_line_tree_page.png"));
  ExpectGoldenPng(install.work() / "build/out/single_line_page.png", "single_line_page.png");
  ExpectGoldenPng(install.work() / "build/out/single_line_devices.png", "single_line_devices.png");
}

TEST(SingleLineModule, DeletingTheBoundSymbolOfADeviceWithNothingElsePlacedDeletesTheDevice) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, SINGLE_LINE_DELETE_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_NE(run.log.find("MonolineasMegadBox"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("nem érhető el"), std::string::npos) << run.log;
  // The symbol's group goes whole: no member or end of it is left behind on the page.
  EXPECT_EQ(run.log.find("csoporton kívül"), std::string::npos) << run.log;

  const std::string record = InstalledDeviceRecord(install, "Q", "Q5");
  EXPECT_TRUE(record.empty()) << "the device record of Q5 is still there\n" << run.log;
}

// The graphic base's own delete of an element asks the module about its elements: a
// device's symbol goes with the device's single-line data, as the module's delete does.
TEST(SingleLineModule, TheBaseElementDeleteOnADeviceSymbolDeletesTheDevice) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = RunWithoutDeviceQ5(install, SINGLE_LINE_ELEMENT_DELETE_SCRIPT);
  EXPECT_EQ(run.log.find("csoporton kívül"), std::string::npos) << run.log;
}

// The cursor resting on a device's symbol opens the module's element tool window: the
// device's designation, place, type, nominal data, state and symbol, then its layer.
TEST(SingleLineModule, TheElementToolWindowShowsTheDeviceUnderTheCursor) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, SINGLE_LINE_ELEMENT_TOOL_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  ExpectGoldenPng(install.work() / "build/out/single_line_device_tool.png", "single_line_device_tool.png");
}

// A device whose symbol no page holds any more (its drawing was undone) loses its
// single-line data in the refresh of the device list, and with nothing else placed goes.
TEST(SingleLineModule, TheRefreshTakesADeviceWhoseSymbolIsOnNoPage) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = RunWithoutDeviceQ5(install, SINGLE_LINE_REFRESH_SCRIPT);
  EXPECT_NE(run.log.find("MonolineasListaBox"), std::string::npos) << run.log;
  // The finding is in the field's refresh log.
  const std::string log = FileBytes(install.root() / "TarvoWin32/Projects/Mintaprojekt.All/MEZO__1/Refresh.txt");
  EXPECT_NE(log.find("[ 312]"), std::string::npos) << log;
  EXPECT_NE(log.find("-Q5"), std::string::npos) << log;
}

TEST(SingleLineModule, OpensTheTreePageOfALaterRunAndLeavesNothingToSaveAtTheClose) {
  Installation install("VolmarkMain");
  const ProgramOutcome earlier = SampleProjectOpenedEarlier(install, 1);
  ASSERT_EQ(earlier.exitCode, 0) << earlier.log;
  const ProgramOutcome run = install.Run(SINGLE_LINE_LATER_RUN_SCRIPT);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Nincs kiválasztott projekt"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("Menti a változásokat?"), std::string::npos) << run.log;
  ExpectGoldenPng(install.work() / "build/out/single_line_tree_page.png", "single_line_tree_page.png");
}

}  // namespace

// The BELIX export end to end through TarvoWin: the sample project made a DUNO utility's
// project by the sample generator (its project data file marked as the utility's, its
// catalogues stamped for BELIX and kept in the utility's centre folder too, so that the
// module works in the BELIX mode; its single-line page drawn on the layers the BELIX
// checks read, its fields named by the registry's voltage letters, its single-line data
// on the common part, where the module works in the BELIX mode), opened in the project
// manager on the common part, the common part's first single-line page (field 1's
// drawing) opened from the project tree, and the module's export run from its menu. The run writes
// "Mintaprojekt.Xml" in the common part's folder, declared windows-1250 and well-formed, as the golden copy has it but for the
// time of the conversion; the error log holds the run's summary, and no half file is
// left beside the export.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "cp1250.h"
#include "drawing_records.h"
#include "golden_png.h"
#include "installation.h"
#include "platform_paths.h"
#include "sample_project.h"
#include "segbase.h"
#include "utility_sample.h"

namespace {

namespace fs = std::filesystem;

std::string CommandOutput(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

// The sample in the project folder with the project data file, the catalogues, the
// single-line title blocks and the common part (its device records, bus bars,
// single-line pages and one page) of its BELIX variant, as the generator writes them on
// an installation of its own (its start writes the drive's settings).
void BelixSampleCopied(const Installation& install) {
  SampleProjectCopied(install);
  Installation generator;
  const fs::path generated = generator.root() / "TarvoWin32/Tmp/belix_sample";
  ASSERT_NO_FATAL_FAILURE(UtilitySampleGenerate(generator, "--belix", generated));
  const fs::path project = install.root() / "TarvoWin32/Projects/Mintaprojekt.All";
  // The field's device records go with its single-line page: the utility's page is not
  // the ordinary sample's, whose devices stand on its page as groups.
  // The project data file carries the utility's mark, and the stamped catalogues are
  // read from the utility's centre folder too.
  const fs::path all = generated / "Mintaprojekt.All";
  for (const char* file : {"Mintaprojekt.Let", "Keszulek.Msf", "Monoline.Msf", "Monoline_1.Emb", "Monoline_2.Emb"})
    fs::copy_file(all / file, project / file, fs::copy_options::overwrite_existing);
  // The utility's single-line data lies on the common part: its devices, bus bars and
  // the fields' single-line pages.
  fs::copy(all / "Project", project / "Project", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  ASSERT_NO_FATAL_FAILURE(UtilityCentreSet(install, all, all, "DUNO", "DUNO-Center"));
}

// The conversion time is the run's own.
std::string TimeMasked(std::string xml) {
  static const std::regex time("(" + std::string("Konverzió időpontja: "_cp) + ")[^\r\n]*");
  return std::regex_replace(xml, time, "$1...");
}

ProgramOutcome BelixExportRun(const Installation& install, const char* fixture) {
  const fs::path script = install.work() / fs::path(fixture).filename();
  {
    std::ifstream steps(fixture, std::ios::binary);
    std::ofstream(script, std::ios::binary) << SampleProjectOpenSteps(0) << steps.rdbuf();
  }
  return install.Run(script.string());
}

std::string FieldLogs(const fs::path& field) {
  std::string log;
  for (const auto& entry : fs::directory_iterator(field))
    if (entry.path().filename().string().rfind("Xml-Errors", 0) == 0) log += FileBytes(entry.path());
  return log;
}

TEST(SingleLineBelixExport, TheModulesMenuWritesTheFieldsXmlFileWithItsSummary) {
  Installation install("VolmarkMain");
  BelixSampleCopied(install);
  const ProgramOutcome run = BelixExportRun(install, SINGLE_LINE_BELIX_EXPORT_SCRIPT);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("még nem érhető el"), std::string::npos) << run.log;

  const fs::path field = install.root() / "TarvoWin32/Projects/Mintaprojekt.All/Project";
  const fs::path xml = field / "Mintaprojekt.Xml";
  ASSERT_TRUE(fs::exists(xml)) << run.log;
  EXPECT_FALSE(fs::exists(field / "Mintaprojekt.Xml.Tmp")) << "no half file is left";
  const std::string text = FileBytes(xml);
  EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"windows-1250\" standalone=\"yes\" ?>", 0), 0u);
  EXPECT_EQ(CommandOutput("xmllint --noout '" + xml.string() + "' 2>&1"), "");
  EXPECT_EQ(TimeMasked(text), TimeMasked(FileBytes(std::string(TARVO_TEST_FIXTURES) + "/single_line_belix_export.Xml")));

  // The run's log ends with its summary: every step counted ran, the single-line page's
  // block found its place on the one page.
  const std::string log = FieldLogs(field);
  ASSERT_FALSE(log.empty()) << "no error log in the field's folder";
  EXPECT_NE(log.find("--- XML export befejezése:"_cp), std::string::npos) << log;
  const std::regex summary(std::string("Végrehajtott feladatok száma: "_cp) + "([0-9]+)/\\(([0-9]+)\\)\\.");
  std::smatch counts;
  ASSERT_TRUE(std::regex_search(log, counts, summary)) << log;
  EXPECT_EQ(counts[1].str(), counts[2].str()) << log;
  for (const char* skipped : {"[2101]", "[2103]", "[2116]"}) EXPECT_EQ(log.find(skipped), std::string::npos) << log;
  EXPECT_EQ(log.find("félbeszakítva"_cp), std::string::npos) << log;
}

// A run stopped at once writes no file, whole or half, and says so in its log.
TEST(SingleLineBelixExport, ARunStoppedAtOnceWritesNoFile) {
  Installation install("VolmarkMain");
  BelixSampleCopied(install);
  const ProgramOutcome run = BelixExportRun(install, SINGLE_LINE_BELIX_EXPORT_CANCEL_SCRIPT);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const fs::path field = install.root() / "TarvoWin32/Projects/Mintaprojekt.All/Project";
  EXPECT_FALSE(fs::exists(field / "Mintaprojekt.Xml"));
  EXPECT_FALSE(fs::exists(field / "Mintaprojekt.Xml.Tmp"));
  const std::string log = FieldLogs(field);
  EXPECT_NE(log.find("A kiértékelés félbeszakítva!!!"_cp), std::string::npos) << log;
  EXPECT_EQ(log.find("--- XML export megkezdése:"_cp), std::string::npos) << log;
}

// ---- The enclosed device placed and modified through the module's menu and dialogs.

// What a run left of the common part's device records: each device's enclosed-device
// role (the low bits of its flags, 2 an enclosed device, 3 a member), its enclosing
// device and its name.
struct StoredDevice {
  int number = 0;
  int role = 0;
  int owner = 0;
  std::string designation;
};

constexpr int kDeviceRecordSize = 14609, kEnclosedFlagsAt = 13776, kEnclosingNumberAt = 13777, kDesignationAt = 6;

std::vector<StoredDevice> CommonPartDevices(const Installation& install) {
  std::vector<StoredDevice> devices;
  if (!PlatformSetDriveRoot(install.root().c_str()) || DataBaseStart(nullptr, "", "C:\\TarvoWin32\\") != 0) {
    ADD_FAILURE() << "the installation's databases cannot be read";
    return devices;
  }
  constexpr int kUnit = 1;
  if (DataBaseUnitOpen(kUnit, "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\Project\\Mezo.Dat", 0) != 0) {
    ADD_FAILURE() << "the common part's database cannot be opened";
    DataBaseStop();
    return devices;
  }
  // The common part's data file has room for 16 devices.
  for (int number = 1; number <= 16; ++number) {
    std::vector<char> record(kDeviceRecordSize, 0);
    int length = 0;
    if (DataBaseSegmensRead(kUnit, 3, number, 1, record.data(), kDeviceRecordSize, &length) != 0 ||
        length < kEnclosingNumberAt + 2)
      continue;
    StoredDevice d;
    d.number = number;
    d.role = static_cast<uint8_t>(record[kEnclosedFlagsAt]) & 3;
    int16_t owner = 0;
    std::memcpy(&owner, record.data() + kEnclosingNumberAt, 2);
    d.owner = owner;
    d.designation = std::string(record.data() + kDesignationAt, strnlen(record.data() + kDesignationAt, 17));
    devices.push_back(d);
  }
  DataBaseUnitClose(kUnit);
  DataBaseStop();
  return devices;
}

const StoredDevice* DeviceNamed(const std::vector<StoredDevice>& devices, const char* designation) {
  for (const StoredDevice& d : devices)
    if (d.designation == designation) return &d;
  return nullptr;
}

// The live groups of the common part's first single-line page of the graphic type, and
// the texts of the page.
std::vector<SavedRecord> PageRecords(const Installation& install) {
  const fs::path page = install.root() / "TarvoWin32/Projects/Mintaprojekt.All/Project/Monoline_1.Grf";
  std::vector<SavedRecord> live;
  for (SavedRecord& r : SavedRecords(page))
    if (r.live) live.push_back(std::move(r));
  return live;
}
int GroupsOfType(const std::vector<SavedRecord>& records, int32_t graphicType) {
  int count = 0;
  for (const SavedRecord& r : records) count += r.type == REC_GROUP_START && r.graphicType == graphicType;
  return count;
}
bool HasText(const std::vector<SavedRecord>& records, const std::string& text) {
  for (const SavedRecord& r : records) {
    if (r.type != REC_TEXT || r.payload.size() < sizeof(TextPayloadHead)) continue;
    const size_t count = std::min<size_t>(r.payload[0], r.payload.size() - sizeof(TextPayloadHead));
    if (std::string(r.payload.begin() + sizeof(TextPayloadHead), r.payload.begin() + sizeof(TextPayloadHead) + count) ==
        text)
      return true;
  }
  return false;
}

// Framed round -Q1 and -Q2, the enclosed device holds both; its frame's lower edge moved
// above -Q1 in the modify dialog leaves -Q1 outside: its membership is cleared, -Q2's
// kept, and the page holds one frame group more than the sample's devices.
TEST(SingleLineBelixEnclosedDevice, TheModifyDialogsFrameKeepsTheMembersItStillHolds) {
  Installation install("VolmarkMain");
  BelixSampleCopied(install);
  const size_t sampleGroups = static_cast<size_t>(GroupsOfType(PageRecords(install), 640000));
  const ProgramOutcome run = BelixExportRun(install, SINGLE_LINE_BELIX_ENCLOSED_SCRIPT);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("még nem érhető el"), std::string::npos) << run.log;

  const std::vector<StoredDevice> devices = CommonPartDevices(install);
  const StoredDevice* enclosed = nullptr;
  for (const StoredDevice& d : devices)
    if (d.role == 2) enclosed = &d;
  ASSERT_NE(enclosed, nullptr) << "no enclosed device stored\n" << run.log;
  const StoredDevice* q1 = DeviceNamed(devices, "Q1");
  const StoredDevice* q2 = DeviceNamed(devices, "Q2");
  ASSERT_TRUE(q1 && q2);
  EXPECT_EQ(q1->role, 0) << "-Q1 left the frame";
  EXPECT_EQ(q1->owner, 0);
  EXPECT_EQ(q2->role, 3);
  EXPECT_EQ(q2->owner, enclosed->number);
  const std::vector<SavedRecord> page = PageRecords(install);
  EXPECT_EQ(static_cast<size_t>(GroupsOfType(page, 640000)), sampleGroups + 1) << "one frame, the old one gone";
  // The frame drawn again from x 95 to 125 (the clicked corners, to the screen's pixel),
  // its lower edge at the typed 170.
  bool frame = false;
  for (const SavedRecord& r : page) {
    const auto points = r.type == REC_POLYLINE ? r.Points() : std::vector<std::pair<double, double>>{};
    if (points.size() != 5) continue;
    double xMin = 1e9, xMax = -1e9, yMin = 1e9, yMax = -1e9;
    for (const auto& [x, y] : points) {
      xMin = std::min(xMin, x), xMax = std::max(xMax, x), yMin = std::min(yMin, y), yMax = std::max(yMax, y);
    }
    const auto near = [](double a, double b) { return std::fabs(a - b) < 0.5; };
    frame = frame || (near(xMin, 95) && near(xMax, 125) && yMin == 170 && near(yMax, 205));
  }
  EXPECT_TRUE(frame) << "no frame from (95, 170) to (125, 205)";
}

// Removed in the modify dialog (its question answered yes): no enclosed device is left
// in the field data, no device is left its member, and its frame stays on the page as a
// plain group labelled "??".
TEST(SingleLineBelixEnclosedDevice, ARemovedEnclosedDeviceLeavesItsFrameAsAPlainGroup) {
  Installation install("VolmarkMain");
  BelixSampleCopied(install);
  const std::vector<SavedRecord> before = PageRecords(install);
  const ProgramOutcome run = BelixExportRun(install, SINGLE_LINE_BELIX_ENCLOSED_REMOVED_SCRIPT);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  // The question, a message box of the module's, answered yes.
  EXPECT_NE(run.log.find("VolmarkBox TarvoCAD VOLMARK V10.1:  -> 6"), std::string::npos) << run.log;

  // Nor does any device still name it as its enclosing device: -Q1 and -Q2 are free.
  for (const StoredDevice& d : CommonPartDevices(install)) {
    EXPECT_EQ(d.role, 0) << d.designation;
    EXPECT_EQ(d.owner, 0) << d.designation;
  }
  const std::vector<SavedRecord> after = PageRecords(install);
  EXPECT_EQ(GroupsOfType(after, 640000), GroupsOfType(before, 640000)) << "no enclosed device's group is left";
  EXPECT_EQ(GroupsOfType(after, 200000), GroupsOfType(before, 200000) + 1);
  EXPECT_TRUE(HasText(after, "??"));
}

}  // namespace

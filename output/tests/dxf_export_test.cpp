// DXF export of the sample drawing in both releases, read back by an independent
// reader (ezdxf): the file passes its audit, and its entities, layers and texts are
// those the drawing's records give; a file that cannot be written keeps the old one.
#include <algorithm>
#include <sstream>

#include "drawing_settings.h"
#include "output_fixture.h"
#include "write_faults.h"

namespace {

struct Facts {
  std::string version;
  int errors = -1;
  std::map<std::string, int> entities;
  std::vector<std::string> layers;
  std::vector<std::string> texts;
  std::string raw;
};

Facts Check(const std::string& path) {
  Facts f;
  f.raw = SampleOutputTest::Run("/usr/bin/python3 " TARVO_TEST_FIXTURES "/../check_dxf.py '" + path + "' 2>&1");
  std::istringstream in(f.raw);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream l(line);
    std::string key;
    l >> key;
    std::string rest;
    std::getline(l, rest);
    if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
    if (key == "version") f.version = rest;
    else if (key == "errors") f.errors = std::stoi(rest);
    else if (key == "layer" && rest != "Defpoints") f.layers.push_back(rest);  // the reader's own
    else if (key == "text") f.texts.push_back(rest);
    else if (key == "entity") {
      const size_t space = rest.find(' ');
      f.entities[rest.substr(0, space)] = std::stoi(rest.substr(space + 1));
    }
  }
  return f;
}

class DxfExportTest : public SampleOutputTest {
 protected:
  std::string Export(int release14, const std::string& name) {
    DxfWriter.release14 = release14;
    std::snprintf(DxfWriter.outputPath, sizeof DxfWriter.outputPath, "C:\\TarvoWin32\\%s", name.c_str());
    DxfExportRun();
    // A copy beside the build, for people and other readers to look at.
    const std::string made = drive_.Linux("TarvoWin32/" + name);
    std::error_code ignored;
    std::filesystem::create_directories(std::string(TARVO_BUILD_ROOT) + "/../exports", ignored);
    std::filesystem::copy_file(made, std::string(TARVO_BUILD_ROOT) + "/../exports/" + name,
                               std::filesystem::copy_options::overwrite_existing, ignored);
    return made;
  }
};

TEST_F(DxfExportTest, SampleAsR14PassesTheAuditWithItsEntitiesLayersAndTexts) {
  const std::map<int, int> records = RecordCounts();
  const std::string path = Export(1, "Minta14.dxf");
  const Facts f = Check(path);
  ASSERT_EQ(f.errors, 0) << f.raw;
  // Every polyline and ellipse the count walk saw is one POLYLINE entity.
  EXPECT_EQ(f.entities.at("POLYLINE"), DxfWriter.counted) << f.raw;
  EXPECT_EQ(f.entities.count("TEXT") ? f.entities.at("TEXT") : 0, records.count(REC_TEXT) ? records.at(REC_TEXT) : 0);
  auto n = [&](const char* kind) { return f.entities.count(kind) ? f.entities.at(kind) : 0; };
  auto r = [&](int type) { return records.count(type) ? records.at(type) : 0; };
  // Each fill is a SOLID or a HATCH; each arc record a CIRCLE, an ARC or an ellipse
  // polyline (symbols add their own).
  EXPECT_GE(n("SOLID") + n("HATCH"), r(REC_FILLED_POLYLINE) + r(REC_FILLED_ARC) + r(REC_FILLED_ELLIPSE));
  EXPECT_GT(n("HATCH"), 0);
  EXPECT_GE(n("ARC") + n("CIRCLE") + n("POLYLINE"), r(REC_ARC) + r(REC_POLYLINE) + r(REC_ELLIPSE));
  // Every named layer of the drawing is in the table beside "0".
  const DrawingSettings& d = *host_->DrawingSettingsRecord;
  int named = 0;
  for (int i = 0; i < LAYER_COUNT; ++i) named += d.Layers.Names[i][0] != 0;
  EXPECT_EQ(int(f.layers.size()), named + 1) << f.raw;
  for (const std::string& t : f.texts) EXPECT_EQ(t.rfind("TarvoTextStyle-", 0), 0u) << t;
  // CP1250 texts read back as the reader decodes the declared code page.
  EXPECT_NE(std::find(f.texts.begin(), f.texts.end(), "TarvoTextStyle-2|Minta Villamos Tervező Iroda"), f.texts.end())
      << f.raw;
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0), -1);
}

TEST_F(DxfExportTest, SampleAsR12PassesTheAuditWithoutHatches) {
  const std::map<int, int> records = RecordCounts();
  const std::string path = Export(0, "Minta12.dxf");
  const Facts f = Check(path);
  ASSERT_EQ(f.errors, 0) << f.raw;
  EXPECT_EQ(f.version, "AC1009");
  EXPECT_EQ(f.entities.count("HATCH"), 0u) << f.raw;
  EXPECT_EQ(f.entities.count("TEXT") ? f.entities.at("TEXT") : 0, records.count(REC_TEXT) ? records.at(REC_TEXT) : 0);
  EXPECT_GE(f.entities.at("POLYLINE"), records.count(REC_POLYLINE) ? records.at(REC_POLYLINE) : 0);
}

// A file the disk does not take whole, or a refused one, keeps the old drawing byte for
// byte and is named in a box.
TEST_F(DxfExportTest, AFileThatCannotBeWrittenKeepsTheOldOneAndIsTold) {
  DxfWriter.release14 = 1;
  std::snprintf(DxfWriter.outputPath, sizeof DxfWriter.outputPath, "C:\\TarvoWin32\\Regi.dxf");
  ExpectWriteFaultsKeepTheOldFile(drive_.Linux("TarvoWin32/Regi.dxf"), "Regi.dxf", 1000, [] { DxfExportRun(); });
}

// The export's settings that the disk does not take keep the old settings file, and the
// box names it.
TEST_F(DxfExportTest, SettingsThatCannotBeWrittenKeepTheOldFileAndAreTold) {
  ReadDxfExportSettings();
  ExpectWriteFaultsKeepTheOldFile(drive_.Linux("TarvoWin32/DxfExport-Import.ini"), "DxfExport-Import.ini", 20,
                                  [] { WriteDxfExportSettings(); });
}

}  // namespace

namespace {

// LibreCAD, when the machine has it, opens both releases headless and prints them.
TEST_F(DxfExportTest, LibreCadPrintsBothReleases) {
  if (!std::filesystem::exists("/usr/bin/librecad")) GTEST_SKIP() << "LibreCAD is not installed";
  for (int release14 : {0, 1}) {
    const std::string dxf = Export(release14, release14 ? "Lc14.dxf" : "Lc12.dxf");
    // dxf2pdf writes the PDF beside the drawing, under the drawing's name.
    const std::string pdf = dxf.substr(0, dxf.size() - 4) + ".pdf";
    Run("cd '" + drive_.Linux("TarvoWin32") + "' && QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=/tmp timeout 120 "
        "librecad dxf2pdf '" + dxf + "' 2>&1");
    const std::string info = Run("pdfinfo '" + pdf + "' 2>&1");
    EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
  }
}

}  // namespace

// The HTML device list of the QXV-PELO device list job, written from the sample
// project's field: an outside HTML parser (html5lib) reads it without a fault but the
// missing document type, and it is the golden copy but its time stamps.
#include "utility/html_device_list.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "../../../modulelib/plans/tests/field_pages_fixture.h"
#include "frame/worker.h"
#include "frame/xml_file.h"
#include "logical/html_page_footer.h"
#include "materialsedit/device_data_list.h"
#include "frame/monoline_frame.h"
#include "plandata/plan_data.h"
#include "stores/apparatus.h"
#include "stores/letter_lists.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "teronis/teronis_dictionary.h"
#include "utilitymode/utility_mode.h"
#include "base/utility_settings.h"

using namespace modulekit;

namespace {

class HtmlDeviceListTest : public FieldPagesTest {
 protected:
  void SetUp() override {
    FieldPagesSetUp(nullptr);
    WorkerKeepRunningSet(1);
    SingleLineModule().utilityMode = utilitymode::kUtilityModePelo;
    utilitymode::UtilityMode().mode = utilitymode::kUtilityModePelo;
    // The utility jobs are the project pages' own.
    keptField_ = CurrentProjectSettings().currentField;
    CurrentProjectSettings().currentField = 255;
    UtilitySettingsForget();
  }
  void TearDown() override {
    SingleLineModule().utilityMode = 0;
    utilitymode::UtilityMode() = utilitymode::UtilityModeState{};
    CurrentProjectSettings().currentField = keptField_;
    FieldPagesTest::TearDown();
  }
  // The sample's field: every field named for the 120 kV level, one device identified as
  // a PELO device (kind 0) that is to be dismantled, with its utility identifier and the
  // catalogue's nominal entry given.
  void ListedDevice(int32_t nominal) {
    FieldNameTable& names = ProjectFieldNames();
    FieldTitleTable& titles = ProjectFieldTitles();
    std::memcpy(titles.version, "V8.00", 6);
    for (int f = 0; f < 10; ++f) {
      std::snprintf(names.designation[f], sizeof names.designation[f], "E%02d", f + 1);
      titles.flag[f] = 2;
      std::snprintf(titles.title[f], sizeof titles.title[f], "%s", "Vonali mező <1>"_cp.c_str());
    }
    PlanDataRecord& plan = PlanData().record;
    std::snprintf(plan.drawingNumber, sizeof plan.drawingNumber, "T-120-01");
    std::snprintf(plan.own.names[2], sizeof plan.own.names[2], "%s", "Kiskőrös 120/20 kV"_cp.c_str());
    std::snprintf(plan.own.boss, sizeof plan.own.boss, "%s", "Nagy Éva"_cp.c_str());
    plan.revisionCount = 0;
    const int unit = FieldUnit().unit;
    ASSERT_EQ(PlacesRead(0, 0), 2);
    ASSERT_GE(SignCodesRead(unit), 0);
    ASSERT_GE(SignNumbersRead(unit, LetterLists().codes[0].group), 0);
    const int32_t device = LetterLists().numbers[0].apparatus;
    ASSERT_GE(ApparatusRecordRead(unit, device, 0, 0), 0);
    ApparatusRecord& r = Apparatus().record;
    r.singleLineDataValue = 1 + 3 * 27;  // kind 0 at voltage index 3
    r.state = 3;
    r.secondNumber = nominal;
    std::snprintf(r.transformerCatalogue, sizeof r.transformerCatalogue, "QXV-0001");
    r.symbolCount = 1;
    r.singleLinePageKind = static_cast<uint8_t>(CurrentFieldState().pageKind);
    ASSERT_EQ(ApparatusRecordWrite(unit, device, 1, 0, 0), 0);
  }
  uint8_t keptField_ = 0;
};

TEST(HtmlDeviceListTexts, ColoursAndTimeStamps) {
  EXPECT_EQ(HtmlColourText(0x8080FF), "\"#ff8080\"");
  SYSTEMTIME t{};
  t.wYear = 2026;
  t.wMonth = 1;
  t.wDay = 5;
  t.wHour = 9;
  t.wMinute = 7;
  t.wSecond = 3;
  t.wMilliseconds = 45;
  // Only the month's and the day's blank become 0.
  EXPECT_EQ(HtmlListTimeStamp(t), "2026.01.05.  9: 7: 3':45''");
}

TEST_F(HtmlDeviceListTest, TheFieldsDevicesAreListedByLevelFieldAndKind) {
  ListedDevice(0);
  std::string html;
  ASSERT_EQ(xml::OpenMemory("Lista.Html", &html), 0);
  EXPECT_EQ(WriteHtmlDeviceList(), 0);
  EXPECT_EQ(WriteHtmlDeviceTables(), 0);
  EXPECT_EQ(logical::HtmlPageFooterWrite(), 0);
  xml::Close();
  const std::string path = Linux("Lista.Html");
  std::ofstream(path, std::ios::binary) << html;
  const std::string check = std::string("/usr/bin/python3 ") + MONOLINE_TESTS_DIR + "/fixtures/check_device_list.py " +
                            path + " " + MONOLINE_TESTS_DIR + "/fixtures/device_list.golden.html" +
                            (std::getenv("MONOLINE_GOLDEN_WRITE") ? " --write" : "");
  EXPECT_EQ(std::system(check.c_str()), 0) << html;
}

TEST_F(HtmlDeviceListTest, ADevicesRowShowsTheDataOfItsCatalogueEntryAndStaysWholeWithoutIt) {
  // The job has the device catalogue open: its nominal entry 1 carries the device's data.
  const int16_t levels[5] = {20, 20, 20, 20, 20};
  ASSERT_EQ(DataBaseUnitNewOpen(utilitymode::kDeviceCatalogueUnit, Path("Keszulek.Msf").c_str(), levels), 0);
  materialsedit::DeviceDataTable& data = materialsedit::DeviceDataList();
  std::memset(data, 0, sizeof data);
  std::snprintf(data[0], sizeof data[0], "%s", "31,5 kA / 1 s"_cp.c_str());
  ASSERT_EQ(materialsedit::DeviceDataListWrite(utilitymode::kDeviceCatalogueUnit, 1), 0);
  ListedDevice(1);
  const std::string label = TeronisNameplateLabel(0, 0);
  ASSERT_FALSE(label.empty());

  std::string html;
  ASSERT_EQ(xml::OpenMemory("Lista.Html", &html), 0);
  EXPECT_EQ(WriteHtmlDeviceList(), 0);
  EXPECT_EQ(WriteHtmlDeviceTables(), 0);
  xml::Close();
  EXPECT_NE(html.find(label + ":"), std::string::npos) << html;
  EXPECT_NE(html.find("31,5 kA / 1 s"_cp.c_str()), std::string::npos) << html;

  // An entry the catalogue does not hold: the row is written whole with empty data
  // cells, and the list goes on.
  DataBaseUnitClose(utilitymode::kDeviceCatalogueUnit);
  html.clear();
  ASSERT_EQ(xml::OpenMemory("Lista.Html", &html), 0);
  EXPECT_EQ(WriteHtmlDeviceList(), 0);
  EXPECT_EQ(WriteHtmlDeviceTables(), 0);
  xml::Close();
  EXPECT_EQ(html.find("31,5 kA / 1 s"_cp.c_str()), std::string::npos);
  EXPECT_NE(html.find("&nbsp;"), std::string::npos);
  EXPECT_NE(html.find("</tr>"), std::string::npos);
}

// Two more fields on the 10 kV level, neither holding a device: the level still gets its
// header, after the 120 kV level's, but no field table of its own.
TEST_F(HtmlDeviceListTest, ALevelWhoseFieldsHoldNoDeviceStillGetsItsHeader) {
  ListedDevice(0);
  for (int f : {10, 11}) {
    std::snprintf(ProjectFieldNames().designation[f], sizeof ProjectFieldNames().designation[f], "K%02d", f + 1);
    ProjectFieldTitles().flag[f] = 2;
  }
  std::string html;
  ASSERT_EQ(xml::OpenMemory("Lista.Html", &html), 0);
  EXPECT_EQ(WriteHtmlDeviceList(), 0);
  EXPECT_EQ(WriteHtmlDeviceTables(), 0);
  xml::Close();
  const auto count = [&](const std::string& text) {
    size_t n = 0;
    for (size_t at = html.find(text); at != std::string::npos; at = html.find(text, at + 1)) ++n;
    return n;
  };
  const std::string level = "-os mezők készülékei"_cp.c_str();
  EXPECT_EQ(count("120kV" + level), 1u) << html;
  ASSERT_EQ(count("10kV" + level), 1u) << html;
  EXPECT_LT(html.find("120kV" + level), html.find("10kV" + level)) << html;
  EXPECT_EQ(html.find("K11"), std::string::npos) << "no field table without a device";
}

}  // namespace

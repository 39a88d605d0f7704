// The plan register's HTML page: the page over a few register entries read back by
// xmllint, the configured columns in their order and widths, the column title rows
// before the first row and after every page break, the stripes, and the texts escaped.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "docoutput/collection_registry.h"
#include "cp1250.h"
#include "external_tools.h"
#include "frame/worker.h"
#include "frame/xml_file.h"
#include "../jobs/plan_register_html.h"
#include "temp_drive.h"

using namespace modulekit;

namespace {

// The page without the writer's line breaks and indentation.
std::string Flat(const std::string& page) {
  std::string flat;
  for (char c : page)
    if (c != '\n' && c != '\r' && c != '\t') flat += c;
  return flat;
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class PlanRegisterHtmlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WorkerKeepRunningSet(1);
    docoutput::RegisterPageClear();
    docoutput::VolumeBreakClear();
    docoutput::RegistryListOpt() = docoutput::RegistryListDefaults();
    docoutput::RegistryListOpt().AutomatikBreak = 0;
    docoutput::PlanRegisterHtmlOpt() = docoutput::PlanRegisterHtmlDefaults();
  }
  void TearDown() override {
    docoutput::RegisterPageClear();
    docoutput::VolumeBreakClear();
    docoutput::PlanRegisterHtmlOpt() = docoutput::PlanRegisterHtmlDefaults();
    docoutput::RegistryListOpt() = docoutput::RegistryListDefaults();
  }
  static void Entry(int field, int type, int pages, const char* number, const char* revision = nullptr) {
    PlanDataRecord plan{};
    std::strncpy(plan.drawingNumber, number, sizeof plan.drawingNumber - 1);
    if (revision) {
      plan.revisionCount = 1;
      std::strncpy(plan.revisions[0].mark, "a", sizeof plan.revisions[0].mark - 1);
      std::strncpy(plan.revisions[0].content, revision, sizeof plan.revisions[0].content - 1);
    }
    docoutput::RegisterPageSource source;
    source.plan = &plan;
    source.pageCount = pages;
    docoutput::RegisterPageEntryAppend(field, type, 0, source, 0, false, false, false,
                            type == 1 ? "Áramutas tervek"_cp : "Kábellista tervek"_cp);
  }
  // The whole page over the entries, as the register's run writes it.
  std::string Page() {
    const std::string path = drive_.Linux("register.Html");
    EXPECT_EQ(xml::Open("C:\\register.Html"), 0);
    xml::XmlRawAttributesSet();
    docoutput::RegisterHtmlRunStart();
    EXPECT_TRUE(docoutput::WritePlanRegisterHtml());
    const int volumes = docoutput::BuildCollectionRegistryList(nullptr, nullptr, 0, 0, 0, 0);
    docoutput::BuildCollectionRegistryList(nullptr, nullptr, volumes, 0, 0, 1);
    EXPECT_TRUE(docoutput::RegisterHtmlFooter());
    xml::Close();
    EXPECT_EQ(RunCommand("xmllint --html --noout --encode utf-8 '" + path + "' 2>&1"), "");
    return Flat(FileBytes(path));
  }
  TempDrive drive_;
};

TEST_F(PlanRegisterHtmlTest, ThePageListsTheEntriesUnderTheirHeadingsInTheConfiguredColumns) {
  Entry(1, 1, 3, "T-1 <A&B>", "Átírt \"kapcsoló\""_cp);
  Entry(1, 6, 1, "K-7");
  const std::string page = Page();
  EXPECT_NE(page.find("<title>TarvoCAD VOLMARK &#39;Plan Registry list&#39;</title>"), std::string::npos) << page;
  EXPECT_NE(page.find("charset=windows-1250"), std::string::npos);
  // The shown columns' widths: 14 columns by default, 4 pixels per unit.
  EXPECT_EQ(docoutput::RegisterHtmlWidthCompute(), 4 * (26 + 44 + 35 + 35 + 20 + 25 + 25 + 40 + 5 + 20 + 55 + 18 + 19 + 35));
  EXPECT_NE(page.find("width=\"1608\""), std::string::npos);
  EXPECT_NE(page.find("T-1 &lt;A&amp;B&gt;"), std::string::npos) << page;
  EXPECT_NE(page.find("Átírt &quot;kapcsoló&quot;"_cp.c_str()), std::string::npos);
  EXPECT_NE(page.find("Áramutas tervek"_cp.c_str()), std::string::npos);
  EXPECT_NE(page.find("Kábellista tervek"_cp.c_str()), std::string::npos);
  EXPECT_NE(page.find("3 lap.."), std::string::npos);
  // Without page breaks the column titles stand once, before the first row.
  EXPECT_EQ(Count(page, "Szerelésihely"_cp.c_str()), 1u);
  EXPECT_EQ(Count(page, "Rajztípus"_cp.c_str()), 0u);
  EXPECT_LT(page.find("Tervszám"_cp.c_str()), page.find("Áramutas tervek"_cp.c_str()));
  // The two type headings and the two rows take turns in the stripes.
  EXPECT_EQ(Count(page, "bgcolor=\"#ffffee\""), 2u);
  EXPECT_EQ(Count(page, "bgcolor=\"#ffffff\""), 2u);
  EXPECT_NE(page.find("TarvoCAD VOLMARK V10.1"), std::string::npos);
}

TEST_F(PlanRegisterHtmlTest, ColumnsFollowTheirOrderAndShowingAndTitlesRepeatAfterEveryBreak) {
  docoutput::PlanRegisterHtmlSettings& s = docoutput::PlanRegisterHtmlOpt();
  for (int i = 0; i < docoutput::kRegisterColumns; ++i) s.columnIs[i] = 0;
  s.columnIs[2] = 1;   // plan number
  s.columnIs[14] = 1;  // the plan type's heading
  s.columnSize[14] = 0;
  s.columnSort[0] = 14;
  s.columnSort[1] = 2;
  s.columnSort[2] = 2;  // a column named twice is shown twice
  s.columnSort[3] = 5;  // a hidden column is skipped
  s.MindenMezoUjLap = 1;
  Entry(1, 1, 1, "T-1");
  Entry(2, 1, 1, "T-2");
  const std::string page = Page();
  EXPECT_EQ(docoutput::RegisterHtmlWidthCompute(), 500);
  const size_t row = page.find("T-2");
  ASSERT_NE(row, std::string::npos) << page;
  const size_t start = page.rfind("<table", row), end = page.find("</table>", row);
  const std::string table = page.substr(start, end - start);
  // Positions 1-3 show columns 15, 3 and 3 again; the default order shows 15 once more at
  // its own position.
  EXPECT_EQ(Count(table, "<td"), 4u) << table;
  EXPECT_NE(table.find("width=\"0\""), std::string::npos);
  EXPECT_LT(table.find("Áramutas tervek"_cp.c_str()), table.find("T-2"));
  EXPECT_EQ(Count(table, "Áramutas tervek"_cp.c_str()), 2u);
  EXPECT_EQ(Count(table, "T-2"), 2u);
  // Each field heading after the first begins a new page: the titles again.
  EXPECT_EQ(Count(page, "Tervszám"_cp.c_str()), 4u) << page;
}

TEST_F(PlanRegisterHtmlTest, EveryColumnHiddenGivesTheNarrowestTablesAndEmptyRows) {
  for (int i = 0; i < docoutput::kRegisterColumns; ++i) docoutput::PlanRegisterHtmlOpt().columnIs[i] = 0;
  Entry(1, 1, 1, "T-1");
  const std::string page = Page();
  EXPECT_EQ(docoutput::RegisterHtmlWidthCompute(), 500);
  EXPECT_EQ(page.find("T-1"), std::string::npos);
  EXPECT_NE(page.find("<table width=\"500\" align=\"center\" bgcolor=\"#ffffff\"><tr></tr></table>"), std::string::npos)
      << page;
}

// A failed write stops the listing instead of writing on into a broken page.
TEST_F(PlanRegisterHtmlTest, AWriterFailureStopsTheListing) {
  Entry(1, 1, 1, "T-1");
  WorkerKeepRunningSet(1);
  docoutput::RegisterHtmlRunStart();
  // No document is open: the first row's write fails.
  docoutput::RegisterHtmlDataRow();
  EXPECT_EQ(WorkerKeepRunning(), 0);
}

}  // namespace

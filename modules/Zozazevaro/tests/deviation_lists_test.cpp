// The documentation module's deviation list over a small register: the text's grouping
// of plans and pages with its headings and closing sentence, the sentence of a register
// without deviations in each form, a text list that cannot be written, the tree codes
// and the output path. The dBASE and HTML forms themselves are tested with the
// deviation lists' library.
#include "deviations/deviation_lists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cp1250.h"
#include "deviations/deviation_register.h"
#include "external_tools.h"
#include "frame/module_log.h"
#include "frame/worker.h"
#include "plans/error_log.h"
#include "stores/project_settings.h"
#include "temp_drive.h"
#include "write_faults.h"

using namespace modulekit;

namespace {

deviationlists::DeviationPageRecord Page(int field, int kind, int sub, int position, bool deviation, const char* number = "R-1") {
  deviationlists::DeviationPageRecord r{};
  r.fieldIndex = static_cast<uint16_t>(field);
  r.kind = static_cast<uint8_t>(kind);
  r.sub = static_cast<uint8_t>(sub);
  r.pageTotal = 3;
  r.position = static_cast<uint16_t>(position);
  std::strcpy(r.drawingNumber, number);
  std::strcpy(r.drawingCode, "K<1>&\"'");
  std::strcpy(r.drawingDate, "2024.03.15");
  std::strcpy(r.revisionMark, "A");
  r.deviation = deviation ? 1 : 0;
  if (kind == 5) {
    std::snprintf(r.placeText, sizeof r.placeText, "+S%i", sub + 1);
    std::strcpy(r.placeDescription, "Szekrény"_cp);
  }
  return r;
}

FILETIME Time(uint32_t low) { return FILETIME{low, 30000000}; }

// Field 1: three circuit pages, the first and third with deviations; layout pages of
// two places; the common plans: one plan register page.
void SmallRegister() {
  deviationlists::DeviationTablesClear();
  for (const deviationlists::DeviationPageRecord& r :
       {Page(0, 2, 0, 1, true), Page(0, 2, 0, 2, false), Page(0, 2, 0, 3, true), Page(0, 5, 0, 1, true, "E-1"),
        Page(0, 5, 1, 1, true, "E-2"), Page(254, 0, 0, 1, true, "J-1")})
    deviationlists::DeviationPageAppend(r);
  deviationlists::DeviationEntry anna{1, "Nagy <Anna>", Time(5), {}};
  deviationlists::DeviationEntry bela{1, "Kis Béla", Time(7), Time(9)};
  deviationlists::DeviationEntryAppend(anna);
  deviationlists::DeviationEntryAppend(bela);
}

deviationlists::DeviationListContext Context() {
  deviationlists::DeviationListContext c;
  c.projectName = "Minta";
  c.facility1 = std::string(40, 'F');
  c.facility2 = "Második & sor"_cp.c_str();
  c.designer = "Kiss Péter"_cp.c_str();
  c.roles[2] = "Ellenőr Elek"_cp.c_str();
  c.fields.resize(255);
  c.fields[0] = {"H01", "Betáp"_cp.c_str(), "20 kV"};
  c.fields[254] = {"KOZOS", "", ""};
  c.listTime = "2024.03.15 10:00:00";
  return c;
}

class DeviationListsTest : public ::testing::Test {
 protected:
  void SetUp() override { WorkerKeepRunningSet(1); }
  void TearDown() override { deviationlists::DeviationTablesClear(); }
  TempDrive drive;
};

TEST_F(DeviationListsTest, TheTextGroupsPagesOfOnePlanAndClosesWithTheCount) {
  SmallRegister();
  deviationlists::DeviationListContext c = Context();
  c.pageField = 0;
  ASSERT_EQ(WriteDeviationListTxt("C:\\list.txt", c), 0);
  const std::string text = cp1250::ToUtf8(FileBytes(drive.Linux("list.txt")));
  ASSERT_EQ(text.substr(0, 2), "\r\n");
  auto count = [&](const std::string& piece) {
    int n = 0;
    for (size_t at = 0; (at = text.find(piece, at)) != std::string::npos; at += piece.size()) ++n;
    return n;
  };
  EXPECT_EQ(count("Tervlap eltérések jegyzéke"), 1);
  EXPECT_EQ(count("Létesítmény neve:   " + std::string(40, 'F')), 1);
  EXPECT_EQ(count("Mező neve       :   H01  ( 1. mező)"), 1);
  EXPECT_EQ(count("Mező neve       :   KOZOS  (létesítmény közös tervek)"), 1);
  // The circuit plan: one full row, its second deviation page alone; a row per place.
  const std::string circuitRow = std::string(35, ' ') + "R-1" + std::string(22, ' ') + "K<1>&\"'";
  EXPECT_EQ(count("    " + circuitRow), 1);
  EXPECT_EQ(count("\r\n    " + std::string(126, ' ') + "3./3."), 1);
  EXPECT_EQ(count("+S1"), 1);
  EXPECT_EQ(count("+S2"), 1);
  EXPECT_EQ(count("Az állomás dokumentációjában összesen 5. tervlapon van eltérés bejegyzés!!!"), 1);
  EXPECT_EQ(count("TarvoCAD VOLMARK V10.1"), 1);
  // Every full row ends its page number in column 130, after the four-blank margin.
  const size_t row = text.find(circuitRow);
  const size_t end = text.find("\r\n", row);
  EXPECT_EQ(end - (row - 4), 135u);
}

TEST_F(DeviationListsTest, WithoutDeviationPagesEachFormSaysSo) {
  deviationlists::DeviationTablesClear();
  deviationlists::DeviationPageAppend(Page(0, 2, 0, 1, false));
  const deviationlists::DeviationListContext c = Context();
  ASSERT_EQ(WriteDeviationListTxt("C:\\none.txt", c), 0);
  EXPECT_NE(cp1250::ToUtf8(FileBytes(drive.Linux("none.txt"))).find("Az állomás dokumentációjában nincs eltérés bejegyzés!!!"),
            std::string::npos);
  ASSERT_EQ(deviationlists::WriteDeviationListDbf("C:\\none.dbf", c), 0);
  const std::string dbf = FileBytes(drive.Linux("none.dbf"));
  ASSERT_EQ(dbf.size(), 546u);
  EXPECT_EQ(dbf[4], 0);
  EXPECT_EQ(dbf.back(), 0x19);
  ASSERT_EQ(deviationlists::WriteDeviationListHtml("C:\\none.html", c), 0);
  const std::string html = cp1250::ToUtf8(FileBytes(drive.Linux("none.html")));
  EXPECT_NE(html.find("nincs eltérés bejegyzés"), std::string::npos);
  EXPECT_EQ(html.find("H01"), std::string::npos);
}

TEST_F(DeviationListsTest, ATextListThatCannotBeWrittenKeepsTheOldFileAndIsTold) {
  const deviationlists::DeviationListContext c = Context();
  ExpectWriteFaultsKeepTheOldFile(drive.Linux("list.txt"), "list.txt", 600, [&] {
    SmallRegister();
    WorkerKeepRunningSet(1);
    EXPECT_EQ(WriteDeviationListTxt("C:\\list.txt", c), 1);
  });
}

TEST(DeviationRegisterTest, TreeCodesDashesAndRecordsOutsideTheTable) {
  DeviationWalkGroup() = 3;
  EXPECT_EQ(PageTreeItemCode(5, 14, 2), 5u | 2u << 8 | 14u << 16 | 3u << 21);
  DeviationWalkGroup() = 0;
  char cell[8];
  deviationlists::CopyTextOrDash(cell, "");
  EXPECT_STREQ(cell, "   -");
  deviationlists::DeviationTablesClear();
  deviationlists::DeviationPageRecord r{};
  EXPECT_EQ(deviationlists::DeviationPageRead(0, r), 0);
  EXPECT_STREQ(r.revisionText, "VUZ Arurev Error!");
}

}  // namespace

namespace {

TEST(DeviationListFileTest, TheOutputPathFollowsTheFolderNameAndTypeSettings) {
  deviationlists::DeviationListSettings s;
  std::strcpy(s.FileName, "Lista");
  std::strcpy(s.Path, "D:\\Ki");
  struct Case {
    int pathSet, nameSet, typeSet;
    const char* path;
  };
  for (const Case& c : {Case{0, 0, 0, "C:\\P\\Minta.All\\Minta.Txt"}, Case{1, 1, 1, "D:\\Ki\\Lista.Dbf"},
                        Case{0, 1, 2, "C:\\P\\Minta.All\\Lista.Html"}}) {
    s.PathSet = c.pathSet;
    s.NameSet = c.nameSet;
    s.TypeSet = c.typeSet;
    EXPECT_EQ(deviationlists::DeviationListFileName(s, "C:\\P\\Minta.All\\", "Minta"), c.path);
  }
}

}  // namespace

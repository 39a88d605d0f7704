// The deviation lists' dBASE and HTML forms over a small register: the dBASE table as
// the python dbf package reads it, the HTML page as xmllint reads it with its texts
// escaped, a failed write that stops the page, and the folding of stamp blocks into the
// entries of a page.
#include "platform_file_faults.h"
#include "deviationlists/deviation_list_writers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cp1250.h"
#include "external_tools.h"
#include "frame/module_log.h"
#include "frame/worker.h"
#include "plans/error_log.h"
#include "stores/project_settings.h"
#include "temp_drive.h"

using namespace modulekit;
using namespace modulelib;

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

TEST_F(DeviationListsTest, TheDbaseTableHasOneRecordPerDeviationPage) {
  SmallRegister();
  ASSERT_EQ(deviationlists::WriteDeviationListDbf("C:\\list.dbf", Context()), 0);
  const std::string path = drive.Linux("list.dbf");
  EXPECT_EQ(FileBytes(path).size(), 545u + 5 * 439u + 1u);
  const std::string table = ReadDbf(path);
  EXPECT_EQ(table.rfind("rizezer1:37 rizezer2:37 mezo:18 mezonev1:37 mezonev2:37 szerhely:35 szermagy:33 rajzszam:25 "
                        "rajzkod:25 rajzdatum:16 tores:4 valtozas:73 valtdatum:16 lapszam:10 rajzfajta:33 lezaro:2\n",
                        0),
            0u)
      << table;
  const std::string facility(37, 'F');
  EXPECT_NE(table.find("\n" + facility + "|Második & sor|=H01|Betáp|20 kV|||R-1|K<1>&\"'|2024.03.15|A|||1./3.|Áramutas terv|\n"),
            std::string::npos)
      << table;
  EXPECT_NE(table.find("|+S2|Szekrény|E-2|"), std::string::npos) << table;
  EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 6);
}

TEST_F(DeviationListsTest, TheHtmlPageParsesAndEscapesItsTexts) {
  SmallRegister();
  ASSERT_EQ(deviationlists::WriteDeviationListHtml("C:\\list.html", Context()), 0);
  const std::string path = drive.Linux("list.html");
  EXPECT_EQ(RunCommand("xmllint --html --noout '" + path + "' 2>&1"), "");
  const std::string html = FileBytes(path);
  EXPECT_NE(html.find("K&lt;1&gt;&amp;&quot;&#39;"), std::string::npos);
  EXPECT_EQ(html.find("K<1>"), std::string::npos);
  EXPECT_NE(html.find("Nagy &lt;Anna&gt;"), std::string::npos);
  EXPECT_NE(html.find("Második &amp; sor"_cp.view()), std::string::npos);
  // The circuit plan's two deviation pages share one plan row.
  size_t blocks = 0;
  for (size_t at = 0; (at = html.find("<table width=\"280\"", at)) != std::string::npos; ++at) ++blocks;
  EXPECT_EQ(blocks, 5u);
  size_t rows = 0;
  for (size_t at = 0; (at = html.find("R-1", at)) != std::string::npos; ++at) ++rows;
  EXPECT_EQ(rows, 1u);
  EXPECT_NE(html.find("összesen 5. tervlapon"_cp.view()), std::string::npos);
}

std::vector<std::string>& ErrorLines() {
  static std::vector<std::string> lines;
  return lines;
}
void ErrorLineKeep(int, const char* text) { ErrorLines().push_back(text ? text : ""); }
void LogQuiet(const char*, const char*) {}

// A page whose writes fail stops at the first failure: one error, nothing written after
// it, the keep-running word cleared and the failure returned; the run's log names the
// form it was making before anything is written.
TEST_F(DeviationListsTest, AFailedWriteStopsThePage) {
  SmallRegister();
  PlatformFileFaultSet("full.html", ERROR_DISK_FULL, 0);
  auto settings = std::make_unique<ProjectSettingsRecord>();
  std::memset(settings.get(), 0, sizeof(ProjectSettingsRecord));
  const int32_t on = 1;
  std::memcpy(reinterpret_cast<uint8_t*>(settings.get()) + 66, &on, sizeof on);
  std::memcpy(reinterpret_cast<uint8_t*>(settings.get()) + 74, &on, sizeof on);
  ErrorLogContextGet().settings = settings.get();
  ASSERT_EQ(WriteErrorLogHeader(nullptr, kLogKindFullPathBare, "C:\\run.txt", "Lista"), 0);
  ErrorLines().clear();
  const ModuleErrorListHook list = ModuleErrorListSet(ErrorLineKeep);
  const ModuleSystemLogHook log = ModuleSystemLogSet(LogQuiet);
  EXPECT_NE(deviationlists::WriteDeviationListHtml("C:\\full.html", Context()), 0);
  PlatformFileFaultSet(nullptr, 0, 0);
  EXPECT_FALSE(std::filesystem::exists(drive.Linux("full.html")));
  ModuleErrorListSet(list);
  ModuleSystemLogSet(log);
  ErrorLogClose();
  ErrorLogContextReset();
  EXPECT_EQ(WorkerKeepRunning(), 0);
  // The file is still closed; apart from that, only the first failed write was tried.
  const auto writes = std::count_if(ErrorLines().begin(), ErrorLines().end(),
                                    [](const std::string& line) { return line.find("[Close]") == std::string::npos; });
  EXPECT_EQ(writes, 1) << (ErrorLines().empty() ? "" : ErrorLines().front());
  EXPECT_NE(FileBytes(drive.Linux("run.txt")).find("   --- '.Html' formátumú lista készítése."_cp.view()),
            std::string::npos);
}

TEST(DeviationEntryTest, StampsFoldIntoOneEntryPerNameAndTheLastSlotTakesTheRest) {
  std::vector<uint8_t> stamps(40 * 90, 0);
  std::vector<const uint8_t*> blocks;
  auto stamp = [&](int i, const char* creator, uint32_t created, const char* changer, uint32_t changed) {
    uint8_t* s = &stamps[static_cast<size_t>(i) * 90];
    std::strcpy(reinterpret_cast<char*>(s + 2), creator);
    const FILETIME a = Time(created), b = changed ? Time(changed) : FILETIME{};
    std::memcpy(s + 38, &a, 8);
    std::strcpy(reinterpret_cast<char*>(s + 46), changer);
    std::memcpy(s + 82, &b, 8);
    blocks.push_back(s);
  };
  stamp(0, "Anna", 50, "Anna", 90);
  stamp(1, "Anna", 10, "", 0);   // an empty changer without a time is no pair
  stamp(2, "Anna", 70, "", 0);
  std::vector<deviationlists::DeviationEntry> entries = deviationlists::DeviationEntriesOfStamps(blocks);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].earliest.dwLowDateTime, 10u);
  EXPECT_EQ(entries[0].latest.dwLowDateTime, 90u);
  blocks.clear();
  for (int i = 0; i < 37; ++i) stamp(i, ("N" + std::to_string(i)).c_str(), 100 + static_cast<uint32_t>(i), "", 0);
  entries = deviationlists::DeviationEntriesOfStamps(blocks);
  ASSERT_EQ(entries.size(), 36u);
  EXPECT_STREQ(entries[35].name, "N35");
  EXPECT_EQ(entries[35].latest.dwLowDateTime, 136u);
}

}  // namespace

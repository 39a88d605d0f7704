// The field header of a total generation on field 1 of the sample project: written to
// the run's log, which is then let go of, so that the generation module called next may
// write to the same file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "analysis_page_fixture.h"
#include "checks/field_check.h"
#include "cp1250.h"
#include "frame/module_globals.h"
#include "module_resources.h"
#include "runs/plan_nature_run.h"
#include "record_api.h"
#include "stores/project_data.h"
#include "segbase.h"
#include "runs/total_generation.h"
#include "win32.h"

using namespace modulekit;
using namespace modulelib;

namespace {

using TotalGenerationTest = analysis_page::AnalysisPageTest;

// The log as the run left it.
std::string LogText() {
  char path[260] = "";
  ErrorLogPathBuild(ErrorLog().baseName, path, sizeof path);
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "";
  std::string text(65536, '\0');
  DWORD read = 0;
  ReadFile(file, text.data(), static_cast<DWORD>(text.size()), &read, nullptr);
  text.resize(read);
  CloseHandle(file);
  return text;
}

TEST_F(TotalGenerationTest, TheFieldHeaderLeavesTheLogFileFree) {
  ASSERT_GE(DataBaseUnitOpen(0, "C:\\Data\\Mintaprojekt.All\\Mintaprojekt.Let", 1), 0);
  ASSERT_EQ(AnalysisFieldOpenAndLog(1, 0), 0);
  char path[260] = "";
  ErrorLogPathBuild(ErrorLog().baseName, path, sizeof path);
  HANDLE file = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                            nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
  CloseHandle(file);
  const std::string text = LogText();
  EXPECT_NE(text.find("J01"), std::string::npos) << text;
  DataBaseUnitClose(0);
}

// Each field a multi-field run opens on its circuit pages is headed with its own count
// of them, read as the field is opened: =T01 and =N01 have one each.
TEST_F(TotalGenerationTest, EachFieldsHeadingCountsItsOwnCircuitPages) {
  ASSERT_GE(DataBaseUnitOpen(0, "C:\\Data\\Mintaprojekt.All\\Mintaprojekt.Let", 1), 0);
  const std::string counted = cp1250::FromUtf8("Elemzett lapok száma:");
  for (const auto& [field, pages] : {std::pair{2, 1}, std::pair{3, 1}}) {
    SCOPED_TRACE(field);
    const size_t before = LogText().size();
    ASSERT_EQ(AnalysisFieldOpenAndLog(field, 2), 0);
    const std::string added = LogText().substr(before);
    const size_t at = added.find(counted);
    ASSERT_NE(at, std::string::npos) << added;
    EXPECT_EQ(std::atoi(added.c_str() + at + counted.size()), pages) << added;
  }
  DataBaseUnitClose(0);
}

// A field the plan nature run's second pass reopens is named in the log as in its first
// pass, but the lines of what the run does, which the first pass wrote under the field,
// are not written again.
TEST_F(TotalGenerationTest, TheSecondPassOfThePlanNatureRunNamesTheFieldWithoutItsStepLines) {
  ASSERT_GE(DataBaseUnitOpen(0, "C:\\Data\\Mintaprojekt.All\\Mintaprojekt.Let", 1), 0);
  const size_t before = LogText().size();
  ASSERT_EQ(PlanNatureSecondPassFieldOpen(1), 0);
  const std::string added = LogText().substr(before);
  EXPECT_NE(added.find("J01"), std::string::npos) << added;
  EXPECT_EQ(added.find(cp1250::FromUtf8("Elemzési fázisok:")), std::string::npos) << added;
  DataBaseUnitClose(0);
}

// What the fitting module's start found when it was called.
struct SeenAtStart {
  RecordBufferDesc* current = nullptr;
  std::string title;
  bool dated = false;
};
SeenAtStart g_seen;

int32_t RecordingStart(int32_t, ApplDllVezMu*, Ell*, HWND, HWND, HWND, const char* const* stampFields) {
  g_seen.current = DrawingDataAdressExt(nullptr, 0);
  g_seen.title = stampFields && stampFields[0] ? stampFields[0] : "";
  g_seen.dated = stampFields && stampFields[68] && stampFields[68][0];
  // A callee that leaves a store of its own current.
  DrawingDataAdress(0);
  return 0;
}

// The fitting module starts on the module's drawing store with the title block field
// table rebuilt, though the worker had the paste store current; the stores are as they
// were after it.
TEST_F(TotalGenerationTest, TheFittingModuleStartsOnTheDrawingStoreWithTheFieldTable) {
  DrawingDataAdress(1);
  RecordBufferDesc* drawing = DrawingDataAdressExt(nullptr, 0);
  DrawingDataAdress(0);
  RecordBufferDesc* paste = DrawingDataAdressExt(nullptr, 0);
  ASSERT_NE(drawing, paste);
  g_seen = {};
  EXPECT_EQ(FittingModuleStart(RecordingStart, nullptr), 0);
  EXPECT_EQ(g_seen.current, drawing);
  EXPECT_TRUE(g_seen.dated) << "the table was rebuilt for the call";
  EXPECT_EQ(DrawingDataAdressExt(nullptr, 0), paste) << "the store current before";
  DrawingDataAdress(1);
  EXPECT_EQ(DrawingDataAdressExt(nullptr, 0), drawing) << "the drawing store is the module's still";
}

// The multi-field check heads each field its own way: a line of one blank, then five
// blanks and its fixed label before the field; the analyses keep an empty line and the
// field label of the electrical library after three blanks. The progress dialog's job
// line says which job runs.
TEST_F(TotalGenerationTest, TheMultiFieldCheckHeadsEachFieldWithItsOwnLabel) {
  ASSERT_GE(DataBaseUnitOpen(0, "C:\\Data\\Mintaprojekt.All\\Mintaprojekt.Let", 1), 0);
  const DiradarResources resources;
  std::vector<uint8_t> settings(15423, 0);
  std::strcpy(reinterpret_cast<char*>(settings.data() + 78), "Elemzes");
  settings[13] = 1;  // the current field
  const int32_t word = 0x8;  // bus wires without an order number: a page check only
  std::memcpy(settings.data() + 6630, &word, 4);
  HWND dialog = CreateDialogParamA(ModuleResourceInstance(), "Diradar_M", nullptr, nullptr, 0);
  ASSERT_NE(dialog, nullptr);
  ModuleGlobalsRecord().settings = settings.data();
  Worker().progressDialog = dialog;
  ErrorLogClose();
  std::memset(AnalysisFieldMarks(), 0, 255);
  AnalysisFieldMarks()[1] = 1;
  ProjectFieldTitles().flag[1] = 2;
  WorkerKeepRunningSet(1);
  MultiFieldCheckWorker(nullptr);
  // The check's log is the current field's.
  std::ifstream in(Linux(std::string(page_jobs::kAll) + "/MEZO__1/Elemzes.txt"), std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::string designation(ProjectFieldNames().designation[1], strnlen(ProjectFieldNames().designation[1], 17));
  EXPECT_FALSE(designation.empty());
  // The log sets its plain lines in by 15 blanks.
  const std::string margin(15, ' ');
  const std::string heading =
      "\r\n" + margin + " \r\n" + margin + "     " + cp1250::FromUtf8("Mező:..... =") + designation + "\r\n";
  EXPECT_NE(text.find(heading), std::string::npos) << text;
  char job[64] = "";
  GetDlgItemTextA(dialog, 1819, job, sizeof job);
  EXPECT_EQ(cp1250::ToUtf8(job), "Kijelölt mezők ellenőrzése");
  Worker().progressDialog = nullptr;
  DestroyWindow(dialog);
  ModuleGlobalsRecord().settings = nullptr;
  DataBaseUnitClose(0);
}

// The line under a field without mounting places names the field with the label of its
// run's heading.
TEST_F(TotalGenerationTest, AFieldWithoutPlacesIsNamedWithTheLabelOfItsRun) {
  const DiradarResources resources;
  char kept[sizeof ProjectFieldNames().designation[0]];
  std::memcpy(kept, ProjectFieldNames().designation[0], sizeof kept);
  std::strcpy(ProjectFieldNames().designation[0], "X01");
  const std::string checkLabel = cp1250::FromUtf8("Mező:.....");
  for (const FieldLogHeading heading : {FieldLogHeading::kCheck, FieldLogHeading::kAnalysis}) {
    const size_t before = LogText().size();
    AnalysisFieldWithoutPlaces(1, heading);
    const std::string added = LogText().substr(before);
    const bool check = heading == FieldLogHeading::kCheck;
    EXPECT_NE(added.find(":   1:=X01: "), std::string::npos) << added;
    EXPECT_EQ(added.find(checkLabel + ":   1:=X01: ") != std::string::npos, check) << added;
  }
  std::memcpy(ProjectFieldNames().designation[0], kept, sizeof kept);
}

}  // namespace

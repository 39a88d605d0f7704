// The fixture of the analyses that work on a generated circuit page of field 1 of the
// sample project: the run's error log open, the work folder of the page files, one
// mounting place "A1" (element 40) and an empty logical page.
#pragma once

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "../../../modulelib/plans/tests/page_job_fixture.h"
#include "frame/worker.h"
#include "logical/logical_page.h"
#include "plans/error_log.h"
#include "stores/letter_lists.h"
#include "stores/places.h"

namespace analysis_page {

// Device `apparatus` of field database unit 1 listed under the sign code `code` (group 1)
// as `designation`, so that the walks over the field's devices meet it.
inline void FieldDeviceListed(int32_t apparatus, const char* code, const char* designation) {
  LetterListStore& lists = LetterLists();
  lists.codeCount = 1;
  lists.codes[0] = SignCodeEntry{1, {}};
  std::snprintf(lists.codes[0].code, sizeof lists.codes[0].code, "%s", code);
  ASSERT_EQ(SignCodesWrite(1), 0);
  lists.numberCount = 1;
  lists.numbers[0] = SignNumberEntry{apparatus, 3, 0, {}};
  std::snprintf(lists.numbers[0].designation, sizeof lists.numbers[0].designation, "%s", designation);
  ASSERT_EQ(SignNumbersWrite(1, 1), 0);
}

constexpr int32_t kPlaceElement = 40;

class AnalysisPageTest : public page_jobs::PageJobTest {
 protected:
  void SetUp() override {
    PageJobTest::SetUp();
    std::filesystem::create_directories(Linux("Work"));
    std::snprintf(TitleBlockHost()->WorkFolderPrefix, sizeof TitleBlockHost()->WorkFolderPrefix, "%s",
                  "C:\\Data\\Work\\");
    ErrorLog() = ErrorLogState{};
    ErrorLogContextReset();
    std::memset(&settings_, 0, sizeof settings_);
    settings_.moduleSwitches[3] = 1;   // the log is written
    settings_.moduleSwitches[5] = 1;   // afresh
    ErrorLogContextGet().settings = &settings_;
    for (auto& o : ErrorLog().options) o = {1, 1};
    ASSERT_EQ(WriteErrorLogHeader(nullptr, -1, "Elemzes", "Elemzés"), 0);
    WorkerKeepRunningSet(1);
    PlaceStore& places = Places();
    places.count = 1;
    places.records.assign(2, PlaceRecord{});
    places.records[0].valueA = kPlaceElement;
    places.records[0].order = 1;
    std::strcpy(places.records[0].name, "A1");
    PlaceOrderIndexBuild();
    ASSERT_TRUE(logical::LogicalPageAllocate());
    logical::ClearLogicalPage();
  }
  void TearDown() override {
    logical::LogicalPageFree();
    ErrorLogClose();
    ErrorLogContextReset();
    PageJobTest::TearDown();
  }
  static bool Listed(int32_t id) {
    for (const ErrorCountEntry& e : ErrorLog().summary)
      if (e.code == id && e.count > 0) return true;
    return false;
  }
  ProjectSettingsRecord settings_{};
};

}  // namespace analysis_page

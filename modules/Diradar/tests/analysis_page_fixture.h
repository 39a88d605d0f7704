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
  modulekit::LetterListStore& lists = modulekit::LetterLists();
  lists.codeCount = 1;
  lists.codes[0] = modulekit::SignCodeEntry{1, {}};
  std::snprintf(lists.codes[0].code, sizeof lists.codes[0].code, "%s", code);
  ASSERT_EQ(modulekit::SignCodesWrite(1), 0);
  lists.numberCount = 1;
  lists.numbers[0] = modulekit::SignNumberEntry{apparatus, 3, 0, {}};
  std::snprintf(lists.numbers[0].designation, sizeof lists.numbers[0].designation, "%s", designation);
  ASSERT_EQ(modulekit::SignNumbersWrite(1, 1), 0);
}

constexpr int32_t kPlaceElement = 40;

class AnalysisPageTest : public page_jobs::PageJobTest {
 protected:
  void SetUp() override {
    PageJobTest::SetUp();
    std::filesystem::create_directories(Linux("Work"));
    std::snprintf(TitleBlockHost()->WorkFolderPrefix, sizeof TitleBlockHost()->WorkFolderPrefix, "%s",
                  "C:\\Data\\Work\\");
    modulelib::ErrorLog() = modulelib::ErrorLogState{};
    modulelib::ErrorLogContextReset();
    std::memset(&settings_, 0, sizeof settings_);
    settings_.moduleSwitches[3] = 1;   // the log is written
    settings_.moduleSwitches[5] = 1;   // afresh
    modulelib::ErrorLogContextGet().settings = &settings_;
    for (auto& o : modulelib::ErrorLog().options) o = {1, 1};
    ASSERT_EQ(modulelib::WriteErrorLogHeader(nullptr, -1, "Elemzes", "Elemzés"), 0);
    modulekit::WorkerKeepRunningSet(1);
    modulekit::PlaceStore& places = modulekit::Places();
    places.count = 1;
    places.records.assign(2, modulekit::PlaceRecord{});
    places.records[0].valueA = kPlaceElement;
    places.records[0].order = 1;
    std::strcpy(places.records[0].name, "A1");
    modulekit::PlaceOrderIndexBuild();
    ASSERT_TRUE(logical::LogicalPageAllocate());
    logical::ClearLogicalPage();
  }
  void TearDown() override {
    logical::LogicalPageFree();
    modulelib::ErrorLogClose();
    modulelib::ErrorLogContextReset();
    PageJobTest::TearDown();
  }
  static bool Listed(int32_t id) {
    for (const modulelib::ErrorCountEntry& e : modulelib::ErrorLog().summary)
      if (e.code == id && e.count > 0) return true;
    return false;
  }
  modulekit::ProjectSettingsRecord settings_{};
};

}  // namespace analysis_page

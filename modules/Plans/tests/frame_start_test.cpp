// The frame's start on the sample project: the catalogue data folder, where the company
// sign is read and written, is the data folder of the system paths, not the project's.
#include <gtest/gtest.h>

#include <cstring>

#include "../../../modulelib/plans/tests/field_pages_fixture.h"
#include "docoutput/doc_output_state.h"
#include "plans_frame.h"
#include "plans_resources.h"
#include "sample_project_open.h"
#include "win32_automation.h"

namespace {

class PlansFrameStart : public FieldPagesTest {
 protected:
  void SetUp() override { FieldPagesSetUp(nullptr); }
  void BeforeFirstPage() override {
    resources_ = PlansResourcesLoad();
    // The system paths: the data folder, the projects folder and the project's name.
    std::strcpy(reinterpret_cast<char*>(paths_ + 82), "\\TarvoWin32\\Rendszer\\");
    std::strcpy(reinterpret_cast<char*>(paths_ + 146), "\\Data\\");
    std::strcpy(reinterpret_cast<char*>(paths_ + 848), "Mintaprojekt");
    ell_->SystemPaths = paths_;
  }
  void TearDown() override {
    AutomationReset();
    PlansResourcesFree(resources_);
    FieldPagesTest::TearDown();
  }
  HINSTANCE resources_ = nullptr;
  uint8_t paths_[1024] = {};
};

// The sample is no utility's project: a utility folder the record still names is not
// taken either.
TEST_F(PlansFrameStart, TheCatalogueFolderIsTheSystemsNotTheProjects) {
  ASSERT_NE(resources_, nullptr);
  // The start brings its own database manager and opens the project itself.
  SampleCurrentFieldRecord(1);
  DataBaseUnitClose(1);
  ASSERT_EQ(DataBaseStop(), 0);
  std::strcpy(ell_->UtilityCentreFolder, "D:\\Kozpont\\");
  std::strcpy(docoutput::DocumentProject().dataFolder, "TarvoWin32\\Data\\");
  ASSERT_EQ(PlansModuleStart(), 0);
  EXPECT_STREQ(docoutput::DocumentProject().dataFolder, "C:\\TarvoWin32\\Rendszer\\");
  PlansModuleClose();
  ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  ASSERT_GE(DataBaseUnitOpen(1, "C:\\Data\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat", 1), 0);
}

}  // namespace

// The analysis module's pre-redraw callback: nothing before the module has started or
// after it ended; once started, the log marks of the current field and page, the title
// block and the difference overlay, and no cover-page step on a cover page.
#include <gtest/gtest.h>

#include <string>

#include "base/analysis_state.h"
#include "base/diradar_page_redraw.h"
#include "stores/project_services.h"
#include "stores/project_state.h"

using namespace modulekit;

namespace {

std::string g_calls;

class PreRedraw : public ::testing::Test {
 protected:
  void SetUp() override {
    kept_ = ProjectServices();
    ProjectServiceProcs& s = ProjectServices();
    s.logViewerDrawLogElem = [](HDC, int32_t field, int32_t sheet, int32_t page) {
      g_calls += "marks(" + std::to_string(field) + "," + std::to_string(sheet) + "," + std::to_string(page) + ") ";
    };
    s.fillStampVariables = [] { g_calls += "variables "; };
    s.stampFieldsDraw = [](HDC) { g_calls += "title "; };
    s.setBaseCheckMouseSkip = [](int32_t n) {
      g_calls += "skip(" + std::to_string(n) + ") ";
      return 0;
    };
    s.drawDifferenceOverlay = [] { g_calls += "difference"; };
    s.coverPagePreDraw = [] { g_calls += "cover "; };
    g_calls.clear();
    CurrentProjectSettings().currentField = 3;
    CurrentFieldState().pageNumber = 7;
  }
  void TearDown() override {
    ProjectServices() = kept_;
    Diradar().started = 0;
  }
  ProjectServiceProcs kept_;
};

TEST_F(PreRedraw, PaintsOnlyWhileTheModuleIsStartedAndSkipsNoCoverPage) {
  Diradar().started = 0;
  PagePreRedraw(nullptr);
  EXPECT_EQ(g_calls, "");
  Diradar().started = 1;
  CurrentFieldState().pageKind = 1;
  PagePreRedraw(nullptr);
  EXPECT_EQ(g_calls, "marks(3,0,7) variables title skip(20) difference");
}

}  // namespace

// The realization run's sign deletion over a set of pages of the generated field: the
// title blocks of the kinds drawn in their second sheet's place are shown so while the
// set's pages are worked on, and only then.
#include <gtest/gtest.h>

#include "analysis_page_fixture.h"
#include "appl_dll_vez_mu.h"
#include "moduleentry/progress_dialogs.h"
#include "plandata/stamp.h"
#include "runs/realization_run.h"
#include "stores/page_lists.h"
#include "stores/project_state.h"

using namespace modulekit;
using namespace modulelib;

namespace {

int g_variantSeen = -1;

class RealizationPages : public analysis_page::AnalysisPageTest {
 protected:
  void SetUp() override {
    AnalysisPageTest::SetUp();
    kept_ = TitleBlockHost()->PreRedrawHook;
    TitleBlockHost()->PreRedrawHook = [](HDC) { g_variantSeen = StampSheets().secondSheet; };
  }
  void TearDown() override {
    TitleBlockHost()->PreRedrawHook = kept_;
    ProgressOptionSet(kOptionPagesShown, 0);
    AnalysisPageTest::TearDown();
  }
  decltype(ApplDllVezMu::PreRedrawHook) kept_ = nullptr;
};

TEST_F(RealizationPages, TheTitleBlockVariantHoldsWhileThePagesOfItsKindsAreShown) {
  struct Case {
    int kind;
    int variant;
  };
  for (const Case& c : {Case{10, 1}, Case{12, 1}, Case{2, 0}}) {
    SCOPED_TRACE(c.kind);
    CurrentFieldState().pageKind = static_cast<uint8_t>(c.kind);
    PageList().currentCount = 1;
    ProgressOptionSet(kOptionPagesShown, 1);
    g_variantSeen = -1;
    bool toLoad = false;
    RealizationSignDeletePages(toLoad);
    EXPECT_EQ(g_variantSeen, c.variant) << "as the page was shown";
    EXPECT_EQ(StampSheets().secondSheet, 0) << "and none after the set";
  }
}

}  // namespace

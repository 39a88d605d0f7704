// The realization run's sign deletion over a set of pages of the generated field: the
// title blocks of the kinds drawn in their second sheet's place are shown so while the
// set's pages are worked on, and only then; a page's renewed context line reaches the
// module's list of the field, which the run saves.
#include <gtest/gtest.h>

#include <cstring>

#include "analysis_page_fixture.h"
#include "appl_dll_vez_mu.h"
#include "frame/module_globals.h"
#include "moduleentry/progress_dialogs.h"
#include "plans/page_context.h"
#include "plandata/stamp.h"
#include "runs/realization_run.h"
#include "stores/page_lists.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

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

// The shell renews the line in its copy of the list in `Ell`; the copy it starts from is
// the module's list, and the renewed list is the module's again.
TEST_F(RealizationPages, TheSignDeletionRenewsThePagesLineInTheModulesList) {
  Ell* shell = GetEllRecord();
  ASSERT_NE(shell, nullptr);
  *shell = *ell_;
  shell->PageFieldRecord = reinterpret_cast<uint8_t*>(&CurrentFieldState());
  ModuleGlobalsRecord().ell = shell;
  CurrentFieldState().pageNumber = 1;
  ClearMarkerContextList();
  const char* own = "Regi\nMasik\n";
  std::memcpy(PageList().titles.data(), own, std::strlen(own));
  PageContextLengthAndIndex();
  // What an earlier field left in the shell's copy.
  std::memset(shell->PageTitleText, 0, sizeof shell->PageTitleText);
  std::memcpy(shell->PageTitleText, "elavult\n", 8);
  shell->PageTitleLength = 8;
  DrawingDataAdress(1);
  TextWrite("Betap", 10.0, kPageTitleGraphicType);
  const bool changed = RealizationPageSignsDelete();
  ModuleGlobalsRecord().ell = ell_.get();
  shell->PageFieldRecord = nullptr;
  EXPECT_TRUE(changed);
  EXPECT_EQ(TitleList(), "Betap\nMasik\n");
}

}  // namespace

// The volume breaks: the break a register row gives and its change on the row (a field,
// a plan kind group, a plan; a manual break heading deleted), and the dialog on field 1
// of the sample project, whose list and status follow the breaks and whose cancel puts
// the breaks back, and whose size stays within the drawing area; F1 in the register
// scope dialog.
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plans_resources.h"
#include "../../../modulelib/plans/tests/page_job_fixture.h"
#include "docoutput/collection_registry.h"
#include "cp1250.h"
#include "frame/module_root.h"
#include "frame/worker.h"
#include "register/plan_list_settings.h"
#include "register/register_run.h"
#include "register/register_scope.h"
#include "register/volume_break_dialog.h"
#include "stores/project_state.h"
#include "win32_automation.h"
#include "win32_gdi_shell.h"

using namespace modulekit;

namespace {

using namespace page_jobs;

std::vector<docoutput::VolumeBreak> Breaks() {
  std::vector<docoutput::VolumeBreak> out;
  docoutput::VolumeBreakRewind();
  for (docoutput::VolumeBreak b; docoutput::VolumeBreakNext(&b);) out.push_back(b);
  return out;
}

bool Same(const std::vector<docoutput::VolumeBreak>& a, const std::vector<docoutput::VolumeBreak>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].field != b[i].field || a[i].type != b[i].type || a[i].sequence != b[i].sequence) return false;
  return true;
}

class VolumeBreakTest : public ::testing::Test {
 protected:
  void SetUp() override {
    docoutput::VolumeBreakClear();
    docoutput::RegisterPageClear();
    // Field 3 with its circuit plans 0 and 1, then its single-line plan.
    for (const auto& [type, sequence] : std::vector<std::pair<int, int>>{{1, 0}, {1, 1}, {4, 0}}) {
      docoutput::RegisterPageEntry e{};
      e.field = 3;
      e.type = type;
      e.sequence = sequence;
      e.pageCount = 1;
      docoutput::RegisterPageAdd(e);
    }
  }
  void TearDown() override {
    docoutput::VolumeBreakClear();
    docoutput::RegisterPageClear();
  }
  // The list as the register walk gives it: title, first volume, field, kind, plans.
  const std::vector<int32_t> codes_ = {kBreakRowTitle, kBreakRowFirstVolume, -3, kBreakRowKind - 1, 0, 1,
                                       kBreakRowKind - 4, 2};
  int Change(int row, bool insert = true, bool remove = true) {
    return VolumeBreakChange(codes_.data(), static_cast<int32_t>(codes_.size()), row, insert, remove);
  }
};

TEST_F(VolumeBreakTest, EachRowGivesItsBreakAndARepeatedBreakIsRefused) {
  EXPECT_EQ(Change(0), 0) << "the title row takes no break";
  EXPECT_EQ(Change(1), 0) << "nor the first volume";
  EXPECT_EQ(Change(2), 1);
  EXPECT_EQ(Change(2), 0) << "a field heading twice";
  EXPECT_EQ(Change(5), 1) << "before the second plan";
  EXPECT_EQ(Change(6, false, true), 0) << "deleting only, on a row that is no break";
  EXPECT_EQ(Change(6, true, false), 1) << "the kind heading: the group of the plan below";
  EXPECT_TRUE(Same(Breaks(), {{3, -1, -1}, {3, 1, 1}, {3, 4, -1}}));
}

TEST_F(VolumeBreakTest, ABreakOnAGroupsFirstPlanBecomesTheGroupBreak) {
  EXPECT_EQ(Change(4), 1) << "the first plan of the circuit group";
  EXPECT_EQ(Change(3), 2) << "then the group heading: the break is turned, the list kept";
  EXPECT_TRUE(Same(Breaks(), {{3, 1, -1}}));
  EXPECT_EQ(Change(4), 0) << "the plan's break is the group's now";
}

TEST_F(VolumeBreakTest, AManualBreakHeadingIsDeletedOnlyWhereDeletingIsAllowed) {
  docoutput::VolumeBreakAdd(3, 1, 1);
  docoutput::VolumeBreakAdd(3, 4, -1);
  const std::vector<int32_t> codes = {kBreakRowTitle, kBreakRowFirstVolume, -3, kBreakRowKind - 1, 0,
                                      kBreakRowManual - 1, kBreakRowKind - 4, 2};
  EXPECT_EQ(VolumeBreakChange(codes.data(), 8, 5, true, false), 0);
  EXPECT_EQ(VolumeBreakChange(codes.data(), 8, 5, false, true), 1);
  EXPECT_TRUE(Same(Breaks(), {{3, 1, 1}}));
}

struct DialogSeen {
  std::string status;
  int32_t rows = -1;
};
DialogSeen g_seen;

class VolumeBreakDialogTest : public PageJobTest {
 protected:
  void SetUp() override {
    PageJobTest::SetUp();
    resources_ = PlansResourcesLoad();
    ASSERT_NE(resources_, nullptr);
    AutomationReset();
    ModuleInstallRootSet("C:\\");
    PlanListSettingsForget();
    PlanListSettingsRead(1);
    docoutput::VolumeBreakClear();
    CurrentFieldState().pageKind = kRegisterPageKind;
    docoutput::PlanRegisterPagesSelect();
    docoutput::RegisterCollectionInvalidate();
    g_seen = DialogSeen{};
    AutomationAnswerDialog("CollectionRegistry", [](HWND, const char*, void*) { return AUTOMATION_DIALOG_WAIT; },
                           nullptr);
  }
  void TearDown() override {
    docoutput::VolumeBreakClear();
    docoutput::RegisterPageClear();
    PlanListSettingsForget();
    AutomationReset();
    PlansResourcesFree(resources_);
    PageJobTest::TearDown();
  }
  static void AnswerWith(int button) {
    static int press;
    press = button;
    AutomationAnswerDialog("SetRegistryBreakBox", [](HWND dialog, const char*, void*) {
      // The list is filled once the dialog stands.
      MSG m;
      for (int i = 0; i < 50; ++i)
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
      char text[256] = "";
      AutomationGetText(dialog, 10502, text, sizeof text);
      g_seen.status = text;
      g_seen.rows = ListView_GetItemCount(GetDlgItem(dialog, 32102));
      AutomationClick(dialog, press);
      return AUTOMATION_DIALOG_DONE;
    }, nullptr);
  }
  HINSTANCE resources_ = nullptr;
};

TEST_F(VolumeBreakDialogTest, TheStatusTellsTheVolumesAndCancelPutsTheBreaksBack) {
  AnswerWith(IDCANCEL);
  EXPECT_EQ(VolumeBreakDialog(nullptr), 0);
  EXPECT_EQ(g_seen.status.rfind("Nincs tervjegyzék kötet tördelés!", 0), 0u) << g_seen.status;
  EXPECT_GT(g_seen.rows, 3) << "the title, the field, its kinds and plans";

  docoutput::VolumeBreakAdd(1, 4, -1);
  AnswerWith(IDCANCEL);
  VolumeBreakDialog(nullptr);
  EXPECT_EQ(g_seen.status.rfind("A tervjegyzék '2' kötetre tördelve!", 0), 0u) << g_seen.status;
  EXPECT_TRUE(Same(Breaks(), {{1, 4, -1}}));
}

// The dialog is sized within the drawing area of the main window, and F1 in the register
// scope dialog opens its help topic as its help button does.
TEST_F(VolumeBreakDialogTest, TheDialogSizesWithinTheDrawingAreaAndTheScopeDialogAnswersF1) {
  HWND main = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
  TitleBlockHost()->MainWindowHandle = main;
  TitleBlockHost()->WorkAreaRect = RECT{10, 20, 610, 420};
  static MINMAXINFO info;
  info = MINMAXINFO{};
  AutomationAnswerDialog("SetRegistryBreakBox", [](HWND dialog, const char*, void*) {
    SendMessageA(dialog, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  VolumeBreakDialog(nullptr);
  EXPECT_EQ(info.ptMaxSize.x, 599);
  EXPECT_EQ(info.ptMaxSize.y, 399);
  TitleBlockHost()->MainWindowHandle = nullptr;
  DestroyWindow(main);

  ShellLogClear();
  AutomationAnswerDialog("RajzTerjedelemBox", [](HWND dialog, const char*, void*) {
    HELPINFO help{};
    help.cbSize = sizeof help;
    SendMessageA(dialog, WM_HELP, 0, reinterpret_cast<LPARAM>(&help));
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  RegisterScopeDialog(nullptr);
  char topic[32];
  std::snprintf(topic, sizeof topic, " %d 101", HH_HELP_CONTEXT);
  bool shown = false;
  for (int i = 0; i < ShellLogCount(); ++i) {
    char line[512] = "";
    ShellLogGet(i, line, sizeof line);
    const std::string text(line);
    shown = shown || (text.rfind("help ", 0) == 0 && text.find(topic) != std::string::npos);
  }
  EXPECT_TRUE(shown);
}

}  // namespace

// The text services' worker under its progress dialog: one worker at a time, the
// dialog closing when the worker ends, Cancel stopping the worker and the caller going
// on only after the worker has ended.
#include "text_services.h"
#include "../../shell/tests/shell_fixture.h"

#include <atomic>

#include "cp1250.h"

namespace {

using TextWorkers = ShellResourcesTest;

struct Walk {
  std::atomic<int> done{0};
  int total = 0;
  int sleepMs = 0;
  std::atomic<bool> ended{false};
  std::atomic<bool> nestedBeeped{false};
};
Walk* g_walk = nullptr;

DWORD WINAPI WalkWorker(LPVOID) {
  for (int i = 0; i < g_walk->total && !TextServiceStopped(); ++i) {
    if (g_walk->sleepMs) Sleep(g_walk->sleepMs);
    g_walk->done++;
    TextServiceProgress(i + 1, g_walk->total);
  }
  // Ending takes a moment: the caller must still wait for it.
  Sleep(30);
  g_walk->ended = true;
  return TextServiceWorkerEnd();
}

int LetItRun(HWND, const char*, void*) { return AUTOMATION_DIALOG_WAIT; }

int CancelAtOnce(HWND dialog, const char*, void*) {
  // Queued behind the dialog's own start of the worker.
  PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  // A second start while this worker is on only beeps.
  TextServiceWorkStart(dialog, 0);
  g_walk->nestedBeeped = TextServiceBusy();
  return AUTOMATION_DIALOG_WAIT;
}

TEST_F(TextWorkers, TheDialogClosesWhenTheWorkerEnds) {
  for (int total : {0, 25}) {
    Walk walk;
    walk.total = total;
    g_walk = &walk;
    AutomationAnswerDialog("MadeTextReplaceing", LetItRun, nullptr);
    TextServiceWorkerSet(WalkWorker, 0, 0);
    TextServiceWorkStart(window_, 0);
    EXPECT_TRUE(walk.ended) << total;
    EXPECT_EQ(walk.done, total);
    EXPECT_FALSE(TextServiceBusy());
    EXPECT_TRUE(TextServiceStopped());
  }
}

TEST_F(TextWorkers, CancelStopsTheWorkerAndWaitsForItsEnd) {
  Walk walk;
  walk.total = 100000;
  walk.sleepMs = 1;
  g_walk = &walk;
  AutomationAnswerDialog("MadeTextReplaceing", CancelAtOnce, nullptr);
  TextServiceWorkerSet(WalkWorker, 0, 0);
  TextServiceWorkStart(window_, 0);
  // The caller runs on only now: the worker has ended, well before its last element.
  EXPECT_TRUE(walk.ended);
  EXPECT_LT(walk.done, walk.total);
  EXPECT_TRUE(walk.nestedBeeped);
  EXPECT_FALSE(TextServiceBusy());
}

TEST_F(TextWorkers, AttributeWalksShowTheirTitle) {
  struct Seen {
    char title[128];
    char layer[64];
  } seen{};
  AutomationAnswerDialog(
      "MadeLayerLineAttrib",
      [](HWND dialog, const char*, void* context) {
        auto* s = static_cast<Seen*>(context);
        GetWindowTextA(dialog, s->title, sizeof s->title);
        GetDlgItemTextA(dialog, 32017, s->layer, sizeof s->layer);
        return AUTOMATION_DIALOG_WAIT;
      },
      &seen);
  Walk walk;
  g_walk = &walk;
  TextServiceWorkerSet(WalkWorker, 5, 3);
  TextServiceWorkStart(window_, 1);
  TextServiceWorkerSet(nullptr, 0, 0);
  EXPECT_EQ(std::string(seen.title), std::string("Szövegek tulajdonságainak módosítása"_cp.view()));
}

}  // namespace

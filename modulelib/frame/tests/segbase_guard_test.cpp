// The module library's Segbase guard holds the electrical shell's sequence lock: a
// sequence held through the one keeps a sequence through the other waiting, whichever
// side holds, and a thread that waits for the lock still answers what the holder sends.
#include "frame/segbase_guard.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "segbase.h"
#include "segbase_sequence_lock.h"
#include "volmarkmain.h"
#include "win32.h"

using namespace modulekit;

namespace {

using namespace std::chrono_literals;

constexpr auto kHeld = 150ms;
constexpr int kUnit = 77;

// How a thread holds a Segbase sequence.
enum class Side {
  Guard,          // the module library's guard
  ShellLock,      // the shell's exports, by their names
  ShellSequence,  // a sequence of the shell's own: the field file's read-only open
};

const char* Name(Side side) {
  switch (side) {
    case Side::Guard: return "the module library's guard";
    case Side::ShellLock: return "the shell's lock";
    default: return "the shell's field open";
  }
}

void SequenceRun(Side side) {
  switch (side) {
    case Side::Guard: {
      SegbaseGuard sequence;
      break;
    }
    case Side::ShellLock:
      SegbaseSequenceEnter();
      SegbaseSequenceLeave();
      break;
    case Side::ShellSequence:
      if (OpenMezoDataOnlyForRead(1, kUnit) == 0) DataBaseUnitClose(kUnit);
      break;
  }
}

TEST(SegbaseGuard, TheModuleLibraryAndTheShellHoldOneLock) {
  DataBaseSetErrorMapping([](int, const char*) {});
  struct Case {
    Side holder, waiter;
  };
  for (const Case& c : {Case{Side::Guard, Side::ShellSequence}, Case{Side::Guard, Side::ShellLock},
                        Case{Side::ShellLock, Side::Guard}}) {
    std::atomic<bool> done{false};
    std::thread other;
    {
      std::optional<SegbaseGuard> guard;
      if (c.holder == Side::Guard) guard.emplace();
      else SegbaseSequenceEnter();
      // The holder takes it again inside its own sequence, as nested sequences do.
      SegbaseSequenceEnter();
      { SegbaseGuard nested; }
      SegbaseSequenceLeave();
      other = std::thread([&] {
        SequenceRun(c.waiter);
        done = true;
      });
      std::this_thread::sleep_for(kHeld);
      EXPECT_FALSE(done) << Name(c.waiter) << " went on while " << Name(c.holder) << " was held";
      if (c.holder != Side::Guard) SegbaseSequenceLeave();
    }
    other.join();
    EXPECT_TRUE(done) << Name(c.waiter);
  }
  DataBaseSetErrorMapping(nullptr);
}

LRESULT CALLBACK Counter(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_USER) return 42;
  return DefWindowProcA(window, message, wParam, lParam);
}

// The project tree's loader changes the tree, a window of the window thread, through
// messages while it holds the lock: the window thread, waiting for the lock, answers.
TEST(SegbaseGuard, AThreadWaitingForTheLockAnswersWhatTheHolderSendsIt) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = Counter;
  wc.lpszClassName = "SegbaseGuardTestWindow";
  RegisterClassA(&wc);
  HWND window = CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  std::atomic<bool> holding{false};
  std::atomic<LRESULT> answer{0};
  std::thread holder([&] {
    SegbaseSequenceEnter();
    holding = true;
    std::this_thread::sleep_for(50ms);
    answer = SendMessageA(window, WM_USER, 0, 0);
    SegbaseSequenceLeave();
  });
  while (!holding) std::this_thread::yield();
  {
    SegbaseGuard sequence;
    EXPECT_EQ(answer.load(), 42) << "the holder's message was answered before the lock came free";
  }
  holder.join();
  DestroyWindow(window);
}

}  // namespace

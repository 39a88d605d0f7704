// The display seam: the installed backend, told about top-level windows only (a
// display composes children from their parent's surface), never under a lock of
// the window layer.
#include "display.h"

#include <algorithm>
#include <mutex>

#include "win32_user_display.h"
#include "window_manager.h"

namespace platform::user {
namespace {

// The table and its flag change together under `lock`, so a reader never gets half of one backend
// and half of another.
struct DisplayState {
  std::mutex lock;
  PlatformDisplayBackend backend{};
  bool installed = false;
};

// Made on first use and never freed, so threads still running while the process exits can keep
// reading it.
DisplayState& State() {
  static DisplayState* state = new DisplayState;
  return *state;
}

// Hands out a copy, so the lock is already released when a caller invokes a callback, which may
// itself install another backend without deadlock. A copy taken before such a change still calls
// the old backend.
bool Backend(PlatformDisplayBackend& out) {
  DisplayState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  out = s.backend;
  return s.installed;
}

bool TopLevel(HWND window) { return !(GetWindowLongA(window, GWL_STYLE) & WS_CHILD); }

}  // namespace

void DisplayWindowShown(HWND window) {
  PlatformDisplayBackend b;
  if (!Backend(b) || !b.windowShown || !TopLevel(window)) return;
  RECT r;
  GetWindowRect(window, &r);
  b.windowShown(window, &r, b.context);
}

void DisplayWindowHidden(HWND window) {
  PlatformDisplayBackend b;
  if (Backend(b) && b.windowHidden && TopLevel(window)) b.windowHidden(window, b.context);
}

void DisplayWindowMoved(HWND window) {
  PlatformDisplayBackend b;
  if (!Backend(b) || !b.windowMoved || !TopLevel(window)) return;
  RECT r;
  GetWindowRect(window, &r);
  b.windowMoved(window, &r, b.context);
}

// A child's painting is reported as its root window's, so no top-level test is needed.
void DisplayWindowPainted(HWND window) {
  PlatformDisplayBackend b;
  if (!Backend(b) || !b.windowPainted) return;
  b.windowPainted(GetAncestor(window, GA_ROOT), b.context);
}

void DisplayWindowDestroyed(HWND window) {
  PlatformDisplayBackend b;
  if (Backend(b) && b.windowDestroyed) b.windowDestroyed(window, b.context);
}

void DisplayPump() {
  PlatformDisplayBackend b;
  if (Backend(b) && b.threadPump) b.threadPump(b.context);
}

// Judged by `threadPump` alone: a backend without it can show windows but does not count as taking
// input.
bool DisplayTakesInput() {
  PlatformDisplayBackend b;
  return Backend(b) && b.threadPump;
}

void DisplayClipboardChanged(const char* text) {
  PlatformDisplayBackend b;
  if (Backend(b) && b.clipboardChanged) b.clipboardChanged(text, b.context);
}

bool DisplayClipboardForeignText(std::string& text) {
  PlatformDisplayBackend b;
  if (!Backend(b) || !b.clipboardForeignText) return false;
  // A text longer than the first buffer is asked for again, whole.
  std::string buffer(4096, '\0');
  int length = b.clipboardForeignText(buffer.data(), int(buffer.size()), b.context);
  // The length excludes the terminator: 4095 characters fit the first buffer, while 5000 lead to a
  // second call with 5001 bytes.
  if (length >= int(buffer.size())) {
    buffer.assign(size_t(length) + 1, '\0');
    length = b.clipboardForeignText(buffer.data(), int(buffer.size()), b.context);
  }
  if (length < 0) return false;
  // The text may have grown between the two calls, so the length is capped to what the buffer
  // holds.
  text.assign(buffer.data(), std::min<size_t>(size_t(length), buffer.size() - 1));
  return true;
}

int DisplayKeyCharacter(const MSG& keyDown) {
  PlatformDisplayBackend b;
  if (!Backend(b) || !b.keyCharacter) return -1;
  return b.keyCharacter(&keyDown, b.context);
}

}  // namespace platform::user

TARVO_EXPORT void PlatformDisplayWakeThread(DWORD threadId) {
  if (auto q = platform::user::QueueOfThread(threadId)) platform::user::WakeQueue(*q);
}

// Null uninstalls. The struct is copied, but what `context` points to must outlive its use.
TARVO_EXPORT void PlatformSetDisplayBackend(const PlatformDisplayBackend* backend) {
  auto& s = platform::user::State();
  std::lock_guard<std::mutex> guard(s.lock);
  s.installed = backend != nullptr;
  s.backend = backend ? *backend : PlatformDisplayBackend{};
}

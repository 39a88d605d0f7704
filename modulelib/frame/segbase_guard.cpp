// The shell's Segbase sequence lock, taken and given back through the shell's exports.
#include "frame/segbase_guard.h"

#include "segbase_sequence_lock.h"
#include "win32.h"

namespace {

// Looked up at each taking: the shell may have been loaded or freed since the last one.
template <class F>
F ShellEntry(HMODULE shell, const char* name) {
  return reinterpret_cast<F>(GetProcAddress(shell, name));
}

}  // namespace

SegbaseGuard::SegbaseGuard() {
  HMODULE shell = GetModuleHandleA("VolmarkMain.dll");
  if (!shell) return;
  auto enter = ShellEntry<decltype(&SegbaseSequenceEnter)>(shell, "SegbaseSequenceEnter");
  auto leave = ShellEntry<decltype(&SegbaseSequenceLeave)>(shell, "SegbaseSequenceLeave");
  if (!enter || !leave) return;
  enter();
  leave_ = leave;
}

SegbaseGuard::~SegbaseGuard() {
  if (leave_) leave_();
}

// The shell's Segbase sequence lock, taken and given back through the shell's exports.
#include "frame/segbase_guard.h"

#include "win32.h"

namespace modulekit {

namespace {

// The shell's `SegbaseSequenceEnter` and `SegbaseSequenceLeave`, looked up at each
// taking: the shell may have been loaded or freed since the last one.
template <class Proc>
Proc ShellEntry(HMODULE shell, const char* name) {
  return reinterpret_cast<Proc>(GetProcAddress(shell, name));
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

}  // namespace modulekit

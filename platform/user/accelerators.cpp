// Keyboard accelerators: tables behind handles (from a module's resource script, or
// built by the program) and TranslateAcceleratorA, which turns a key message the table
// holds into the command it stands for, as the user's choice of the menu item would.
#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "menus.h"
#include "resource_library.h"
#include "win32_user.h"

namespace platform::user {
namespace {

struct AcceleratorTableEntry {
  std::vector<ACCEL> entries;
  bool created = false;  // by CreateAcceleratorTableA, so the program destroys it
};

struct AcceleratorTables {
  std::mutex lock;
  std::map<HACCEL, AcceleratorTableEntry> tables;
  std::map<std::pair<HMODULE, std::string>, HACCEL> loaded;  // one handle per resource
  uintptr_t next = 0x30010;
};

AcceleratorTables& Tables() {
  static AcceleratorTables* tables = new AcceleratorTables;  // outlives static destructors
  return *tables;
}

HACCEL Add(AcceleratorTables& t, std::vector<ACCEL> entries, bool created) {
  HACCEL handle = reinterpret_cast<HACCEL>(t.next);
  t.next += 4;
  t.tables[handle] = {std::move(entries), created};
  return handle;
}

// The table behind a handle (the caller holds the lock), or null with the error set.
const AcceleratorTableEntry* Find(AcceleratorTables& t, HACCEL handle) {
  auto it = t.tables.find(handle);
  if (it != t.tables.end()) return &it->second;
  SetLastError(ERROR_INVALID_ACCEL_HANDLE);
  return nullptr;
}

bool Down(int virtualKey) { return (GetKeyState(virtualKey) & 0x8000) != 0; }

// The command of the entry that the key message stands for, or -1.
int MatchingCommand(const std::vector<ACCEL>& entries, const MSG& msg) {
  const bool keyDown = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
  const bool character = msg.message == WM_CHAR || msg.message == WM_SYSCHAR;
  if (!keyDown && !character) return -1;
  BYTE modifiers = 0;
  if (keyDown) {
    if (Down(VK_SHIFT)) modifiers |= FSHIFT;
    if (Down(VK_CONTROL)) modifiers |= FCONTROL;
    // Alt held while the key went down: the context bit of a system key message.
    if (Down(VK_MENU) || (msg.message == WM_SYSKEYDOWN && (msg.lParam & (1 << 29))))
      modifiers |= FALT;
  } else if (msg.message == WM_SYSCHAR) {
    modifiers = FALT;
  }
  for (const ACCEL& a : entries) {
    const bool virtKey = (a.fVirt & FVIRTKEY) != 0;
    if (virtKey != keyDown || a.key != (msg.wParam & 0xFFFF)) continue;
    // A character already carries Shift and Ctrl; only Alt tells two apart.
    const BYTE wanted = a.fVirt & (virtKey ? (FSHIFT | FCONTROL | FALT) : FALT);
    if (wanted == modifiers) return a.cmd;
  }
  return -1;
}

}  // namespace
}  // namespace platform::user

using namespace platform::user;

TARVO_EXPORT HACCEL LoadAcceleratorsA(HINSTANCE hInstance, LPCSTR lpTableName) {
  auto set = ModuleResources(hInstance);
  const rc::AcceleratorTable* table =
      set && lpTableName ? set->script.FindAccelerators(lpTableName) : nullptr;
  if (!table) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  auto& t = Tables();
  std::lock_guard<std::mutex> guard(t.lock);
  const auto key = std::make_pair(static_cast<HMODULE>(hInstance), table->name.Label());
  if (auto it = t.loaded.find(key); it != t.loaded.end()) return it->second;
  std::vector<ACCEL> entries;
  for (const rc::Accelerator& a : table->entries) entries.push_back({a.flags, a.key, a.id});
  return t.loaded[key] = Add(t, std::move(entries), false);
}

TARVO_EXPORT HACCEL CreateAcceleratorTableA(LPACCEL paccel, int cAccel) {
  if (!paccel || cAccel <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto& t = Tables();
  std::lock_guard<std::mutex> guard(t.lock);
  return Add(t, std::vector<ACCEL>(paccel, paccel + cAccel), true);
}

TARVO_EXPORT BOOL DestroyAcceleratorTable(HACCEL hAccel) {
  auto& t = Tables();
  std::lock_guard<std::mutex> guard(t.lock);
  auto it = t.tables.find(hAccel);
  if (it == t.tables.end() || !it->second.created) return FALSE;
  t.tables.erase(it);
  return TRUE;
}

TARVO_EXPORT int CopyAcceleratorTableA(HACCEL hAccelSrc, LPACCEL lpAccelDst, int cAccelEntries) {
  auto& t = Tables();
  std::lock_guard<std::mutex> guard(t.lock);
  const AcceleratorTableEntry* table = Find(t, hAccelSrc);
  if (!table) return 0;
  const std::vector<ACCEL>& entries = table->entries;
  if (!lpAccelDst) return static_cast<int>(entries.size());
  const int count = std::min(cAccelEntries, static_cast<int>(entries.size()));
  for (int i = 0; i < count; ++i) lpAccelDst[i] = entries[static_cast<size_t>(i)];
  return count;
}

TARVO_EXPORT int TranslateAcceleratorA(HWND hWnd, HACCEL hAccTable, LPMSG lpMsg) {
  int command = -1;
  {
    auto& t = Tables();
    std::lock_guard<std::mutex> guard(t.lock);
    const AcceleratorTableEntry* table = Find(t, hAccTable);
    if (!table) return 0;
    if (lpMsg) command = MatchingCommand(table->entries, *lpMsg);
  }
  if (command < 0) return 0;
  if (!IsWindow(hWnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  const UINT id = static_cast<UINT>(command);
  // A command of the menu bar behaves as the menu item: its menus are opened first,
  // and it is not given while the item is grayed or the window minimized.
  const MenuBarPath path = MenuBarPathTo(hWnd, id);
  if (!path.menus.empty()) {
    if (IsWindowEnabled(hWnd) && !GetCapture()) MenuBarPathOpen(hWnd, path);
    if (IsIconic(hWnd) || !MenuBarCommandEnabled(hWnd, id)) return 1;
  }
  SendMessageA(hWnd, WM_COMMAND, MAKEWPARAM(id, 1), 0);
  return 1;
}

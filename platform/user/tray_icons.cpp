// The notification area: the icons that programs add with Shell_NotifyIconA, kept with
// their tips and balloons. No desktop notification area is drawn into; every change is
// logged, and the automation acts on an icon as a click would, by posting the icon's
// callback message to its window.
#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "automation_log.h"
#include "cp1250.h"
#include "win32_gdi_shell.h"
#include "win32_user_windows.h"

namespace platform::user {
namespace {

struct TrayIcon {
  HWND window = nullptr;
  UINT id = 0;
  UINT callbackMessage = 0;  // 0: the program asked for no callback
  HICON icon = nullptr;
  std::string tip;  // CP1250
};

struct TrayIcons {
  std::mutex lock;
  std::vector<TrayIcon> icons;
};

TrayIcons& Tray() {
  static TrayIcons* tray = new TrayIcons;  // icons may go during static destruction
  return *tray;
}

std::string Bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

// The first icon whose tip contains the text (CP1250; empty: the first icon).
const TrayIcon* Matching(const std::vector<TrayIcon>& icons, const std::string& tip) {
  for (const TrayIcon& icon : icons)
    if (tip.empty() || icon.tip.find(tip) != std::string::npos) return &icon;
  return nullptr;
}

}  // namespace
}  // namespace platform::user

using namespace platform::user;

TARVO_EXPORT BOOL Shell_NotifyIconA(DWORD dwMessage, PNOTIFYICONDATAA lpData) {
  if (!lpData || !lpData->hWnd || lpData->cbSize < offsetof(NOTIFYICONDATAA, szInfo) ||
      (dwMessage != NIM_DELETE && !IsWindow(lpData->hWnd)))
    return FALSE;
  const bool withInfo = lpData->cbSize >= sizeof(NOTIFYICONDATAA) && (lpData->uFlags & NIF_INFO);
  std::string tip, balloon;
  {
    TrayIcons& tray = Tray();
    std::lock_guard<std::mutex> guard(tray.lock);
    auto found = std::find_if(tray.icons.begin(), tray.icons.end(), [&](const TrayIcon& icon) {
      return icon.window == lpData->hWnd && icon.id == lpData->uID;
    });
    switch (dwMessage) {
      case NIM_ADD:
        if (found != tray.icons.end()) return FALSE;
        tray.icons.emplace_back();
        found = tray.icons.end() - 1;
        found->window = lpData->hWnd;
        found->id = lpData->uID;
        break;
      case NIM_MODIFY:
        if (found == tray.icons.end()) return FALSE;
        break;
      case NIM_DELETE:
        if (found == tray.icons.end()) return FALSE;
        tip = found->tip;
        tray.icons.erase(found);
        AutomationRecord(AUTOMATION_TRAY_ICON, "delete", tip, "", lpData->uID, 0);
        return TRUE;
      default:
        return FALSE;
    }
    if (lpData->uFlags & NIF_MESSAGE) found->callbackMessage = lpData->uCallbackMessage;
    if (lpData->uFlags & NIF_ICON) found->icon = lpData->hIcon;
    if (lpData->uFlags & NIF_TIP) found->tip = Bounded(lpData->szTip, sizeof lpData->szTip);
    tip = found->tip;
    if (withInfo) {
      const std::string title = Bounded(lpData->szInfoTitle, sizeof lpData->szInfoTitle);
      const std::string text = Bounded(lpData->szInfo, sizeof lpData->szInfo);
      if (!text.empty()) balloon = title.empty() ? text : title + ": " + text;
    }
  }
  AutomationRecord(AUTOMATION_TRAY_ICON, dwMessage == NIM_ADD ? "add" : "modify", tip, balloon, lpData->uID, 0);
  return TRUE;
}

TARVO_EXPORT BOOL AutomationTrayIconEvent(const char* tipUtf8, UINT mouseMessage) {
  const std::string tip = tipUtf8 ? cp1250::FromUtf8(tipUtf8) : std::string();
  HWND window = nullptr;
  UINT message = 0, id = 0;
  {
    TrayIcons& tray = Tray();
    std::lock_guard<std::mutex> guard(tray.lock);
    const TrayIcon* icon = Matching(tray.icons, tip);
    if (!icon || !icon->callbackMessage) return FALSE;
    window = icon->window;
    message = icon->callbackMessage;
    id = icon->id;
  }
  return PostMessageA(window, message, id, static_cast<LPARAM>(mouseMessage));
}

TARVO_EXPORT int AutomationTrayIconTip(const char* tipUtf8, char* bufferUtf8, int size) {
  const std::string tip = tipUtf8 ? cp1250::FromUtf8(tipUtf8) : std::string();
  std::string found;
  {
    TrayIcons& tray = Tray();
    std::lock_guard<std::mutex> guard(tray.lock);
    const TrayIcon* icon = Matching(tray.icons, tip);
    if (!icon) return -1;
    found = cp1250::ToUtf8(icon->tip);
  }
  if (bufferUtf8 && size > 0) {
    const size_t n = std::min(found.size(), static_cast<size_t>(size - 1));
    std::memcpy(bufferUtf8, found.data(), n);
    bufferUtf8[n] = '\0';
  }
  return static_cast<int>(found.size());
}

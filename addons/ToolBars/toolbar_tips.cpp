// Tooltip texts of toolbar buttons, answered by the toolbar itself: the main window's
// procedure belongs to the base and knows no texts.
#include "toolbar_tips.h"

#include <cstdio>

#include "paths.h"

namespace {

std::string g_file;
WNDPROC g_toolbarProc = nullptr;  // the toolbar class's procedure, the same for every bar

LRESULT CALLBACK TipsProc(HWND toolbar, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NOTIFY && lParam) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    const HWND tooltip = reinterpret_cast<HWND>(SendMessageA(toolbar, TB_GETTOOLTIPS, 0, 0));
    if (header->code == TTN_GETDISPINFOA && tooltip && header->hwndFrom == tooltip) {
      const std::string text = ToolBarTipText(static_cast<int>(header->idFrom));
      if (!text.empty()) {
        auto* info = reinterpret_cast<NMTTDISPINFOA*>(lParam);
        std::snprintf(info->szText, sizeof info->szText, "%s", text.c_str());
        info->lpszText = info->szText;
        info->hinst = nullptr;
        return 0;
      }
    }
  }
  return CallWindowProcA(g_toolbarProc, toolbar, message, wParam, lParam);
}

}  // namespace

void ToolBarTipsFile(const char* toolTipIni) {
  g_file.clear();
  if (!toolTipIni || !toolTipIni[0]) return;
  char path[MAX_PATH] = "";
  if (toolTipIni[0] == '\\') InsertDriveName(toolTipIni, path, sizeof path);
  else std::snprintf(path, sizeof path, "%s", toolTipIni);
  g_file = path;
}

void ToolBarTipsAttach(HWND toolbar) {
  if (!toolbar) return;
  const auto previous = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(toolbar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(TipsProc)));
  if (!g_toolbarProc) g_toolbarProc = previous;
}

std::string ToolBarTipText(int command) {
  if (g_file.empty()) return "";
  char text[256] = "";
  GetPrivateProfileStringA("ToolTip", std::to_string(command).c_str(), "", text, sizeof text, g_file.c_str());
  return text;
}

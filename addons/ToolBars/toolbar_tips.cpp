// Tooltip texts of toolbar buttons, handed to the toolbar's own tooltip: the main
// window's procedure belongs to the base and knows no texts.
#include "toolbar_tips.h"

#include <cstdio>

#include "paths.h"

namespace {

std::string g_file;

}  // namespace

void ToolBarTipsFile(const char* toolTipIni) {
  g_file.clear();
  if (!toolTipIni || !toolTipIni[0]) return;
  char path[MAX_PATH] = "";
  if (toolTipIni[0] == '\\') InsertDriveName(toolTipIni, path, sizeof path);
  else std::snprintf(path, sizeof path, "%s", toolTipIni);
  g_file = path;
}

void ToolBarTipsGive(HWND toolbar) {
  const HWND tooltip = toolbar ? reinterpret_cast<HWND>(SendMessageA(toolbar, TB_GETTOOLTIPS, 0, 0)) : nullptr;
  if (!tooltip) return;
  const LRESULT count = SendMessageA(toolbar, TB_BUTTONCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    TBBUTTON button{};
    if (!SendMessageA(toolbar, TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&button))) continue;
    std::string text = ToolBarTipText(button.idCommand);
    if (text.empty()) continue;
    TOOLINFOA info{};
    info.cbSize = sizeof info;
    info.hwnd = toolbar;
    info.uId = static_cast<UINT_PTR>(button.idCommand);
    info.lpszText = text.data();
    SendMessageA(tooltip, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&info));
  }
}

std::string ToolBarTipText(int command) {
  if (g_file.empty() || command <= 0) return "";
  char text[256] = "";
  GetPrivateProfileStringA("ToolTip", std::to_string(command).c_str(), "", text, sizeof text, g_file.c_str());
  return text;
}

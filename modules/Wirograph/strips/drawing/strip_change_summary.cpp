// The strip editors' change summary, drawn line by line.
#include "strips/drawing/strip_change_summary.h"

#include <cstdio>
#include <string>
#include <vector>

#include "cp1250.h"
#include "frame/module_shell.h"
#include "strips/model/strip_texts.h"

using namespace modulekit;

int StripChangeSummaryDraw(HDC dc, const RECT* area, int total, const int counts[4], const int labels[4]) {
  int y = 4;
  auto line = [&](const std::string& text, COLORREF colour) {
    if (dc) {
      RECT r = {area->left + 40, area->top + y, area->right - 4, area->top + y + 14};
      SetTextColor(dc, colour);
      std::vector<char> buffer(text.begin(), text.end());
      buffer.push_back(0);
      DrawTextA(dc, buffer.data(), -1, &r, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
    }
    y += 16;
  };
  // An icon at the left of the next line.
  auto icon = [&](const char* name) {
    if (!dc) return;
    if (HICON shown = LoadIconA(ModuleResourceInstance(), name)) DrawIcon(dc, area->left + 4, area->top + y, shown);
  };
  auto with = [](const std::string& text, int n) {
    char shown[200];
    std::snprintf(shown, sizeof shown, "%s %i", text.c_str(), n);
    return std::string(shown);
  };
  if (total > 0) {
    line(total == 1 ? ModuleStringOr(616, "Ütközés van a tervezett változások között!"_cp.c_str(), 80)
                      : ModuleStringOr(617, "Ütközések vannak a tervezett változások között!"_cp.c_str(), 80),
         RGB(255, 0, 0));
    int numbered = 0;
    static const char* const kFallback[4] = {"Sín ütközés:"_cp, "Áthidalás ütközés:"_cp, "Hely ütközés:"_cp, ""};
    for (int i = 0; i < 3; ++i) {
      if (counts[i] <= 0) continue;
      const std::string label = labels[i] > 0 ? ModuleStringOr(labels[i], kFallback[i], 64) : kFallback[i];
      char number[16];
      std::snprintf(number, sizeof number, "%i.-", ++numbered);
      line(with(std::string(number) + label, counts[i]), RGB(0, 0, 0));
    }
    if (numbered > 1) line(with(ModuleStringOr(626, "Összesen:"_cp.c_str(), 64), total), RGB(0, 0, 0));
  }
  if (counts[3] > 0) {
    line(with(ModuleStringOr(627, "Módosított tételek:"_cp.c_str(), 64), counts[3]), RGB(0, 0, 255));
    icon("IconQuest");
    line(ModuleStringOr(615, "Rögzíti a módosításokat?"_cp.c_str(), 80), RGB(0, 0, 0));
    line(ModuleStringOr(628, "Igen: rögzítés, Nem: vissza a szerkesztéshez, Mégse: kilépés rögzítés nélkül"_cp.c_str(),
                        100),
         RGB(0, 0, 255));
  } else {
    icon("IconStop");
    line(total <= 1 ? ModuleStringOr(621, "Nincs rögzíthető változás!"_cp.c_str(), 80)
                      : ModuleStringOr(622, "A változások az ütközések miatt nem rögzíthetők!"_cp.c_str(), 80),
         RGB(255, 0, 0));
  }
  return y + 4;
}

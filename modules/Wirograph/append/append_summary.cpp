// The confirmation of a page append and its summary.
#include "cp1250.h"
#include "append/append_summary.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "append/append_cables.h"
#include "append/append_texts.h"
#include "raster/base/module_run.h"
#include "frame/frame_tools.h"
#include "frame/module_shell.h"
#include "stores/field_unit.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace {

constexpr int32_t kHeading = 32101, kSummary = 32102, kGraphics = 1810, kHelp = 2082, kHelpTopic = 206;
constexpr const char* kFromProjectDatabase = "  -ebből típus nélkülire alakítandó: [Létesítmény adatbázis]"_cp;

AppendSummaryLine Text(int32_t id, SummaryColour colour = SummaryColour::Black) {
  AppendSummaryLine line;
  line.textId = id;
  line.colour = colour;
  return line;
}
AppendSummaryLine Literal(const char* text, SummaryColour colour = SummaryColour::Black) {
  AppendSummaryLine line;
  line.text = text;
  line.colour = colour;
  return line;
}
AppendSummaryLine Counted(AppendSummaryLine line, int32_t count) {
  line.hasCount = true;
  line.count = count;
  return line;
}
AppendSummaryLine Centred(AppendSummaryLine line) {
  line.centred = true;
  return line;
}

COLORREF Colour(SummaryColour colour) {
  switch (colour) {
    case SummaryColour::Red: return RGB(255, 0, 0);
    case SummaryColour::Green: return RGB(0, 255, 0);
    case SummaryColour::Blue: return RGB(0, 0, 255);
    case SummaryColour::Orange: return RGB(255, 128, 0);
    case SummaryColour::Black: break;
  }
  return RGB(0, 0, 0);
}

struct ConfirmationState {
  HFONT font = nullptr;
  int32_t* graphics = nullptr;
  // As the last measure found them: whether the append is blocked and the middle of
  // the summary's last line.
  bool blocked = false;
  int32_t lastLine = 0;
};
ConfirmationState g_box;

}  // namespace

std::vector<AppendSummaryLine> AppendSummaryLines(const AppendSummaryFacts& f, bool* blocked) {
  using C = SummaryColour;
  const PageAppendStatistics& st = f.statistics;
  std::vector<AppendSummaryLine> lines;
  const auto add = [&](AppendSummaryLine line) { lines.push_back(std::move(line)); };
  // A limit: the existing count in green, then the refusal in red.
  const auto limit = [&](int32_t existingId, int32_t existing, AppendSummaryLine refusal) {
    add(Counted(Text(existingId, C::Green), existing));
    refusal.colour = C::Red;
    add(refusal);
  };
  if (f.otherProject) {
    add(Literal("Forrás létesítmény:"_cp));
    add(Literal(f.projectName.c_str(), C::Blue));
    if (!f.projectText1.empty()) add(Literal(f.projectText1.c_str(), C::Blue));
    if (!f.projectText2.empty()) add(Literal(f.projectText2.c_str(), C::Blue));
  }
  AppendSummaryLine rule;
  rule.kind = SummaryLineKind::Rule;
  add(rule);
  AppendSummaryLine pages = Counted(Text(229), f.pages);
  pages.summaryFont = true;
  add(pages);
  add(Text(230));
  bool limits = false;
  if (st.usedPlaces) add(Counted(Text(231), st.usedPlaces));
  if (st.newPlaces) add(Counted(Text(232, C::Blue), st.newPlaces));
  if (st.existingPlaces + st.newPlaces > 254) {
    limit(233, st.existingPlaces, Text(234));
    limits = true;
  }
  if (st.devicesUsed) add(Counted(Text(235), st.devicesUsed));
  if (st.devicesUsed + st.existingDevices > kAppendDevices) {
    limit(236, st.existingDevices, Text(237));
    limits = true;
  }
  if (f.otherProject && st.devicesLosingType)
    add(Counted(Literal(kFromProjectDatabase, C::Orange), st.devicesLosingType));
  if (f.otherProject && st.devicesNotCopyable)
    add(Counted(Literal("  -ebből nem másolható [Létesítmény szimbólumot tartalmaz]:"_cp, C::Red), st.devicesNotCopyable));
  if (f.unidentifiedSymbols) add(Counted(Literal("Azonosítatlan szimbólumok száma:"_cp), f.unidentifiedSymbols));
  if (f.unidentifiedFacilitySymbols)
    add(Counted(Literal("  -ebből nem másolható [Létesítmény szimbólum]:"_cp, C::Red), f.unidentifiedFacilitySymbols));
  if (st.usedGroups) add(Counted(Literal("Körvezetékcsoportok száma:"_cp), st.usedGroups));
  if (st.newGroups) add(Counted(Literal("  -ebből új körvezetékcsoport:"_cp, C::Blue), st.newGroups));
  if (st.newGroups + st.existingGroups >= 32) {
    add(Counted(Literal("  -A terven már meglévő körvezetékcsoportok:"_cp, C::Green), st.existingGroups));
    add(Literal("Nem lehet minden új körvezetékcsoportot bejegyezni!!!"_cp, C::Red));
    limits = true;
  }
  if (st.usedBusWires) add(Counted(Text(238), st.usedBusWires));
  if (st.newBusWires) add(Counted(Text(239, C::Blue), st.newBusWires));
  if (st.existingBusWires + st.newBusWires > 254) {
    limit(240, st.existingBusWires, Text(241));
    limits = true;
  }
  if (st.usedTerminalTypes) add(Counted(Text(242), st.usedTerminalTypes));
  if (st.newTerminalTypes) add(Counted(Text(243, C::Blue), st.newTerminalTypes));
  if (st.existingTerminalTypes + st.newTerminalTypes > 30) {
    limit(244, st.existingTerminalTypes, Text(245));
    limits = true;
  }
  if (f.otherProject && f.terminalTypesFromProject)
    add(Counted(Literal(kFromProjectDatabase, C::Orange), f.terminalTypesFromProject));
  if (st.usedWireTypes) add(Counted(Text(246), st.usedWireTypes));
  if (st.newWireTypes) {
    add(Counted(Text(247, C::Green), st.existingWireTypes));
    add(Counted(Text(248, C::Blue), st.newWireTypes));
  }
  if (st.existingWireTypes + st.newWireTypes > 128) {
    add(Text(249, C::Red));
    limits = true;
  }
  const int32_t cables = f.cablesExisting + f.cablesOfPages;
  if (cables) add(Counted(Text(4921), cables));
  if (f.cablesExisting) add(Counted(Text(4922, C::Green), f.cablesExisting));
  if (f.cablesOfPages) add(Counted(Text(4923, C::Blue), f.cablesOfPages));
  const int32_t problems = f.cablesBeyond + f.breaksChanged + f.numbersNotKept;
  if (problems) add(Counted(Text(4924, C::Red), problems));
  if (f.breaksChanged) add(Counted(Text(4925, C::Red), f.breaksChanged));
  if (f.numbersNotKept) add(Counted(Text(4926, C::Red), f.numbersNotKept));
  if (f.otherProject && f.cablesFromProject)
    add(Counted(Literal(kFromProjectDatabase, C::Orange), f.cablesFromProject));
  add(rule);
  const bool notCopyable = f.otherProject && st.devicesNotCopyable > 0;
  const bool facilitySymbols = f.unidentifiedFacilitySymbols > 0;
  if (limits) {
    AppendSummaryLine line = Centred(Text(250, C::Red));
    line.summaryFont = true;
    add(line);
  }
  if (notCopyable) add(Centred(Literal("Nem másolható [Létesítményi] készülék típus van!"_cp, C::Red)));
  if (facilitySymbols) add(Centred(Literal("Nem azonosított [Létesítményi] szimbólum van!"_cp, C::Red)));
  const bool stop = limits || notCopyable || facilitySymbols;
  add(Centred(stop ? Text(251, C::Red) : Text(252)));
  if (blocked) *blocked = stop;
  return lines;
}

AppendSummaryFacts AppendSummaryFactsOf() {
  const PageAppendState& s = PageAppend();
  AppendSummaryFacts f;
  f.statistics = s.statistics;
  f.unidentifiedSymbols = s.statistics.symbolElements;
  f.unidentifiedFacilitySymbols = s.statistics.projectSymbolElements;
  f.pages = AppendSelectedCount();
  f.otherProject = s.otherProject != 0;
  f.projectName.assign(s.sourceProject, strnlen(s.sourceProject, sizeof s.sourceProject));
  f.projectText1.assign(s.sourceProjectTexts[0], strnlen(s.sourceProjectTexts[0], 41));
  f.projectText2.assign(s.sourceProjectTexts[1], strnlen(s.sourceProjectTexts[1], 41));
  for (const AppendPageCable& cable : AppendCables().pageCables) {
    ++f.cablesOfPages;
    f.cablesBeyond += cable.targetNumber > kAppendCableNumbers;
    f.breaksChanged += (cable.flags & kCableFlagBreakChanged) != 0;
    f.numbersNotKept += (cable.flags & kCableFlagNumberChanged) != 0;
  }
  for (const auto& [field, cables] : AppendCables().fieldCables) f.cablesExisting += static_cast<int32_t>(cables.size());
  return f;
}

int32_t AppendSummaryPaint(HWND dialog, HFONT summaryFont, int32_t draw) {
  HWND control = GetDlgItem(dialog, kSummary);
  if (!control) return 0;
  bool blocked = false;
  const std::vector<AppendSummaryLine> lines = AppendSummaryLines(AppendSummaryFactsOf(), &blocked);
  RECT area{};
  GetClientRect(control, &area);
  HDC dc = GetDC(control);
  HFONT dialogFont = reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0));
  HGDIOBJ kept = SelectObject(dc, dialogFont);
  SetBkMode(dc, TRANSPARENT);
  if (draw) FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
  int32_t y = area.top, lastLine = 0;
  for (const AppendSummaryLine& line : lines) {
    if (line.kind == SummaryLineKind::Rule) {
      if (&line != &lines.front()) y += 4;
      if (draw) {
        HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
        HGDIOBJ old = SelectObject(dc, pen);
        MoveToEx(dc, area.left, y, nullptr);
        LineTo(dc, area.right, y);
        SelectObject(dc, old);
        DeleteObject(pen);
      }
      y += 3;
      continue;
    }
    SelectObject(dc, line.summaryFont && summaryFont ? static_cast<HGDIOBJ>(summaryFont) : dialogFont);
    char text[256] = "";
    if (line.textId > 0) {
      if (LoadStringA(ModuleResourceInstance(), static_cast<UINT>(line.textId), text, sizeof text) <= 0)
        std::snprintf(text, sizeof text, "[%i]", line.textId);
    } else {
      std::snprintf(text, sizeof text, "%s", line.text.c_str());
    }
    SIZE size{};
    GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &size);
    RECT band{area.left, y, area.right, y + size.cy};
    if (draw) {
      SetTextColor(dc, Colour(line.colour));
      DrawTextA(dc, text, -1, &band, (line.centred ? DT_CENTER : DT_LEFT) | DT_SINGLELINE | DT_NOPREFIX);
      if (line.hasCount) {
        char count[16];
        std::snprintf(count, sizeof count, "%i.", line.count);
        DrawTextA(dc, count, -1, &band, DT_RIGHT | DT_SINGLELINE);
      }
    }
    lastLine = y + size.cy / 2;
    y += size.cy + 2;
  }
  SelectObject(dc, kept);
  ReleaseDC(control, dc);
  g_box.blocked = blocked;
  g_box.lastLine = lastLine;
  return y - area.top + 8;
}

namespace {

// The summary's control takes the summary's height; what lies below it moves with it
// and the dialog grows around it.
void FitToSummary(HWND dialog, int32_t height) {
  HWND control = GetDlgItem(dialog, kSummary);
  RECT area{};
  GetWindowRect(control, &area);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&area), 2);
  const int32_t grow = height - (area.bottom - area.top);
  SetWindowPos(control, nullptr, 0, 0, area.right - area.left, height, SWP_NOMOVE | SWP_NOZORDER);
  for (int32_t id : {kGraphics, IDOK, 7, IDCANCEL, kHelp}) {
    HWND item = GetDlgItem(dialog, id);
    RECT r{};
    GetWindowRect(item, &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    SetWindowPos(item, nullptr, r.left, r.top + grow, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  }
  RECT frame{};
  GetWindowRect(dialog, &frame);
  SetWindowPos(dialog, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top + grow,
               SWP_NOMOVE | SWP_NOZORDER);
}

void ConfirmationInit(HWND dialog) {
  const PageAppendState& s = PageAppend();
  // The module's default when the string is missing, held to the string's 95 bytes.
  std::string format =
      "A (%i.) =%s, '%s' mezőből lap-(ok) vannak kijelölve a tervhez való hozzáfűzésre!.............."_cp.c_str();
  format.resize(std::min<size_t>(format.size(), 94));
  char stored[96] = "";
  if (LoadStringA(ModuleResourceInstance(), 228, stored, 95) > 0) format = stored;
  char heading[256];
  // The format writes the field's mark itself.
  const std::string name = MarkedName('=', AppendSourceFieldName(s.sourceField)).substr(1), title = AppendSourceFieldTitle(s.sourceField, 0);
  std::snprintf(heading, sizeof heading, format.c_str(), s.sourceField, name.c_str(), title.c_str());
  SetDlgItemTextA(dialog, kHeading, heading);
  g_box.font = SummaryFontCreate(dialog);
  CheckDlgButton(dialog, kGraphics, g_box.graphics && *g_box.graphics ? BST_CHECKED : BST_UNCHECKED);
  bool blocked = false;
  AppendSummaryLines(AppendSummaryFactsOf(), &blocked);
  EnableWindow(GetDlgItem(dialog, IDOK), !blocked);
  FitToSummary(dialog, AppendSummaryPaint(dialog, g_box.font, 0));
}

// The icons stand in the dialog left of the summary: the hand at the top, and at the
// last line the one that says whether the append may start.
void IconsPaint(HWND dialog, HDC dc) {
  if (HICON hand = LoadIconA(ModuleResourceInstance(), "IconHand")) DrawIcon(dc, 4, 4, hand);
  RECT place{};
  GetWindowRect(GetDlgItem(dialog, kSummary), &place);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&place), 2);
  if (HICON icon = LoadIconA(ModuleResourceInstance(), g_box.blocked ? "IconStop" : "IconQuest"))
    DrawIcon(dc, 4, place.top + g_box.lastLine - GetSystemMetrics(SM_CYICON) / 2, icon);
}

void ConfirmationHelp() {
  HtmlHelpA(GetDesktopWindow(), raster::CircuitRun().helpFile, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(kHelpTopic));
}

}  // namespace

INT_PTR CALLBACK AppendConfirmationProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: ConfirmationInit(dialog); return TRUE;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(dialog, &paint);
      IconsPaint(dialog, dc);
      EndPaint(dialog, &paint);
      return TRUE;
    }
    case WM_DRAWITEM:
      if (reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->CtlID != static_cast<UINT>(kSummary)) return FALSE;
      AppendSummaryPaint(dialog, g_box.font, 1);
      return TRUE;
    case WM_HELP: ConfirmationHelp(); return TRUE;
    case WM_DESTROY:
      if (g_box.font) DeleteObject(g_box.font);
      g_box.font = nullptr;
      return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: EndDialog(dialog, 1); return TRUE;
        case IDCANCEL: EndDialog(dialog, 2); return TRUE;
        case 7: EndDialog(dialog, 7); return TRUE;
        case kGraphics:
          if (g_box.graphics) *g_box.graphics ^= 1;
          return TRUE;
        case kHelp: ConfirmationHelp(); return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}

int32_t AppendConfirmationRun(HWND owner, int32_t* graphics) {
  g_box.graphics = graphics;
  const INT_PTR result =
      DialogBoxParamA(ModuleResourceInstance(), "QuestionForKabelErBox", owner, AppendConfirmationProc, 0);
  g_box.graphics = nullptr;
  return result == 1 || result == 7 ? static_cast<int32_t>(result) : 2;
}

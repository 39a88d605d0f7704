// The connection name question of the device dialogs: both checks run in their test
// mode first, and only what they find is listed, each list cut to what fits the box.
#include "boxes/name_check.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "cp1250.h"
#include "circuitshell/connection_names.h"
#include "devices/device_edit_state.h"
#include "devices/device_parts.h"
#include "frame/frame_tools.h"
#include "frame/module_shell.h"
#include "stores/apparatus.h"
#include "win32_gdi.h"
#include "win32_user.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kTitle = 32101, kList = 32102, kGroup = 32103, kShorten = 32104, kKeep = 32105, kNoGroup = 32106;
constexpr int kHelp = 2082, kCancelDialog = 7;
constexpr int32_t kNameCheckHelp = 249;
constexpr int32_t kHeadingLong = 37801, kHeadingTwice = 440, kTitleText = 441;
constexpr int32_t kShownLines = 17, kCountedLines = 33;

struct CheckState {
  bool tooLong = false;
  bool duplicates = false;
  std::vector<std::string> lines;
  // The painter: the text rectangle, its device context and whether it draws.
  RECT text{};
  HDC dc = nullptr;
  bool paint = false;
  HFONT font = nullptr;
};
CheckState g_check;

void Collect(int32_t, const char* line) { g_check.lines.emplace_back(line ? line : ""); }

// Draws (or measures) one line below the previous one; returns its height.
int32_t LineOut(const std::string& line) {
  RECT r = g_check.text;
  DrawTextA(g_check.dc, line.c_str(), -1, &r, DT_LEFT | DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
  const int32_t height = r.bottom - r.top;
  if (g_check.paint) {
    RECT out = g_check.text;
    out.bottom = out.top + height;
    DrawTextA(g_check.dc, line.c_str(), -1, &out, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
  g_check.text.top += height + 4;
  return height;
}

void ListOut(const std::string& heading, int32_t (*producer)(int32_t, circuitshell::ConnectionNameReport)) {
  LineOut(heading);
  g_check.lines.clear();
  producer(0, Collect);
  for (const std::string& line : NameLengthShownLines(g_check.lines)) LineOut("  " + line);
}

}  // namespace

std::vector<std::string> NameLengthShownLines(const std::vector<std::string>& lines) {
  const int32_t counted = std::min<int32_t>(static_cast<int32_t>(lines.size()), kCountedLines);
  std::vector<std::string> shown(lines.begin(), lines.begin() + std::min(counted, kShownLines));
  if (counted > kShownLines) {
    std::string summary = "...";
    for (int32_t i = kShownLines; i < counted; ++i) summary += ", ...";
    shown.push_back(summary);
  }
  return shown;
}

uint8_t NameLengthAnswerBits(uint8_t answer, int32_t button) {
  switch (button) {
    case kShorten: return static_cast<uint8_t>((answer | 1) & ~2);
    case kNoGroup: return static_cast<uint8_t>((answer | 2) & ~1);
    default: return static_cast<uint8_t>(answer & ~3);
  }
}

void NameLengthListLine(int32_t ignored, const char* text) { Collect(ignored, text); }

int32_t NameLengthCheck(HWND owner) {
  g_check.tooLong = g_check.duplicates = false;
  const ApparatusRecord& r = Apparatus().record;
  if (r.groupType[0] > 0) g_check.tooLong = circuitshell::CheckPrefixedNameLengths(1, nullptr) != 0;
  g_check.duplicates = circuitshell::CheckDuplicateConnectionNames(1, nullptr) != 0;
  if (!g_check.tooLong && !g_check.duplicates) return 1;
  const INT_PTR result =
      DialogBoxParamA(ModuleResourceInstance(), "QuestionForDeviceErrorBox", owner, NameLengthQuestionDlgProc, 0);
  return result == 2 || result == 7 ? static_cast<int32_t>(result) : 1;
}

int32_t NameLengthCheckOf(HWND owner, const ApparatusStore& device) {
  ApparatusStore& area = Apparatus();
  const auto kept = std::make_unique<ApparatusStore>(area);
  area = device;
  const int32_t answer = NameLengthCheck(owner);
  area = *kept;
  return answer;
}

int32_t NameLengthCheckOfWorkingCopies(HWND owner) {
  const auto device = std::make_unique<ApparatusStore>(circuit::DeviceEdit().device);
  std::memcpy(device->symbols.symbol, DeviceWorking().symbols, sizeof DeviceWorking().symbols);
  std::memcpy(device->terminals.point, DeviceWorking().terminals, sizeof DeviceWorking().terminals);
  return NameLengthCheckOf(owner, *device);
}

int32_t NameLengthListDraw(HWND dialog, HFONT font, int32_t paint) {
  HWND list = GetDlgItem(dialog, kList);
  if (!list) return 0;
  HDC dc = GetDC(list);
  RECT area{};
  GetClientRect(list, &area);
  area.right -= 10;
  HGDIOBJ kept = font ? SelectObject(dc, font) : nullptr;
  SetBkMode(dc, TRANSPARENT);
  g_check.dc = dc;
  g_check.text = area;
  g_check.paint = paint != 0;
  if (g_check.tooLong) ListOut(ModuleString(kHeadingLong, "Túl hosszú csatlakozási nevek:"_cp), circuitshell::CheckPrefixedNameLengths);
  if (g_check.duplicates) ListOut(ModuleString(kHeadingTwice, "Többször előforduló csatlakozási nevek:"_cp), circuitshell::CheckDuplicateConnectionNames);
  const int32_t height = g_check.text.top - area.top + 20;
  if (kept) SelectObject(dc, kept);
  ReleaseDC(list, dc);
  return height;
}

void NameLengthQuestionLayout(HWND dialog) {
  RECT client{}, group{}, ok{};
  GetClientRect(dialog, &client);
  GetWindowRect(GetDlgItem(dialog, kGroup), &group);
  GetWindowRect(GetDlgItem(dialog, IDOK), &ok);
  POINT g{group.left, group.top}, o{ok.left, ok.top};
  ScreenToClient(dialog, &g);
  ScreenToClient(dialog, &o);
  const int32_t height = group.bottom - group.top;
  const int32_t top = o.y - height - 4;
  const int32_t dy = top - g.y;
  MoveWindow(GetDlgItem(dialog, kGroup), 6, top, client.right - 12, height, TRUE);
  for (int id : {kShorten, kKeep, kNoGroup}) {
    RECT r{};
    GetWindowRect(GetDlgItem(dialog, id), &r);
    POINT p{r.left, r.top};
    ScreenToClient(dialog, &p);
    MoveWindow(GetDlgItem(dialog, id), p.x, p.y + dy, r.right - r.left, r.bottom - r.top, TRUE);
  }
}

INT_PTR CALLBACK NameLengthQuestionDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  ApparatusRecord& r = Apparatus().record;
  switch (message) {
    case WM_INITDIALOG: {
      const std::string title = ModuleString(kTitleText, "A készülék csatlakozási neveinek ellenőrzése"_cp) + " -" +
                                std::string(r.designation, strnlen(r.designation, sizeof r.designation));
      SetDlgItemTextA(dialog, kTitle, title.c_str());
      g_check.font = CreateFontA(-12, 0, 0, 0, 600, 0, 0, 0, 238, 0, 0, 0, 0, "MS Sans Serif");
      NameLengthListDraw(dialog, g_check.font, 0);
      NameLengthQuestionLayout(dialog);
      const int button = (r.kept14268 & 1) ? kShorten : ((r.kept14268 & 2) ? kNoGroup : kKeep);
      CheckRadioButton(dialog, kShorten, kNoGroup, button);
      return TRUE;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(dialog, &ps);
      EndPaint(dialog, &ps);
      NameLengthListDraw(dialog, g_check.font, 1);
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: EndDialog(dialog, 2); return TRUE;
        case IDCANCEL: EndDialog(dialog, 1); return TRUE;
        case kCancelDialog: EndDialog(dialog, 7); return TRUE;
        case kShorten:
        case kKeep:
        case kNoGroup:
          r.kept14268 = NameLengthAnswerBits(r.kept14268, LOWORD(wParam));
          CheckRadioButton(dialog, kShorten, kNoGroup, LOWORD(wParam));
          return TRUE;
        case kHelp: LogicalHelpShow(dialog, kNameCheckHelp); return TRUE;
        default: return FALSE;
      }
    case WM_HELP: LogicalHelpShow(dialog, kNameCheckHelp); return TRUE;
    case WM_DESTROY:
      if (g_check.font) DeleteObject(g_check.font);
      g_check.font = nullptr;
      return FALSE;
    default: return FALSE;
  }
}

// The device change list of "AllDeviceTypeModificBox" (rows, texts, colours), the full
// designation of an entry, the hand-edited assignment box "MultiDeviceTypeChangeBox" and
// the two reports: the failures of a run ("QuestionForDeviceChangeBox") and the devices
// the check found unchangeable or changeable only by frame ("QuestionForDAllDeviceTypeModificBox").
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cp1250.h"
#include "devices/type_change_check.h"
#include "devices/type_change_rows.h"
#include "moduleentry/dialog_tips.h"
#include "frame/frame_tools.h"
#include "frame/list_ctrl.h"
#include "frame/list_routines.h"
#include "frame/module_shell.h"
#include "list_control.h"
#include "qualified_db.h"
#include "stores/apparatus.h"
#include "stores/designations.h"
#include "stores/letter_lists.h"
#include "typechange/cable_type_change.h"
#include "typechange/device_type_change.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace circuit {

namespace {

constexpr int32_t kColumns = 11;
constexpr int32_t kChangeButton = 1625;
constexpr int32_t kMessageItem = 32101;
constexpr int32_t kTextItem = 32102;
constexpr int32_t kFromLogo = 4104, kToLogo = 4109, kFromSheet = 4103, kToSheet = 4108;
constexpr int32_t kRedirect = 32122, kModes = 32123, kPartList = 1663, kHelp = 2082;
constexpr int32_t kReportTopic = 279, kMultiTopic = 280;
constexpr int32_t kLineHeight = 13;
constexpr size_t kListedFailures = 60;
constexpr size_t kListedChecks = 40;
constexpr int32_t kNoEntry = 32000;

std::string Text(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

const DeviceChangeEntry* EntryOf(LPARAM data) {
  const auto& list = DeviceChangeList();
  if (data < 0 || static_cast<size_t>(data) >= list.size()) return nullptr;
  return &list[static_cast<size_t>(data)];
}

std::string ElementPart(const DeviceChangeEntry& e) {
  if (e.elementIndex < 0) return "";
  const char separator = Apparatus().terminalSeparator ? Apparatus().terminalSeparator : ':';
  if (e.elementDesignation[0]) return separator + Text(e.elementDesignation, sizeof e.elementDesignation);
  return separator + std::string("[") + std::to_string(e.elementIndex + 1) + "]";
}

const char* const kStates[4] = {"Meglévő.......", "Felhasznált.......", "Bontandó........", "Cserélendő........"};

bool IsCurrent(const DeviceChangeEntry& e) {
  const TypeChangeState& s = TypeChangeStateOf();
  return e.deviceNumber == s.fromDevice && e.elementIndex == s.fromElement;
}

}  // namespace

std::string DeviceChangeEntryText(int32_t index) {
  const DeviceChangeEntry* e = EntryOf(index);
  if (!e) return "";
  std::string text;
  FieldSignAppend(text, e->place - 1, 1);
  PlaceSignAppend(text, e->place - 1, e->rail, 1);
  char prefix[4] = "";
  AppendDevicePrefix(prefix);
  text += prefix + Text(e->designation, sizeof e->designation) + ElementPart(*e);
  return text.substr(0, 255);
}

void DeviceChangeRowTexts(int32_t index, std::string* cells, int32_t columns) {
  for (int32_t c = 0; c < columns; ++c) cells[c].clear();
  const DeviceChangeEntry* e = EntryOf(index);
  if (!e || columns < kColumns) return;
  cells[0] = std::to_string(index + 1);
  FieldSignAppend(cells[1], e->place - 1, 1);
  PlaceSignAppend(cells[2], e->place - 1, e->rail, 1);
  cells[3] = Text(e->designation, sizeof e->designation);
  if (e->elementIndex >= 0)
    cells[4] = e->elementDesignation[0] ? Text(e->elementDesignation, sizeof e->elementDesignation)
                                        : "[" + std::to_string(e->elementIndex + 1) + "]";
  cells[5] = Text(e->deviceText, sizeof e->deviceText);
  if (e->installState >= 1 && e->installState <= 4) cells[6] = cp1250::FromUtf8(kStates[e->installState - 1]);
  if (e->cableable) cells[7] = "Kábelezhető...."_cp.c_str();
  if (e->terminalType) cells[8] = "Sorkapocs típusú...."_cp.c_str();
  const DeviceTypeChangeSide& from = DeviceChangeFrom();
  cells[9] = from.symbolCount > 0 ? std::to_string(e->symbolCount) : "-";
  cells[10] = from.terminalCount > 0 ? std::to_string(e->terminalCount) : "-";
}

void DeviceChangeListFill(HWND dialog, HWND list, ListControlDesc* record) {
  const auto& entries = DeviceChangeList();
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  record->rowCount = 0;
  record->currentRow = -1;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!DeviceEntryInScope(entries[i])) continue;
    if (IsCurrent(entries[i])) record->currentRow = record->rowCount;
    ListCtrlRowAppend(list, record, static_cast<LPARAM>(i));
  }
  if (record->currentRow >= 0) ListSelectCurrent(list, record);
  ListCtrlSelectionShow(list, record);
  AssignNewTypeSymbols(dialog, false);
}

void DeviceChangeListDrawItem(const DRAWITEMSTRUCT* item, HWND, ListControlDesc* record) {
  if (item->CtlType != ODT_LISTVIEW || item->CtlID != static_cast<UINT>(record->controlId)) return;
  ListColumnWidthsGet(item, record);
  HDC dc = item->hDC;
  RECT band = item->rcItem;
  const LPARAM data = static_cast<LPARAM>(item->itemData);
  const DeviceChangeEntry* e = data == kNoEntry ? nullptr : EntryOf(data);
  COLORREF back = RGB(192, 192, 192), fore = RGB(255, 0, 0);
  if (e) {
    fore = RGB(0, 0, 0);
    const bool current = IsCurrent(*e);
    if (!e->mark) back = current ? RGB(170, 170, 170) : RGB(210, 210, 210);
    else if (e->state & 2) back = current ? RGB(255, 255, 110) : RGB(255, 255, 180);
    else if (e->state & 1) back = current ? RGB(200, 255, 200) : RGB(220, 255, 220);
    else back = current ? RGB(255, 200, 200) : RGB(255, 220, 220);
  }
  ChangeRowBackground(item, back, fore);
  if (!e) {
    DrawTextA(dc, "Nincs megjeleníthető elem!"_cp.c_str(), -1, &band, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    return;
  }
  std::string cells[kColumns];
  DeviceChangeRowTexts(static_cast<int32_t>(data), cells, kColumns);
  int32_t left = band.left;
  for (int32_t c = 0; c < kColumns && c < record->columnCount; ++c) {
    const int32_t width = record->currentWidths[c];
    RECT cell{left + 2, band.top, left + width - 2, band.bottom};
    if (c == 0) {
      ListMarkBitmapDraw(dc, left, band.top, left + 16, band.bottom, e->mark != 0);
      cell.left = left + 18;
    }
    if (!cells[c].empty()) {
      char text[256];
      std::snprintf(text, sizeof text, "%s", cells[c].c_str());
      const UINT align = record->alignment[c] == 1 ? DT_CENTER : record->alignment[c] == 2 ? DT_RIGHT : DT_LEFT;
      TextDrawFitted(dc, text, static_cast<int32_t>(std::strlen(text)), sizeof text, &cell,
                     align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    left += width;
  }
}

void ChangeButtonEnable(HWND dialog) {
  HWND list = GetDlgItem(dialog, 1651);
  const int32_t row = list ? ListView_GetNextItem(list, -1, LVNI_SELECTED) : -1;
  const DeviceChangeEntry* e = row >= 0 ? EntryOf(ListRowData(list, row)) : nullptr;
  EnableWindow(GetDlgItem(dialog, kChangeButton), e && e->mark);
}

std::vector<ReportLine> DeviceChangeFailureLines() {
  std::vector<ReportLine> lines;
  const auto& list = DeviceChangeList();
  const bool onlyFailed = list.size() > kListedFailures;
  for (size_t i = 0; i < list.size(); ++i) {
    const DeviceChangeEntry& e = list[i];
    if (onlyFailed && e.failure <= 0) continue;
    if (lines.size() >= kListedFailures) {
      ReportLine more;
      more.text = "...";
      more.colour = RGB(128, 128, 128);
      lines.push_back(more);
      break;
    }
    ReportLine line;
    std::string where;
    FieldSignAppend(where, e.place - 1, 1);
    PlaceSignAppend(where, e.place - 1, e.rail, 1);
    line.text = where + "-" + Text(e.designation, sizeof e.designation) + ElementPart(e);
    if (e.failure <= 0) {
      line.second = "Nincs hiba."_cp.c_str();
      line.secondColour = RGB(0, 164, 0);
    } else {
      line.secondColour = RGB(164, 0, 0);
      if (e.failure == kChangeFailedTooMany) line.second = "Túl sok az összesített szimbólum vagy doboz elemek száma!!!"_cp.c_str();
      else if (e.failure == kChangeFailedRead) line.second = "Készülék adat hiba!!!"_cp.c_str();
      else {
        char text[256] = "";
        LoadStringA(ModuleResourceInstance(), static_cast<UINT>(e.failure), text, sizeof text);
        line.second = text;
      }
    }
    lines.push_back(line);
  }
  return lines;
}

std::vector<ReportLine> TypeChangeCheckLines() {
  std::vector<ReportLine> lines;
  const TypeChangeState& s = TypeChangeStateOf();
  const auto& list = DeviceChangeList();
  const int32_t fromCount = std::clamp<int32_t>(DeviceChangeFrom().symbolCount, 0, kTypeChangeSymbols);
  size_t written = 0;
  bool full = false;
  const auto section = [&](std::vector<std::string> headings, auto wanted) {
    if (full) return;
    std::vector<ReportLine> body;
    for (size_t i = 0; i < list.size(); ++i) {
      const DeviceChangeEntry& e = list[i];
      if (!e.mark || !DeviceEntryInScope(e) || !wanted(e)) continue;
      ReportLine line;
      line.text = DeviceChangeEntryText(static_cast<int32_t>(i));
      line.colour = RGB(255, 0, 0);
      line.indent = 20;
      line.second = Text(e.deviceText, sizeof e.deviceText);
      body.push_back(line);
    }
    if (body.empty()) return;
    if (!lines.empty()) lines.push_back(ReportLine{"", 0, 0, "", 0, true, false});
    for (size_t h = 0; h < headings.size(); ++h) lines.push_back(ReportLine{headings[h], 0, h ? 10 : 0, "", 0, false, false});
    for (const ReportLine& line : body) {
      if (++written > kListedChecks) {
        lines.push_back(ReportLine{"Túl sok hiba bejegyzés..."_cp.c_str(), RGB(255, 0, 0), 0, "", 0, false, true});
        full = true;
        return;
      }
      lines.push_back(line);
    }
  };
  const auto kindUsed = [&](const DeviceChangeEntry& e, auto match) {
    if (e.state == 0) return false;
    for (int32_t k = 0; k < fromCount; ++k)
      if (e.symbolPresent[k] && match(e.matchKind[k])) return true;
    return false;
  };
  if (s.someChangeable || s.frameMatched)
    section({"A csere a következő készülékekre nem hajtható végre:"_cp.c_str()},
            [](const DeviceChangeEntry& e) { return e.state == 0; });
  if (s.frameMatched) {
    section({"A csere a következő készülékekre csak a keret ID azonossága alapján lehetséges:"_cp.c_str()},
            [&](const DeviceChangeEntry& e) { return kindUsed(e, [](uint8_t m) { return m == kMatchByFrameId; }); });
    section({"A csere a következő készülékekre csak a keret takarás és a csatlakozó pontok"_cp.c_str(),
             "azonossága alapján lehetséges:"_cp.c_str()},
            [&](const DeviceChangeEntry& e) { return kindUsed(e, [](uint8_t m) { return m == kMatchBySameFrame; }); });
    section({"A csere a következő készülékekre csak a keret referencia pont eltolásával,"_cp.c_str(),
             "valamint a takarás és csatlakozó pontok azonossága alapján lehetséges:"_cp.c_str()},
            [&](const DeviceChangeEntry& e) { return kindUsed(e, [](uint8_t m) { return m > 15; }); });
  }
  return lines;
}

namespace {

// The state of an open report box: its lines, its font and whether a run follows.
struct ReportBox {
  std::vector<ReportLine> lines;
  HFONT font = nullptr;
  bool question = true;
  int32_t topic = kReportTopic;
  const char* icon = "IconStop";
  const char* listIcon = "IconHand";
  std::string closing;
};
ReportBox& Report() {
  static ReportBox box;
  return box;
}

void IconDraw(HDC dc, const char* name, int32_t x, int32_t y) {
  if (HICON icon = LoadIconA(ModuleResourceInstance(), name)) DrawIconEx(dc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL);
}

// The report's text drawn into item 32102 (or only measured): the height it needs.
int32_t ReportPaint(HWND dialog, HDC dc, bool paint) {
  const ReportBox& box = Report();
  HWND item = GetDlgItem(dialog, kTextItem);
  RECT area{};
  GetClientRect(item, &area);
  int32_t widest = 0;
  HGDIOBJ old = box.font ? SelectObject(dc, box.font) : nullptr;
  for (const ReportLine& line : box.lines) {
    SIZE size{};
    GetTextExtentPoint32A(dc, line.text.c_str(), static_cast<int>(line.text.size()), &size);
    widest = std::max<int32_t>(widest, line.indent + size.cx);
  }
  int32_t y = 4;
  POINT origin{0, 0};
  MapWindowPoints(item, dialog, &origin, 1);
  const auto at = [&](int32_t x, int32_t top) { return POINT{origin.x + x, origin.y + top}; };
  if (paint) SetBkMode(dc, TRANSPARENT);
  if (paint) IconDraw(dc, box.listIcon, origin.x + 4, origin.y + 4);
  y += 4;
  for (const ReportLine& line : box.lines) {
    if (paint) {
      if (line.rule) {
        const POINT a = at(2, y + kLineHeight / 2), b = at(area.right - 2, y + kLineHeight / 2);
        MoveToEx(dc, a.x, a.y, nullptr);
        LineTo(dc, b.x, b.y);
      } else {
        SetTextColor(dc, line.colour);
        const POINT p = at(40 + line.indent, y);
        RECT r{p.x, p.y, origin.x + area.right - 2, p.y + kLineHeight};
        DrawTextA(dc, line.text.c_str(), -1, &r,
                  (line.rightAligned ? DT_RIGHT : DT_LEFT) | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
        if (!line.second.empty()) {
          SetTextColor(dc, line.secondColour);
          const int32_t column = box.question && box.topic == kReportTopic && box.closing.empty() ? 0 : 0;
          const POINT q = at(std::max<int32_t>(40 + widest + 4, 240 + column), y);
          RECT s{q.x, q.y, origin.x + area.right - 2, q.y + kLineHeight};
          DrawTextA(dc, line.second.c_str(), -1, &s, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
        }
      }
    }
    y += kLineHeight;
  }
  if (!box.closing.empty()) {
    y += 4;
    if (paint) {
      const POINT a = at(2, y), b = at(area.right - 2, y);
      MoveToEx(dc, a.x, a.y, nullptr);
      LineTo(dc, b.x, b.y);
    }
    y += 6;
    if (paint) {
      SetTextColor(dc, RGB(0, 0, 0));
      const POINT p = at(0, y);
      RECT r{p.x + 36, p.y, origin.x + area.right, p.y + kLineHeight + 4};
      DrawTextA(dc, box.closing.c_str(), -1, &r, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
      IconDraw(dc, box.question ? (box.topic == kReportTopic && box.icon ? "IconQuest" : box.icon) : box.icon,
               origin.x + 4, p.y - 6);
    }
    y += kLineHeight + 16;
  }
  if (old) SelectObject(dc, old);
  return y;
}

INT_PTR ReportProc(HWND dialog, UINT message, WPARAM wParam) {
  ReportBox& box = Report();
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(dialog, &ps);
      ReportPaint(dialog, dc, true);
      EndPaint(dialog, &ps);
      return TRUE;
    }
    case WM_HELP: LogicalHelpShow(dialog, box.topic); return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: EndDialog(dialog, IDOK); return TRUE;
        case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
        case 7: EndDialog(dialog, 7); return TRUE;
        case kHelp: LogicalHelpShow(dialog, box.topic); return TRUE;
        default: return FALSE;
      }
    case WM_DESTROY:
      if (box.font) DeleteObject(box.font);
      box.font = nullptr;
      return FALSE;
    default: return FALSE;
  }
}

void ReportOpen(HWND dialog, const char* message) {
  ReportBox& box = Report();
  SetDlgItemTextA(dialog, kMessageItem, message);
  box.font = CreateFontA(6, 6, 0, 0, 600, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
  HDC dc = GetDC(dialog);
  const int32_t height = ReportPaint(dialog, dc, false);
  ReleaseDC(dialog, dc);
  LayoutQuestionBox(dialog, height);
}

}  // namespace

INT_PTR CALLBACK DeviceChangeQuestionDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    ReportBox& box = Report();
    box.lines = {ReportLine{"A készülékek:"_cp.c_str(), RGB(0, 0, 0), 0, "", 0, false, false}};
    for (const ReportLine& line : DeviceChangeFailureLines()) box.lines.push_back(line);
    box.question = true;
    box.topic = kReportTopic;
    box.icon = "IconStop";
    box.listIcon = "IconHand";
    box.closing = "Végrahajtja a cserét a hibás készülékek kihagyásával?"_cp.c_str();
    TypeChangeStateOf().questionMode = true;
    ReportOpen(dialog, "A végrehajtás közben hiba van!"_cp.c_str());
    return TRUE;
  }
  return ReportProc(dialog, message, wParam);
}

INT_PTR CALLBACK AllDeviceTypeQuestionDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    const TypeChangeState& s = TypeChangeStateOf();
    ReportBox& box = Report();
    box.lines = TypeChangeCheckLines();
    box.question = s.questionMode;
    box.topic = kReportTopic;
    box.icon = "IconStop";
    box.listIcon = "IconHand";
    box.closing = s.questionMode ? "Végrehajtja a kijelölt készülék típus cseréket?"_cp.c_str() : "";
    std::string text;
    if (s.someChangeable && s.unassigned) {
      text = "A típus csere szimbólum felépítés eltérés miatt csak részben hajtható végre!"_cp.c_str();
    } else {
      char loaded[256] = "";
      LoadStringA(ModuleResourceInstance(), s.unassigned ? 124 : 125, loaded, sizeof loaded);
      text = loaded;
    }
    if (!s.questionMode) {
      ShowWindow(GetDlgItem(dialog, 7), SW_HIDE);
      ShowWindow(GetDlgItem(dialog, IDCANCEL), SW_HIDE);
      char ok[16] = "";
      if (LoadStringA(ModuleResourceInstance(), 174, ok, sizeof ok) <= 0) std::snprintf(ok, sizeof ok, "Rendben");
      SetDlgItemTextA(dialog, IDOK, ok);
    }
    ReportOpen(dialog, text.c_str());
    return TRUE;
  }
  return ReportProc(dialog, message, wParam);
}

void LayoutQuestionBox(HWND box, int32_t messageHeight) {
  RECT unit{0, 0, 4, 8};
  MapDialogRect(box, &unit);
  const int32_t frame = GetSystemMetrics(SM_CXDLGFRAME), frameY = GetSystemMetrics(SM_CYDLGFRAME);
  const int32_t caption = GetSystemMetrics(SM_CYCAPTION), icon = GetSystemMetrics(SM_CYICON);
  HWND text = GetDlgItem(box, kTextItem);
  RECT at{};
  GetWindowRect(text, &at);
  POINT topLeft{at.left, at.top};
  ScreenToClient(box, &topLeft);
  const int32_t width = at.right - at.left;
  MoveWindow(text, topLeft.x, topLeft.y, width, messageHeight, TRUE);
  RECT button{};
  GetWindowRect(GetDlgItem(box, IDOK), &button);
  const int32_t bw = button.right - button.left, bh = button.bottom - button.top;
  const bool question = TypeChangeStateOf().questionMode;
  const int32_t row = topLeft.y + messageHeight + unit.bottom / 2;
  RECT client{};
  GetClientRect(box, &client);
  const int32_t right = client.right - topLeft.x;
  MoveWindow(GetDlgItem(box, kHelp), topLeft.x, row, bw, bh, TRUE);
  int32_t x = right - bw;
  if (question) x -= 2 * (bw + frame);
  MoveWindow(GetDlgItem(box, IDOK), x, row, bw, bh, TRUE);
  if (question) {
    MoveWindow(GetDlgItem(box, 7), x + bw + frame, row, bw, bh, TRUE);
    MoveWindow(GetDlgItem(box, IDCANCEL), x + 2 * (bw + frame), row, bw, bh, TRUE);
  }
  RECT outer{};
  GetWindowRect(box, &outer);
  const int32_t height = caption + 2 * frameY + row + bh + unit.bottom + (question ? icon + 2 * frameY : 0);
  HWND owner = GetWindow(box, GW_OWNER);
  RECT over{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (owner) {
    GetClientRect(owner, &over);
    MapWindowPoints(owner, nullptr, reinterpret_cast<POINT*>(&over), 2);
  }
  const int32_t w = outer.right - outer.left;
  MoveWindow(box, over.left + (over.right - over.left - w) / 2, over.top + (over.bottom - over.top - height) / 2, w,
             height, TRUE);
}

namespace {

struct MultiBox {
  HWND list = nullptr;
  int32_t entry = -1;
  ToolTipList tips{};
};
MultiBox& Multi() {
  static MultiBox box;
  return box;
}

}  // namespace

INT_PTR CALLBACK MultiDeviceTypeChangeDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  MultiBox& box = Multi();
  if (DialogToolTipMessage(&box.tips, dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG:
      SetDlgSysMenu(dialog);
      box.list = TypeChangeComparisonShow(dialog);
      SetModulRc(ModuleResourceInstance());
      box.tips = ToolTipList{};
      for (int32_t sheet : {4103, 4108}) SetToolTipWindow(&box.tips, dialog, sheet, 1673, 0);
      return TRUE;
    case WM_MEASUREITEM:
      reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight =
          static_cast<UINT>(14 * std::max<int32_t>(TypeChangeComparisonState().largestTerminals, 8) + 2);
      return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item->CtlID == static_cast<UINT>(kFromLogo)) {
        ManufacturerReference maker{};
        std::memcpy(&maker, Apparatus().record.manufacturer, sizeof maker);
        DrawManufacturerLogoButton(dialog, kFromLogo, maker, 5, Apparatus().record.typeNumber);
      } else if (item->CtlID == static_cast<UINT>(kToLogo)) {
        DrawManufacturerLogoButton(dialog, kToLogo, MultiDeviceTargetSlot().manufacturer, 5,
                                   MultiDeviceTargetSlot().typeId);
      } else {
        TypeChangeRowDraw(item, box.list, TypeChangeComparisonList(), 0);
      }
      return TRUE;
    }
    case WM_NOTIFY: {
      const auto* n = reinterpret_cast<const NMHDR*>(lParam);
      if (n->idFrom == static_cast<UINT_PTR>(kPartList) && n->code == LVN_ITEMCHANGED) {
        const int32_t row = ListView_GetNextItem(box.list, -1, LVNI_SELECTED);
        if (row >= 0) TypeChangeComparisonState().current = row;
      }
      return TRUE;
    }
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFFF) != 1006) return FALSE;
      ListCtrlColumnWidthsSet(box.list, TypeChangeComparisonList()->storedWidths, TypeChangeComparisonList()->columnCount);
      return TRUE;
    case WM_HELP: LogicalHelpShow(dialog, kMultiTopic); return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: EndDialog(dialog, IDOK); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case kHelp: LogicalHelpShow(dialog, kMultiTopic); return TRUE;
        case kFromSheet: {
          ManufacturerReference maker{};
          std::memcpy(&maker, Apparatus().record.manufacturer, sizeof maker);
          GetQualifiedDataBase_Property(dialog, maker, 5, kFromSheet);
          return TRUE;
        }
        case kToSheet: GetQualifiedDataBase_Property(dialog, MultiDeviceTargetSlot().manufacturer, 5, kToSheet); return TRUE;
        case kRedirect:
          RedirectTypeChangePair(dialog);
          InvalidateRect(box.list, nullptr, FALSE);
          return TRUE;
        case kModes:
          if (DeviceTypeChangeModeBox(dialog) != 0) EndDialog(dialog, IDCANCEL);
          return TRUE;
        default: return FALSE;
      }
    case WM_DESTROY:
      ListCtrlColumnWidthsSave(&box.list, TypeChangeComparisonList(), "TarvoWin32\\UserSettings\\UserList.ini");
      return FALSE;
    default: return FALSE;
  }
}

}  // namespace circuit

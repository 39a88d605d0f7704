// The comparison window of the cable list editor: its rows, measure and paint.
#include "cablelist/cable_comparison.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "attribute_rows.h"
#include "cablelist/cable_changes.h"
#include "cablelist/cable_list_dialog.h"
#include "cablelist/cable_list_rows.h"
#include "cables/cable_data.h"
#include "cp1250.h"
#include "frame/frame_tools.h"
#include "frame/module_shell.h"
#include "optical_data.h"
#include "qualified_db.h"
#include "stores/cable_end_text.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "stores/project_records.h"

using namespace modulekit;

namespace circuit {

namespace {

std::string Text(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }
std::string Shared(int32_t id, const char* fallback) { return CableSharedText(id, fallback); }
bool Bit(uint32_t flags, int bit) { return (flags & (1u << bit)) != 0; }

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
  char text[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
}

std::string Marked() { return CableHostText(2967, "Igen"_cp.c_str()) + "!"; }
std::string NotMarked() { return Shared(323, "Nem"_cp.c_str()); }

std::string StateText(int32_t state) {
  static const int32_t ids[5] = {0, 140, 141, 255, 519};
  if (state >= 1 && state <= 4) return Shared(ids[state], CableStateWord(state));
  return Shared(254, "Új......."_cp.c_str());
}

std::string Maker(const CableRecord& r) {
  char maker[64] = "";
  GetManufacturerNameText(CableManufacturer(r), r.typeLevel1, maker, sizeof maker);
  return maker;
}

int32_t PlacedCores(const CableRecord& r) {
  int32_t placed = 0;
  for (int32_t i = 0; i < r.coreCount && i < kCableCoresMaximum; ++i) placed += r.core[i].inUse > 0 ? 1 : 0;
  return placed;
}

void FibreTexts(const CableRecord& r, std::string out[3]) {
  char nature[64] = "", size[64] = "", wave[64] = "";
  CableFibreTexts(r.optical, nature, sizeof nature, size, sizeof size, wave, sizeof wave);
  out[0] = nature;
  out[1] = std::string(size) + "[µm]"_cp.c_str();
  out[2] = std::string(wave) + "[nm]";
}

void JackTexts(const CableEndBlock& end, std::string out[2]) {
  int32_t code[3] = {};  // the end's 12-byte connector code
  std::memcpy(code, end.value0, sizeof code);
  char type[64] = "", nature[64] = "";
  GetOpticalJackTypeText(code[0], code[1], code[2], type, sizeof type, nature, sizeof nature);
  out[0] = type;
  out[1] = nature;
}

ComparisonRow Plain(const std::string& label, const std::string& old, const std::string& now, bool changed) {
  ComparisonRow row;
  row.label = label;
  row.oldValue = old;
  row.newValue = now;
  row.changed = changed;
  return row;
}

// A flag row: the check picture with " " or "-" as read, and the picture with the yes
// text or the no text as edited.
ComparisonRow Flag(const std::string& label, bool old, bool now, bool changed) {
  ComparisonRow row = Plain(label, old ? " " : "-", now ? Marked() : NotMarked(), changed);
  row.oldPicture = old ? 1 : 0;
  row.newPicture = now ? 1 : 0;
  return row;
}

ComparisonRow EndRow(const std::string& label, const CableRecord& asRead, const CableRecord& current, bool endB,
                     bool changed) {
  const bool oldSet = endB ? asRead.end2Defined : asRead.end1Defined;
  const bool newSet = endB ? current.end2Defined : current.end1Defined;
  const uint8_t oldState = endB ? asRead.end2State : asRead.end1State;
  const uint8_t newState = endB ? current.end2State : current.end1State;
  ComparisonRow row = Flag(label, oldSet, newSet, changed);
  row.oldFaulty = oldSet && oldState != 1;
  if (newSet && newState != 1) row.newValue += " " + std::string(CableLabels().faulty);
  return row;
}

ComparisonRow Rule() {
  ComparisonRow row;
  row.rule = true;
  return row;
}

void EndBlock(const CableEditEntry& e, int end, std::vector<ComparisonRow>& rows) {
  const CableRecord& o = e.asRead;
  const CableRecord& n = e.current;
  const uint32_t f = e.changeFlags;
  const int shift = end * 6;
  rows.push_back(Rule());
  ComparisonRow heading;
  heading.label = Shared(end == 0 ? 412 : 413, end == 0 ? "Honnan"_cp.c_str() : "Hová"_cp.c_str()) + " -" +
                  Shared(1601, "Csatlakozó"_cp.c_str()) + ": ";
  heading.emphasis = true;
  rows.push_back(heading);
  std::string oldJack[2], newJack[2];
  JackTexts(o.end[end], oldJack);
  JackTexts(n.end[end], newJack);
  rows.push_back(Plain(Shared(327, "Típus"_cp.c_str()) + ":", oldJack[0], newJack[0], Bit(f, 18 + shift)));
  rows.push_back(Plain("-" + Shared(1578, "Jelleg"_cp.c_str()) + ":", oldJack[1], newJack[1], Bit(f, 19 + shift)));
  const int connectors = o.coreCount == 2 ? 2 : 1;
  for (int c = 0; c < connectors; ++c) {
    const std::string prefix = c == 0 ? "" : "- 2." + CableSharedText(232, "ér......."_cp.c_str()) + " ";
    const CableConnection& oc = o.end[end].connection[c];
    const CableConnection& nc = n.end[end].connection[c];
    const bool connector = Bit(f, 20 + c + shift);
    rows.push_back(Plain(prefix + Shared(165, "Jelölés"_cp.c_str()) + ":", Text(oc.text15, 15), Text(nc.text15, 15), connector));
    rows.push_back(Plain(prefix + Shared(162, "Anyag"_cp.c_str()) + ":", Text(oc.text21, 21), Text(nc.text21, 21), connector));
    rows.push_back(Plain(prefix + Shared(328, "Megnevezés"_cp.c_str()) + ":", Text(oc.text32, 32), Text(nc.text32, 32),
                         Bit(f, 22 + c + shift)));
  }
}

}  // namespace

std::vector<ComparisonRow> CableComparisonRows(const CableEditEntry& e, const CableListFilter& filter) {
  std::vector<ComparisonRow> rows;
  const CableRecord& o = e.asRead;
  const CableRecord& n = e.current;
  const uint32_t f = e.changeFlags;
  const CableChangeLabels& labels = CableLabels();
  const bool shown = CableShownSwapped(e, filter);
  const bool inverted = shown != (e.endsSwapped != 0);
  const int32_t field = FieldUnit().currentField;
  ComparisonRow number = Plain(CableHostText(3194, "Kábel:"_cp.c_str()), Format("%i.", CableEntryNumber(e)), "", false);
  number.emphasis = true;
  rows.push_back(number);
  rows.push_back(Plain(Shared(412, "Honnan"_cp.c_str()),
                       CableEndSignText(n, field, inverted ? e.secondPlace : e.firstPlace,
                                        inverted ? e.secondPosition : e.firstPosition, shown),
                       "", false));
  rows.push_back(Plain(Shared(413, "Hová"_cp.c_str()),
                       CableEndSignTextReversed(n, field, inverted ? e.firstPlace : e.secondPlace,
                                                inverted ? e.firstPosition : e.secondPosition, shown),
                       "", false));
  rows.push_back(Plain(labels.breakLabel, e.sign >= 1 ? CableSignLetter(e.sign, e.signFixed ? 1 : 0) : "", "", false));
  char prefix[4] = "";
  AppendFieldPrefix(prefix);
  rows.push_back(Plain(Shared(425, "Mező"_cp.c_str()), prefix + CableFieldName(e.fieldIndex + 1), "", false));
  rows.push_back(Rule());
  rows.push_back(Plain(Shared(380, "Azonosító"_cp.c_str()), Text(o.fieldText, 17), Text(n.fieldText, 17), Bit(f, 0)));
  rows.push_back(Flag(Shared(430, "Sorszám jel"_cp.c_str()), o.markChar == '*', n.markChar == '*', Bit(f, 1)));
  // The end shown first is end B when the ends are shown exchanged.
  rows.push_back(EndRow(labels.endA, o, n, shown, Bit(f, shown ? 3 : 2)));
  rows.push_back(EndRow(labels.endB, o, n, !shown, Bit(f, shown ? 2 : 3)));
  rows.push_back(Plain("Adatbázis/Gyártó:"_cp.c_str(), Maker(o), Maker(n), Bit(f, 30)));
  rows.push_back(Plain(Shared(327, "Típus"_cp.c_str()), Text(o.groupName, 25), Text(n.groupName, 25), Bit(f, 4)));
  rows.push_back(Plain(Shared(415, "Szerkezet"_cp.c_str()), Text(o.typeName, 28), Text(n.typeName, 28), Bit(f, 5)));
  rows.push_back(Plain(labels.coresLabel,
                       Format("%i. %s= %i.", o.coreCount, Shared(431, "Elhelyezett"_cp.c_str()).c_str(), PlacedCores(o)),
                       Format("%i.", n.coreCount), Bit(f, 6)));
  rows.push_back(Plain(Shared(417, "Tartalék erek"_cp.c_str()), Format("%i.", o.spareCores), Format("%i.", n.spareCores),
                       Bit(f, 10)));
  const std::string oldLength =
      (o.lengthSource & 1) ? Format("%.2f m [%.2f m %s!]", o.length, o.measuredLength,
                                    Shared(426, "mért hossz"_cp.c_str()).c_str())
                           : Format("%.2f m", o.length);
  rows.push_back(Plain(Shared(416, "Hossz"_cp.c_str()), oldLength, Format("%.2f m", n.length), Bit(f, 9)));
  rows.push_back(Plain(Shared(388, "Állapot"_cp.c_str()), StateText(o.zero78), StateText(n.zero78), Bit(f, 8)));
  rows.push_back(Plain(Shared(328, "Megnevezés"_cp.c_str()), Text(o.name, 31), Text(n.name, 31), Bit(f, 7)));
  if (Bit(f, 11)) {
    ComparisonRow order = Plain(labels.coreOrder, " ", " !!!", true);
    order.newPicture = 1;
    rows.push_back(order);
  }
  const bool oldOptical = (o.flags & 1) != 0, newOptical = (n.flags & 1) != 0;
  if (oldOptical || newOptical) {
    rows.push_back(Rule());
    ComparisonRow optical = Flag(Shared(1594, "Optikai kábel"_cp.c_str()) + ":", oldOptical, newOptical, Bit(f, 12));
    optical.emphasis = true;
    rows.push_back(optical);
    std::string oldFibre[3], newFibre[3];
    FibreTexts(o, oldFibre);
    FibreTexts(n, newFibre);
    const std::string fibreLabels[3] = {CableHostText(2444, "Szál"_cp.c_str()) + ":",
                                        Shared(1579, "Mag"_cp.c_str()) + ":", Shared(1581, "Hullámhossz"_cp.c_str()) + ":"};
    for (int i = 0; i < 3; ++i)
      rows.push_back(Plain(fibreLabels[i], oldFibre[i], newOptical ? newFibre[i] : "", newOptical && Bit(f, 13 + i)));
    if (newOptical && ((o.flags | n.flags) & 2)) {
      rows.push_back(Rule());
      rows.push_back(Flag(Shared(1599, "Patch kábel"_cp.c_str()) + ":", (o.flags & 2) != 0, (n.flags & 2) != 0, Bit(f, 16)));
      if (n.flags & 2) {
        EndBlock(e, 0, rows);
        EndBlock(e, 1, rows);
        rows.push_back(Rule());
        rows.push_back(
            Flag(Shared(1600, "Szöveg pozíció"_cp.c_str()) + ":", (o.flags & 8) != 0, (n.flags & 8) != 0, Bit(f, 17)));
      }
    }
  }
  return rows;
}

ComparisonColumns& CableComparisonColumns() {
  static ComparisonColumns columns;
  return columns;
}

namespace {

constexpr int32_t kPictureWidth = 13;

struct CellPen {
  HDC dc;
  int32_t y;
  bool paint;
};

// The drawing primitive: one text at x (an empty text counts as a blank); measuring
// widens `width` to the text plus `extra`; advancing moves the line down.
int32_t ComparisonTextCell(CellPen& p, int32_t x, const std::string& text, int32_t* width, int32_t extra,
                           bool advance) {
  const std::string shown = text.empty() ? " " : text;
  SIZE size{};
  GetTextExtentPoint32A(p.dc, shown.c_str(), static_cast<int>(shown.size()), &size);
  if (p.paint) TextOutA(p.dc, x, p.y, shown.c_str(), static_cast<int>(shown.size()));
  else if (width) *width = std::max(*width, static_cast<int32_t>(size.cx) + extra);
  if (advance) p.y += size.cy + 2;
  return size.cx;
}

void Picture(CellPen& p, int32_t x, bool checked) {
  if (p.paint) DrawTextPozitionBMP(p.dc, x - 2, p.y - 1, x + kPictureWidth, p.y + 12, 607, kPictureWidth, checked ? 1 : 0, 0, 0, 0, 0);
}

}  // namespace

int32_t CableComparisonPaint(HWND window, HFONT emphasis, int32_t paint) {
  const CableListDialogState& s = CableListDialog();
  const CableEditTable& table = CableEdits();
  const int32_t index = s.comparisonIndex;
  if (index < 0 || index >= static_cast<int32_t>(table.entries.size())) return 0;
  const std::vector<ComparisonRow> rows = CableComparisonRows(table.entries[static_cast<size_t>(index)], s.filter);
  ComparisonColumns& columns = CableComparisonColumns();
  const int32_t margin = GetSystemMetrics(SM_CXDLGFRAME) + 2;
  HDC dc = GetDC(window);
  RECT client{};
  GetClientRect(window, &client);
  HRGN clip = CreateRectRgn(client.left, client.top, client.right, client.bottom);
  SelectClipRgn(dc, clip);
  SetBkMode(dc, TRANSPARENT);
  HFONT own = reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0));
  HGDIOBJ kept = SelectObject(dc, own);
  if (!paint) columns = ComparisonColumns{};
  CellPen p{dc, GetSystemMetrics(SM_CYDLGFRAME), paint != 0};
  const int32_t xOld = margin + columns.label, xNew = xOld + margin + columns.oldValue + margin;
  int32_t lastLine = p.y;
  for (const ComparisonRow& row : rows) {
    if (row.rule) {
      if (paint) {
        HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
        HGDIOBJ oldPen = SelectObject(dc, pen);
        MoveToEx(dc, margin, p.y, nullptr);
        LineTo(dc, xNew + columns.newValue, p.y);
        SelectObject(dc, oldPen);
        DeleteObject(pen);
      }
      p.y += 4;
      continue;
    }
    SelectObject(dc, row.emphasis && emphasis ? static_cast<HGDIOBJ>(emphasis) : own);
    SetTextColor(dc, RGB(0, 0, 0));
    lastLine = p.y;
    ComparisonTextCell(p, margin, row.label, &columns.label, 0, false);
    int32_t x = xOld, width = 0;
    if (row.oldPicture >= 0) {
      Picture(p, x, row.oldPicture == 1);
      x += kPictureWidth + 2;
      width += kPictureWidth + 2;
    }
    int32_t oldWidth = 0;
    width += ComparisonTextCell(p, x, row.oldValue, &oldWidth, 0, false);
    if (row.oldFaulty) {
      SetTextColor(dc, RGB(255, 0, 0));
      width += ComparisonTextCell(p, x + width - (row.oldPicture >= 0 ? kPictureWidth + 2 : 0) + 2,
                                  CableLabels().faulty, nullptr, 0, false) + 2;
      SetTextColor(dc, RGB(0, 0, 0));
    }
    if (!paint) columns.oldValue = std::max(columns.oldValue, width);
    if (!row.changed) {
      ComparisonTextCell(p, x, " ", nullptr, 0, true);
      continue;
    }
    SetTextColor(dc, RGB(255, 0, 0));
    int32_t nx = xNew, newWidth = 0;
    if (row.newPicture >= 0) {
      Picture(p, nx, row.newPicture == 1);
      nx += kPictureWidth + 2;
      newWidth += kPictureWidth + 2;
    }
    newWidth += ComparisonTextCell(p, nx, row.newValue, nullptr, 0, true);
    if (!paint) columns.newValue = std::max(columns.newValue, newWidth);
  }
  if (!paint) {
    const bool order = !rows.empty() && std::any_of(rows.begin(), rows.end(), [](const ComparisonRow& r) {
      return r.changed && r.newPicture == 1 && r.newValue == " !!!";
    });
    if (order) columns.newValue = std::max(columns.newValue, 50);
  }
  SelectObject(dc, kept);
  SelectClipRgn(dc, nullptr);
  DeleteObject(clip);
  ReleaseDC(window, dc);
  const int32_t height = p.y + GetSystemMetrics(SM_CYDLGFRAME);
  if (!paint) {
    const int32_t width = 4 * margin + columns.label + columns.oldValue + columns.newValue +
                          2 * (GetSystemMetrics(SM_CXDLGFRAME) + GetSystemMetrics(SM_CXBORDER));
    const int32_t full = height + GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYDLGFRAME);
    SetWindowPos(window, nullptr, 0, 0, width, full, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (HWND close = GetDlgItem(window, 2)) {
      RECT r{};
      GetWindowRect(close, &r);
      RECT now{};
      GetClientRect(window, &now);
      SetWindowPos(close, nullptr, now.right - (r.right - r.left) - margin, lastLine, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  return height;
}

namespace {

struct ComparisonWindow {
  HFONT font = nullptr;
  HBRUSH brush = nullptr;
};
ComparisonWindow g_window;

void Close(HWND window) { DestroyWindow(window); }

}  // namespace

INT_PTR CALLBACK CableComparisonWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  CableListDialogState& s = CableListDialog();
  switch (message) {
    case WM_INITDIALOG: {
      s.comparison = window;
      s.comparisonIndex = static_cast<int32_t>(lParam);
      CableEditTable& table = CableEdits();
      if (s.comparisonIndex >= 0 && s.comparisonIndex < static_cast<int32_t>(table.entries.size())) {
        table.entries[static_cast<size_t>(s.comparisonIndex)].changeFlags |= kComparisonOpenBit;
        CableListRowRedraw(s.comparisonIndex);
      }
      g_window.brush = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
      SetWindowTextA(window, (Shared(1634, "A kábel adatai"_cp.c_str()) + ":").c_str());
      g_window.font = SummaryFontCreate(window);
      CableComparisonPaint(window, g_window.font, 0);
      POINT at{};
      GetCursorPos(&at);
      HWND list = GetDlgItem(GetParent(window), kCableList);
      RECT area{}, own{};
      GetWindowRect(list, &area);
      GetWindowRect(window, &own);
      const int32_t width = own.right - own.left, height = own.bottom - own.top;
      int32_t x = std::min<int32_t>(at.x + 8, area.right - width), y = std::min<int32_t>(at.y + 8, area.bottom - height);
      x = std::max<int32_t>(x, area.left);
      y = std::max<int32_t>(y, area.top);
      POINT corner{x, y};
      ScreenToClient(GetParent(window), &corner);
      SetWindowPos(window, HWND_TOP, corner.x, corner.y, 0, 0, SWP_NOSIZE);
      ShowWindow(window, SW_SHOW);
      return TRUE;
    }
    case WM_PAINT: {
      PAINTSTRUCT paint;
      BeginPaint(window, &paint);
      EndPaint(window, &paint);
      CableComparisonPaint(window, g_window.font, 1);
      return TRUE;
    }
    case WM_SIZE: InvalidateRect(window, nullptr, TRUE); return TRUE;
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE || wParam == VK_END || wParam == VK_F1 || wParam == VK_F2) Close(window);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == 1 || LOWORD(wParam) == 2) Close(window);
      return TRUE;
    case WM_CTLCOLORDLG: return reinterpret_cast<INT_PTR>(g_window.brush);
    case WM_DESTROY: {
      CableEditTable& table = CableEdits();
      if (s.comparisonIndex >= 0 && s.comparisonIndex < static_cast<int32_t>(table.entries.size())) {
        table.entries[static_cast<size_t>(s.comparisonIndex)].changeFlags &= ~kComparisonOpenBit;
        CableListRowRedraw(s.comparisonIndex);
      }
      if (g_window.font) DeleteObject(g_window.font);
      if (g_window.brush) DeleteObject(g_window.brush);
      g_window = ComparisonWindow{};
      s.comparison = nullptr;
      s.comparisonIndex = -1;
      return FALSE;
    }
  }
  return FALSE;
}

void CableComparisonOpen(HWND editor, int32_t index) {
  CreateDialogParamA(ModuleResourceInstance(), "EmptyDlg", editor, CableComparisonWndProc, static_cast<LPARAM>(index));
}

}  // namespace circuit

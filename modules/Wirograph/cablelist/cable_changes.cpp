// The change detection of the cable list editor and the confirmation summary.
#include "cablelist/cable_changes.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace circuit {

namespace {

const uint8_t* Bytes(const CableRecord& r) { return reinterpret_cast<const uint8_t*>(&r); }

bool Differs(const CableRecord& a, const CableRecord& b, size_t at, size_t size) {
  return std::memcmp(Bytes(a) + at, Bytes(b) + at, size) != 0;
}

// Zero-terminated texts within their field.
bool TextDiffers(const CableRecord& a, const CableRecord& b, size_t at, size_t size) {
  const char* x = reinterpret_cast<const char*>(Bytes(a) + at);
  const char* y = reinterpret_cast<const char*>(Bytes(b) + at);
  return std::strncmp(x, y, size) != 0;
}

struct Group {
  int bit;
  struct Field {
    uint16_t at, size;
    bool text;
  } fields[4];
};

// The groups compared always (record offsets as in the cable file).
const Group kPlainGroups[] = {
    {0, {{131, 17, true}}},
    {1, {{79, 1, false}}},
    {2, {{42, 17, true}, {148, 2, false}, {152, 1, false}, {154, 1, false}}},
    {3, {{59, 17, true}, {150, 2, false}, {153, 1, false}, {155, 1, false}}},
    {30, {{789, 24, false}}},
    {4, {{822, 25, true}, {38, 2, false}}},
    {5, {{847, 28, true}, {40, 2, false}}},
    {6, {{76, 1, false}}},
    {10, {{77, 1, false}}},
    {8, {{78, 1, false}}},
    {9, {{80, 8, false}, {164, 1, false}}},
    {7, {{88, 31, true}}},
};
const Group kOpticalGroups[] = {
    {13, {{182, 2, false}}},
    {14, {{184, 2, false}}},
    {15, {{186, 2, false}}},
};
// The end blocks of a patch cord: end A; end B lies 274 bytes further.
const Group kEndGroups[] = {
    {18, {{236, 2, false}}},
    {19, {{238, 2, false}}},
    {20, {{316, 4, false}, {260, 15, true}, {275, 21, true}}},
    {22, {{353, 32, true}}},
};
const Group kSecondConnectorGroups[] = {
    {21, {{441, 4, false}, {385, 15, true}, {400, 21, true}}},
    {23, {{478, 32, true}}},
};

bool GroupDiffers(const Group& g, const CableRecord& a, const CableRecord& b, size_t shift) {
  for (const Group::Field& f : g.fields) {
    if (f.size == 0) break;
    const size_t at = f.at + shift;
    if (f.text ? TextDiffers(a, b, at, f.size) : Differs(a, b, at, f.size)) return true;
  }
  return false;
}

template <size_t N>
void Compare(const Group (&groups)[N], const CableRecord& a, const CableRecord& b, uint32_t* bits, int shift = 0,
             size_t byteShift = 0) {
  for (const Group& g : groups)
    if (GroupDiffers(g, a, b, byteShift)) *bits |= 1u << (g.bit + shift);
}

bool CoreOrderMoved(const CableEditEntry& e) {
  const int32_t count = e.current.coreCount > kCableCoresMaximum ? kCableCoresMaximum : e.current.coreCount;
  for (int32_t j = 0; j < count; ++j)
    if (e.current.core[j].inUse > 0 && e.coreOrder[j] != j) return true;
  return false;
}

}  // namespace

int32_t CableChangeCounters::Total() const {
  int32_t total = 0;
  for (int32_t c : byBit) total += c;
  return total;
}

CableChangeCounters& CableChanges() {
  static CableChangeCounters counters;
  return counters;
}

uint32_t CableEntryChanges(const CableEditEntry& e) {
  const CableRecord& c = e.current;
  const CableRecord& r = e.asRead;
  uint32_t bits = 0;
  Compare(kPlainGroups, c, r, &bits);
  if (CoreOrderMoved(e)) bits |= kCoreOrderChangedBit;
  if (((c.flags | r.flags) & 1) != 0) {
    if ((c.flags & 1) != (r.flags & 1)) bits |= 1u << 12;
    Compare(kOpticalGroups, c, r, &bits);
    if ((c.flags & 8) != (r.flags & 8)) bits |= 1u << 17;
    if (((c.flags | r.flags) & 2) != 0) {
      if ((c.flags & 2) != (r.flags & 2)) bits |= 1u << 16;
      for (int end = 0; end < 2; ++end) {
        Compare(kEndGroups, c, r, &bits, end * 6, static_cast<size_t>(end) * sizeof(CableEndBlock));
        if (r.coreCount == 2)
          Compare(kSecondConnectorGroups, c, r, &bits, end * 6, static_cast<size_t>(end) * sizeof(CableEndBlock));
      }
    }
  }
  return bits;
}

bool CableChangesDetectIn(CableEditTable& table) {
  CableChangeCounters& counters = CableChanges();
  counters = CableChangeCounters{};
  bool any = false;
  for (CableEditEntry& e : table.entries) {
    if (e.entryState != kEntryCable) continue;
    const uint32_t open = e.changeFlags & kComparisonOpenBit;
    const uint32_t bits = CableEntryChanges(e);
    e.changeFlags = bits | open;
    ++counters.examined;
    for (int bit = 0; bit < kCableChangeCounters; ++bit) {
      if ((bits & (1u << bit)) == 0) continue;
      // The construction and the core count are one counter.
      if (bit == 6 && (bits & (1u << 5)) != 0) continue;
      ++counters.byBit[bit == 6 ? 5 : bit];
    }
    any = any || bits != 0;
  }
  return any;
}

bool CableChangesDetect(HWND dialog) {
  const bool any = CableChangesDetectIn(CableEdits());
  if (dialog) EnableWindow(GetDlgItem(dialog, IDOK), any ? TRUE : FALSE);
  return any;
}


std::string CableHostText(int32_t position, const char* fallback) {
  const ApplDllVezMu* host = ModuleHost();
  const char* table = host ? static_cast<const char*>(host->BaseTextTable) : nullptr;
  if (!table || position < 0 || !table[position]) return fallback;
  return std::string(table + position, strnlen(table + position, 64));
}

const CableChangeLabels& CableLabels() {
  static CableChangeLabels labels{};
  static bool loaded = false;
  if (!loaded) {
    loaded = true;
    auto load = [](char* buffer, size_t size, int32_t id, const char* text) {
      BoundedStrCopy(buffer, ModuleString(id, text).c_str(), size);
    };
    load(labels.breakLabel, sizeof labels.breakLabel, 254, "Törés:......"_cp.c_str());
    load(labels.coresLabel, sizeof labels.coresLabel, 255, "Érszám:......"_cp.c_str());
    // The faulty mark is the cable lists' own text, not one of the shell's table.
    BoundedStrCopy(labels.faulty, "-Hibás-...."_cp, sizeof labels.faulty);
    load(labels.endA, sizeof labels.endA, 276, "Honnan készülékhez rendelés:...."_cp.c_str());
    load(labels.endB, sizeof labels.endB, 277, "Honnan készülékhez rendelés:...."_cp.c_str());
    load(labels.coreOrder, sizeof labels.coreOrder, 280, "Kábel erek rendezése:......"_cp.c_str());
  }
  return labels;
}

int32_t CableSummaryLines(const CableChangeCounters& k, CableSummaryLine* out, int32_t room) {
  const CableChangeLabels& l = CableLabels();
  const std::string hostFibre = CableHostText(2444, "Szál"_cp.c_str());
  const std::string opt = CableSharedText(1602, "Optika"_cp.c_str());
  struct Row {
    std::string label;
    int32_t count;
  };
  auto endLines = [&](int32_t heading, int shift, std::vector<Row>& rows) {
    const std::string head = CableSharedText(heading, heading == 412 ? "Honnan"_cp.c_str() : "Hová"_cp.c_str()) +
                             " -" + CableSharedText(1601, "Csatlakozó"_cp.c_str()) + ": -";
    rows.push_back({head + CableSharedText(327, "Típus"_cp.c_str()), k.byBit[18 + shift]});
    rows.push_back({head + hostFibre, k.byBit[19 + shift]});
    rows.push_back({head + CableSharedText(162, "Anyag"_cp.c_str()) + ":", k.byBit[20 + shift] + k.byBit[21 + shift]});
    rows.push_back({CableSharedText(heading, heading == 412 ? "Honnan"_cp.c_str() : "Hová"_cp.c_str()) + " -" +
                        CableSharedText(328, "Megnevezés"_cp.c_str()),
                    k.byBit[22 + shift] + k.byBit[23 + shift]});
  };
  std::vector<Row> rows = {
      {CableSharedText(380, "Azonosító"_cp.c_str()), k.byBit[0]},
      {CableSharedText(430, "Sorszám jel"_cp.c_str()), k.byBit[1]},
      {l.endA, k.byBit[2]},
      {l.endB, k.byBit[3]},
      {"Adatbázis/Gyártó:"_cp.c_str(), k.byBit[30]},
      {CableSharedText(327, "Típus"_cp.c_str()), k.byBit[4]},
      {CableSharedText(415, "Szerkezet"_cp.c_str()), k.byBit[5]},
      {CableSharedText(417, "Tartalék erek"_cp.c_str()), k.byBit[10]},
      {CableSharedText(416, "Hossz"_cp.c_str()), k.byBit[9]},
      {CableSharedText(388, "Állapot"_cp.c_str()), k.byBit[8]},
      {CableSharedText(328, "Megnevezés"_cp.c_str()), k.byBit[7]},
      {l.coreOrder, k.byBit[11]},
      {CableSharedText(1594, "Optikai kábel"_cp.c_str()), k.byBit[12]},
      {opt + ": " + hostFibre, k.byBit[13]},
      {opt + ": -" + CableSharedText(1579, "Mag"_cp.c_str()), k.byBit[14]},
      {opt + ": -" + CableSharedText(1581, "Hullámhossz"_cp.c_str()) + ":", k.byBit[15]},
      {CableSharedText(1599, "Patch kábel"_cp.c_str()) + ":", k.byBit[16]},
      {CableSharedText(1600, "Szöveg pozíció"_cp.c_str()) + ":", k.byBit[17]},
  };
  endLines(412, 0, rows);
  endLines(413, 6, rows);
  int32_t n = 0;
  for (const Row& row : rows) {
    if (row.count <= 0) continue;
    if (n < room) out[n] = CableSummaryLine{row.label, row.count};
    ++n;
  }
  return n;
}

namespace {

struct SummaryPen {
  HDC dc;
  RECT area;
  int32_t y;
  bool paint;
};

int32_t TextHeight(HDC dc, const std::string& text) {
  SIZE size{};
  const std::string shown = text.empty() ? " " : text;
  GetTextExtentPoint32A(dc, shown.c_str(), static_cast<int>(shown.size()), &size);
  return size.cy;
}

void Rule(SummaryPen& p, int32_t y) {
  if (!p.paint) return;
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  HGDIOBJ old = SelectObject(p.dc, pen);
  MoveToEx(p.dc, p.area.left, y, nullptr);
  LineTo(p.dc, p.area.right, y);
  SelectObject(p.dc, old);
  DeleteObject(pen);
}

// One line: the text at the indent (or centred) and a count at the right.
int32_t Line(SummaryPen& p, const std::string& text, int32_t indent, UINT align, const char* count, int32_t gap) {
  const int32_t height = TextHeight(p.dc, text);
  RECT band{p.area.left + indent, p.y, p.area.right, p.y + height};
  if (p.paint) {
    DrawTextA(p.dc, text.c_str(), -1, &band, align | DT_SINGLELINE | DT_NOPREFIX);
    if (count) DrawTextA(p.dc, count, -1, &band, DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX);
  }
  const int32_t middle = p.y + height / 2;
  p.y += height + gap;
  return middle;
}

}  // namespace

int32_t CableChangeSummaryPaint(HWND dialog, HFONT emphasis, int32_t paint) {
  HWND control = GetDlgItem(dialog, 32102);
  if (!control) return 0;
  const CableChangeCounters& k = CableChanges();
  RECT area{};
  GetClientRect(control, &area);
  HDC dc = GetDC(control);
  HFONT dialogFont = reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0));
  HGDIOBJ kept = SelectObject(dc, dialogFont);
  HRGN clip = CreateRectRgn(area.left, area.top, area.right, area.bottom);
  SelectClipRgn(dc, clip);
  SetBkMode(dc, TRANSPARENT);
  if (paint) FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
  SummaryPen p{dc, area, area.top + 2, paint != 0};
  Rule(p, area.top);
  if (emphasis) SelectObject(dc, emphasis);
  char number[24];
  std::snprintf(number, sizeof number, "%i.", k.examined);
  SetTextColor(dc, RGB(0, 0, 0));
  Line(p, ModuleString(640, "A kábellista kábelei:"_cp.c_str()), 0, DT_LEFT, number, 2);
  SelectObject(dc, dialogFont);
  Line(p, ModuleString(279, "A módosított adatok:"_cp.c_str()), 0, DT_LEFT, nullptr, 2);
  SetTextColor(dc, RGB(0, 0, 255));
  CableSummaryLine lines[40];
  const int32_t n = CableSummaryLines(k, lines, 40);
  for (int32_t i = 0; i < n && i < 40; ++i) {
    std::snprintf(number, sizeof number, "%i.", lines[i].count);
    Line(p, lines[i].label, 4, DT_LEFT, number, 2);
  }
  p.y += 2;
  Rule(p, p.y - 4);
  char total[160];
  std::snprintf(total, sizeof total, "%s %i", ModuleString(627, "Összes módosítás:"_cp.c_str()).c_str(), k.Total());
  Line(p, total, 0, DT_CENTER, nullptr, 4);
  SetTextColor(dc, RGB(0, 0, 0));
  if (emphasis) SelectObject(dc, emphasis);
  const int32_t questionMiddle =
      Line(p, ModuleString(36205, "Rögzíti a módosításokat a kábelfájlokban?"_cp.c_str()), 0, DT_CENTER, nullptr, 4);
  SelectClipRgn(dc, nullptr);
  DeleteObject(clip);
  SelectObject(dc, kept);
  ReleaseDC(control, dc);
  if (paint) {
    // The icons stand left of the summary in the dialog itself.
    RECT place{};
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&place), 2);
    HDC own = GetDC(dialog);
    if (HICON hand = LoadIconA(ModuleResourceInstance(), "IconHand")) DrawIcon(own, 4, 4, hand);
    if (HICON quest = LoadIconA(ModuleResourceInstance(), "IconQuest"))
      DrawIcon(own, 4, place.top + questionMiddle - GetSystemMetrics(SM_CYICON) / 2, quest);
    ReleaseDC(dialog, own);
  }
  return p.y - area.top;
}

}  // namespace circuit

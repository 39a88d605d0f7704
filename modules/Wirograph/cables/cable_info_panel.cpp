// The cable information panel of the core renumbering question.
#include "cables/cable_info_panel.h"

#include <cstdio>
#include <cstring>

#include "cables/cable_data.h"
#include "cables/cable_rows.h"
#include "cp1250.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "stores/cable_end_text.h"
#include "stores/cable_file.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "stores/project_records.h"

using namespace modulekit;

namespace circuit {

namespace {

constexpr int32_t kPanel = 32102, kLineGap = 2, kIconSize = 32;
constexpr COLORREF kBlue = RGB(0, 0, 255), kRed = RGB(255, 0, 0), kBlack = RGB(0, 0, 0);

std::string Text(const char* buffer, size_t size) { return std::string(buffer, strnlen(buffer, size)); }

std::string Module(int32_t id, const char* fallback) {
  char text[128] = "";
  if (LoadStringA(ModuleResourceInstance(), id, text, sizeof text) > 0) return text;
  return fallback;
}

std::string Number(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string StateText(int32_t state) {
  static const char* const texts[5] = {nullptr, "Meglévő......."_cp, "Felhasznált......."_cp,
                                       "Bontandó........"_cp, "Cserélendő........"_cp};
  if (state >= 1 && state <= 4) return texts[state];
  return CableStateText(0);
}

std::string Trimmed(const std::string& text) {
  const size_t dots = text.find("..");
  return dots == std::string::npos ? text : text.substr(0, dots);
}

struct Painter {
  HDC dc;
  RECT area;
  int32_t y;
  int32_t valueX;
  bool paint;
  // A line across the panel, centred, with an icon at its left when one is given.
  int32_t Centred(const std::string& text, COLORREF colour, HICON icon) {
    SIZE size{};
    GetTextExtentPoint32A(dc, "Ág"_cp, 2, &size);
    const int32_t height = icon && size.cy < kIconSize ? kIconSize : size.cy;
    if (paint) {
      if (icon) DrawIcon(dc, area.left + 4, y, icon);
      SetTextColor(dc, colour);
      RECT r{area.left + (icon ? 8 + kIconSize : 4), y, area.right - 4, y + height};
      DrawTextA(dc, text.c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    y += height + kLineGap;
    return y;
  }
  int32_t Line(const std::string& left, const std::string& right, COLORREF colour, UINT rightFormat) {
    SIZE size{};
    GetTextExtentPoint32A(dc, "Ág"_cp, 2, &size);
    if (paint) {
      SetTextColor(dc, colour);
      RECT l{area.left + 4, y, valueX - 2, y + size.cy};
      DrawTextA(dc, left.c_str(), -1, &l, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
      RECT r{valueX, y, area.right - 4, y + size.cy};
      DrawTextA(dc, right.c_str(), -1, &r, rightFormat | DT_SINGLELINE | DT_NOPREFIX);
    }
    y += size.cy + kLineGap;
    return y;
  }
  void Separator() {
    if (paint) {
      MoveToEx(dc, area.left + 2, y + 1, nullptr);
      LineTo(dc, area.right - 2, y + 1);
    }
    y += 4;
  }
};

}  // namespace

std::vector<int32_t>& CoreNewOrder() {
  static std::vector<int32_t> order;
  return order;
}

std::vector<CableInfoLine> CableInfoLines() {
  const CableWorkingSet& work = CableWork();
  const CableRecord& r = Cables().record;
  const CableIndexEntry* entry = work.number >= 1 ? &Cables().index[work.number - 1] : nullptr;
  std::vector<CableInfoLine> lines;
  lines.push_back({"Kábelszám:"_cp.c_str(), std::to_string(work.displayBase + work.number) + "."});
  lines.push_back({"Jelölés:"_cp.c_str(), Text(r.fieldText, sizeof r.fieldText)});
  lines.push_back({Trimmed(Module(254, "Törés:......"_cp)),
                   entry ? CableSignLetter(entry->marks.sign, entry->marks.signFixed) : std::string("-")});
  std::string field;
  if (work.cableField >= 1 && work.cableField <= 255) {
    char prefix[2] = "";
    AppendFieldPrefix(prefix);
    const char* name = ProjectFieldNames().designation[work.cableField - 1];
    field = prefix + Text(name, sizeof ProjectFieldNames().designation[0]);
  }
  lines.push_back({"Mező:"_cp.c_str(), field});
  // The ends as the cable lists show them: in place order, each with its place and device.
  std::string endA, endB;
  if (entry) {
    const CableIndexEnds ends = CableIndexEndsOf(work.number - 1);
    const int32_t current = FieldUnit().currentField;
    endA = CableEndSignText(r, current, ends.place1, ends.rail1, ends.swapped);
    endB = CableEndSignTextReversed(r, current, ends.place2, ends.rail2, ends.swapped);
  }
  lines.push_back({"Honnan:"_cp.c_str(), endA});
  lines.push_back({"Hová:"_cp.c_str(), endB});
  lines.push_back({"Típus:"_cp.c_str(), Text(r.groupName, sizeof r.groupName)});
  lines.push_back({"Felépítés:"_cp.c_str(), Text(r.typeName, sizeof r.typeName)});
  const std::string length = (r.lengthSource & 1)
                                 ? Number("%.2f m", r.measuredLength).insert(0, "") + " [" + "mért"_cp.c_str() + "!]"
                                 : Number("%.2f m", r.length);
  lines.push_back({"Hossz:"_cp.c_str(), length});
  lines.push_back({"Tartalék:"_cp.c_str(), std::to_string(r.spareCores) + "."});
  lines.push_back({"Állapot:"_cp.c_str(), Trimmed(StateText(r.zero78))});
  lines.push_back({"Megnevezés:"_cp.c_str(), Text(r.name, sizeof r.name)});
  return lines;
}

int32_t CablePlacedCores() {
  const CableRecord& r = Cables().record;
  int32_t placed = 0;
  for (int32_t i = 0; i < r.coreCount; ++i)
    if (r.core[i].inUse > 0) ++placed;
  return placed;
}

int32_t CableMovedCores() {
  const CableRecord& r = Cables().record;
  const std::vector<int32_t>& order = CoreNewOrder();
  int32_t moved = 0;
  for (int32_t i = 0; i < r.coreCount; ++i)
    if (r.core[i].inUse > 0 && static_cast<size_t>(i) < order.size() && order[static_cast<size_t>(i)] != i) ++moved;
  return moved;
}

int32_t CableLengthReport(HWND dialog, HFONT valueFont, int32_t paint) {
  HWND panel = GetDlgItem(dialog, kPanel);
  if (!panel) return 0;
  HDC dc = GetDC(panel);
  if (!dc) return 0;
  Painter p{dc, {}, 4, 0, paint != 0};
  GetClientRect(panel, &p.area);
  p.valueX = p.area.left + (p.area.right - p.area.left) * 2 / 5;
  SetBkMode(dc, TRANSPARENT);
  HRGN clip = CreateRectRgn(p.area.left, p.area.top, p.area.right, p.area.bottom);
  SelectClipRgn(dc, clip);
  if (paint) {
    static HICON hand = LoadIconA(ModuleResourceInstance(), "IconHand");
    if (HDC owner = GetDC(dialog)) {
      if (hand) DrawIcon(owner, 4, 4, hand);
      ReleaseDC(dialog, owner);
    }
  }
  p.Separator();
  for (const CableInfoLine& line : CableInfoLines()) p.Line(line.label, line.value, kBlack, DT_LEFT);
  p.Separator();
  HGDIOBJ old = valueFont ? SelectObject(dc, valueFont) : nullptr;
  const CableRecord& r = Cables().record;
  p.Line(Trimmed(Module(255, "Érszám:......"_cp)), std::to_string(r.coreCount) + ".", kBlack, DT_RIGHT);
  p.Line(Module(641, "Az erek új sorrendje:"_cp), "", kBlack, DT_RIGHT);
  p.Line(Trimmed("Felhasznált......."_cp.c_str()) + ":", std::to_string(CablePlacedCores()) + ".", kBlack, DT_RIGHT);
  const int32_t moved = CableMovedCores();
  p.Line(Trimmed("Kijelölt........"_cp.c_str()) + ":", std::to_string(moved) + ".", kBlue, DT_RIGHT);
  p.Separator();
  static HICON quest = LoadIconA(ModuleResourceInstance(), "IconQuest");
  static HICON stop = LoadIconA(ModuleResourceInstance(), "IconStop");
  if (moved > 0) {
    p.Centred(Module(627, "Átszámozandó erek:"_cp) + " " + std::to_string(moved), kBlue, nullptr);
    p.Centred(Module(256, "Az érjelek a lapokon is átíródnak!"_cp), kRed, quest);
    p.Centred(Module(615, "Folytatja?"_cp), kBlack, nullptr);
  } else {
    p.Centred(Module(639, "Nincs átszámozandó elhelyezett ér."_cp), kRed, stop);
    EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
  }
  if (old) SelectObject(dc, old);
  SelectClipRgn(dc, nullptr);
  DeleteObject(clip);
  ReleaseDC(panel, dc);
  return p.y;
}

}  // namespace circuit

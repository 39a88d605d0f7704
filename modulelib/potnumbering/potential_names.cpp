// The sign name rule and the comparison list it reads.
#include "potential_names.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "frame/frame_utils.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "stores/field_unit.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace potnumbering {

namespace {

constexpr uint32_t kOptionNumberedBusWires = 0x10000;

std::string Text(const char* buffer, size_t size) { return std::string(buffer, strnlen(buffer, size)); }

int32_t EffectiveField(int32_t prefixField, int32_t fallback) {
  return prefixField >= 1 && prefixField <= 255 ? prefixField : fallback;
}

// The first name of the range no other equipotential bears; the range's first when all do.
std::string FreeName(const logical::PotentialDisplayRecord& record, const std::string& letters, int32_t first, int32_t span) {
  const PotentialNamingState& naming = PotentialNaming();
  for (int32_t i = 0; i <= span; ++i) {
    const std::string candidate = letters + std::to_string(first + i);
    bool taken = false;
    for (const logical::Potencial& sign : naming.signs)
      if (sign.POT_EQUAL_ID != record.equalId && sign.NAME == candidate && PrefixMatches(sign, record)) {
        taken = true;
        break;
      }
    if (!taken) return candidate;
  }
  return letters + std::to_string(first);
}

}  // namespace

PotentialNamingState& PotentialNaming() {
  static PotentialNamingState state;
  return state;
}

bool PrefixMatches(const logical::Potencial& sign, const logical::PotentialDisplayRecord& record) {
  const int32_t mine = record.prefixCode, theirs = sign.PREFIX_CODE;
  if (((mine & 1) && (theirs & 1)) || ((mine & 2) && (theirs & 2))) {
    if (mine & 8) return (theirs & 8) && sign.PREFIX == Text(record.prefix, sizeof record.prefix);
    return !(theirs & 8) && EffectiveField(record.prefixField, FieldUnit().currentField) ==
                                EffectiveField(sign.PREFIX_FIELD, sign.POS_FIELD);
  }
  return !(mine & 3) && !(theirs & 3);
}

void BuildPotentialNames(logical::PotentialDisplayRecord& record) {
  const PotentialNamingState& naming = PotentialNaming();
  const int32_t first = naming.subGroup.IFIRST, span = naming.subGroup.IDELTA;
  std::string name;
  switch (record.mainGroup) {
    case kMainAc: {
      const int32_t n = record.acNumberIndex;
      name = n != 0 ? naming.alphabetic.NAME + std::to_string(first - 1 + n)
                    : FreeName(record, naming.alphabetic.NAME, first, span);
      break;
    }
    case kMainDc: {
      const int32_t n = record.dcNumberIndex;
      if (span < 1 && n < 2) name = std::to_string(first);
      else if (n == 0) name = FreeName(record, "", first, span);
      else name = std::to_string(first - 1 + n);
      break;
    }
    case kMainBusWire: {
      const ApplDllVezMu* host = ModuleHost();
      const bool numbered = host && (host->SystemOptionBits & kOptionNumberedBusWires);
      name = numbered && record.busNumber >= 1 ? std::to_string(record.busNumber)
                                               : Text(record.busName, sizeof record.busName);
      break;
    }
    case kMainUnique: name = Text(record.uniqueName, sizeof record.uniqueName); break;
    default: name = "-Group Error-"; break;
  }
  std::memset(record.name, 0, sizeof record.name);
  BoundedStrCopy(record.name, name.c_str(), sizeof record.name);
}

void SubGroupPotentialsLoad(HWND window, int32_t subGroup, int32_t alphabetic) {
  PotentialNamingState& naming = PotentialNaming();
  naming.signs.clear();
  logical::Potencial query;
  query.SetOrderBy("NAME");
  try {
    naming.signs = alphabetic < 1
                       ? QueryPotentialRows(query, "WHERE T0.SUB_GROUP_ID=?", {SqlValue::Of(subGroup)})
                       : QueryPotentialsOfSubGroupAlphabetic(query, subGroup, alphabetic);
  } catch (const std::string&) {
    naming.signs.clear();
    VolmarkBoxQuestion(window, ModuleResourceInstance(), -1,
                       "VOLMARK System Error!\nCan not load all Potencial! [LOG:000]", 16, 0);
  }
}

}  // namespace potnumbering

namespace potnumbering {

namespace {

constexpr COLORREF kChosenMarker = RGB(180, 0, 0), kAutomaticMarker = RGB(0, 180, 0);

// The flags of one number: which signs of the comparison list bear its name.
std::pair<bool, bool> NumberMarkers(const logical::PotentialDisplayRecord& record, const std::string& candidate) {
  std::pair<bool, bool> flags{false, false};
  for (const logical::Potencial& sign : PotentialNaming().signs) {
    if (sign.NAME != candidate || !PrefixMatches(sign, record)) continue;
    if (sign.NUMBER > 0) flags.first = true;
    else flags.second = true;
  }
  return flags;
}

void NumberEntryAdd(HWND combo, LPARAM data) {
  const LRESULT at = SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(""));
  if (at >= 0) SendMessageA(combo, CB_SETITEMDATA, static_cast<WPARAM>(at), data);
}

// The numbers of the range F .. F + C as entries 1 .. C + 1 after the automatic entry.
void NumberEntriesFill(HWND combo, const logical::PotentialDisplayRecord& record, const std::string& letters) {
  PotentialNamingState& naming = PotentialNaming();
  for (int32_t g = 0; g <= naming.subGroup.IDELTA; ++g) {
    NumberEntryAdd(combo, g + 1);
    naming.markers.push_back(NumberMarkers(record, letters + std::to_string(naming.subGroup.IFIRST + g)));
  }
}

void ComboSelectByData(HWND combo, int32_t data) {
  const LRESULT count = SendMessageA(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i)
    if (SendMessageA(combo, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == data) {
      SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
      return;
    }
}

}  // namespace

void AcNumberComboFill(HWND page, const logical::PotentialDisplayRecord& record) {
  PotentialNamingState& naming = PotentialNaming();
  HWND combo = GetDlgItem(page, kNumberCombo);
  naming.markers.clear();
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  NumberEntryAdd(combo, 0);
  naming.markers.push_back({false, false});
  NumberEntriesFill(combo, record, naming.alphabetic.NAME);
  const int32_t n = record.acNumberIndex == 0 ? 1 : record.acNumberIndex;
  const std::string preview = naming.alphabetic.NAME + std::to_string(naming.subGroup.IFIRST - 1 + n);
  SetDlgItemTextA(page, kNumberPreview, preview.c_str());
  ComboSelectByData(combo, record.acNumberIndex);
}

void DcNumberComboFill(HWND page, const logical::PotentialDisplayRecord& record) {
  PotentialNamingState& naming = PotentialNaming();
  HWND combo = GetDlgItem(page, kNumberCombo);
  naming.markers.clear();
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  // A one-number range has nothing to choose automatically; the entry stays while an
  // earlier choice lies beyond the first number. The markers stay in item-data order
  // either way, so that each number finds its own pair.
  const bool automatic = naming.subGroup.IDELTA > 0 || record.dcNumberIndex > 1;
  if (automatic) NumberEntryAdd(combo, 0);
  naming.markers.push_back({false, false});
  NumberEntriesFill(combo, record, "");
  ComboSelectByData(combo, automatic || record.dcNumberIndex > 0 ? record.dcNumberIndex : 1);
}

std::string NumberComboItemText(int32_t mainGroup, LPARAM itemData) {
  const int32_t data = static_cast<int32_t>(itemData);
  switch (mainGroup) {
    case kMainAc: return data == 0 ? "*" : std::to_string(data);
    case kMainDc: return data == 0 ? "*" : std::to_string(PotentialNaming().subGroup.IFIRST + (data < 0 ? 1 : data) - 1);
    default: return "???";
  }
}

void NumberComboDrawItem(const DRAWITEMSTRUCT* item, const logical::PotentialDisplayRecord& record) {
  if (!item || item->CtlID != static_cast<UINT>(kNumberCombo) || item->itemID == static_cast<UINT>(-1)) return;
  COLORREF back = GetSysColor(COLOR_WINDOW), fore = RGB(0, 0, 0);
  if (item->itemState & ODS_SELECTED) {
    back = RGB(0, 0, 127);
    fore = RGB(255, 255, 255);
  } else if (item->itemState & (ODS_DISABLED | ODS_FOCUS)) {
    back = RGB(192, 192, 192);
  }
  HDC dc = item->hDC;
  RECT r = item->rcItem;
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
  r.left += 1;
  r.right -= 1;
  SetBkColor(dc, back);
  SetTextColor(dc, fore);
  SetBkMode(dc, TRANSPARENT);
  char text[32];
  BoundedStrCopy(text, NumberComboItemText(record.mainGroup, static_cast<LPARAM>(item->itemData)).c_str(),
                 sizeof text);
  TextDrawFitted(dc, text, static_cast<int32_t>(std::strlen(text)), sizeof text, &r,
                 DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  const int32_t a = static_cast<int32_t>(item->itemData);
  const std::vector<std::pair<bool, bool>>& markers = PotentialNaming().markers;
  if (a < 1 || static_cast<size_t>(a) >= markers.size()) return;
  if (record.mainGroup != kMainAc && record.mainGroup != kMainDc) return;
  int32_t x = record.mainGroup == kMainAc ? 30 : 40;
  const int32_t top = item->rcItem.top, bottom = item->rcItem.bottom;
  if (markers[static_cast<size_t>(a)].first) {
    NumberMarkerDraw(dc, top, bottom, kChosenMarker, x);
    x += 10;
  }
  if (markers[static_cast<size_t>(a)].second) NumberMarkerDraw(dc, top, bottom, kAutomaticMarker, x);
}

void NumberMarkerDraw(HDC dc, int32_t top, int32_t bottom, COLORREF colour, int32_t x) {
  const int32_t d = (bottom - top) / 3 - 2, e = d / 2, y = (top + bottom) / 2;
  const POINT points[9] = {{x - e, y + d}, {x + e, y + d}, {x + d, y + e}, {x + d, y - e}, {x + e, y - d},
                           {x - e, y - d}, {x - d, y - e}, {x - d, y + e}, {x - e, y + d}};
  HPEN pen = CreatePen(PS_SOLID, 1, colour);
  HBRUSH brush = CreateSolidBrush(colour);
  HGDIOBJ oldPen = SelectObject(dc, pen), oldBrush = SelectObject(dc, brush);
  Polygon(dc, points, 9);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(pen);
  DeleteObject(brush);
}

}  // namespace potnumbering

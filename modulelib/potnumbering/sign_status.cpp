// The sign dialog's status line, sign text, icon and OK button.
#include "potnumbering/sign_status.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "raster/base/module_texts.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "potnumbering/potential_signs.h"
#include "potnumbering/potential_tables.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace potnumbering {

namespace {

constexpr uint32_t kOptionNumberedBusWires = 0x10000;
constexpr int32_t kDerivedText = 1003;

std::string Text(const char* buffer, size_t size) { return std::string(buffer, strnlen(buffer, size)); }

// A module text up to its first dot: the buffers keep dotted defaults.
std::string Trimmed(const char* text) {
  std::string t = text ? text : "";
  const size_t dots = t.find("..");
  return dots == std::string::npos ? t : t.substr(0, dots);
}

const char* DerivedText() {
  static char text[22] = "";
  if (!text[0] && LoadStringA(ModuleResourceInstance(), kDerivedText, text, sizeof text) <= 0)
    BoundedStrCopy(text, "Származtatott"_cp, sizeof text);
  return text;
}

struct StatusState {
  SignStatusKind kind = kStatusUnchecked;
  bool okEnabled = true;
};
StatusState& Status() {
  static StatusState state;
  return state;
}

}  // namespace

SignEditFlowState& SignEditFlow() {
  static SignEditFlowState state;
  return state;
}

SignStatusKind SignStatusOf(HWND owner, const logical::PotentialDisplayRecord& record, const SignEditFlowState& flow,
                            bool* okEnabled) {
  *okEnabled = true;
  const ApplDllVezMu* host = ModuleHost();
  const bool textBusWire = host && (host->SystemOptionBits & kOptionNumberedBusWires) && record.busNumber < 1;
  if (flow.saved.mainGroup == kMainBusWire) {
    if (record.mainGroup == kMainBusWire || textBusWire) return kStatusOk;
    *okEnabled = false;
    return kStatusConflict;
  }
  switch (record.mainGroup) {
    case kMainBusWire:
      if (textBusWire) return kStatusOk;
      *okEnabled = false;
      return kStatusConflict;
    case kMainAc:
    case kMainDc:
    case kMainUnique: {
      const std::string name = Text(record.name, sizeof record.name);
      if (record.equalId <= 0 || name.empty()) return kStatusUnchecked;
      for (const logical::Potencial& sign : flow.equalSigns) {
        if (sign.ID == record.id) continue;
        if (sign.NAME != name) return sign.MAIN_GROUP_ID == record.mainGroup ? kStatusWarning : kStatusConflict;
      }
      try {
        logical::Potencial query;
        for (const logical::Potencial& sign : QueryPotentialRows(query, "WHERE T0.NAME=?", {SqlValue::Of(name)}))
          if (sign.POT_EQUAL_ID != record.equalId)
            return sign.MAIN_GROUP_ID == record.mainGroup ? kStatusConflict : kStatusWarning;
      } catch (const std::string&) {
        VolmarkBoxQuestion(owner, ModuleResourceInstance(), -1,
                           "VOLMARK System Error!\nCan not load all Potencial! [LOG:A003]", 16, 0);
      }
      return kStatusOk;
    }
    default: return kStatusUnchecked;
  }
}

void SignStatusText(int32_t origin, char* out, size_t size) {
  const std::string fresh = Trimmed(raster::CircuitTextGet(raster::kTextNew));
  std::string text;
  switch (origin) {
    case kSignNew: text = fresh; break;
    case kSignDerived: text = fresh + " ---> " + DerivedText() + "!"; break;
    case kSignExisting: text = Trimmed(raster::CircuitTextGet(raster::kTextExisting)); break;
    default: text = "-"; break;
  }
  BoundedStrCopy(out, text.c_str(), size);
}

void RefreshSignStatus(HWND dialog, bool keep) {
  const logical::PotentialDisplayRecord& record = EditedPotentialSign();
  StatusState& status = Status();
  if (!keep) status.kind = SignStatusOf(dialog, record, SignEditFlow(), &status.okEnabled);
  char text[96];
  SignStatusText(SignEditFlow().origin, text, sizeof text);
  SetDlgItemTextA(dialog, kSignStatusText, text);
  BuildPotentialDisplayText(record, text, sizeof text);
  SetDlgItemTextA(dialog, kSignDisplayText, text);
  DrawSignStatusIcon(dialog, status.kind);
  EnableWindow(GetDlgItem(dialog, IDOK), status.okEnabled ? TRUE : FALSE);
}

void DrawSignStatusIcon(HWND dialog, int32_t kind) {
  static const char* const kIcons[] = {"IconOk", "IconHand", "IconStop", "IconQuest"};
  static HICON icons[4] = {};
  if (kind < 1 || kind > 4) return;
  HWND control = GetDlgItem(dialog, kSignStatusIcon);
  if (!control) return;
  HICON& icon = icons[kind - 1];
  if (!icon) icon = LoadIconA(ModuleResourceInstance(), kIcons[kind - 1]);
  HDC dc = GetDC(control);
  if (!dc) return;
  RECT r{0, 0, GetSystemMetrics(SM_CXICON) + 1, GetSystemMetrics(SM_CYICON) + 1};
  FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
  if (icon) DrawIcon(dc, 0, 0, icon);
  ReleaseDC(control, dc);
}

}  // namespace potnumbering

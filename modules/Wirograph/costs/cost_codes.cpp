// The cost code model of the circuit diagram module's cost-code dialogs.
#include "costs/wirograph_cost_codes.h"

#include <cctype>
#include <string>

#include "raster/base/module_texts.h"
#include "frame/user_settings.h"

using namespace modulekit;

namespace {

constexpr char kListSection[] = "AparatListKod";
constexpr char kTableSection[] = "AparatTableMod";
constexpr int32_t kMinimumSize = 100;

struct CodeTexts {
  raster::CircuitText shortText;
  raster::CircuitText choice;
  int32_t markerX;
};
const CodeTexts kCodes[kCostCodeCount] = {
    {raster::kTextNew, raster::kTextNewInstallation, 425},
    {raster::kTextExisting, raster::kTextExistingInstallation, 250},
    {raster::kTextUsed, raster::kTextUsedInstallation, 268},
    {raster::kTextDismantle, raster::kTextDismantleInstallation, 443},
    {raster::kTextReplace, raster::kTextReplaceInstallation, 371},
};
constexpr int32_t kNoCodeMarkerX = 3;

// The keys of the switches and colours, in the order of the codes.
const char* const kShownKeys[kCostCodeCount] = {"NewKodIs", "OldKodIs", "UsedKodIs", "BontKodIs", "ReplKodIs"};
const char* const kPaintKeys[kCostCodeCount] = {"NewKodPaint", "OldKodPaint", "UsedKodPaint", "BontKodPaint",
                                                "ReplKodPaint"};
const char* const kColourKeys[kCostCodeCount] = {"NewKodColor", "OldKodColor", "UsedKodColor", "BontKodColor",
                                                 "ReplKodColor"};

struct PlaceKeys {
  const char* prefix;
  CostDialogPlace CostCodeValues::*place;
};
const PlaceKeys kPlaces[] = {
    {"Ap", &CostCodeValues::devices}, {"Kab", &CostCodeValues::cables}, {"Term", &CostCodeValues::terminals}};

// Each setting once, for the reader and the writer alike.
template <class Visit>
void ForEachSetting(CostCodeValues& current, CostCodeValues& saved, Visit visit) {
  const int32_t left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  const int32_t width = GetSystemMetrics(SM_CXMAXTRACK), height = GetSystemMetrics(SM_CYMAXTRACK);
  for (const PlaceKeys& p : kPlaces) {
    const std::string prefix = p.prefix;
    CostDialogPlace& c = current.*p.place;
    CostDialogPlace& s = saved.*p.place;
    visit(kListSection, prefix + "-Point.X", c.point[0], s.point[0], left, width);
    visit(kListSection, prefix + "-Point.Y", c.point[1], s.point[1], top, height);
    visit(kListSection, prefix + "-Size.X", c.size[0], s.size[0], kMinimumSize, width);
    visit(kListSection, prefix + "-Size.Y", c.size[1], s.size[1], kMinimumSize, height);
  }
  visit(kListSection, std::string("NewKod"), current.newCode, saved.newCode, 0, kCostCodeCount - 1);
  for (int32_t i = 0; i < kCostCodeCount; ++i) {
    visit(kListSection, std::string(kShownKeys[i]), current.shown[i], saved.shown[i], 0, 1);
    visit(kListSection, std::string(kPaintKeys[i]), current.painted[i], saved.painted[i], 0, 1);
    visit(kTableSection, std::string(kColourKeys[i]), current.colours[i], saved.colours[i], 0, 0xFFFFFF);
  }
  visit(kTableSection, std::string("TerminalNo"), current.terminalNo, saved.terminalNo, 0, 1);
}

// A value that is no whole number (a damaged file, a hand edit) cannot be read: the
// setting keeps its default rather than becoming 0, which would paint rows black.
bool ValueDamaged(const char* section, const char* key) {
  char text[64] = "";
  GetPrivateProfileStringA(section, key, "", text, sizeof text, SettingsFilePath());
  const char* p = text;
  while (*p == ' ' || *p == '\t') ++p;
  if (*p == 0 || *p == '*') return false;  // the reader keeps the default itself
  if (*p == '-' || *p == '+') ++p;
  if (!std::isdigit(static_cast<unsigned char>(*p))) return true;
  while (std::isdigit(static_cast<unsigned char>(*p))) ++p;
  while (*p == ' ' || *p == '\t') ++p;
  return *p != 0;
}

}  // namespace

CostCodeState& CostCodes() {
  static CostCodeState state;
  return state;
}

const char* CostCodeShortText(uint8_t code, bool device) {
  if (code >= kCostCodeCount) return "";
  if (code == kCostNew && device) return raster::CircuitTextGet(raster::kTextNewDevice);
  return raster::CircuitTextGet(kCodes[code].shortText);
}

const char* CostCodeChoiceText(uint8_t code) {
  return code < kCostCodeCount ? raster::CircuitTextGet(kCodes[code].choice) : "";
}

int32_t CostCodeMarkerX(uint8_t code) { return code < kCostCodeCount ? kCodes[code].markerX : kNoCodeMarkerX; }

void CostCodeSettingsRead() {
  CostCodeState& state = CostCodes();
  if (state.loaded) return;
  state.saved = state.current;
  ForEachSetting(state.current, state.saved,
                 [](const char* section, const std::string& key, int32_t& current, int32_t& saved, int32_t low,
                    int32_t high) {
                   if (ValueDamaged(section, key.c_str())) return;
                   SettingIntRead(section, key.c_str(), &current, &saved, low, high);
                 });
  state.loaded = 1;
}

void CostCodeSettingsWrite() {
  CostCodeState& state = CostCodes();
  if (!state.loaded) return;
  ForEachSetting(state.current, state.saved,
                 [](const char* section, const std::string& key, int32_t& current, int32_t& saved, int32_t,
                    int32_t) {
                   SettingIntWrite(section, key.c_str(), saved, current);
                   saved = current;
                 });
}

bool CostCodeShown(uint8_t storedCode) {
  return storedCode < kCostCodeCount && CostCodes().current.shown[storedCode] != 0;
}

CostRowColours CostCodeRowColours(CostRowKind kind, uint8_t storedCode, COLORREF windowColour) {
  switch (kind) {
    case kCostRowSelected: return {RGB(0, 0, 127), RGB(255, 255, 255), false};
    case kCostRowFocused: return {RGB(127, 127, 127), RGB(0, 0, 0), true};
    case kCostRowFaulty: return {RGB(192, 192, 192), RGB(255, 0, 0), true};
    case kCostRowLoaded: break;
  }
  const CostCodeValues& v = CostCodes().current;
  const bool painted = storedCode < kCostCodeCount && v.painted[storedCode];
  return {painted ? static_cast<COLORREF>(v.colours[storedCode]) : windowColour, RGB(0, 0, 0), true};
}

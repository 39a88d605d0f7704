// The copy areas' settings read from and written to User.ini.
#include "copyarea/area_settings.h"

#include "appl_dll_vez_mu.h"
#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "win32.h"

using namespace modulekit;

namespace {

constexpr const char* kSection = "FirstBlokkSets";
constexpr int32_t kMargin = 50;
constexpr int32_t kRgb = 0xFFFFFF;

CopyAreaSettings g_settings;

struct IntKey {
  const char* key;
  int32_t CopyAreaStoredSettings::*field;
  int32_t minimum, maximum;
};

// The keys with fixed limits, in the order they are read and written.
constexpr IntKey kFixedKeys[] = {
    {"Size", &CopyAreaStoredSettings::Size, 10000, 90000},
    {"Support", &CopyAreaStoredSettings::Support, 0, 1},
    {"BlokkColor", &CopyAreaStoredSettings::BlokkColor, 0, kRgb},
    {"ThisColorOn", &CopyAreaStoredSettings::ThisColorOn, 0, 1},
    {"ThisColor", &CopyAreaStoredSettings::ThisColor, 0, kRgb},
    {"PageColorOn", &CopyAreaStoredSettings::PageColorOn, 0, 1},
    {"PageColor", &CopyAreaStoredSettings::PageColor, 0, kRgb},
    {"FieldColorOn", &CopyAreaStoredSettings::FieldColorOn, 0, 1},
    {"FieldColor", &CopyAreaStoredSettings::FieldColor, 0, kRgb},
    {"ChangeColor", &CopyAreaStoredSettings::ChangeColor, 0, kRgb},
    {"KeepColor", &CopyAreaStoredSettings::KeepColor, 0, 1},
    {"SelectedColor", &CopyAreaStoredSettings::SelectedColor, 0, kRgb},
    {"DeletedColor", &CopyAreaStoredSettings::DeletedColor, 0, kRgb},
    {"RefresColor", &CopyAreaStoredSettings::RefresColor, 0, kRgb},
    {"DifferenceElemColor", &CopyAreaStoredSettings::DifferenceElemColor, 0, kRgb},
    {"LineCut", &CopyAreaStoredSettings::LineCut, 0, 1},
    {"TextCut", &CopyAreaStoredSettings::TextCut, 0, 2},
    {"SymbolCut", &CopyAreaStoredSettings::SymbolCut, 0, 2},
    {"GroupCut", &CopyAreaStoredSettings::GroupCut, 0, 2},
};

// Stored as reals, read back as integers.
constexpr IntKey kRealIntKeys[] = {
    {"Graphics", &CopyAreaStoredSettings::Graphics, 0, 1},
    {"Message", &CopyAreaStoredSettings::Message, 0, 1},
};

void Read(const IntKey& k, int32_t minimum, int32_t maximum) {
  CopyAreaStoredSettings& c = g_settings.current;
  CopyAreaStoredSettings& s = g_settings.saved;
  SettingIntRead(kSection, k.key, &(c.*k.field), &(s.*k.field), minimum, maximum);
}

void Write(const IntKey& k) {
  SettingIntWrite(kSection, k.key, g_settings.saved.*k.field, g_settings.current.*k.field);
}

}  // namespace

CopyAreaSettings& CopyAreaSettingsRecord() { return g_settings; }

void CopyAreaSettingsLoad() {
  if (g_settings.loaded) return;
  g_settings = CopyAreaSettings{};
  g_settings.loaded = true;
  SettingsDefaultFile();
  const int32_t left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  const int32_t width = GetSystemMetrics(SM_CXMAXTRACK), height = GetSystemMetrics(SM_CYMAXTRACK);
  const IntKey window[] = {{"Point.X", &CopyAreaStoredSettings::PointX, left, width - kMargin},
                           {"Point.Y", &CopyAreaStoredSettings::PointY, top, height - kMargin},
                           {"Size.X", &CopyAreaStoredSettings::SizeX, 100, width},
                           {"Size.Y", &CopyAreaStoredSettings::SizeY, 100, height}};
  for (const IntKey& k : window) Read(k, k.minimum, k.maximum);
  for (const IntKey& k : kFixedKeys) Read(k, k.minimum, k.maximum);
  LineAttribSettingsRead(kSection, &g_settings.current.Outline, &g_settings.saved.Outline);
  CopyAreaStoredSettings& c = g_settings.current;
  CopyAreaStoredSettings& s = g_settings.saved;
  SettingDoubleRead(kSection, "Distortion X", &c.DistortionX, &s.DistortionX, 0.1, 5);
  SettingDoubleRead(kSection, "Distortion Y", &c.DistortionY, &s.DistortionY, 0.1, 5);
  for (const IntKey& k : kRealIntKeys) Read(k, k.minimum, k.maximum);
}

void CopyAreaSettingsSave() {
  if (!g_settings.loaded) return;
  SettingsDefaultFile();
  CopyAreaStoredSettings& c = g_settings.current;
  CopyAreaStoredSettings& s = g_settings.saved;
  const IntKey window[] = {{"Point.X", &CopyAreaStoredSettings::PointX, 0, 0},
                           {"Point.Y", &CopyAreaStoredSettings::PointY, 0, 0},
                           {"Size.X", &CopyAreaStoredSettings::SizeX, 0, 0},
                           {"Size.Y", &CopyAreaStoredSettings::SizeY, 0, 0}};
  for (const IntKey& k : window) Write(k);
  for (const IntKey& k : kFixedKeys) Write(k);
  LineAttribSettingsWrite(kSection, &s.Outline, &c.Outline);
  SettingDoubleWrite(kSection, "Distortion X", s.DistortionX, c.DistortionX);
  SettingDoubleWrite(kSection, "Distortion Y", s.DistortionY, c.DistortionY);
  for (const IntKey& k : kRealIntKeys)
    SettingDoubleWrite(kSection, k.key, static_cast<double>(s.*k.field), static_cast<double>(c.*k.field));
  s = c;
}

CopyAreaCuts CopyAreaCurrentCuts() {
  const CopyAreaStoredSettings& c = g_settings.current;
  return {c.LineCut, c.TextCut, c.SymbolCut, g_settings.pictureCut, c.GroupCut};
}

void PlacementSupportSet(int32_t on) {
  constexpr int32_t kSupportCommandBit = 0x1000;
  g_settings.current.Support = on ? 1 : 0;
  ApplDllVezMu* host = ModuleHost();
  if (!host) return;
  if (on)
    host->CommandMenuBits |= kSupportCommandBit;
  else
    host->CommandMenuBits &= ~kSupportCommandBit;
}

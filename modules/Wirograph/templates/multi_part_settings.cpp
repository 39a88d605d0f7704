// The multi-part placing settings and their persistence.
#include "templates/multi_part_settings.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "devices/part_selection.h"
#include "frame/user_settings.h"
#include "stores/field_database.h"
#include "stores/project_state.h"
#include "stores/record_text.h"
#include "templates/part_label_sync.h"

using namespace modulekit;

namespace {

constexpr char kSection[] = "MultiDevicePart";
constexpr char kTogether[] = "MultiDevicePart_Together";
constexpr char kMechanic[] = "MultiDevicePart_Mechanic";
constexpr char kLayerSection[] = "LogicalPlan";
constexpr char kLayerKey[] = "MultiLayer";
constexpr int kCheckMultiMode = 32103;

MultiDevicePartSettings Defaults() {
  MultiDevicePartSettings s{};
  s.Set = 1;
  s.TogetherLine = LineAttrib{0, 1, 3};
  s.MechanicLine = LineAttrib{2, 7, 1};
  const int16_t sets[3] = {1, 0, 2}, poz[3] = {18, 19, 20};
  const uint8_t from[3] = {3, 0, 0};
  for (int i = 0; i < 3; ++i) {
    s.LabelSets[i].Set = sets[i];
    s.LabelSets[i].From = from[i];
    s.LabelSets[i].Poz = poz[i];
  }
  return s;
}

bool& ReadDone() {
  static bool done = false;
  return done;
}

char (&LayerNameRead())[33] {
  static char name[33] = {};
  return name;
}

int16_t Int16Read(const char* section, const char* key, int16_t field, int16_t saved, int32_t lo, int32_t hi) {
  int32_t current = field, kept = saved;
  SettingIntRead(section, key, &current, &kept, lo, hi);
  // A present value is clamped by the reader; a missing one keeps the field (a Raster
  // never set stays 0).
  return static_cast<int16_t>(current);
}

void ByteRead(const char* section, const char* key, uint8_t& field, const uint8_t& saved, uint8_t lo, uint8_t hi) {
  uint8_t current = field, kept = saved;
  SettingUByteRead(section, key, &current, &kept, lo, hi);
  field = current;
}

double DoubleRead(const char* key, double field, double saved) {
  double current = field, kept = saved;
  SettingDoubleRead(kSection, key, &current, &kept, -20.0, 20.0);
  return current;
}

void LineRead(const char* section, LineAttrib& field, const LineAttrib& saved) {
  LineAttrib current = field, kept = saved;
  LineAttribSettingsRead(section, &current, &kept);
  current.lineType = std::clamp(current.lineType, 0, 128);
  current.color = std::clamp(current.color, 0, 32);
  current.width = std::clamp(current.width, 0, 7);
  field = current;
}

std::string Key(const char* format, int i) {
  char key[32];
  std::snprintf(key, sizeof key, format, i);
  return key;
}

// The project's own settings file: project folder, name, ".All\UserSettings.ini".
std::string ProjectSettingsFile() {
  const auto& p = FieldProject();
  if (!p.projectFolder[0] || !p.projectName[0]) return {};
  return std::string(p.projectFolder) + p.projectName + ".All\\UserSettings.ini";
}

std::string LayerNameOf(const char* file) {
  char name[33] = {};
  GetPrivateProfileStringA(kLayerSection, kLayerKey, "", name, sizeof name, file);
  return name;
}

}  // namespace

MultiDevicePartSettings& MultiDeviceParts() {
  static MultiDevicePartSettings live = Defaults();
  return live;
}

MultiDevicePartSettings& MultiDevicePartsSaved() {
  static MultiDevicePartSettings saved = Defaults();
  return saved;
}

const MultiDevicePartSettings& MultiDevicePartsDefaults() {
  static const MultiDevicePartSettings defaults = Defaults();
  return defaults;
}

void MultiDevicePartSettingsReset() {
  ReadDone() = false;
  MultiDeviceParts() = Defaults();
  MultiDevicePartsSaved() = Defaults();
  MultiPartLayer() = PlacingLayer{};
  std::memset(LayerNameRead(), 0, sizeof LayerNameRead());
}

void MultiDevicePartSettingsRead() {
  if (ReadDone()) return;
  ReadDone() = true;
  MultiDevicePartSettings& s = MultiDeviceParts();
  const MultiDevicePartSettings& was = MultiDevicePartsSaved();
  // Each value lands in its own field, with its own width.
  s.PartSet = Int16Read(kSection, "PartSet", s.PartSet, was.PartSet, 0, 2);
  s.PlaceMode = Int16Read(kSection, "PlaceMode", s.PlaceMode, was.PlaceMode, 0, 1);
  s.MultiMode = Int16Read(kSection, "MultiMode", s.MultiMode, was.MultiMode, 0, 1);
  s.Raster = Int16Read(kSection, "Raster", s.Raster, was.Raster, 1, 20);
  s.Set = Int16Read(kSection, "Set", s.Set, was.Set, 0, 3);
  LineRead(kTogether, s.TogetherLine, was.TogetherLine);
  LineRead(kMechanic, s.MechanicLine, was.MechanicLine);
  s.UpSide = DoubleRead("UpSide", s.UpSide, was.UpSide);
  s.DownSide = DoubleRead("DownSide", s.DownSide, was.DownSide);
  s.LeftSide = DoubleRead("LeftSide", s.LeftSide, was.LeftSide);
  s.RightSide = DoubleRead("RightSide", s.RightSide, was.RightSide);
  s.UpLine = DoubleRead("UpLine", s.UpLine, was.UpLine);
  s.LeftLine = DoubleRead("LeftLine", s.LeftLine, was.LeftLine);
  s.RightLine = DoubleRead("RightLine", s.RightLine, was.RightLine);
  for (int i = 0; i < 3; ++i) {
    PartLabelSet& l = s.LabelSets[i];
    const PartLabelSet& w = was.LabelSets[i];
    l.Set = Int16Read(kSection, Key("Set-%i", i + 1).c_str(), l.Set, w.Set, 0, 3);
    ByteRead(kSection, Key("From-%i", i + 1).c_str(), l.From, w.From, 0, 7);
    l.Poz = Int16Read(kSection, Key("Poz-%i", i + 1).c_str(), l.Poz, w.Poz, 0, 32);
    ByteRead(kSection, Key("Rotate-%i", i + 1).c_str(), l.Rotate, w.Rotate, 0, 1);
    char current[73], kept[73];
    std::memcpy(current, l.PartName, sizeof current);
    std::memcpy(kept, w.PartName, sizeof kept);
    SettingTextRead(kSection, Key("PartName-%i", i + 1).c_str(), current, kept, 72);
    current[72] = 0;
    std::memcpy(l.PartName, current, sizeof current);
  }
  MultiDevicePartsSaved() = s;
  // The layer's name: the user's file, then the project's own, whose value wins.
  std::string name = LayerNameOf(SettingsFilePath());
  const std::string project = ProjectSettingsFile();
  if (!project.empty()) {
    const std::string own = LayerNameOf(project.c_str());
    if (!own.empty()) name = own;
  }
  RecordTextSet(LayerNameRead(), name.c_str());
  RecordTextSet(MultiPartLayer().name, name.c_str());
  LayerByNameSync(1);
}

void MultiDevicePartSettingsWrite() {
  MultiDevicePartSettings& s = MultiDeviceParts();
  MultiDevicePartSettings& was = MultiDevicePartsSaved();
  SettingIntWrite(kSection, "PartSet", was.PartSet, s.PartSet);
  SettingIntWrite(kSection, "PlaceMode", was.PlaceMode, s.PlaceMode);
  SettingIntWrite(kSection, "MultiMode", was.MultiMode, s.MultiMode);
  SettingIntWrite(kSection, "Raster", was.Raster, s.Raster);
  SettingIntWrite(kSection, "Set", was.Set, s.Set);
  LineAttribSettingsWrite(kTogether, &was.TogetherLine, &s.TogetherLine);
  LineAttribSettingsWrite(kMechanic, &was.MechanicLine, &s.MechanicLine);
  SettingDoubleWrite(kSection, "UpSide", was.UpSide, s.UpSide);
  SettingDoubleWrite(kSection, "DownSide", was.DownSide, s.DownSide);
  SettingDoubleWrite(kSection, "LeftSide", was.LeftSide, s.LeftSide);
  SettingDoubleWrite(kSection, "RightSide", was.RightSide, s.RightSide);
  SettingDoubleWrite(kSection, "UpLine", was.UpLine, s.UpLine);
  SettingDoubleWrite(kSection, "LeftLine", was.LeftLine, s.LeftLine);
  SettingDoubleWrite(kSection, "RightLine", was.RightLine, s.RightLine);
  for (int i = 0; i < 3; ++i) {
    PartLabelSet& l = s.LabelSets[i];
    PartLabelSet& w = was.LabelSets[i];
    SettingIntWrite(kSection, Key("Set-%i", i + 1).c_str(), w.Set, l.Set);
    SettingIntWrite(kSection, Key("From-%i", i + 1).c_str(), w.From, l.From);
    SettingIntWrite(kSection, Key("Poz-%i", i + 1).c_str(), w.Poz, l.Poz);
    SettingIntWrite(kSection, Key("Rotate-%i", i + 1).c_str(), w.Rotate, l.Rotate);
    char kept[73];
    std::memcpy(kept, w.PartName, sizeof kept);
    kept[72] = 0;
    char current[73];
    std::memcpy(current, l.PartName, sizeof current);
    current[72] = 0;
    SettingTextWrite(kSection, Key("PartName-%i", i + 1).c_str(), kept, current);
  }
  LayerByNameSync(0);
  const char* name = MultiPartLayer().name;
  if (std::strcmp(name, LayerNameRead()) != 0) {
    WritePrivateProfileStringA(kLayerSection, kLayerKey, name, SettingsFilePath());
    const std::string project = ProjectSettingsFile();
    if (!project.empty()) WritePrivateProfileStringA(kLayerSection, kLayerKey, name, project.c_str());
    RecordTextSet(LayerNameRead(), name);
  }
  was = s;
}

int32_t MultiPartRasterGet() {
  MultiDevicePartSettingsRead();
  return MultiDeviceParts().Raster;
}

int32_t IsMultiModeActive() {
  MultiDevicePartSettingsRead();
  const MultiDevicePartSettings& s = MultiDeviceParts();
  return s.MultiMode == 1 && s.PlaceMode == 1 && PartSelectionMax() > 1 ? 1 : 0;
}

void MultiModeShow(HWND dialog) {
  MultiDevicePartSettingsRead();
  const MultiDevicePartSettings& s = MultiDeviceParts();
  const bool several = PartSelectionMax() > 1;
  EnableWindow(GetDlgItem(dialog, kCheckMultiMode), s.PlaceMode == 1 && several ? TRUE : FALSE);
  CheckDlgButton(dialog, kCheckMultiMode, s.MultiMode == 1 && several ? BST_CHECKED : BST_UNCHECKED);
}

void MultiModeToggle(HWND dialog) {
  MultiDevicePartSettings& s = MultiDeviceParts();
  if (s.PlaceMode != 1 || PartSelectionMax() <= 1) {
    MessageBeep(0);
    return;
  }
  s.MultiMode = s.MultiMode ? 0 : 1;
  MultiModeShow(dialog);
}

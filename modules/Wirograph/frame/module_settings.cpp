// The circuit diagram module's settings dialog and the user's template of the project
// settings record.
#include "frame/module_settings.h"

#include <cstring>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "dialog_place.h"
#include "frame/circuit_module.h"
#include "frame/module_entry.h"
#include "frame/module_root.h"
#include "frame/user_settings.h"
#include "paths.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

namespace {

constexpr char kWireSection[] = "LogicalWireCable";
constexpr char kTemplateFile[] = "TarvoWin32\\UserSettings\\Project.Sta";
constexpr int32_t kRecordBytes = static_cast<int32_t>(sizeof(ProjectSettingsRecord));
constexpr int32_t kPotentialOption = 1;
constexpr int32_t kPotentialSubOptions[2] = {0x200, 0x400};
constexpr int32_t kDisplayBit = 0x1000;
constexpr int32_t kGostStandard = 0x10000;
constexpr int32_t kHelpContext = 105;

enum Control {
  kCableMode = 1107,
  kCableSign = 32105,
  kAnimate = 1824,
  kBoxConnect = 1663,
  kDisplay = 32101,
  kPotential = 32102,
  kPotentialFirst = 32103,
  kPotentialSecond = 32104,
  kToolTips = 1516,
  kDefaults = 1120,
  kSave = 1121,
  kLoad = 1122,
  kHelp = 2082,
};

// The working values of the dialog; what was read comes back with Cancel.
struct SettingsDialogState {
  int32_t animate = 0;
  int32_t boxConnect = 0;
  int32_t toolTips = 0;
  int32_t toolTipsAtStart = 0;
};
SettingsDialogState g_dialog;

std::string TemplatePath() { return std::string(ModuleInstallRoot()) + kTemplateFile; }

void Check(HWND dialog, int32_t id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }

void Show(HWND dialog) {
  ProjectSettingsRecord& record = CurrentProjectSettings();
  const WireCableSettings& wire = WireCable();
  Check(dialog, kCableMode, wire.cableMode != 0);
  Check(dialog, kCableSign, wire.cableSignWithinPlace != 0);
  Check(dialog, kAnimate, g_dialog.animate != 0);
  Check(dialog, kBoxConnect, g_dialog.boxConnect != 0);
  Check(dialog, kDisplay, (record.optionBits & kDisplayBit) != 0);
  Check(dialog, kPotential, (record.optionFlags & kPotentialOption) != 0);
  Check(dialog, kPotentialFirst, (record.optionFlags & kPotentialSubOptions[0]) != 0);
  Check(dialog, kPotentialSecond, (record.optionFlags & kPotentialSubOptions[1]) != 0);
  Check(dialog, kToolTips, g_dialog.toolTips != 0);
  const BOOL potentials = SettingsFlagTest(record, 0) ? TRUE : FALSE;
  EnableWindow(GetDlgItem(dialog, kPotentialFirst), potentials);
  EnableWindow(GetDlgItem(dialog, kPotentialSecond), potentials);
}

void Init(HWND dialog) {
  if (ApplDllVezMu* host = ModuleHost()) DialogBoxKozepre(host->MainWindowHandle, dialog);
  WireCableSettingsRead();
  const CircuitModuleState& m = CircuitModule();
  g_dialog.animate = m.animateCursor;
  g_dialog.boxConnect = m.boxConnect;
  g_dialog.toolTips = g_dialog.toolTipsAtStart = GetToolTipState();
  const BOOL writable = ProjectState().projectWritable ? TRUE : FALSE;
  for (int32_t id : {IDOK, static_cast<int>(kLoad), static_cast<int>(kDefaults)})
    EnableWindow(GetDlgItem(dialog, id), writable);
  Show(dialog);
}

void Toggle(int32_t& value) { value = value ? 0 : 1; }

// The record's words are read and written by name: the record is packed.
void OptionFlagToggle(int32_t bit) {
  ProjectSettingsRecord& record = CurrentProjectSettings();
  record.optionFlags = record.optionFlags ^ bit;
  record.changed = 1;
}

void DisplayBitToggle() {
  ProjectSettingsRecord& record = CurrentProjectSettings();
  record.optionBits = record.optionBits ^ kDisplayBit;
  record.changed = 1;
}

void Defaults() {
  ProjectSettingsRecord& record = CurrentProjectSettings();
  const ApplDllVezMu* host = ModuleHost();
  const bool gost = host && (host->SystemOptionBits & kGostStandard);
  record.optionFlags = gost ? 0x601 : 0;
  record.optionWord2 = gost ? 1 : 0;
  record.changed = 1;
}

// OK: the settings of the user settings file that changed are written.
void Accept() {
  WireCableSettings& wire = WireCable();
  SettingIntWrite(kWireSection, "CableMode", wire.savedCableMode, wire.cableMode);
  SettingIntWrite(kWireSection, "CableSignWithinPlace", wire.savedCableSignWithinPlace, wire.cableSignWithinPlace);
  wire.savedCableMode = wire.cableMode;
  wire.savedCableSignWithinPlace = wire.cableSignWithinPlace;
  CircuitModuleState& m = CircuitModule();
  SettingIntWrite("AnimateCursor", "IsAnimate", m.animateCursor, g_dialog.animate);
  SettingIntWrite("BoxConnectMod", "IsBoxConnect", m.boxConnect, g_dialog.boxConnect);
  m.animateCursor = g_dialog.animate;
  m.boxConnect = g_dialog.boxConnect;
}

void Cancel() {
  if (g_dialog.toolTips != g_dialog.toolTipsAtStart) SetToolTipState(g_dialog.toolTipsAtStart);
}

void Load(HWND dialog) {
  const int32_t refused = SettingsTemplateLoad(CurrentProjectSettings());
  if (refused) VolmarkBoxQuestion(dialog, ModuleResourceInstance(), refused, TemplatePath().c_str(), MB_ICONHAND, 0);
  Show(dialog);
}

}  // namespace

WireCableSettings& WireCable() {
  static WireCableSettings settings;
  return settings;
}

void WireCableSettingsRead() {
  WireCableSettings& wire = WireCable();
  if (wire.loaded) return;
  SettingIntRead(kWireSection, "CableMode", &wire.cableMode, &wire.savedCableMode, 0, 1);
  SettingIntRead(kWireSection, "CableSignWithinPlace", &wire.cableSignWithinPlace, &wire.savedCableSignWithinPlace,
                 0, 1);
  wire.loaded = 1;
}

void SettingsTemplateSave(ProjectSettingsRecord& record) {
  const uint8_t changed = record.changed;
  record.changed = 1;
  SaveDataState(TemplatePath().c_str(), &record, kRecordBytes);
  record.changed = changed;
}

int32_t SettingsTemplateLoad(ProjectSettingsRecord& record) {
  HANDLE file = CreateFileA(TemplatePath().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return kTemplateRefused;
  // One byte more than a record tells a longer file from a whole one.
  std::vector<uint8_t> bytes(static_cast<size_t>(kRecordBytes) + 1);
  DWORD got = 0;
  const BOOL read = ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr);
  CloseHandle(file);
  if (!read || got != static_cast<DWORD>(kRecordBytes)) return kTemplateRefused;
  ProjectSettingsRecord loaded;
  std::memcpy(&loaded, bytes.data(), sizeof loaded);
  ProjectSettingsUpgrade(loaded);
  const uint8_t field = record.currentField;
  record = loaded;
  record.currentField = field;
  record.changed = 1;
  return 0;
}

void ModuleSettingsBox(HWND owner) {
  ProjectSettingsRecord& record = CurrentProjectSettings();
  const ProjectSettingsRecord copy = record;
  const INT_PTR result =
      DialogBoxParamA(ModuleResourceInstance(), "SetAramTervBox", owner, ModuleSettingsDlgProc, 0);
  if (result == 0) {
    if (record.changed != 255 && record.changed > 0) {
      record = copy;
      ProjectStateSave(record);
    }
    return;
  }
  ProjectStateSave(record);
  UpdateModuleToolbar();
}

INT_PTR CALLBACK ModuleSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      Init(dialog);
      return TRUE;
    case WM_HELP: {
      char help[260] = "";
      SetSystemHelpName("Settings", help, sizeof help);
      HtmlHelpA(GetDesktopWindow(), help, HH_HELP_CONTEXT, kHelpContext);
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: Accept(); EndDialog(dialog, 1); return TRUE;
        case IDCANCEL: Cancel(); EndDialog(dialog, 0); return TRUE;
        case kCableMode: Toggle(WireCable().cableMode); return TRUE;
        case kCableSign: Toggle(WireCable().cableSignWithinPlace); return TRUE;
        case kAnimate: Toggle(g_dialog.animate); return TRUE;
        case kBoxConnect: Toggle(g_dialog.boxConnect); return TRUE;
        case kToolTips:
          Toggle(g_dialog.toolTips);
          SetToolTipState(g_dialog.toolTips);
          return TRUE;
        case kDisplay: DisplayBitToggle(); Show(dialog); return TRUE;
        case kPotential: OptionFlagToggle(kPotentialOption); Show(dialog); return TRUE;
        case kPotentialFirst: OptionFlagToggle(kPotentialSubOptions[0]); return TRUE;
        case kPotentialSecond: OptionFlagToggle(kPotentialSubOptions[1]); return TRUE;
        case kDefaults: Defaults(); Show(dialog); return TRUE;
        case kSave: SettingsTemplateSave(CurrentProjectSettings()); return TRUE;
        case kLoad: Load(dialog); return TRUE;
        case kHelp: SendMessageA(dialog, WM_HELP, 0, 0); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

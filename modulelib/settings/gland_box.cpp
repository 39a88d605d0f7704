// The cable gland selection box.
#include "settings/gland_box.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "catpicker.h"
#include "cp1250.h"
#include "frame/ell.h"
#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "optical_data.h"
#include "paths.h"
#include "segbase.h"
#include "settings/settings_box.h"
#include "moduleentry/catalogue_loaders.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace settings {

namespace {

constexpr char kSection[] = "PlaceCables";
constexpr int kHelpTopic = 131;
constexpr int kIpText = 32123;
constexpr int kIpButton = 32124;
constexpr int kIpCompare = 32104;
constexpr int kIpComparePlus = 32105;
constexpr int kUseMaterial = 32106;
constexpr int kProjectData = 32110;
constexpr int kPick = 32109;
constexpr int kManufacturerName = 4102;
constexpr int kDataSheet = 4103;
constexpr int kLogo = 4104;
constexpr int kGroupName = 32107;
constexpr int kSubGroupName = 32108;
constexpr int kSubGroupSetBox = 32307;
constexpr int kGroupSetBox = 32308;
constexpr int kSaveDefault = 4006;
constexpr int kLoadDefault = 4007;
constexpr int kMaterialKind = 8;
constexpr int kGlandPropertyKind = 3;
constexpr int kLibraryMissing = 11;
constexpr int kOwnCatalogueUnit = 12;
constexpr int kShownWithMaterial[] = {32206, 4102, 4105, 4104, 32207, 32107, 32307};
constexpr int kShownWithGroup[] = {32208, 32108, 32308};
constexpr int kNameSize = 41;
// The property name in the electrical text table.
constexpr int kPropertyNameText = 6209;

ToolTipList g_tips = {};

using SetTorzsMainProc = decltype(&SetTorzsMain);
using SetAnyagProc = decltype(&SetAnyag);

void Text(char* field, int size, const char* text) {
  std::memset(field, 0, static_cast<size_t>(size));
  std::snprintf(field, static_cast<size_t>(size), "%s", text);
}

void IpShow(HWND dialog) {
  char text[16] = "";
  IPTextSet(Gland().ip, text, sizeof text);
  SetDlgItemTextA(dialog, kIpText, text);
}

void Check(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }
void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }

void GlandSelectControlsShow(HWND dialog) {
  const GlandSelection& r = Gland().current;
  const bool material = r.dataBaseSet != 0;
  const bool s = material && r.subGroupId > 0;
  const bool group = s && r.groupId >= 1 && r.subGroupSet;
  Check(dialog, kIpCompare, r.ipCompare);
  Check(dialog, kIpComparePlus, r.ipCompare && r.ipComparePlus);
  Enable(dialog, kIpComparePlus, r.ipCompare);
  Check(dialog, kUseMaterial, material);
  Check(dialog, kProjectData, r.projectDataSet);
  Enable(dialog, kProjectData, !material);
  for (int id : kShownWithMaterial) Enable(dialog, id, s);
  Enable(dialog, kDataSheet, s && r.manufacturer.Name[0]);
  for (int id : kShownWithGroup) Enable(dialog, id, group);
  Enable(dialog, kPick, material);
  char name[64] = "";
  if (s) GetManufacturerNameText(r.manufacturer, 1, name, sizeof name);
  SetDlgItemTextA(dialog, kManufacturerName, name);
  const std::string none = "- Nincs kijelölve"_cp.c_str();
  std::string groupText, subGroupText;
  if (s) groupText = r.subGroupSet ? std::string(r.groupName, strnlen(r.groupName, kNameSize)) : none;
  if (s && r.groupId >= 1)
    subGroupText = r.groupSet && r.subGroupSet ? std::string(r.subGroupName, strnlen(r.subGroupName, kNameSize)) : none;
  SetDlgItemTextA(dialog, kGroupName, groupText.c_str());
  SetDlgItemTextA(dialog, kSubGroupName, subGroupText.c_str());
  Check(dialog, kSubGroupSetBox, material && r.subGroupSet);
  Check(dialog, kGroupSetBox, material && r.groupSet && r.subGroupSet);
  InvalidateRect(GetDlgItem(dialog, kLogo), nullptr, TRUE);
}

void IntKeys(bool write) {
  GlandSelection& c = Gland().current;
  GlandSelection& s = Gland().stored;
  const struct {
    const char* key;
    int32_t* current;
    int32_t* stored;
    int32_t minimum, maximum;
  } keys[] = {{"Select.DataBaseSet", &c.dataBaseSet, &s.dataBaseSet, 0, 1},
              {"Select.Version", &c.manufacturer.VersionNumber, &s.manufacturer.VersionNumber, 0, 1000000},
              {"Select.GroupId", &c.groupId, &s.groupId, 1, 64},
              {"Select.SubGroupId", &c.subGroupId, &s.subGroupId, 1, 2048},
              {"Select.MaterialId", &c.materialId, &s.materialId, 1, 8192},
              {"Select.GroupSet", &c.groupSet, &s.groupSet, 0, 1},
              {"Select.SubGroupSet", &c.subGroupSet, &s.subGroupSet, 0, 1},
              {"Select.ProjectDataSet", &c.projectDataSet, &s.projectDataSet, 0, 1},
              {"Select.IPCompare", &c.ipCompare, &s.ipCompare, 0, 1},
              {"Select.IPComparePlus", &c.ipComparePlus, &s.ipComparePlus, 0, 1}};
  for (const auto& k : keys) {
    if (write) SettingIntWrite(kSection, k.key, *k.stored, *k.current);
    else SettingIntRead(kSection, k.key, k.current, k.stored, k.minimum, k.maximum);
  }
  const struct {
    const char* key;
    char* current;
    char* stored;
    int size;
  } texts[] = {{"Select.DataName", c.manufacturer.Name, s.manufacturer.Name, QUALIFIED_NAME_SIZE},
               {"Select.GroupName", c.groupName, s.groupName, kNameSize},
               {"Select.SubGroupName", c.subGroupName, s.subGroupName, kNameSize}};
  for (const auto& t : texts) {
    if (write) SettingTextWrite(kSection, t.key, t.stored, t.current);
    else SettingTextRead(kSection, t.key, t.current, t.stored, t.size);
  }
}

void Message(HWND owner, const char* what) {
  VolmarkBoxQuestion(owner, ModuleResourceInstance(), kLibraryMissing, what, 16, 0);
}

// The question over a material of another property kind: true to pick again.
bool PickAgain(HWND owner) {
  const std::string property = ElectricalBlockText(kPropertyNameText);
  const std::string text = std::string("Ez az elem nem '"_cp.c_str()) + property + "' tulajdonságú!\n"_cp.c_str() +
                           "Ha ezt választja, akkor az automatikus kiválasztás során soha nem lesz eredményes találat!"_cp.c_str() +
                           "\nEzért ezt az elemet nem lehet kiválasztani!"_cp.c_str() +
                           "\nVálaszt másik elemet! [Igen]"_cp.c_str() + "\nMost nem! [Nem]"_cp.c_str();
  return VolmarkBoxQuestion(owner, nullptr, -1, text.c_str(), 16, 3) != IDNO;
}

// One pick: 0 stored or the library missing, 1 nothing stored, 2 to be picked again.
int PickOnce(HWND owner, GlandSelection& record, int check, GlandMaterialPicked* picked) {
  char path[MAX_PATH] = "";
  InsertDriveName("\\TarvoWin32\\Volmark\\Catpicker.dll", path, sizeof path);
  HMODULE library = LoadLibraryA(path);
  if (!library) {
    Message(owner, "Catpicker.Dll");
    return 0;
  }
  auto done = [&](int result) {
    FreeLibrary(library);
    return result;
  };
  auto start = reinterpret_cast<SetTorzsMainProc>(GetProcAddress(library, "SetTorzsMain"));
  if (!start) {
    Message(owner, "Proc: SetTorzsMain");
    return done(1);
  }
  if (start(ModuleHost(), ModuleEll()) == 0) return done(1);
  auto select = reinterpret_cast<SetAnyagProc>(GetProcAddress(library, "SetAnyag"));
  if (!select) {
    Message(owner, "Proc: SetAnyag");
    return done(1);
  }
  int32_t number = record.subGroupId > 0 ? record.subGroupId : -1;
  int32_t material = record.materialId >= 1 ? record.materialId : -1;
  char name[kNameSize] = "", filter1[kNameSize] = "", filter2[16] = "";
  char database[QUALIFIED_NAME_SIZE + 1] = "";
  std::memcpy(database, record.manufacturer.Name, QUALIFIED_NAME_SIZE);
  if (select(owner, &number, &material, name, filter1, filter2, record.projectDataSet ? 34 : 32, database, 3) == 0 ||
      number <= 0)
    return done(1);
  const QualifiedDatabaseEntry* entry = nullptr;
  const int unit = MaterialUnit(&entry);
  if (unit == 0) return done(1);
  uint8_t properties[kMaterialPropertiesSize] = {};
  int16_t group = 0;
  int read = 0;
  char groupName[kNameSize] = "";
  // The properties are the material's (level 3); the group's element gives its main group.
  const bool readable = material > 0 && LoadMaterialProperies(unit, material, properties) == 0 &&
                        DataBaseSegmensRead(unit, 2, number, 2, &group, sizeof group, &read) == 0 &&
                        DataBaseNameRead(unit, 1, group, groupName, kNameSize - 1) >= 0 && group > 0;
  if (!entry) DataBaseUnitClose(kOwnCatalogueUnit);
  if (!readable) return done(1);
  int32_t kind = 0;
  std::memcpy(&kind, properties + 6, sizeof kind);
  if (check && kind != kGlandPropertyKind) return done(PickAgain(owner) ? 2 : 1);
  record.groupId = group;
  record.subGroupId = number;
  record.materialId = material;
  record.dataBaseSet = 1;
  record.groupSet = 1;
  record.subGroupSet = 1;
  std::memset(&record.manufacturer, 0, sizeof record.manufacturer);
  if (entry) {
    std::memcpy(record.manufacturer.Name, entry->Name, QUALIFIED_NAME_SIZE);
    record.manufacturer.VersionNumber = entry->VersionNumber;
  }
  Text(record.groupName, kNameSize, groupName);
  Text(record.subGroupName, kNameSize, name);
  if (picked) {
    std::memcpy(picked->properties, properties, sizeof picked->properties);
    Text(picked->name, sizeof picked->name, filter1);
    Text(picked->number, sizeof picked->number, filter2);
  }
  return done(0);
}

bool Command(HWND dialog, int id) {
  GlandSettings& g = Gland();
  GlandSelection& r = g.current;
  switch (id) {
    case kIpCompare: r.ipCompare = !r.ipCompare; break;
    case kIpComparePlus: r.ipComparePlus = !r.ipComparePlus; break;
    case kUseMaterial: r.dataBaseSet = !r.dataBaseSet; break;
    case kProjectData: r.projectDataSet = !r.projectDataSet; break;
    case kSubGroupSetBox: r.subGroupSet = !r.subGroupSet; break;
    case kGroupSetBox: r.groupSet = !r.groupSet; break;
    case kPick:
      if (GlandMaterialPick(dialog, r, 1) != 0) return true;
      break;
    case kDataSheet: GetQualifiedDataBase_Property(dialog, r.manufacturer, kMaterialKind, kDataSheet); return true;
    case kIpButton:
      if (IPSet(dialog, kIpText, &g.ip)) {
        g.ip &= 0xFFFF;
        IpShow(dialog);
      }
      return true;
    case kSaveDefault: PlaceCablesSelectSaveForced(); return true;
    case kLoadDefault: {
      const GlandSelection stored = g.stored;
      PlaceCablesSelectRead();
      g.stored = stored;
      break;
    }
    case kSettingsHelp: SettingsBoxHelp(kHelpTopic); return true;
    case IDOK: EndDialog(dialog, 1); return true;
    case IDCANCEL: EndDialog(dialog, 0); return true;
    default: return false;
  }
  GlandSelectControlsShow(dialog);
  return true;
}

}  // namespace

GlandSettings& Gland() {
  static GlandSettings settings;
  return settings;
}

void GlandSelectRecordInit(GlandSelection& record) {
  std::memset(&record, 0, sizeof record);
  record.ipCompare = 1;
  record.ipComparePlus = 1;
  record.ipMatch = IPCompare(Gland().ip, Gland().ip) >= 0 ? 1 : 0;
}

void PlaceCablesSelectRead() { IntKeys(false); }
void PlaceCablesSelectWrite() { IntKeys(true); }

void PlaceCablesSelectSaveForced() {
  SettingsForceWriteOn();
  PlaceCablesSelectWrite();
  SettingsForceWriteOff();
}

void PlaceCablesIpRead() {
  GlandSettings& g = Gland();
  int32_t solid = g.ip & 0xFF, liquid = (g.ip >> 8) & 0xFF;
  int32_t storedSolid = solid, storedLiquid = liquid;
  SettingIntRead(kSection, "Ip.Solid", &solid, &storedSolid, 0, 7);
  SettingIntRead(kSection, "Ip.Liquid", &liquid, &storedLiquid, 0, 10);
  g.ip = solid | (liquid << 8);
  g.ipStored = g.ip;
}

void PlaceCablesIpWrite() {
  GlandSettings& g = Gland();
  SettingIntWrite(kSection, "Ip.Solid", g.ipStored & 0xFF, g.ip & 0xFF);
  SettingIntWrite(kSection, "Ip.Liquid", (g.ipStored >> 8) & 0xFF, (g.ip >> 8) & 0xFF);
  g.ipStored = g.ip;
}

int GlandMaterialPick(HWND owner, GlandSelection& record, int check, GlandMaterialPicked* picked) {
  for (;;) {
    const int result = PickOnce(owner, record, check, picked);
    if (result != 2) return result;
  }
}

void GlandSettingsLoad() {
  GlandSettings& g = Gland();
  if (!g.ipRead) {
    PlaceCablesIpRead();
    g.ipRead = true;
  }
  if (g.loaded) return;
  GlandSelection record;
  GlandSelectRecordInit(record);
  g.defaults = record;
  g.current = record;
  g.stored = record;
  PlaceCablesSelectRead();
  SettingsFileSet(SettingsProjectIniPath().c_str());
  PlaceCablesSelectRead();
  SettingsFileSet("");
  g.stored = g.current;
  g.loaded = true;
}

void GlandSettingsProjectWrite() {
  // Only what the designer changed goes into the project's file; the rest it takes
  // from the user's file, as it did when it was read.
  SettingsFileSet(SettingsProjectIniPath().c_str());
  SettingsForceWriteOff();
  PlaceCablesSelectWrite();
  SettingsFileSet("");
}

INT_PTR TomszelenceModBoxOpen(HWND owner) {
  GlandSettings& g = Gland();
  GlandSettingsLoad();
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "SetTomszelenceModBox", owner,
                                         SetTomszelenceModDlg, 0);
  if (result == 1) {
    PlaceCablesIpWrite();
    GlandSettingsProjectWrite();
    g.stored = g.current;
  } else {
    g.current = g.stored;
  }
  return result;
}

INT_PTR CALLBACK SetTomszelenceModDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      IpShow(dialog);
      CheckDlgButton(dialog, 32102, BST_CHECKED);
      GlandSelectControlsShow(dialog);
      g_tips = {};
      SetToolTipWindow(&g_tips, dialog, kDataSheet, 1673, 1);
      SetToolTipWindow(&g_tips, dialog, kIpButton, 1675, 1);
      return TRUE;
    case WM_COMMAND: return Command(dialog, LOWORD(wParam)) ? TRUE : FALSE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item || item->CtlID != kLogo) return FALSE;
      const GlandSelection& r = Gland().current;
      DrawManufacturerLogoButton(dialog, kLogo, r.manufacturer, kMaterialKind, r.dataBaseSet ? 1 : 0);
      return TRUE;
    }
    case WM_HELP: SettingsBoxHelp(kHelpTopic); return TRUE;
    default: {
      INT_PTR result = FALSE;
      SettingsTipMessage(g_tips, dialog, message, wParam, lParam, result);
      return result;
    }
  }
}

}  // namespace settings

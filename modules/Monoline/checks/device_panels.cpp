// The device identification panels of the BELIX and PELO/SORAN device dialogs: the
// content worked out from the kind tables, then shown control by control.
#include "checks/device_panels.h"

#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "checks/device_field_locate.h"
#include "device_kinds.h"
#include "frame/module_shell.h"
#include "frame/name_lists.h"
#include "iec/equipment_type_kinds.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/catalogue_records.h"
#include "utilitymode/utility_mode.h"
#include "volmarkmain.h"
#include "stores/designations.h"
#include "win32_user.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kKindName = 32101, kVoltageCaption = 32102, kVoltageText = 32104, kDeviceText = 1690;
constexpr int kLabels[3] = {32103, 32105, 32107};
constexpr int kValues[3] = {10501, 10502, 10503};
constexpr int kPhaseGroup = 32110;
constexpr int kPhaseBoxes[4] = {32111, 32112, 32113, 32114};
constexpr int kSecondSide[3] = {32120, 32121, 32122};
constexpr int kThirdSide[3] = {32123, 32124, 32125};
constexpr int kKindButton = 1237, kExtendedButton = 1819;
constexpr int kMemberSwitch = 32128, kEnclosureBox = 32129, kEnclosureText = 32130, kEnclosingName = 32131;
constexpr int32_t kMemberState = 3, kEnclosedState = 2;
constexpr int32_t kPeloTransformers[3] = {17, 21, 22};
constexpr int32_t kLabelPrefixText = 194, kNoEquipmentTypeText = 403;

// The electrical shell's text over its built-in default.
template <size_t N>
void ShellText(char (&out)[N], int32_t id, const char* fallback) {
  std::snprintf(out, N, "%s", fallback);
  char text[N] = "";
  ElSysString(id, text, static_cast<int32_t>(N));
  if (text[0]) std::memcpy(out, text, N);
}

// The data label prefix, loaded once per module run.
const char* IecLabelPrefix() {
  static char prefix[17] = "";
  if (!prefix[0]) ShellText(prefix, kLabelPrefixText, "Adat...1. ......");
  return prefix;
}

template <size_t N>
void Put(char (&out)[N], const char* text) {
  const size_t length = text ? strnlen(text, N - 1) : 0;
  if (length) std::memcpy(out, text, length);
  out[length] = 0;
}

// The three values of the tab-separated text, empty when the caller has no data.
void ValuesSplit(DevicePanelContent& c, int32_t dataCount, const char* dataValues) {
  char text[64] = "";
  Put(text, dataValues);
  TabTextSplit3(text, c.values[0], c.values[1], c.values[2]);
  if (dataCount <= 0)
    for (auto& value : c.values) value[0] = 0;
}

// The shell's prefix and the value's number for each value that is there; a value that
// begins with "?" is then shown empty.
void IecPrefixLabels(DevicePanelContent& c) {
  for (int i = 0; i < 3; ++i) {
    if (c.values[i][0]) std::snprintf(c.labels[i], sizeof c.labels[i], "%.16s %i", IecLabelPrefix(), i + 1);
    if (c.values[i][0] == '?') c.values[i][0] = 0;
  }
}

// A label that is given: neither empty nor "?".
bool Named(const char* name) { return name[0] && std::strcmp(name, "?") != 0; }

// Labels given by a record's three names, in order, up to the first that is empty or "?".
void LabelsChained(DevicePanelContent& c, const char (&names)[3][21]) {
  for (int i = 0; i < 3; ++i) {
    if (!Named(names[i])) break;
    Put(c.labels[i], names[i]);
  }
}

// "Adat 1"-"Adat 3" for the values that are there, when the kind gives no labels.
void GenericLabels(DevicePanelContent& c) {
  for (int i = 0; i < 3; ++i) {
    if (c.values[i][0]) std::snprintf(c.labels[i], sizeof c.labels[i], "Adat %i", i + 1);
    else c.labels[i][0] = 0;
  }
}

void BelixKindTake(DevicePanelContent& c, int32_t code) {
  int32_t kind = code, voltage = 0;
  if (!BelixCodeIdentify(&kind, &voltage)) {
    Put(c.kindName, "Belix ismeretlen!!!");
    Put(c.voltage, "?kV");
    GenericLabels(c);
    return;
  }
  const BelixElementKind& row = BelixElementKindTable()[kind];
  c.identified = true;
  std::snprintf(c.kindName, sizeof c.kindName, "%.*s", static_cast<int>(sizeof row.displayName), row.displayName);
  Put(c.voltage, BelixVoltageTexts[voltage]);
  for (int i = 0; i < 3; ++i)
    std::snprintf(c.labels[i], sizeof c.labels[i], "%.*s", static_cast<int>(sizeof row.dataLabel[i]), row.dataLabel[i]);
  c.phases = row.perPhase != 0;
  c.transformer = kind == kBelixTransformerKind;
  c.kindButton = kind == kBelixEnclosedKind;
}

void Show(HWND dialog, int id, bool shown) { ShowWindow(GetDlgItem(dialog, id), shown ? SW_SHOW : SW_HIDE); }
void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }

int32_t HostEdit() {
  const ApplDllVezMu* host = ModuleHost();
  return host ? host->EditAllowed : 0;
}

// A further voltage side: its switch, its place's full designation ("=?" without one)
// and its button, enabled while the page has enough voltage systems.
void SideShow(HWND dialog, const int (&ids)[3], int32_t field, int32_t place, bool present, int32_t enable) {
  char text[80] = "=?";
  if (field >= 0 && place > 0) PlaceFullSignText(1, place, 0, text);
  SetDlgItemTextA(dialog, ids[1], text);
  Enable(dialog, ids[0], present && enable);
  Enable(dialog, ids[1], present && enable);
  Enable(dialog, ids[2], present && enable && HostEdit());
}

void PanelShow(HWND dialog, const DevicePanelContent& c, int32_t enable, bool utilityShown) {
  SetDlgItemTextA(dialog, kKindName, c.kindName);
  SetDlgItemTextA(dialog, kVoltageText, c.voltage);
  SetDlgItemTextA(dialog, kDeviceText, c.deviceText);
  Show(dialog, kVoltageCaption, utilityShown);
  Show(dialog, kVoltageText, utilityShown);
  for (int i = 0; i < 3; ++i) {
    const bool shown = c.labels[i][0] != 0;
    char label[32] = "";
    if (shown) std::snprintf(label, sizeof label, "%s =", c.labels[i]);
    SetDlgItemTextA(dialog, kLabels[i], label);
    SetDlgItemTextA(dialog, kValues[i], c.values[i]);
    Show(dialog, kLabels[i], shown);
    Show(dialog, kValues[i], shown);
  }
  const DeviceFieldState& f = DeviceField();
  Show(dialog, kPhaseGroup, c.phases);
  for (int i = 0; i < 4; ++i) {
    if (c.phases) CheckDlgButton(dialog, kPhaseBoxes[i], (f.phases & (1 << i)) ? BST_CHECKED : BST_UNCHECKED);
    Show(dialog, kPhaseBoxes[i], c.phases);
  }
  Enable(dialog, kPhaseGroup, enable != 0);
  for (int box : kPhaseBoxes) Enable(dialog, box, HostEdit() != 0);
  for (int i = 0; i < 3; ++i) {
    Show(dialog, kSecondSide[i], c.transformer);
    Show(dialog, kThirdSide[i], c.transformer);
  }
  if (c.transformer) {
    SideShow(dialog, kSecondSide, f.field[1], f.otherPlace[0], f.systemCount > 1, enable);
    SideShow(dialog, kThirdSide, f.field[2], f.otherPlace[1], f.systemCount == 3, enable);
  }
}

}  // namespace

BelixEnclosureView& BelixEnclosure() {
  static BelixEnclosureView view;
  return view;
}

DevicePanelContent DevicePanelBelixContent(int32_t code, int32_t dataCount, const char* deviceText,
                                           const char* dataValues) {
  DevicePanelContent c;
  ValuesSplit(c, dataCount, dataValues);
  Put(c.deviceText, deviceText);
  BelixKindTake(c, code);
  const BelixEnclosureView& e = BelixEnclosure();
  if (e.state == kMemberState) {
    c.memberRows = c.enclosureRows = true;
    c.memberSwitch = e.membership != 0;
    Put(c.enclosureText, "Tokozott berendezéshez tartozik!"_cp);
    Put(c.enclosingName, e.name);
    if (c.memberSwitch) {
      Put(c.deviceText, e.text);
      // The enclosing device speaks for a member that is not identified or "Ismeretlen".
      if (!c.identified || std::strcmp(deviceText ? deviceText : "", "Ismeretlen") == 0) {
        DevicePanelContent enclosing;
        ValuesSplit(enclosing, 1, e.values);
        BelixKindTake(enclosing, e.code);
        std::memcpy(c.values, enclosing.values, sizeof c.values);
        Put(c.kindName, enclosing.kindName);
        Put(c.voltage, enclosing.voltage);
        std::memcpy(c.labels, enclosing.labels, sizeof c.labels);
        if (!enclosing.identified) GenericLabels(c);
        c.identified = c.identified || enclosing.identified;
      }
    }
  } else if (e.state == kEnclosedState) {
    c.enclosureRows = true;
    Put(c.enclosureText, "Tokozott berendezés!"_cp);
  }
  return c;
}

DevicePanelContent DevicePanelPeloContent(int32_t code, int32_t dataCount, const char* deviceText,
                                          const char* dataValues) {
  DevicePanelContent c;
  ValuesSplit(c, dataCount, dataValues);
  Put(c.deviceText, deviceText);
  int32_t kind = code, voltage = 0;
  if (!PeloCodeIdentify(&kind, &voltage)) {
    Put(c.kindName, "Ismeretlen készülék!!!"_cp);
    Put(c.voltage, "?kV");
    GenericLabels(c);
    return c;
  }
  const PeloDeviceKind& row = PeloDeviceKindTable()[kind];
  c.identified = c.kindButton = c.extendedButton = true;
  std::snprintf(c.kindName, sizeof c.kindName, "%.*s", static_cast<int>(sizeof row.name), row.name);
  std::snprintf(c.voltage, sizeof c.voltage, "%skV", PeloNominalVoltageTexts[voltage]);
  for (int i = 0; i < 3; ++i)
    std::snprintf(c.labels[i], sizeof c.labels[i], "%.*s", static_cast<int>(sizeof row.dataLabel[i]), row.dataLabel[i]);
  for (int32_t transformer : kPeloTransformers) c.transformer = c.transformer || kind == transformer;
  c.phases = !c.transformer && row.perPhase != 0;
  return c;
}

DevicePanelContent DevicePanelIecContent(int32_t element, int32_t dataCount, const char* deviceText,
                                         const char* dataValues) {
  DevicePanelContent c;
  ValuesSplit(c, dataCount, dataValues);
  Put(c.deviceText, deviceText);
  IecPrefixLabels(c);
  char code[8] = "";
  const std::string path = std::string(utilitymode::CatalogueDataFolder()) + utilitymode::kDeviceCatalogueName + ".Msf";
  if (element > 0 && DataBaseUnitOpen(utilitymode::kDeviceCatalogueUnit, path.c_str(), 0) >= 0) {
    TypeKindCodeRead(utilitymode::kDeviceCatalogueUnit, element, code);
    AttributeRecordRead(utilitymode::kDeviceCatalogueUnit, element);
    // The catalogue's labels stand in up to the first it leaves empty.
    LabelsChained(c, CatalogueRecords().attributes);
    DataBaseUnitClose(utilitymode::kDeviceCatalogueUnit);
    for (int k = 0; k < kEquipmentTypeKindCount; ++k) {
      if (std::strcmp(code, EquipmentTypeKinds[k].code) != 0) continue;
      c.identified = true;
      Put(c.kindName, EquipmentTypeKinds[k].code);
      Put(c.secondLine, EquipmentTypeKinds[k].text);
      c.phases = EquipmentTypeKindFlagTable[k].phases;
      c.transformer = EquipmentTypeKindFlagTable[k].transformer;
      break;
    }
  }
  if (!c.identified) {
    Put(c.kindName, "---");
    ShellText(c.secondLine, kNoEquipmentTypeText, "Nincs IEC 61850 készüléktípus");
    // Without a type the device record speaks for itself, when it names its data.
    const ApparatusRecord& r = Apparatus().record;
    if (Named(r.nominalFieldName[0])) {
      if (dataCount <= 0) {
        ValuesSplit(c, 1, r.nominal);
        IecPrefixLabels(c);
      }
      LabelsChained(c, r.nominalFieldName);
    }
  }
  return c;
}

void DevicePanelIec(HWND dialog, int32_t element, int32_t, int32_t dataCount, const char* deviceText,
                    const char* dataValues, int32_t enable) {
  const DevicePanelContent c = DevicePanelIecContent(element, dataCount, deviceText, dataValues);
  PanelShow(dialog, c, enable, false);
  SetDlgItemTextA(dialog, kVoltageCaption, c.secondLine);
  Show(dialog, kVoltageCaption, true);
}

void DevicePanelBelix(HWND dialog, int32_t code, int32_t, int32_t dataCount, const char* deviceText,
                      const char* dataValues, int32_t enable) {
  const DevicePanelContent c = DevicePanelBelixContent(code, dataCount, deviceText, dataValues);
  PanelShow(dialog, c, enable, c.identified);
  Show(dialog, kKindButton, c.kindButton);
  CheckDlgButton(dialog, kMemberSwitch, c.memberSwitch ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kEnclosureBox, c.enclosureRows ? BST_CHECKED : BST_UNCHECKED);
  SetDlgItemTextA(dialog, kEnclosureText, c.enclosureText);
  SetDlgItemTextA(dialog, kEnclosingName, c.enclosingName);
  Show(dialog, kMemberSwitch, c.memberRows);
  Show(dialog, kEnclosureBox, c.enclosureRows);
  Show(dialog, kEnclosureText, c.enclosureRows);
  Show(dialog, kEnclosingName, c.memberRows);
}

void DevicePanelPelo(HWND dialog, int32_t code, int32_t, int32_t dataCount, const char* deviceText,
                     const char* dataValues, int32_t enable) {
  const DevicePanelContent c = DevicePanelPeloContent(code, dataCount, deviceText, dataValues);
  PanelShow(dialog, c, enable, c.identified);
  Show(dialog, kKindButton, c.kindButton);
  Show(dialog, kExtendedButton, c.extendedButton);
}

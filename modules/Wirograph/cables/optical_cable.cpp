// The optical data of the current cable.
#include "cables/optical_cable.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "cables/cable_data.h"
#include "cables/cable_type_select.h"
#include "cables/catalogue_library.h"
#include "catstore.h"
#include "cp1250.h"
#include "frame/combo_history.h"
#include "frame/frame_tools.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "optical_data.h"
#include "qualified_db.h"
#include "stores/catalogues.h"
#include "moduleentry/dialog_tips.h"
#include "moduleentry/module_boxes.h"
#include "stores/places.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace circuit {

namespace {

constexpr int32_t kOpticalCheck = 2105, kPatchCheck = 2106, kBitmapCheck = 2107;

}  // namespace

CableRecord& OpticalRecordAtStart() {
  static CableRecord record{};
  return record;
}

void OpticalCableFlagsShow(HWND window) {
  const uint8_t flags = Cables().record.flags;
  CheckDlgButton(window, kOpticalCheck, (flags & 1) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(window, kPatchCheck, (flags & 3) == 3 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(window, kBitmapCheck, (flags & 0xB) == 0xB ? BST_CHECKED : BST_UNCHECKED);
}

void OpticalDialogOkState(HWND window) {
  const bool changed = std::memcmp(&Cables().record, &OpticalRecordAtStart(), sizeof(CableRecord)) != 0;
  EnableWindow(GetDlgItem(window, IDOK), changed ? TRUE : FALSE);
}

int32_t CallCatstoreOptical(HWND window, HWND button, uint8_t* connectorCode) {
  HMODULE library = CatalogueLibraryOpen(window, "Catstore.dll", "Catstore.Dll");
  if (!library) return 0;
  auto nature = reinterpret_cast<decltype(&SetTerminalOpticalNature)>(
      CatalogueLibraryProc(window, library, "SetTerminalOpticalNature"));
  const int32_t result = nature && nature(window, button, connectorCode) != 0 ? 1 : 0;
  FreeLibrary(library);
  return result;
}

namespace {

constexpr int32_t kTypeText = 1107, kConstructionText = 1830, kManufacturerText = 4102, kTypeSheet = 4103;
constexpr int32_t kCoresText = 1802, kTypeButton = 1801, kHelpButton = 2082, kHelpTopic = 236;
constexpr int32_t kFiberNature = 32111, kFiberSize = 32112, kFiberWave = 32113, kValue1 = 32121, kValue2 = 32122;
constexpr int32_t kEndAText = 1826, kEndBText = 1827, kEndACheck = 32101, kEndBCheck = 32102;
constexpr int32_t kFirstConnector = 2101, kOtherConnector = 2111;
constexpr int32_t kMaterialMissing = 386;
constexpr int32_t kSheetTip = 1673, kConnectorTip = 1591;
constexpr char kNamesFile[] = "TerminalsName.Ini";
constexpr char kPatchSection[] = "PatchCables";

// The controls of one fibre part: first shown end fibre 1, fibre 2, other end fibre 1, 2.
struct PartControls {
  int32_t designation, text, pick, manufacturer, sheet, combo, remove, store, same;
};
constexpr PartControls kParts[4] = {
    {1221, 1315, 1316, 4112, 4114, 32104, 32204, 32304, 0},
    {1231, 1325, 1326, 4122, 4124, 32105, 32205, 32305, 1232},
    {1241, 1335, 1336, 4132, 4134, 32106, 32206, 32306, 0},
    {1251, 1345, 1346, 4142, 4144, 32107, 32207, 32307, 1252},
};

struct OpticalDialogState {
  bool patch = false;
  bool swapped = false;
  bool filling = false;
};
OpticalDialogState& O() {
  static OpticalDialogState state;
  return state;
}

std::string Text(const char* buffer, size_t size) { return std::string(buffer, strnlen(buffer, size)); }

// The end block and fibre of a part as the dialog shows them (the first shown end is end
// A unless the cable's ends are stored swapped).
int32_t PartEnd(int32_t part) { return ((part >= 2) != O().swapped) ? 1 : 0; }
CableConnection& Fibre(int32_t part) { return Cables().record.end[PartEnd(part)].connection[part % 2]; }
char* FibreText(CableConnection& c) { return reinterpret_cast<char*>(&c) + 15; }  // 41 bytes
constexpr size_t kFibreTextSize = 41;

ManufacturerReference Reference(const uint8_t* bytes) {
  ManufacturerReference r{};
  std::memcpy(&r, bytes, sizeof r);
  return r;
}
bool ReferenceEmpty(const uint8_t* bytes) {
  for (size_t i = 0; i < sizeof(ManufacturerReference); ++i)
    if (bytes[i]) return false;
  return true;
}

bool NoSecondFibre(int32_t end) {
  int16_t kind = 0;
  std::memcpy(&kind, Cables().record.end[end].value0 + 2, sizeof kind);
  return kind == 2;
}

bool TwoCores() { return Cables().record.coreCount == 2; }

void Enable(HWND dialog, int32_t id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }

void ManufacturerShow(HWND dialog, int32_t part) {
  CableConnection& c = Fibre(part);
  char name[64] = "";
  if (!ReferenceEmpty(c.bytes33)) GetManufacturerNameText(Reference(c.bytes33), c.value, name, sizeof name);
  SetDlgItemTextA(dialog, kParts[part].manufacturer, name);
  Enable(dialog, kParts[part].sheet, c.value >= 1 && !ReferenceEmpty(c.bytes33));
}

void ConnectorShow(HWND dialog, int32_t end, int32_t typeId, int32_t natureId) {
  int32_t words[3] = {};
  std::memcpy(words, Cables().record.end[end].value0, sizeof words);
  char type[64] = "", nature[64] = "";
  GetOpticalJackTypeText(words[0], words[1], words[2], type, sizeof type, nature, sizeof nature);
  SetDlgItemTextA(dialog, typeId, type);
  SetDlgItemTextA(dialog, natureId, nature);
}

void SecondFromFirst(int32_t firstPart) {
  CableConnection& one = Fibre(firstPart);
  CableConnection& two = Fibre(firstPart + 1);
  two.value = one.value;
  std::memcpy(two.text15, one.text15, sizeof two.text15);
  std::memcpy(FibreText(two), FibreText(one), kFibreTextSize);
  std::memcpy(two.bytes33, one.bytes33, sizeof two.bytes33);
}

void PatchCombosLoad(HWND dialog) {
  for (int32_t part = 0; part < 4; ++part) {
    if (part % 2 == 1 && !TwoCores()) continue;
    SendDlgItemMessageA(dialog, kParts[part].combo, CB_RESETCONTENT, 0, 0);
    ComboHistoryLoad(dialog, kParts[part].combo, kPatchSection, kNamesFile);
    SetDlgItemTextA(dialog, kParts[part].combo, Text(Fibre(part).text32, sizeof Fibre(part).text32).c_str());
  }
}

// The designations of the patch cord's fibre parts checked against the materials
// catalogue; false when the user keeps the dialog open to correct one.
int32_t PatchPartsCheck(HWND dialog) {
  for (int32_t part = 0; part < 4; ++part) {
    CableConnection& c = Fibre(part);
    const std::string designation = Text(c.text15, sizeof c.text15);
    if (designation.empty() || designation[0] == '-') {
      c.value = 0;
      std::memset(c.bytes33, 0, sizeof c.bytes33);
      continue;
    }
    if (!ReferenceEmpty(c.bytes33)) continue;
    int element = 0;
    if (MaterialIdResolve(designation.c_str(), &element) == 0) continue;
    const int answer = ModuleMessageBox(dialog, kMaterialMissing, designation.c_str(), 16, 1);
    return answer == IDOK ? 0 : -1;
  }
  return 1;
}

void Command(HWND dialog, int32_t id, int32_t code) {
  OpticalDialogState& o = O();
  CableRecord& r = Cables().record;
  for (int32_t part = 0; part < 4; ++part) {
    const PartControls& p = kParts[part];
    if (!o.patch) break;
    if (id == p.designation || id == p.text) {
      if (code != EN_CHANGE || o.filling) return;
      CableConnection& c = Fibre(part);
      char text[48] = "";
      GetDlgItemTextA(dialog, id, text, sizeof text);
      char* field = id == p.designation ? c.text15 : FibreText(c);
      const size_t size = id == p.designation ? sizeof c.text15 : kFibreTextSize;
      if (std::strncmp(field, text, size) != 0) {
        std::memset(field, 0, size);
        BoundedStrCopy(field, text, size);
      }
      OpticalDialogOkState(dialog);
      return;
    }
    if (id == p.pick) {
      const CableEndBlock& block = Cables().record.end[PartEnd(part)];
      uint8_t connector[sizeof block.value0];
      std::memcpy(connector, block.value0, sizeof connector);
      if (OpticalEndMaterialSelect(dialog, PartEnd(part), part % 2, GetDlgItem(dialog, p.designation),
                                   GetDlgItem(dialog, p.text)) == 1) {
        ManufacturerShow(dialog, part);
        // A connector chosen brings its code: the dialog shows the end again.
        if (std::memcmp(connector, block.value0, sizeof connector) != 0) OpticalDialogFill(dialog);
        if (part % 2 == 0 && TwoCores() && IsDlgButtonChecked(dialog, kParts[part + 1].same) == BST_CHECKED) {
          SecondFromFirst(part);
          OpticalDialogFill(dialog);
        }
        OpticalDialogOkState(dialog);
      }
      return;
    }
    if (p.same && id == p.same) {
      const bool on = IsDlgButtonChecked(dialog, id) != BST_CHECKED;
      CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED);
      if (on) {
        SecondFromFirst(part - 1);
        OpticalDialogFill(dialog);
      }
      OpticalDialogOkState(dialog);
      return;
    }
    if (id == p.combo) {
      if (part % 2 == 1 && !TwoCores()) return;
      CableConnection& c = Fibre(part);
      char text[33] = "";
      if (code == CBN_SELCHANGE) {
        const LRESULT at = SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0);
        if (at >= 0) SendDlgItemMessageA(dialog, id, CB_GETLBTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text));
      } else if (code == CBN_EDITCHANGE) {
        GetDlgItemTextA(dialog, id, text, sizeof text);
      } else {
        return;
      }
      std::memset(c.text32, 0, sizeof c.text32);
      BoundedStrCopy(c.text32, text, sizeof c.text32);
      OpticalDialogOkState(dialog);
      return;
    }
    if (id == p.remove || id == p.store) {
      int changed = 0;
      if (id == p.remove) ComboHistoryRemoveText(dialog, p.combo, kPatchSection, kNamesFile, 32, &changed);
      else ComboHistoryWrite(dialog, p.combo, kPatchSection, kNamesFile, 32, &changed);
      PatchCombosLoad(dialog);
      return;
    }
    if (id == p.sheet) {
      GetQualifiedDataBase_Property(dialog, Reference(Fibre(part).bytes33), 8, id);
      return;
    }
  }
  switch (id) {
    case kFirstConnector:
    case kOtherConnector: {
      if (!o.patch) return;
      const int32_t end = ((id == kOtherConnector) != o.swapped) ? 1 : 0;
      if (CallCatstoreOptical(dialog, GetDlgItem(dialog, id), r.end[end].value0) == 1) {
        OpticalDialogFill(dialog);
        OpticalDialogOkState(dialog);
      }
      return;
    }
    case kTypeButton: {
      const uint8_t before = r.flags;
      if (CableTypeSelect(dialog) != 1) return;
            if ((r.flags & 3) != (before & 3)) EndDialog(dialog, 2);
      else {
        OpticalDialogFill(dialog);
        OpticalDialogOkState(dialog);
      }
      return;
    }
    case kPatchCheck:
      if ((r.flags & 6) == 6) r.flags &= static_cast<uint8_t>(~6);
      else r.flags |= 6;
      EndDialog(dialog, 2);
      return;
    case kBitmapCheck:
      if ((r.flags & 3) == 3 && TwoCores()) r.flags ^= 8;
      else if ((r.flags & 3) == 3) r.flags &= static_cast<uint8_t>(~8);
      else r.flags |= 8;
      CheckDlgButton(dialog, kBitmapCheck, (r.flags & 8) ? BST_CHECKED : BST_UNCHECKED);
      OpticalDialogOkState(dialog);
      return;
    case kTypeSheet: GetQualifiedDataBase_Property(dialog, CableManufacturer(r), 6, kTypeSheet); return;
    case kHelpButton: LogicalHelpShow(dialog, kHelpTopic); return;
    case IDOK: {
      if (o.patch) {
        const int32_t check = PatchPartsCheck(dialog);
        if (check == 0) {
          EndDialog(dialog, 0);
          return;
        }
        if (check < 0) return;
      }
      EndDialog(dialog, IDOK);
      return;
    }
    case IDCANCEL: EndDialog(dialog, 0); return;
    default: return;
  }
}

}  // namespace

void OpticalDialogFill(HWND dialog) {
  OpticalDialogState& o = O();
  const CableRecord& r = Cables().record;
  o.filling = true;
  SetDlgItemTextA(dialog, kTypeText, Text(r.groupName, sizeof r.groupName).c_str());
  SetDlgItemTextA(dialog, kConstructionText, Text(r.typeName, sizeof r.typeName).c_str());
  char manufacturer[64] = "";
  GetManufacturerNameText(CableManufacturer(r), r.typeLevel1, manufacturer, sizeof manufacturer);
  SetDlgItemTextA(dialog, kManufacturerText, manufacturer);
  Enable(dialog, kTypeSheet, r.typeLevel1 >= 1 && manufacturer[0]);
  char cores[16];
  std::snprintf(cores, sizeof cores, "%i.", r.coreCount);
  SetDlgItemTextA(dialog, kCoresText, cores);
  if (!(r.flags & 1)) {
    for (int32_t id : {kFiberNature, kFiberSize, kFiberWave, kValue1, kValue2}) SetDlgItemTextA(dialog, id, "-");
    o.filling = false;
    return;
  }
  CheckDlgButton(dialog, kOpticalCheck, BST_CHECKED);
  double values[2] = {};
  std::memcpy(values, r.optical + 14, sizeof values);
  char natureText[64] = "", sizeText[64] = "", waveText[64] = "";
  CableFibreTexts(r.optical, natureText, sizeof natureText, sizeText, sizeof sizeText, waveText, sizeof waveText);
  SetDlgItemTextA(dialog, kFiberNature, natureText);
  SetDlgItemTextA(dialog, kFiberSize, sizeText);
  SetDlgItemTextA(dialog, kFiberWave, waveText);
  for (int i = 0; i < 2; ++i) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", values[i]);
    SetDlgItemTextA(dialog, i == 0 ? kValue1 : kValue2, text);
  }
  CheckDlgButton(dialog, kBitmapCheck, (r.flags & 8) ? BST_CHECKED : BST_UNCHECKED);
  Enable(dialog, kBitmapCheck, TwoCores());
  if (!o.patch) {
    o.filling = false;
    return;
  }
  CheckDlgButton(dialog, kPatchCheck, BST_CHECKED);
  Enable(dialog, kPatchCheck, (r.flags & 4) != 0);
  CableEndsPanelFill(dialog);
  ConnectorShow(dialog, o.swapped ? 1 : 0, 2102, 2103);
  ConnectorShow(dialog, o.swapped ? 0 : 1, 2112, 2113);
  for (int32_t part = 0; part < 4; ++part) {
    const PartControls& p = kParts[part];
    CableConnection& c = Fibre(part);
    const bool second = part % 2 == 1;
    if (second && NoSecondFibre(PartEnd(part))) {
      c.value = 0;
      SetDlgItemTextA(dialog, p.designation, "-");
      SetDlgItemTextA(dialog, p.text, "-");
    } else {
      SetDlgItemTextA(dialog, p.designation, Text(c.text15, sizeof c.text15).c_str());
      SetDlgItemTextA(dialog, p.text, Text(FibreText(c), kFibreTextSize).c_str());
    }
    if (second) {
      for (int32_t id : {p.designation, p.text, p.pick, p.combo, p.remove, p.store, p.same}) Enable(dialog, id, TwoCores());
      if (c.value >= 1 && c.value == Fibre(part - 1).value) CheckDlgButton(dialog, p.same, BST_CHECKED);
    }
    ManufacturerShow(dialog, part);
  }
  o.filling = false;
}

ToolTipList& Tips() {
  static ToolTipList tips;
  return tips;
}

void ToolTipsSet(HWND dialog) {
  ToolTipList& tips = Tips();
  tips = ToolTipList{};
  SetModulRc(ModuleResourceInstance());
  auto tip = [&](int32_t control, int32_t text, int32_t source) {
    if (GetDlgItem(dialog, control)) SetToolTipWindow(&tips, dialog, control, text, source);
  };
  tip(kTypeButton, 15008, 0);
  tip(kTypeSheet, kSheetTip, 1);
  for (int32_t part = 0; part < 4; ++part) {
    const PartControls& p = kParts[part];
    tip(p.pick, 15010, 0);
    tip(p.sheet, kSheetTip, 1);
    // The patch cable names, those of the second fibres only with two cores.
    if (!O().patch || (part % 2 == 1 && Cables().record.coreCount != 2)) continue;
    tip(p.remove, 15002, 0);
    tip(p.store, 15001, 0);
  }
  if (O().patch) {
    tip(kFirstConnector, kConnectorTip, 0);
    tip(kOtherConnector, kConnectorTip, 0);
  }
}

INT_PTR CALLBACK OpticalCableDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  OpticalDialogState& o = O();
  if (message != WM_INITDIALOG && DialogToolTipMessage(&Tips(), dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG: {
      char label[32];
      std::snprintf(label, sizeof label, "%s", "ér"_cp.c_str());
      ElSysString(232, label, sizeof label);
      const std::string fibre = Text(label, sizeof label);
      SetDlgItemTextA(dialog, 32123, ("1. " + fibre).c_str());
      SetDlgItemTextA(dialog, 32124, ("1. " + fibre).c_str());
      SetDlgItemTextA(dialog, 32125, ("2. " + fibre).c_str());
      SetDlgItemTextA(dialog, 32130, ("2. " + fibre).c_str());
      for (const PartControls& p : kParts) {
        SendDlgItemMessageA(dialog, p.designation, EM_LIMITTEXT, 14, 0);
        SendDlgItemMessageA(dialog, p.text, EM_LIMITTEXT, 40, 0);
        SendDlgItemMessageA(dialog, p.combo, CB_LIMITTEXT, 31, 0);
      }
      if (o.patch) PatchCombosLoad(dialog);
      ToolTipsSet(dialog);
      OpticalDialogFill(dialog);
      OpticalDialogOkState(dialog);
      return TRUE;
    }
    case WM_HELP: LogicalHelpShow(dialog, kHelpTopic); return TRUE;
    case WM_COMMAND: Command(dialog, LOWORD(wParam), HIWORD(wParam)); return TRUE;
    default: return FALSE;
  }
}

int32_t OpticalCableDialog(HWND parent) {
  CableStore& cables = Cables();
  const CableWorkingSet& work = CableWork();
  if (work.number < 1 || cables.currentFile == 0) {
    MessageBeep(0);
    return 0;
  }
  OpticalRecordAtStart() = cables.record;
  OpticalDialogState& o = O();
  INT_PTR result = 0;
  for (;;) {
    CableOpticalFlagsUpdate(work.number - 1, cables.record.flags & 1);
    const uint8_t flags = cables.record.flags;
    const char* name = "SetOpticalCableABox";
    o.patch = false;
    if ((flags & 1) && (flags & 2)) {
      name = "SetOpticalPatchBox";
      o.patch = true;
    } else if ((flags & 1) && cables.record.coreCount <= 2) {
      name = "SetOpticalCableBBox";
    }
    const CableIndexEntry& e = cables.index[work.number - 1];
    int a = e.place1, ra = e.rail1, b = e.place2, rb = e.rail2;
    o.swapped = CableEndsGet(-1, &a, &ra, &b, &rb, static_cast<int>(Places().records.size()), CablePlaceOrder) == 1;
    result = DialogBoxParamA(ModuleResourceInstance(), name, parent, OpticalCableDlgProc, 0);
    if (result != 2) break;
  }
  if (result <= 0) cables.record = OpticalRecordAtStart();
  OpticalCableFlagsShow(parent);
  return static_cast<int32_t>(result > 0 ? result : 0);
}

}  // namespace circuit

// The GOOSE page of the input/output property dialog: the GOOSE address a GOOSE input or
// output stands for, and which of its parts the element shows.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "logicalnodes/apparatus_functions.h"
#include "booleanmodify/element_preview.h"
#include "booleanmodify/boolean_modify_dialogs.h"
#include "booleanmodify/modify_state.h"
#include "frame/dialog_pos.h"
#include "frame/module_shell.h"
#include "goosebox/goose_boxes.h"
#include "logicalnodes/lnode_catalogue.h"
#include "logicalnodes/lnode_classes.h"
#include "paths.h"
#include "spin_buttons.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

using namespace modifypage;

constexpr char kIni[] = "Goose.Ini";
constexpr uint32_t kLD0 = 0x100000, kLLN0 = 0x200000, kLLN0Instance = 0x400000, kDesc = 0x800000,
                   kDescLong = 0x1000000, kNode = 0x2000000, kNodeInstance = 0x4000000, kNodeDesc = 0x8000000,
                   kNodeLong = 0x10000000;
constexpr int32_t kProjectSelect = 32101;

struct Combo {
  int32_t combo, remove, add, shown;
  const char* section;
  int32_t limit;
};
constexpr Combo kLDName{1005, 1003, 1004, 1006, "LDName", 31};
constexpr Combo kGooseName{2004, 2002, 2003, 2005, "GooseName", 31};
constexpr Combo kGooseDescription{2106, 2104, 2105, 2107, "GooseDescription", 127};
constexpr Combo kNodeDescription{3106, 3104, 3105, 3107, "LNodeDescription", 127};
constexpr Combo kDataName{4004, 4002, 4003, 4006, "DataName", 31};
constexpr Combo kDataDescription{4106, 4104, 4105, 4107, "DataDescription", 127};
constexpr Combo kAttribName{4011, 4009, 4010, 4008, "DataAttribName", 31};
const Combo* const kCombos[] = {&kLDName,          &kGooseName, &kGooseDescription, &kNodeDescription,
                                &kDataDescription, &kDataName,  &kAttribName};

constexpr int32_t kTips[][2] = {{1001, 2101}, {1007, 2102}, {1011, 2103}, {1009, 2104}, {3003, 2104},
                                {2101, 2105}, {2102, 2106}, {2006, 2107}, {3010, 2107}, {2108, 2108},
                                {3108, 2108}, {3001, 2109}, {3005, 2110}, {3101, 2111}, {3102, 2112},
                                {4005, 2113}, {4012, 2113}, {4013, 2114}, {4014, 2115}, {4101, 2116},
                                {4108, 2117}};

ToolTipList& Tips() {
  static ToolTipList tips;
  return tips;
}

GooseBlock& G() { return BooleanModify().work.goose; }
uint32_t Flags() { return BooleanModify().work.graphic.Flags; }
bool On(uint32_t bit) { return (Flags() & bit) != 0; }

bool Bound() {
  const BooleanModifyWork& m = BooleanModify();
  return m.work.boolean.DeviceField > 0 && m.work.boolean.DeviceNumber > 0 && m.work.goose.device.apparatusId > 0 &&
         m.work.goose.controlBlock.id > 0;
}

char* FieldOf(const Combo& c, GooseBlock& g) {
  switch (c.combo) {
    case 1005: return g.logicalDevice.name;
    case 2004: return g.controlBlock.name;
    case 2106: return g.controlBlock.description;
    case 3106: return g.dataNode.description;
    case 4004: return g.data.name;
    case 4106: return g.data.description;
    default: return g.attribute.name;
  }
}
size_t SizeOf(const Combo& c) { return c.limit + 1 > 32 ? 128 : 32; }

void TypeNameBuild(LogicalNodePart& node) {
  char name[32] = {};
  std::snprintf(name, sizeof name, "%s_%i", Text(node.nodeClass).c_str(), static_cast<int>(node.instance));
  std::memcpy(node.name, name, sizeof node.name);
}

void ComboShow(HWND page, const Combo& c, bool bound, bool enabled) {
  const std::string text = Text(FieldOf(c, G()), SizeOf(c));
  SetDlgItemTextA(page, c.combo, text.c_str());
  SetDlgItemTextA(page, c.shown, text.c_str());
  for (int32_t id : {c.combo, c.remove, c.add}) {
    Show(page, id, !bound);
    Enable(page, id, enabled);
  }
  Show(page, c.shown, bound);
  Enable(page, c.shown, enabled);
}

void Invalidate(HWND page, std::initializer_list<int32_t> ids) {
  for (int32_t id : ids) InvalidateRect(GetDlgItem(page, id), nullptr, TRUE);
}

}  // namespace

void BooleanGooseDeviceGroupFill(HWND page) {
  const bool bound = Bound();
  const GooseBlock& g = G();
  Check(page, 1001, On(kLD0));
  Check(page, 1007, On(kLLN0) && On(kLD0));
  Check(page, 1011, On(kLLN0Instance) && On(kLD0) && On(kLLN0));
  ComboShow(page, kLDName, bound, true);
  Enable(page, 1007, On(kLD0));
  const bool node = On(kLD0) && On(kLLN0);
  Enable(page, 1009, node);
  Show(page, 1009, !bound);
  Enable(page, 1011, node);
  const bool instance = node && On(kLLN0Instance);
  Enable(page, 1013, instance && g.controlBlockNode.instance < 9);
  Enable(page, 1014, instance && g.controlBlockNode.instance > 0);
  Show(page, 1013, !bound);
  Show(page, 1014, !bound);
  SetDlgItemTextA(page, 1010, Text(g.controlBlockNode.nodeClass).c_str());
  SetDlgItemTextA(page, 1015, std::to_string(g.controlBlockNode.instance).c_str());
  Invalidate(page, {1002, 1008, 1012});
}

void BooleanGooseControlGroupFill(HWND page) {
  const bool bound = Bound();
  ComboShow(page, kGooseName, bound, true);
  Check(page, 2101, On(kDesc));
  Check(page, 2102, On(kDescLong) && On(kDesc));
  Enable(page, 2102, On(kDesc));
  ComboShow(page, kGooseDescription, bound, On(kDesc));
  Enable(page, 2108, On(kDesc));
  Invalidate(page, {2001, 2103});
}

void BooleanGooseNodeGroupFill(HWND page) {
  const bool bound = Bound();
  const GooseBlock& g = G();
  const bool node = On(kNode), described = node && On(kNodeDesc);
  Check(page, 3001, node);
  Check(page, 3005, node && On(kNodeInstance));
  Check(page, 3101, described);
  Check(page, 3102, described && On(kNodeLong));
  for (int32_t id : {3003, 3005, 3101, 3010}) Enable(page, id, node);
  Show(page, 3003, !bound);
  const bool instance = node && On(kNodeInstance);
  Enable(page, 3007, instance && g.dataNode.instance < 9);
  Enable(page, 3008, instance && g.dataNode.instance > 0);
  Show(page, 3007, !bound);
  Show(page, 3008, !bound);
  ComboShow(page, kNodeDescription, bound, described);
  Enable(page, 3102, described);
  Enable(page, 3108, described);
  SetDlgItemTextA(page, 3004, Text(g.dataNode.nodeClass).c_str());
  SetDlgItemTextA(page, 3009, std::to_string(g.dataNode.instance).c_str());
  Invalidate(page, {3002, 3006, 3103});
}

void BooleanGooseDataGroupFill(HWND page) {
  const bool bound = Bound();
  ComboShow(page, kDataName, bound, true);
  ComboShow(page, kAttribName, bound, true);
  Show(page, 4005, !bound);
  Show(page, 4012, !bound);
  Check(page, 4101, On(kFlagDescrition));
  ComboShow(page, kDataDescription, bound, On(kFlagDescrition));
  Enable(page, 4108, On(kFlagDescrition));
  Invalidate(page, {4001, 4007, 4103});
}

namespace {

void AllGroupsFill(HWND page) {
  BooleanGooseDeviceGroupFill(page);
  BooleanGooseControlGroupFill(page);
  BooleanGooseNodeGroupFill(page);
  BooleanGooseDataGroupFill(page);
}

// The class chosen in the logical-node class dialog, taken back from the working list
// the dialog appends to.
bool ClassChoose(HWND page, int32_t button, LogicalNodePart& node) {
  logicalnodes::FunctionWorkingList& list = logicalnodes::PlanwiseFunctions().list;
  const int32_t kept = list.count;
  logicalnodes::LNodeTypeEditSet(Text(node.nodeClass).c_str());
  DialogAnchorControl() = GetDlgItem(page, button);
  char help[MAX_PATH] = {};
  SetSystemHelpName("Baylogic-CoverPage", help, sizeof help);
  const bool chosen = logicalnodes::LNodeTypeBox(page, true, button == 1009, help) == 1 && list.count > kept;
  if (!chosen) return false;
  char nodeClass[5] = {};
  std::memcpy(nodeClass, list.entries[list.count - 1].IEClNode, sizeof nodeClass - 1);
  list.count = kept;
  std::memset(node.nodeClass, 0, sizeof node.nodeClass);
  std::memcpy(node.nodeClass, nodeClass, sizeof node.nodeClass);
  TypeNameBuild(node);
  return true;
}

void DataChoose(HWND page) {
  GooseBlock& g = G();
  logicalnodes::LNodeCatalogueNode node;
  node.id = g.dataNode.id;
  node.nodeClass = Text(g.dataNode.nodeClass);
  node.typeName = Text(g.dataNode.name);
  node.description = Text(g.dataNode.description);
  logicalnodes::LNodeCataloguePickRequest pick;
  pick.objectName = Text(g.data.name);
  pick.description = Text(g.data.description);
  pick.attributeName = Text(g.attribute.name);
  char help[MAX_PATH] = {};
  SetSystemHelpName("Baylogic-CoverPage", help, sizeof help);
  if (logicalnodes::LNodeCatalogueRun(page, node, 1, {}, {}, pick, ModuleResourceInstance(), help) != 1) return;
  char object[33] = {}, attribute[33] = {}, description[129] = {};
  logicalnodes::LNodeCataloguePickGet(object, attribute, description);
  if (!object[0]) return;
  TextStore(g.data.name, std::string(object));
  if (description[0]) TextStore(g.data.description, std::string(description));
  if (attribute[0]) TextStore(g.attribute.name, std::string(attribute));
}

bool TooShort(const Combo& c) {
  const std::string text = Text(FieldOf(c, G()), SizeOf(c));
  switch (c.combo) {
    case 1005: return text.size() < 3;
    case 2004: return text.size() < 2;
    case 4004:
    case 4011: return text.empty();
    default: return false;
  }
}

}  // namespace

// The values as read against the project's current values that the refresh of the
// modify command (or a pick of button 32101) loaded, never against the edited copy.
int32_t BooleanGooseMarkCell(int32_t id) {
  const BooleanModifyWork& m = BooleanModify();
  if (!Bound() || !m.projectLoaded) return kMarkUnbound;
  const GooseBlock& r = m.read.goose;
  const GooseBlock& p = m.project;
  bool equal = true;
  switch (id) {
    case 1002: equal = Text(r.logicalDevice.name) == Text(p.logicalDevice.name); break;
    case 1008: equal = Text(r.controlBlockNode.nodeClass) == Text(p.controlBlockNode.nodeClass); break;
    case 1012: equal = r.controlBlockNode.instance == p.controlBlockNode.instance; break;
    case 2001: equal = Text(r.controlBlock.name) == Text(p.controlBlock.name); break;
    case 2103: equal = Text(r.controlBlock.description) == Text(p.controlBlock.description); break;
    case 3002: equal = Text(r.dataNode.nodeClass) == Text(p.dataNode.nodeClass); break;
    case 3006: equal = r.dataNode.instance == p.dataNode.instance; break;
    case 3103: equal = Text(r.dataNode.description) == Text(p.dataNode.description); break;
    case 4001: equal = Text(r.data.name) == Text(p.data.name); break;
    case 4007: equal = Text(r.attribute.name) == Text(p.attribute.name); break;
    default: equal = Text(r.data.description) == Text(p.data.description); break;
  }
  return equal ? kMarkEqual : kMarkDifferent;
}

namespace {

bool Command(HWND page, int32_t id, int32_t code) {
  BooleanModifyWork& m = BooleanModify();
  GraphicBlock& graphic = m.work.graphic;
  GooseBlock& g = G();
  const struct {
    int32_t id;
    uint32_t bit;
    void (*fill)(HWND);
  } checks[] = {{1001, kLD0, BooleanGooseDeviceGroupFill},      {1007, kLLN0, BooleanGooseDeviceGroupFill},
                {1011, kLLN0Instance, BooleanGooseDeviceGroupFill}, {2101, kDesc, BooleanGooseControlGroupFill},
                {2102, kDescLong, BooleanGooseControlGroupFill},  {3001, kNode, BooleanGooseNodeGroupFill},
                {3005, kNodeInstance, BooleanGooseNodeGroupFill}, {3101, kNodeDesc, BooleanGooseNodeGroupFill},
                {3102, kNodeLong, BooleanGooseNodeGroupFill},     {4101, kFlagDescrition, BooleanGooseDataGroupFill}};
  for (const auto& c : checks) {
    if (id != c.id) continue;
    graphic.Flags ^= c.bit;
    c.fill(page);
    Refresh(page);
    return true;
  }
  for (const Combo* c : kCombos) {
    if (id == c->combo) {
      if (code == CBN_KILLFOCUS) {
        if (TooShort(*c)) MessageBeep(0);
        return true;
      }
      if (c->combo == 4106 && !On(kFlagDescrition)) return true;
      std::string text;
      if (ComboTextRead(page, id, code, c->limit, text) && TextStore(FieldOf(*c, g), SizeOf(*c), text)) Refresh(page);
      return true;
    }
    if (id == c->add || id == c->remove) {
      HistoryButton(page, c->combo, c->section, kIni, id == c->add);
      return true;
    }
  }
  switch (id) {
    case 1013:
    case 1014:
    case 3007:
    case 3008: {
      LogicalNodePart& node = id < 2000 ? g.controlBlockNode : g.dataNode;
      const int32_t next = node.instance + (id == 1013 || id == 3007 ? 1 : -1);
      if (next < 0 || next > 9) {
        MessageBeep(0);
        return true;
      }
      node.instance = next;
      TypeNameBuild(node);
      if (id < 2000) BooleanGooseDeviceGroupFill(page);
      else BooleanGooseNodeGroupFill(page);
      Refresh(page);
      return true;
    }
    case 1009:
    case 3003: {
      LogicalNodePart& node = id == 1009 ? g.controlBlockNode : g.dataNode;
      if (ClassChoose(page, id, node)) {
        SetDlgItemTextA(page, id == 1009 ? 1010 : 3004, Text(node.nodeClass).c_str());
        Refresh(page);
      }
      return true;
    }
    case 4005:
    case 4012:
      DataChoose(page);
      BooleanGooseDataGroupFill(page);
      Refresh(page);
      return true;
    case kProjectSelect:
      // An input is fed by an existing input of a logical device, an output publishes a
      // data attribute.
      if (GooseBooleanPick(page, m.work.boolean.ElementType == kBooleanInput, m.work)) return true;
      m.project = m.work.goose;
      m.projectLoaded = true;
      AllGroupsFill(page);
      Refresh(page);
      return true;
    default: break;
  }
  TextAttrib* attrib = nullptr;
  switch (id) {
    case 2006:
    case 3010: attrib = &graphic.HeaderText; break;
    case 2108:
    case 3108: attrib = &graphic.LnodeText; break;
    case 4013: attrib = &graphic.DataObjectText; break;
    case 4014: attrib = &graphic.InputText; break;
    case 4108: attrib = &graphic.OutputText; break;
    default: return false;
  }
  if (TextEdit(page, *attrib)) Refresh(page);
  return true;
}

// The pick buttons show the electrical shell's drop-down icon, loaded the first time a
// GOOSE page opens and kept for every later one.
void SelectionButtonIcons(HWND page) {
  static HICON icon = nullptr;
  if (!icon) {
    const Ell* ell = ModuleEll();
    if (ell && ell->ResourceInstance) icon = LoadIconA(ell->ResourceInstance, "DownButtonIco");
  }
  if (!icon) return;
  for (int32_t id : {1009, 3003, 4005, 4012})
    SendDlgItemMessageA(page, id, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
}

}  // namespace

void BooleanGooseMarkDraw(HWND, const DRAWITEMSTRUCT* item) { MarkDraw(item, BooleanGooseMarkCell(static_cast<int32_t>(item->CtlID))); }

INT_PTR CALLBACK BooleanGoosePageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  if (Common(page, message, wParam, lParam, &Tips())) return TRUE;
  switch (message) {
    case WM_INITDIALOG: {
      for (const Combo* c : kCombos) HistoryOpen(page, c->combo, c->section, kIni, c->limit);
      const ApplDllVezMu* host = ModuleHost();
      Enable(page, kProjectSelect, host && (host->SystemOptionBits & 0x400));
      static constexpr int32_t adds[] = {1004, 2003, 2105, 3105, 4003, 4010, 4105, 0},
                               removes[] = {1003, 2002, 2104, 3104, 4002, 4009, 4104, 0};
      TipsCreate(&Tips(), page, adds, removes, nullptr);
      for (const auto& tip : kTips) SetToolTipWindow(&Tips(), page, tip[0], tip[1], 0);
      SelectionButtonIcons(page);
      AllGroupsFill(page);
      return TRUE;
    }
    case WM_COMMAND: return Command(page, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item->CtlID == kBooleanPreviewControl) {
        BooleanElementPreviewPaint(page, kBooleanPreviewControl);
        return TRUE;
      }
      if (item->CtlID == 1013 || item->CtlID == 3007 || item->CtlID == 1014 || item->CtlID == 3008) {
        CheckIncrementButton(item, item->CtlID == 1013 || item->CtlID == 3007 ? 1 : 2, page);
        return TRUE;
      }
      BooleanGooseMarkDraw(page, item);
      return TRUE;
    }
    case WM_DESTROY: logicalnodes::LNodeCatalogueClear(); return FALSE;
    default: return FALSE;
  }
}

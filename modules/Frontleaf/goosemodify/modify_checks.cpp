// The check workers of the modify dialogs, their row checks, the markers and the OK
// rules.
#include "goosemodify/modify_checks.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "frame/module_shell.h"
#include "frame/worker.h"
#include "iec/goose_records.h"
#include "gooseconfig/goose_selection.h"
#include "goosemodify/modify_area.h"
#include "goosemodify/goose_modify_dialogs.h"
#include "iec/dataset_assign.h"
#include "iec/iec61850_entities.h"
#include "stores/project_state.h"

using namespace modulekit;
using namespace modulelib;

namespace {

using namespace modifyids;

constexpr double kPositionTolerance = 0.1;
constexpr int32_t kMissingImage = 10, kAgreesImage = 12, kChangedImage = 13;

// Missing objects, as their bits in `ModifyStatus` and the row flags.
constexpr uint32_t kDeviceMissing = 0x70000100, kLogicalDeviceMissing = 0xE000100, kNodeMissing = 0x7C100,
                   kControlBlockMissing = 0x1C00100, kDataSetMissing = 0x380100;
constexpr int32_t kRowAttributeMissing = 0x700, kRowDataMissing = 0x3900, kRowNodeMissing = 0x78B00,
                  kRowLogicalDeviceMissing = 0xC000B00, kRowNoMember = 0xB00, kRowControlBlockMissing = 0x400100,
                  kRowDataSetMissing = 0x80100, kRowDeviceMissing = 0x70000100;

// The database's text taken into a field of the element where they differ (cut to the
// field); true when it was taken.
template <size_t N>
bool TextTake(char (&field)[N], const std::string& database) {
  const std::string cut = database.substr(0, N - 1);
  if (FixedTextOf(field) == cut) return false;
  FixedTextSet(field, cut.c_str());
  return true;
}

template <class Entity>
Entity Loaded(int32_t id) {
  Entity entity;
  entity.Select("ID=?", {SqlValue::Of(id)});
  return entity;
}

std::string InstanceText(int32_t instance) {
  if (instance < 0) return "-";
  char text[16];
  std::snprintf(text, sizeof text, "%i", instance);
  return text;
}

bool StopAsked() { return WorkerKeepRunning(); }

void MarkersDraw(HWND dialog, std::initializer_list<int32_t> ids) {
  for (int32_t id : ids) ModifyMarkerDraw(dialog, id);
}

// The header objects. Each loads its object by the id the block keeps: missing sets its
// bits, found takes the database's texts into the work area and, where they differ, into
// the block.
void DeviceCheck(int32_t id, char* designation, size_t designationSize, char (*description)[31]) {
  GooseModifyArea& m = GooseModify();
  const PhysicalDevice device = Loaded<PhysicalDevice>(id);
  if (device.ID <= 0) {
    m.ModifyStatus |= kDeviceMissing;
    return;
  }
  FixedTextSet(m.deviceName, device.NAME.c_str());
  FixedTextSet(m.deviceDescription, device.DESCRIPTION.c_str());
  if (FixedTextOf(m.deviceName) != std::string(designation, strnlen(designation, designationSize))) {
    FixedTextCopy(designation, designationSize, m.deviceName);
    m.ModifyStatus |= kModifyDeviceName;
  }
  if (description && TextTake(*description, device.DESCRIPTION)) m.ModifyStatus |= kModifyDeviceDescription;
}

void LogicalDeviceCheck(LogicalDevicePart& part) {
  GooseModifyArea& m = GooseModify();
  LogicalDevice device;
  device.LoadById(part.id);
  if (device.ID < 0) {
    m.ModifyStatus |= kLogicalDeviceMissing;
    return;
  }
  FixedTextSet(m.logicalDeviceName, device.NAME.c_str());
  FixedTextSet(m.logicalDeviceDescription, device.DESCRIPTION.c_str());
  if (TextTake(part.name, device.NAME)) m.ModifyStatus |= kModifyLogicalDeviceName;
  if (TextTake(part.description, device.DESCRIPTION)) m.ModifyStatus |= kModifyLogicalDeviceDescription;
}

void NodeCheck(LogicalNodePart& part) {
  GooseModifyArea& m = GooseModify();
  const LogicalNode node = Loaded<LogicalNode>(part.id);
  if (node.ID < 0) {
    m.ModifyStatus |= kNodeMissing;
    return;
  }
  FixedTextSet(m.nodeClass, node.LN_GRP_TYPE.c_str());
  FixedTextSet(m.nodeName, node.NAME.c_str());
  FixedTextSet(m.nodeDescription, node.DESCRIPTION.c_str());
  m.nodeInstance = node.SEQ;
  if (TextTake(part.name, node.NAME)) m.ModifyStatus |= kModifyNodeName;
  if (TextTake(part.description, node.DESCRIPTION)) m.ModifyStatus |= kModifyNodeDescription;
  if (TextTake(part.nodeClass, node.LN_GRP_TYPE)) m.ModifyStatus |= kModifyNodeClass;
  if (part.instance != node.SEQ) {
    part.instance = node.SEQ;
    m.ModifyStatus |= kModifyNodeInstance;
  }
}

// The control block; its data set id for the data set's check (0 when missing).
int32_t ControlBlockCheck(ControlBlockPart& part) {
  GooseModifyArea& m = GooseModify();
  const GooseControlBlock block = Loaded<GooseControlBlock>(part.id);
  if (block.ID < 0) {
    m.ModifyStatus |= kControlBlockMissing;
    return 0;
  }
  FixedTextSet(m.controlBlockName, block.NAME.c_str());
  FixedTextSet(m.controlBlockDescription, block.DESCRIPTION.c_str());
  if (TextTake(part.name, block.NAME)) m.ModifyStatus |= kModifyControlBlockName;
  if (TextTake(part.description, block.DESCRIPTION)) m.ModifyStatus |= kModifyControlBlockDescription;
  return part.dataSetId;
}

// The data set by the control block's data set id; its texts into `part` when given.
bool DataSetCheck(int32_t id, DataSetPart* part) {
  GooseModifyArea& m = GooseModify();
  const DataSet set = Loaded<DataSet>(id);
  if (set.ID < 0) {
    m.ModifyStatus |= kDataSetMissing;
    return false;
  }
  FixedTextSet(m.dataSetName, set.NAME.c_str());
  FixedTextSet(m.dataSetDescription, set.DESCRIPTION.c_str());
  if (!part) return true;
  if (TextTake(part->name, set.NAME)) m.ModifyStatus |= kModifyDataSetName;
  if (TextTake(part->description, set.DESCRIPTION)) m.ModifyStatus |= kModifyDataSetDescription;
  return true;
}

void MembersRead(int32_t dataSetId) { GooseModifyCurrent().members = QueryDataSetAssignsOfDataSet(dataSetId); }

bool IsMember(int32_t attributeId) {
  for (const DataSetAssign& member : GooseModifyCurrent().members)
    if (member.DATAATTRIBID == attributeId) return true;
  return false;
}

void HeaderError(HWND dialog, const std::string& error) {
  MessageBoxA(dialog, error.c_str(), "Modify Goose Message: [005]", MB_ICONERROR);
}

// A stored position against the column's place: the row keeps what to store.
void PositionCompare(ModifyRow& r, const OCEntity& stored) {
  r.field = stored.POS_FIELD;
  r.page = stored.POS_PAGE;
  r.storedX = stored.POS_X;
  r.storedY = stored.POS_Y;
  if (stored.POS_FIELD != CurrentProjectSettings().currentField) r.flags |= kModifyRowFieldDiffers;
  const int32_t page = CurrentFieldState().pageNumber;
  if (stored.POS_PAGE != page) {
    r.flags |= kModifyRowPageDiffers;
    r.page = page;
  }
  if (std::fabs(stored.POS_X - r.x) > kPositionTolerance) {
    r.flags |= kModifyRowXDiffers;
    r.storedX = r.x;
  }
  if (std::fabs(stored.POS_Y - r.y) > kPositionTolerance) {
    r.flags |= kModifyRowYDiffers;
    r.storedY = r.y;
  }
}

// The data attribute, the data and the logical node of a column.
void SourceCheck(GooseDataSource& source, ModifyRow& r) {
  const DataAttribute attribute = Loaded<DataAttribute>(source.attributeId);
  if (attribute.ID < 0) {
    r.flags |= kRowAttributeMissing;
  } else {
    FixedTextSet(r.attributeName, attribute.NAME.c_str());
    if (TextTake(source.attributeName, attribute.NAME)) r.flags |= kModifyRowAttributeName;
  }
  const Data data = Loaded<Data>(source.dataId);
  if (data.ID < 0) {
    r.flags |= kRowDataMissing;
  } else {
    FixedTextSet(r.dataName, data.NAME.c_str());
    FixedTextSet(r.dataDescription, data.DESCRIPTION.c_str());
    if (TextTake(source.dataName, data.NAME)) r.flags |= kModifyRowDataName;
    if (TextTake(source.dataDescription, data.DESCRIPTION)) r.flags |= kModifyRowDataDescription;
  }
  LogicalNodePart& part = source.node;
  const LogicalNode node = Loaded<LogicalNode>(part.id);
  if (node.ID < 0) {
    r.flags |= kRowNodeMissing;
    return;
  }
  FixedTextSet(r.nodeName, node.NAME.c_str());
  FixedTextSet(r.nodeDescription, node.DESCRIPTION.c_str());
  FixedTextSet(r.nodeClass, node.LN_GRP_TYPE.c_str());
  r.nodeInstance = node.SEQ;
  if (TextTake(part.name, node.NAME)) r.flags |= kModifyRowNodeName;
  if (TextTake(part.description, node.DESCRIPTION)) r.flags |= kModifyRowNodeDescription;
  if (TextTake(part.nodeClass, node.LN_GRP_TYPE)) r.flags |= kModifyRowNodeClass;
  if (part.instance != node.SEQ) {
    part.instance = node.SEQ;
    r.flags |= kModifyRowNodeInstance;
  }
}

bool RowError(HWND dialog, const std::string& error) {
  return MessageBoxA(dialog, error.c_str(), "Modify Goose Message: [006]", MB_ICONERROR | MB_OKCANCEL) == IDCANCEL;
}

void EnableAll(HWND dialog, std::initializer_list<int> ids, bool enable) {
  for (int id : ids) EnableWindow(GetDlgItem(dialog, id), enable ? TRUE : FALSE);
}

// The OK rule over a block's flags and its live entries.
template <class Entry>
bool OkRule(int32_t blockFlags, const Entry* entries, int32_t count) {
  const GooseModifyArea& m = GooseModify();
  const bool crossed = (blockFlags & kGooseElementCrossed) != 0;
  if (m.ModifyStatus > 0 && !(crossed && (m.ModifyStatus & kModifyObjectMissing))) return true;
  for (int32_t i = 0; i < GooseModifyEntryCount(count); ++i) {
    if (entries[i].flags & kGooseEntryRemoved) continue;
    const int32_t flags = GooseModify().rows[i].flags;
    if (flags <= 0) continue;
    if ((entries[i].flags & kGooseEntryCrossed) && (flags & kModifyRowLocked)) continue;
    if (crossed && (flags & kModifyRowFieldDiffers)) continue;
    return true;
  }
  return false;
}

struct MarkerBits {
  int32_t id;
  bool row;  // the bits are row 0's flags, else `ModifyStatus`
  uint32_t missing, changed;
};
constexpr MarkerBits kMarkers[] = {
    {32111, false, 0x400000, 0x800000},   {32112, false, 0x400000, 0x1000000},
    {32113, false, 0x80000, 0x100000},    {32114, false, 0x80000, 0x200000},
    {32115, true, 0x800, 0x1000},         {32116, true, 0x800, 0x2000},
    {32117, true, 0x200, 0x400},          {32121, false, 0x10000000, 0x20000000},
    {32122, false, 0x10000000, 0x40000000}, {32123, false, 0x2000000, 0x4000000},
    {32124, false, 0x2000000, 0x8000000}, {32125, false, 0x4000, 0x8000 | 0x20000 | 0x40000},
    {32126, false, 0x4000, 0x10000},
};

}  // namespace

int32_t ModifyMarkerImage(int32_t controlId) {
  const GooseModifyArea& m = GooseModify();
  for (const MarkerBits& marker : kMarkers) {
    if (marker.id != controlId) continue;
    const uint32_t bits = marker.row ? static_cast<uint32_t>(m.rows[0].flags) : m.ModifyStatus;
    return (bits & marker.missing) ? kMissingImage : (bits & marker.changed) ? kChangedImage : kAgreesImage;
  }
  return -1;
}

void ModifyMarkerPaint(HDC dc, const RECT& client, int32_t controlId) {
  const int32_t image = ModifyMarkerImage(controlId);
  if (image < 0 || !dc) return;
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  HBITMAP strip = GooseModifyCurrent().markers;
  if (!strip) return;
  BITMAP info{};
  GetObjectA(strip, sizeof info, &info);
  const int32_t side = info.bmHeight;
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(memory, strip);
  BitBlt(dc, client.left, client.top + (client.bottom - client.top - side) / 2, side, side, memory, image * side, 0,
         SRCAND);
  SelectObject(memory, old);
  DeleteDC(memory);
}

void ModifyMarkerDraw(HWND dialog, int32_t controlId) {
  HWND control = GetDlgItem(dialog, controlId);
  if (ModifyMarkerImage(controlId) < 0 || !control) return;
  HDC dc = GetDC(control);
  if (!dc) return;
  RECT client{};
  GetClientRect(control, &client);
  ModifyMarkerPaint(dc, client, controlId);
  ReleaseDC(control, dc);
}

bool GooseMessageOkAllowed() {
  const GooseGraphicsState& g = GooseGraphics();
  return OkRule(g.publisher.flags, g.publisherData.entries, g.publisher.entryCount);
}

bool GooseInputOkAllowed() {
  const GooseGraphicsState& g = GooseGraphics();
  return OkRule(g.input.flags, g.inputData.entries, g.input.entryCount);
}

void GooseMessageOkEnable(HWND dialog) { EnableWindow(GetDlgItem(dialog, IDOK), GooseMessageOkAllowed()); }
void GooseInputOkEnable(HWND dialog) { EnableWindow(GetDlgItem(dialog, IDOK), GooseInputOkAllowed()); }

void ModifyHeaderShow(HWND dialog, int32_t kind) {
  const GooseGraphicsState& g = GooseGraphics();
  const GooseModifyArea& m = GooseModify();
  const LogicalDevicePart* device = nullptr;
  const LogicalNodePart* node = nullptr;
  if (kind == 2) {
    SetDlgItemTextA(dialog, kDeviceName, FixedTextOf(g.publisher.device.designation).c_str());
    SetDlgItemTextA(dialog, kDeviceDescription, FixedTextOf(g.publisher.device.description).c_str());
    device = &g.publisher.logicalDevice;
    node = &g.publisher.node;
  } else if (kind == 3) {
    SetDlgItemTextA(dialog, kDeviceName, FixedTextOf(g.input.device.designation).c_str());
    SetDlgItemTextA(dialog, kDeviceDescription, FixedTextOf(g.input.device.description).c_str());
    device = &g.input.logicalDevice;
    node = &g.input.lln0;
  } else {
    SetDlgItemTextA(dialog, kDeviceName, FixedTextOf(g.busWire.designation).c_str());
    SetDlgItemTextA(dialog, kDeviceDescription, FixedTextOf(m.deviceDescription).c_str());
    device = &g.busWire.logicalDevice;
    node = &g.busWire.dataNode;
  }
  SetDlgItemTextA(dialog, kLogicalDeviceName, FixedTextOf(device->name).c_str());
  SetDlgItemTextA(dialog, kLogicalDeviceDescription, FixedTextOf(device->description).c_str());
  SetDlgItemTextA(dialog, kNodeClass, FixedTextOf(node->nodeClass).c_str());
  SetDlgItemTextA(dialog, kNodeInstance, InstanceText(node->instance).c_str());
  SetDlgItemTextA(dialog, kNodeName, FixedTextOf(node->name).c_str());
  SetDlgItemTextA(dialog, kNodeDescription, FixedTextOf(node->description).c_str());
  MarkersDraw(dialog, {32121, 32122, 32123, 32124, 32125, 32126});
  if (kind == 3) return;
  const ControlBlockPart& block = kind == 2 ? g.publisher.controlBlock : g.busWire.controlBlock;
  SetDlgItemTextA(dialog, kControlBlockName, FixedTextOf(block.name).c_str());
  SetDlgItemTextA(dialog, kControlBlockDescription, FixedTextOf(block.description).c_str());
  MarkersDraw(dialog, {32111, 32112});
  if (kind != 2) return;
  SetDlgItemTextA(dialog, kDataSetName, FixedTextOf(g.publisher.dataSet.name).c_str());
  SetDlgItemTextA(dialog, kDataSetDescription, FixedTextOf(g.publisher.dataSet.description).c_str());
  MarkersDraw(dialog, {32113, 32114});
}

bool GooseMessageRowCheck(HWND dialog, int32_t entry, bool withPositions) {
  if (entry < 0 || entry >= kGooseMaxEntries) return false;
  GooseDataEntry& e = GooseGraphics().publisherData.entries[entry];
  ModifyRow& r = GooseModify().rows[entry];
  try {
    if (withPositions) {
      DataAttrGocbAssign stored;
      stored.LoadByAttribGocb(e.source.attributeId, e.controlBlockId);
      if (stored.ID < 1) r.flags |= kModifyRowPositionFlags;
      else PositionCompare(r, stored);
    }
    SourceCheck(e.source, r);
    LogicalDevice device;
    device.LoadById(e.source.node.logicalDeviceId);
    if (device.ID < 0) {
      r.flags |= kRowLogicalDeviceMissing;
    } else {
      const GooseModifyArea& m = GooseModify();
      if (device.NAME != FixedTextOf(m.logicalDeviceName)) r.flags |= kModifyRowLogicalDeviceName;
      if (device.DESCRIPTION != FixedTextOf(m.logicalDeviceDescription)) r.flags |= kModifyRowLogicalDeviceDescription;
    }
  } catch (const std::string& error) {
    return RowError(dialog, error);
  }
  return false;
}

bool GooseInputRowCheck(HWND dialog, int32_t entry) {
  if (entry < 0 || entry >= kGooseMaxEntries) return false;
  GooseGraphicsState& g = GooseGraphics();
  GooseInputEntry& e = g.inputData.entries[entry];
  ModifyRow& r = GooseModify().rows[entry];
  try {
    const GooseControlBlock block = Loaded<GooseControlBlock>(e.controlBlockId);
    if (block.ID < 0) {
      r.flags |= kRowControlBlockMissing;
    } else {
      FixedTextSet(r.controlBlockName, block.NAME.c_str());
      FixedTextSet(r.controlBlockDescription, block.DESCRIPTION.c_str());
    }
    const DataSet set = Loaded<DataSet>(block.ID < 0 ? 0 : block.DSID);
    if (set.ID < 0) r.flags |= kRowDataSetMissing;
    Input input;
    Input::LoadByKeys(input, g.input.lln0.id, e.controlBlockId, e.source.attributeId);
    if (input.ID < 1) r.flags |= kModifyRowPositionFlags;
    else PositionCompare(r, input);
    SourceCheck(e.source, r);
    if (set.ID > 0) {
      MembersRead(set.ID);
      if (!IsMember(e.source.attributeId)) r.flags |= kRowNoMember;
      GooseModifyCurrent().members.clear();
    }
    LogicalDevice device;
    device.LoadById(e.source.node.logicalDeviceId);
    if (device.ID < 0) {
      r.flags |= kRowLogicalDeviceMissing;
    } else {
      FixedTextSet(r.logicalDeviceName, device.NAME.c_str());
    }
    const PhysicalDevice publisher = Loaded<PhysicalDevice>(device.ID < 0 ? 0 : device.PHDID);
    if (publisher.ID > 0) {
      FixedTextSet(r.deviceName, publisher.NAME.c_str());
      FixedTextSet(r.deviceDescription, publisher.DESCRIPTION.c_str());
    } else {
      r.flags |= kRowDeviceMissing;
    }
  } catch (const std::string& error) {
    GooseModifyCurrent().members.clear();
    return RowError(dialog, error);
  }
  return false;
}

DWORD WINAPI GooseMessageCheckThread(LPVOID) {
  GooseModifySession& s = GooseModifyCurrent();
  HWND dialog = s.dialog;
  GooseGraphicsState& g = GooseGraphics();
  GooseModifyArea& m = GooseModify();
  GoosePublisherRecord& p = g.publisher;
  try {
    DeviceCheck(p.logicalDevice.physicalDeviceId, p.device.designation, sizeof p.device.designation,
                &p.device.description);
    LogicalDeviceCheck(p.logicalDevice);
    NodeCheck(p.node);
    ControlBlockCheck(p.controlBlock);
    DataSetCheck(p.controlBlock.dataSetId, &p.dataSet);
  } catch (const std::string& error) {
    HeaderError(dialog, error);
  }
  ModifyHeaderShow(dialog, 2);
  try {
    MembersRead(p.controlBlock.dataSetId);
  } catch (const std::string& error) {
    HeaderError(dialog, error);
  }
  bool stopped = false;
  for (int32_t i = 0; i < GooseModifyEntryCount(p.entryCount); ++i) {
    const GooseDataEntry& e = g.publisherData.entries[i];
    if (e.flags & kGooseEntryRemoved) continue;
    if (StopAsked()) {
      stopped = true;
      break;
    }
    if (!IsMember(e.source.attributeId)) m.rows[i].flags |= kRowNoMember;
    if (GooseMessageRowCheck(dialog, i, true)) break;
  }
  if (!stopped) GooseModGcbListFill(GetDlgItem(dialog, kList), &GooseModGcbListRecord(), 0);
  s.members.clear();
  GooseMessageOkEnable(dialog);
  EnableAll(dialog, {32101, 32201, 32301, 32102, 32202, 32302, 32103, 32203, 32303, 32104, 32204, 32304},
            !(m.ModifyStatus & kModifyObjectMissing));
  WorkerKeepRunningSet(1);
  GooseModifyCheckEnded() = 1;
  return 0;
}

DWORD WINAPI GooseInputCheckThread(LPVOID) {
  HWND dialog = GooseModifyCurrent().dialog;
  GooseGraphicsState& g = GooseGraphics();
  GooseInputRecord& input = g.input;
  try {
    DeviceCheck(input.logicalDevice.physicalDeviceId, input.device.designation, sizeof input.device.designation,
                &input.device.description);
    LogicalDeviceCheck(input.logicalDevice);
    NodeCheck(input.lln0);
  } catch (const std::string& error) {
    HeaderError(dialog, error);
  }
  ModifyHeaderShow(dialog, 3);
  bool stopped = false;
  for (int32_t i = 0; i < GooseModifyEntryCount(input.entryCount); ++i) {
    if (StopAsked()) {
      stopped = true;
      break;
    }
    if (GooseInputRowCheck(dialog, i)) break;
  }
  if (!stopped) GooseModInputListFill(GetDlgItem(dialog, kList), &GooseModInputListRecord(), 0);
  GooseInputOkEnable(dialog);
  WorkerKeepRunningSet(1);
  GooseModifyCheckEnded() = 1;
  return 0;
}

DWORD WINAPI GooseBusWireCheckThread(LPVOID) {
  GooseModifySession& s = GooseModifyCurrent();
  HWND dialog = s.dialog;
  GooseGraphicsState& g = GooseGraphics();
  GooseModifyArea& m = GooseModify();
  GooseBusWireRecord& wire = g.busWire;
  // The bus wire as a message of one entry: entry 0 and row 0 stand for it.
  g.publisher = GoosePublisherRecord{};
  g.publisherData = GoosePublisherData{};
  GooseDataEntry& e = g.publisherData.entries[0];
  e.source.node = wire.dataNode;
  e.source.dataId = wire.dataId;
  std::memcpy(e.source.dataName, wire.dataName, sizeof e.source.dataName);
  std::memcpy(e.source.dataDescription, wire.dataDescription, sizeof e.source.dataDescription);
  e.source.controlBlockNodeId = wire.controlBlockNodeId;
  e.source.attributeId = wire.attributeId;
  std::memcpy(e.source.attributeName, wire.attributeName, sizeof e.source.attributeName);
  e.controlBlockId = wire.controlBlock.id;
  e.flags = wire.flags;
  g.publisher.flags = wire.flags;
  g.publisher.entryCount = 1;
  try {
    DeviceCheck(wire.logicalDevice.physicalDeviceId, wire.designation, sizeof wire.designation, nullptr);
    LogicalDeviceCheck(wire.logicalDevice);
    NodeCheck(wire.dataNode);
    const int32_t dataSetId = ControlBlockCheck(wire.controlBlock);
    if (DataSetCheck(dataSetId, nullptr)) {
      MembersRead(dataSetId);
      if (!IsMember(e.source.attributeId)) m.rows[0].flags |= kRowNoMember;
      s.members.clear();
    }
  } catch (const std::string& error) {
    s.members.clear();
    HeaderError(dialog, error);
  }
  ModifyHeaderShow(dialog, 4);
  if (!StopAsked()) GooseMessageRowCheck(dialog, 0, false);
  GooseMessageOkEnable(dialog);
  SetDlgItemTextA(dialog, kDataName, FixedTextOf(e.source.dataName).c_str());
  SetDlgItemTextA(dialog, kDataDescription, FixedTextOf(e.source.dataDescription).c_str());
  SetDlgItemTextA(dialog, kAttributeName, FixedTextOf(e.source.attributeName).c_str());
  MarkersDraw(dialog, {32115, 32116, 32117});
  const bool names = !(m.ModifyStatus & kModifyObjectMissing);
  const bool data = names && !(m.rows[0].flags & kModifyRowDataKept);
  const bool attribute = data && !(m.rows[0].flags & kModifyRowAttributeKept);
  EnableAll(dialog, {32101, 32201, 32301, 32102, 32202, 32302}, names);
  EnableAll(dialog, {32105, 32205, 32305, 32106, 32206, 32306}, data);
  EnableAll(dialog, {32107, 32207, 32307}, attribute);
  WorkerKeepRunningSet(1);
  GooseModifyCheckEnded() = 1;
  return 0;
}

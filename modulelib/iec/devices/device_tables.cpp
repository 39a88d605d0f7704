// The IEC 61850 device tables: the loading worker, the reset, the input resolver and
// the object keys.
#include "iec/device_tables.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "iec/entity_columns.h"
#include "iec/entity_query.h"
#include "iec/fixed_text_copy.h"
#include "iec/goose_elements.h"
#include "frame/sql_access.h"
#include "frame/worker.h"
#include "packed_field.h"
#include "plans/page_memory.h"
#include "stores/project_data.h"
#include "stores/project_records.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr int kLoadTextItem = 2049;
constexpr int kCommonPartIndex = 254;
constexpr uint8_t kFieldInUse = 2;

// The loading dialog clears the keep-running word before it starts this worker, and
// its Cancel sets it: the loader stops while the word is not 0.
bool LoadStopped() { return WorkerKeepRunning(); }
bool Stopped(const IecDeviceLoadStyle& style) { return style.stoppable && LoadStopped(); }

void LoadTextAppendLine(HWND owner, const std::string& line) {
  HWND edit = GetDlgItem(owner, kLoadTextItem);
  if (!edit) return;
  const int length = GetWindowTextLengthA(edit);
  SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(length), static_cast<LPARAM>(length));
  const std::string text = line + "\r\n";
  SendMessageA(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// The loading of every field: step tags without a letter, stopped by the keep-running
// word.
constexpr IecDeviceLoadStyle kFieldLoad{"", true};

// Runs one query of the loader; a failure is shown under the query's caption and ends
// the loading (true).
template <class Run>
bool Guarded(HWND owner, const IecDeviceLoadStyle& style, int tag, Run run) {
  try {
    run();
    return false;
  } catch (const std::string& error) {
    char caption[64];
    std::snprintf(caption, sizeof caption, "Loading IEC 61850 devices from all field [%s%03i]", style.tagLetter,
                  tag);
    MessageBoxA(owner, error.c_str(), caption, MB_ICONERROR);
    return true;
  }
}

int32_t Count(size_t size) { return static_cast<int32_t>(size); }

// The rows one query appends to a table while it steps stay only when the query ends
// without failure: a failing query adds nothing, as when its rows were read whole first.
template <class Rows>
class RowsOfOneQuery {
 public:
  explicit RowsOfOneQuery(Rows& rows) : rows_(rows), start_(rows.size()) {}
  ~RowsOfOneQuery() {
    if (!kept_) rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(start_), rows_.end());
  }
  RowsOfOneQuery(const RowsOfOneQuery&) = delete;
  RowsOfOneQuery& operator=(const RowsOfOneQuery&) = delete;
  void Keep() { kept_ = true; }

 private:
  Rows& rows_;
  size_t start_;
  bool kept_ = false;
};

// The position of a drawn object, copied only when it has one.
template <class Row, class Entity>
void PositionCopy(Row& row, const Entity& entity) {
  if (entity.POS_FIELD <= 0) return;
  row.posField = entity.POS_FIELD;
  row.posPage = entity.POS_PAGE;
  row.posX = entity.POS_X;
  row.posY = entity.POS_Y;
  row.state = kIecPlaced;
}

// The fields a row of a logical node's own object (control block, data set, data)
// takes from the object and from the node's place in the table.
template <class Row, class Entity>
Row NodeObjectRow(const Entity& entity, int32_t nodeNumber) {
  Row row{};
  row.id = entity.ID;
  FixedTextCopy(row.name, entity.NAME);
  FixedTextCopy(row.description, entity.DESCRIPTION);
  row.logicalNodeId = entity.LNID;
  row.logicalNodeNumber = nodeNumber;
  return row;
}

// A prototype of the class whose rows come ordered by name.
template <class T>
T OrderedByName() {
  T prototype;
  prototype.SetOrderBy("NAME");
  return prototype;
}

// Each kind of query of the loader, made once for a load and run for every parent, with
// the columns the tables copy.
struct IecDeviceTableWalks {
  EntityRowWalk<LogicalNode> nodes{
      OrderedByName<LogicalNode>(), LogicalNode::kQueryShape, LogicalNode().LogicalDeviceCondition(),
      EntityColumnsChosen<LogicalNode>({"NAME", "DESCRIPTION", "SEQ", "LDID", "LN_GRP_TYPE"})};
  EntityRowWalk<GooseControlBlock> blocks{
      OrderedByName<GooseControlBlock>(), GooseControlBlock::kQueryShape,
      GooseControlBlock().LogicalNodeCondition(),
      EntityColumnsChosen<GooseControlBlock>({"NAME", "DESCRIPTION", "LNID", "DSID"})};
  EntityRowWalk<DataAttrGocbAssign> points{
      DataAttrGocbAssign(), DataAttrGocbAssign::kQueryShape, "WHERE T0.GOCBID=?",
      EntityColumnsChosen<DataAttrGocbAssign>({"POS_FIELD", "POS_PAGE", "POS_X", "POS_Y", "GOCBID", "DATAATTRIBID"})};
  EntityRowWalk<DataSet> sets{OrderedByName<DataSet>(), DataSet::kQueryShape, DataSet().LogicalNodeCondition(),
                              EntityColumnsChosen<DataSet>({"NAME", "DESCRIPTION", "LNID"})};
  EntityRowWalk<Data> data{OrderedByName<Data>(), Data::kQueryShape, Data().LogicalNodeCondition(),
                           EntityColumnsChosen<Data>({"NAME", "DESCRIPTION", "LNID"})};
  EntityRowWalk<DataAttribute> attributes{OrderedByName<DataAttribute>(), DataAttribute::kQueryShape,
                                          "WHERE T0.DATAID=?", EntityColumnsChosen<DataAttribute>({"NAME", "DATAID"})};
  EntityRowWalk<Input> inputs{
      Input(), Input::kQueryShape, "WHERE T0.LN0ID=?",
      EntityColumnsChosen<Input>({"LN0ID", "GOCBID", "DATAATTRIBID", "POS_FIELD", "POS_PAGE", "POS_X", "POS_Y"})};
};

// Loads the objects of one logical node; true when stopped or failed.
bool LoadNode(HWND owner, const LogicalNode& node, const IecDeviceLoadStyle& style, IecDeviceTableWalks& walks) {
  IecDeviceTables& t = IecTables();
  const int32_t nodeNumber = Count(t.nodes.size());
  // Each block's points, and each data's attributes, are read while the walk stands
  // on it; a query that fails adds none of its rows, nor the rows read under them.
  bool stopped = false;
  if (Guarded(owner, style, 4, [&] {
        RowsOfOneQuery keptBlocks(t.controlBlocks);
        RowsOfOneQuery keptPoints(t.goosePoints);
        walks.blocks.Run(node.ID, [&](const GooseControlBlock& block) {
          if ((stopped = Stopped(style))) return false;
          GooseControlBlockRow row = NodeObjectRow<GooseControlBlockRow>(block, nodeNumber);
          row.dataSetId = block.DSID;
          t.controlBlocks.push_back(row);
          const int32_t blockNumber = Count(t.controlBlocks.size());
          stopped = Guarded(owner, style, 5, [&] {
            RowsOfOneQuery kept(t.goosePoints);
            walks.points.Run(block.ID, [&](const DataAttrGocbAssign& assign) {
              GoosePointRow point{};
              PositionCopy(point, assign);
              point.id = assign.ID;
              point.controlBlockId = assign.GOCBID;
              point.dataAttributeId = assign.DATAATTRIBID;
              point.controlBlockNumber = blockNumber;
              t.goosePoints.push_back(point);
              return true;
            });
            kept.Keep();
          });
          return !stopped;
        });
        keptBlocks.Keep();
        keptPoints.Keep();
      }) || stopped)
    return true;
  if (Guarded(owner, style, 6, [&] {
        RowsOfOneQuery kept(t.dataSets);
        walks.sets.Run(node.ID, [&](const DataSet& set) {
          if ((stopped = Stopped(style))) return false;
          t.dataSets.push_back(NodeObjectRow<DataSetRow>(set, nodeNumber));
          return true;
        });
        kept.Keep();
      }) || stopped)
    return true;
  if (Guarded(owner, style, 7, [&] {
        RowsOfOneQuery keptData(t.data);
        RowsOfOneQuery keptAttributes(t.attributes);
        walks.data.Run(node.ID, [&](const Data& item) {
          if ((stopped = Stopped(style))) return false;
          t.data.push_back(NodeObjectRow<DataRow>(item, nodeNumber));
          const int32_t dataNumber = Count(t.data.size());
          const bool failed = Guarded(owner, style, 8, [&] {
            RowsOfOneQuery kept(t.attributes);
            walks.attributes.Run(item.ID, [&](const DataAttribute& attribute) {
              if ((stopped = Stopped(style))) return false;
              t.attributes.push_back(DataAttributeRowOf(attribute, dataNumber));
              return true;
            });
            kept.Keep();
          });
          stopped = stopped || failed;
          return !stopped;
        });
        keptData.Keep();
        keptAttributes.Keep();
      }) || stopped)
    return true;
  if (node.NAME != "LLN0") return false;
  if (Guarded(owner, style, 9, [&] {
        RowsOfOneQuery kept(t.inputs);
        walks.inputs.Run(node.ID, [&](const Input& input) {
          if ((stopped = Stopped(style))) return false;
          InputRow row{};
          row.id = input.ID;
          row.lln0Id = input.LN0ID;
          row.controlBlockId = input.GOCBID;
          row.dataAttributeId = input.DATAATTRIBID;
          row.publisherDevice = row.publisherLogicalDevice = row.publisherNode = row.publisherData =
              row.publisherAttribute = -1;
          PositionCopy(row, input);
          row.lln0Number = nodeNumber;
          t.inputs.push_back(row);
          return true;
        });
        kept.Keep();
      }))
    return true;
  return stopped;
}

// The nodes of one logical device, each with the objects under it; true when stopped or
// failed. A node query that fails adds no node, nor any row read under its nodes.
bool LoadNodes(HWND owner, int32_t logicalDeviceId, int32_t ldNumber, const IecDeviceLoadStyle& style,
               IecDeviceTableWalks& walks) {
  IecDeviceTables& t = IecTables();
  bool stopped = false;
  return Guarded(owner, style, 3, [&] {
           RowsOfOneQuery nodes(t.nodes);
           RowsOfOneQuery blocks(t.controlBlocks);
           RowsOfOneQuery points(t.goosePoints);
           RowsOfOneQuery sets(t.dataSets);
           RowsOfOneQuery data(t.data);
           RowsOfOneQuery attributes(t.attributes);
           RowsOfOneQuery inputs(t.inputs);
           walks.nodes.Run(logicalDeviceId, [&](const LogicalNode& node) {
             if ((stopped = Stopped(style))) return false;
             LogicalNodeRow n{};
             n.id = node.ID;
             FixedTextCopy(n.nodeClass, node.LN_GRP_TYPE);
             FixedTextCopy(n.name, node.NAME);
             FixedTextCopy(n.description, node.DESCRIPTION);
             n.seq = node.SEQ;
             n.logicalDeviceId = node.LDID;
             n.logicalDeviceNumber = ldNumber;
             t.nodes.push_back(n);
             stopped = LoadNode(owner, node, style, walks);
             return !stopped;
           });
           nodes.Keep();
           blocks.Keep();
           points.Keep();
           sets.Keep();
           data.Keep();
           attributes.Keep();
           inputs.Keep();
         }) ||
         stopped;
}

}  // namespace

DataAttributeRow DataAttributeRowOf(const DataAttribute& attribute, int32_t dataNumber) {
  DataAttributeRow row{};
  row.id = attribute.ID;
  FixedTextCopy(row.name, attribute.NAME);
  row.dataId = attribute.DATAID;
  row.dataNumber = dataNumber;
  return row;
}

IecDeviceTables& IecTables() {
  static IecDeviceTables tables;
  return tables;
}

IecTreeItemTable& IecTreeItems() {
  static IecTreeItemTable items;
  return items;
}

uint8_t& IecTablesLoaded() {
  static uint8_t loaded = 0;
  return loaded;
}

namespace {

void TablesEmpty() {
  IecDeviceTables& t = IecTables();
  t.devices.clear();
  t.logicalDevices.clear();
  t.nodes.clear();
  t.controlBlocks.clear();
  t.goosePoints.clear();
  t.dataSets.clear();
  t.data.clear();
  t.attributes.clear();
  t.inputs.clear();
  GooseElementTables& drawn = GooseElements();
  drawn.publishers.clear();
  drawn.inputs.clear();
  drawn.busWires.clear();
  IecTreeItems() = IecTreeItemTable{};
}

}  // namespace

void IecDeviceTablesReset() {
  if (!IecTablesLoaded()) return;
  TablesEmpty();
  IecTablesLoaded() = 0;
}

bool IecLogicalDevicesQuery(HWND owner, int32_t deviceId, std::vector<LogicalDevice>& logicalDevices,
                            const IecDeviceLoadStyle& style) {
  return Guarded(owner, style, 2, [&] {
    LogicalDevice proto;
    proto.SetOrderBy("NAME");
    logicalDevices = proto.QueryByPhysicalDevice(deviceId);
  });
}

namespace {

bool LogicalDevicesAppend(HWND owner, size_t deviceIndex, const std::vector<LogicalDevice>& logicalDevices,
                          const IecDeviceLoadStyle& style, IecDeviceTableWalks& walks) {
  IecDeviceTables& t = IecTables();
  if (deviceIndex >= t.devices.size()) return false;
  const PhysicalDeviceRow device = t.devices[deviceIndex];
  const int32_t deviceNumber = Count(deviceIndex + 1);
  for (const LogicalDevice& ld : logicalDevices) {
    if (Stopped(style)) return true;
    LogicalDeviceRow l{};
    l.id = ld.ID;
    FixedTextCopy(l.name, ld.NAME);
    FixedTextCopy(l.description, ld.DESCRIPTION);
    l.deviceFieldId = device.fieldId;
    l.deviceApparatusId = device.apparatusId;
    l.deviceId = device.id;
    l.deviceNumber = deviceNumber;
    t.logicalDevices.push_back(l);
    if (LoadNodes(owner, ld.ID, Count(t.logicalDevices.size()), style, walks)) return true;
  }
  return false;
}

bool FieldLoad(HWND owner, int fieldIndex, IecDeviceTableWalks& walks) {
  if (fieldIndex < 0 || fieldIndex >= kFieldSlots) return true;
  const int field = fieldIndex + 1;
  const char* designation = ProjectFieldNames().designation[fieldIndex];
  char text[96];
  std::snprintf(text, sizeof text, "Loading IEC 61850 devices from: =%.17s [%i.]", designation,
                field);
  SetDlgItemTextA(owner, kLoadTextItem, text);
  std::vector<PhysicalDevice> devices;
  if (Guarded(owner, kFieldLoad, 1, [&] {
        PhysicalDevice proto;
        proto.SetOrderBy("NAME");
        devices = proto.Query("FIELDID=?", {SqlValue::Of(field)});
      }))
    return true;
  IecDeviceTables& t = IecTables();
  for (const PhysicalDevice& device : devices) {
    if (!(device.COMPOUND & 0x30)) continue;
    if (LoadStopped()) return true;
    LoadTextAppendLine(owner, device.NAME);
    std::vector<LogicalDevice> logicalDevices;
    if (IecLogicalDevicesQuery(owner, device.ID, logicalDevices, kFieldLoad)) return true;
    if (logicalDevices.empty()) continue;
    PhysicalDeviceRow row{};
    row.fieldId = device.FIELDID;
    row.apparatusId = device.APPARATID;
    row.id = device.ID;
    FixedTextCopy(row.name, device.NAME);
    FixedTextCopy(row.scdName, device.SCD_NAME);
    FixedTextCopy(row.description, device.DESCRIPTION);
    t.devices.push_back(row);
    if (LogicalDevicesAppend(owner, t.devices.size() - 1, logicalDevices, kFieldLoad, walks)) return true;
  }
  return false;
}

}  // namespace

bool IecLogicalDevicesAppend(HWND owner, size_t deviceIndex, const std::vector<LogicalDevice>& logicalDevices,
                             const IecDeviceLoadStyle& style) {
  IecDeviceTableWalks walks;
  return LogicalDevicesAppend(owner, deviceIndex, logicalDevices, style, walks);
}

bool IecDevicesLoadField(HWND owner, int fieldIndex) {
  IecDeviceTableWalks walks;
  return FieldLoad(owner, fieldIndex, walks);
}

void IecDevicesLoadAllFields(HWND owner) {
  LoadTextAppendLine(owner, "Loading IEC 61850 devices from all field:");
  // Each kind of query is prepared once for all its parents.
  EntityStatementHold hold;
  IecDeviceTableWalks walks;
  SqlBegin(0);
  const FieldTitleTable& titles = ProjectFieldTitles();
  bool stopped = false;
  if (titles.flag[kCommonPartIndex] == kFieldInUse)
    stopped = FieldLoad(owner, kCommonPartIndex, walks);
  for (int index = 0; !stopped && index < kCommonPartIndex; ++index) {
    if (titles.flag[index] != kFieldInUse) continue;
    if (LoadStopped()) break;
    stopped = FieldLoad(owner, index, walks);
  }
  SqlCommit(0);
}

namespace {

PhysicalApparatusUpdateProc& PhysicalApparatusUpdate() {
  static PhysicalApparatusUpdateProc update = nullptr;
  return update;
}

// Every plan page of the current field through the GOOSE survey; the page blocks are
// freed at once, as the survey copies what it needs. True after a memory error.
bool DrawnElementsSurvey(HWND owner) {
  auto surveyPage = [](HWND dialog, void* userData, int32_t pageIndex) {
    GooseElementsSurveyPage(dialog, userData, pageIndex);
  };
  const int32_t failed = PageMemoryInit(owner, 0, surveyPage, nullptr);
  PageMemoryFree();
  return failed != 0;
}

// The load behind the worker; true when it ended without marking the tables loaded.
bool DevicesLoad(HWND owner) {
  const bool drawingCheck = GooseDrawingCheckSwitch() != 0;
  if (drawingCheck && DrawnElementsSurvey(owner)) return true;
  if (LoadStopped()) return true;
  IecDevicesLoadAllFields(owner);
  if (LoadStopped()) return true;
  if (drawingCheck) {
    GooseElementsReconcile(owner);
    PhysicalApparatusUpdateProc update = PhysicalApparatusUpdate();
    if (update && update(owner, 0) != 0) return true;
  }
  return LoadStopped();
}

}  // namespace

void PhysicalApparatusUpdateInstall(PhysicalApparatusUpdateProc update) {
  PhysicalApparatusUpdate() = update;
}

DWORD WINAPI IecDevicesLoadThread(LPVOID) {
  HWND owner = Worker().owner;
  // A stopped load leaves its rows and the loaded flag clear: they go too, or the new
  // load would append every row a second time.
  TablesEmpty();
  IecTablesLoaded() = 0;
  if (!DevicesLoad(owner)) {
    IecTablesLoaded() = 1;
    Worker().busy = 0;
  }
  PostMessageA(owner, WM_COMMAND, kWorkerLoadedCommand, 0);
  ExitThread(0);
  return 0;
}

void InputRowsResolve() {
  IecDeviceTables& t = IecTables();
  for (InputRow& input : t.inputs) {
    input.state &= ~kIecDialogMark;
    // The row is packed: its positions are reached by their bytes.
    void* chain[5] = {&input.publisherAttribute, &input.publisherData, &input.publisherNode,
                      &input.publisherLogicalDevice, &input.publisherDevice};
    for (void* position : chain) PackedStore<int32_t>(position, -1);
    auto find = [](const auto& rows, auto match) -> int32_t {
      for (size_t i = 0; i < rows.size(); ++i)
        if (match(rows[i])) return static_cast<int32_t>(i);
      return -1;
    };
    const int32_t a = find(t.attributes, [&](const DataAttributeRow& r) {
      return r.id == input.dataAttributeId;
    });
    input.publisherAttribute = a;
    if (a >= 0) {
      const int32_t d = find(t.data, [&](const DataRow& r) { return r.id == t.attributes[a].dataId; });
      input.publisherData = d;
      if (d >= 0) {
        const int32_t n = find(t.nodes, [&](const LogicalNodeRow& r) {
          return r.id == t.data[d].logicalNodeId;
        });
        input.publisherNode = n;
        if (n >= 0) {
          const int32_t l = find(t.logicalDevices, [&](const LogicalDeviceRow& r) {
            return r.id == t.nodes[n].logicalDeviceId;
          });
          input.publisherLogicalDevice = l;
          if (l >= 0)
            input.publisherDevice = find(t.devices, [&](const PhysicalDeviceRow& r) {
              return r.id == t.logicalDevices[l].deviceId;
            });
        }
      }
    }
    for (void* position : chain)
      if (PackedLoad<int32_t>(position) < 0) {
        input.state = kIecUnresolved;
        break;
      }
  }
}

int32_t IecObjectKeyMake(int32_t first, int32_t second, int32_t kind) {
  const uint32_t key = (static_cast<uint32_t>(first) & 0xFFF) |
                       ((static_cast<uint32_t>(second) & 0xFFF) << 12) |
                       ((static_cast<uint32_t>(kind) & 7) << 29);
  return static_cast<int32_t>(key);
}

int32_t IecObjectKeyParse(int32_t key, int32_t& kind, int32_t& second) {
  const int32_t first = key & 0xFFF;
  if (first != 0) {
    kind = static_cast<int32_t>(static_cast<uint32_t>(key) >> 29);
    second = (key >> 12) & 0xFFF;
  } else {
    kind = 0;
    second = 0;
  }
  return first;
}

PhysicalDevice PhysicalDeviceFromRow(int32_t id, int32_t state, std::string name,
                                     std::string scdName, std::string description,
                                     int32_t fieldId, int32_t apparatusId, int32_t placeId,
                                     int32_t panelId, int32_t compound, std::string ipAddress) {
  PhysicalDevice device;
  device.ID = id;
  device.STATE = state;
  device.NAME = std::move(name);
  device.SCD_NAME = std::move(scdName);
  device.DESCRIPTION = std::move(description);
  device.FIELDID = fieldId;
  device.APPARATID = apparatusId;
  device.FITTINGPLACEID = placeId;
  device.FITTINGPANELID = panelId;
  device.COMPOUND = compound;
  device.IPADDRESS = std::move(ipAddress);
  return device;
}

}  // namespace modulelib

// The in-memory IEC 61850 device model of the whole project that the GOOSE dialogs, the
// GOOSE graphics of the cover page and the Boolean logic editor work on: nine flat
// tables of packed rows, filled field by field from the project database by a loading
// worker, and the object key that tree and list items carry back into them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "iec/iec61850_entities.h"
#include "win32.h"

#pragma pack(push, 1)

namespace modulelib {

struct [[gnu::packed]] PhysicalDeviceRow {
  int32_t fieldId, apparatusId, id;
  char name[69];
  char scdName[69];
  char description[39];
  int32_t treeItem;
};
struct [[gnu::packed]] LogicalDeviceRow {
  int32_t id;
  char name[32];
  char description[128];
  int32_t deviceFieldId, deviceApparatusId, deviceId;
  int32_t spare;
  int32_t deviceNumber;
  int32_t treeItem;
  uint8_t deleted;
};
struct [[gnu::packed]] LogicalNodeRow {
  int32_t id;
  char nodeClass[5];
  char name[32];
  char description[128];
  int32_t seq;
  int32_t logicalDeviceId;
  int32_t spare;
  int32_t logicalDeviceNumber;
  int32_t treeItem;
  uint8_t deleted;
};
struct [[gnu::packed]] GooseControlBlockRow {
  int32_t id;
  char name[32];
  char description[128];
  int32_t logicalNodeId, dataSetId;
  int32_t spare;
  int32_t logicalNodeNumber;
  int32_t treeItem;
  uint8_t deleted;
};
struct [[gnu::packed]] GoosePointRow {
  int32_t posField, posPage;
  double posX, posY;
  uint8_t spare8[8];
  int32_t id;
  int32_t state;
  int32_t controlBlockId, dataAttributeId;
  int32_t controlBlockNumber;
  int32_t spare;
  uint8_t deleted;
};
struct [[gnu::packed]] DataSetRow {
  int32_t id;
  char name[32];
  char description[128];
  int32_t logicalNodeId;
  int32_t spare;
  int32_t logicalNodeNumber;
  int32_t treeItem;
  uint8_t deleted;
};
using DataRow = DataSetRow;
struct [[gnu::packed]] DataAttributeRow {
  int32_t id;
  char name[32];
  int32_t dataId;
  int32_t spare[2];
  int32_t dataNumber;
  uint8_t deleted;
};
struct [[gnu::packed]] InputRow {
  int32_t id;
  int32_t lln0Id, controlBlockId, dataAttributeId;
  // 0-based positions of the publisher's rows, -1 when unresolved.
  int32_t publisherDevice, publisherLogicalDevice, publisherNode, publisherData,
      publisherAttribute;
  int32_t posField, posPage;
  double posX, posY;
  uint8_t spare8[8];
  int32_t state;
  int32_t lln0Number;
  int32_t treeItem;
  uint8_t deleted;
};
#pragma pack(pop)
static_assert(sizeof(PhysicalDeviceRow) == 193);
static_assert(offsetof(PhysicalDeviceRow, scdName) == 81);
static_assert(sizeof(LogicalDeviceRow) == 189);
static_assert(offsetof(LogicalDeviceRow, deviceNumber) == 180);
static_assert(sizeof(LogicalNodeRow) == 190);
static_assert(offsetof(LogicalNodeRow, logicalDeviceNumber) == 181);
static_assert(sizeof(GooseControlBlockRow) == 185);
// A GOOSE point is the position of a data attribute published by a control block (a
// loaded DataAttrGocbAssign row), as the GOOSE configuration names it.
using AttributePositionRow = GoosePointRow;
static_assert(sizeof(GoosePointRow) == 57);
static_assert(offsetof(GoosePointRow, id) == 32);
static_assert(sizeof(DataSetRow) == 181);
static_assert(sizeof(DataAttributeRow) == 53);
static_assert(sizeof(InputRow) == 81);
static_assert(offsetof(InputRow, posX) == 44);
static_assert(offsetof(InputRow, state) == 68);

// State flags of a GOOSE point or an input.
constexpr int32_t kIecPlaced = 0x01, kIecDialogMark = 0x02, kIecOtherPage = 0x10,
                  kIecOtherX = 0x20, kIecOtherY = 0x40, kIecNotDrawn = 0x70,
                  kIecDuplicate = 0xF0, kIecUnresolved = 0x80;

struct IecDeviceTables {
  std::vector<PhysicalDeviceRow> devices;
  std::vector<LogicalDeviceRow> logicalDevices;
  std::vector<LogicalNodeRow> nodes;
  std::vector<GooseControlBlockRow> controlBlocks;
  std::vector<GoosePointRow> goosePoints;
  std::vector<DataSetRow> dataSets;
  std::vector<DataRow> data;
  std::vector<DataAttributeRow> attributes;
  std::vector<InputRow> inputs;
};
IecDeviceTables& IecTables();
// The tree items that show the rows, one per row of the tables they list (null where a
// row has no item). Handles are kept here, beside the rows: the rows' own 32-bit
// tree-item slots stay 0.
struct IecTreeItemTable {
  std::vector<HTREEITEM> devices, logicalDevices, nodes, controlBlocks, dataSets, data, inputs;
};
IecTreeItemTable& IecTreeItems();
// 1 once a load finished without a stop.
uint8_t& IecTablesLoaded();

// The loading worker's thread procedure (started by the GOOSE dialogs with
// WorkerThreadStart); posts 21004 to its owner as its last act. A box may close before
// the thread has returned: its runner waits with WorkerThreadStartedRelease.
DWORD WINAPI IecDevicesLoadThread(LPVOID);
// Loads every field in use inside one transaction.
void IecDevicesLoadAllFields(HWND owner);
// Loads the devices of field index (0-254, the field number less one). True when the
// load was stopped or a query failed.
bool IecDevicesLoadField(HWND owner, int fieldIndex);
// The row of a stored data attribute, owned by the data row at 1-based `dataNumber`.
DataAttributeRow DataAttributeRowOf(const DataAttribute& attribute, int32_t dataNumber);
// How the objects of one physical device are loaded: the letter the step tags of the
// error captions carry ("[002]", "[A002]"), and whether the keep-running word stops it.
struct IecDeviceLoadStyle {
  const char* tagLetter;
  bool stoppable;
};
// The logical devices of a physical device ordered by NAME; true when the query failed
// (shown in a box owned by `owner`).
bool IecLogicalDevicesQuery(HWND owner, int32_t deviceId, std::vector<LogicalDevice>& logicalDevices,
                            const IecDeviceLoadStyle& style);
// Appends the rows of the logical devices of device row `deviceIndex` (0-based) and of
// everything below them, cross indices 1-based; true when stopped or a query failed
// (the rows appended so far stay).
bool IecLogicalDevicesAppend(HWND owner, size_t deviceIndex, const std::vector<LogicalDevice>& logicalDevices,
                             const IecDeviceLoadStyle& style);
// The update of the physical apparatus rows from the field databases that the cover
// page module runs after the reconciliation (owner, 0); non-zero ends the loading
// worker without marking the tables loaded. Modules without it install nothing and the
// worker goes on.
typedef int32_t (*PhysicalApparatusUpdateProc)(HWND owner, int32_t mode);
void PhysicalApparatusUpdateInstall(PhysicalApparatusUpdateProc update);
// Empties the tables when they are loaded and clears the loaded flag.
void IecDeviceTablesReset();
// Links every input to the rows of its publisher.
void InputRowsResolve();

// Object keys: bits 0-11 the first number, 12-23 the second, 29-31 the kind.
enum IecObjectKind : int32_t {
  kIecKeyNone = 0,
  kIecKeyLogicalDevice = 1,
  kIecKeyLogicalNode = 2,
  kIecKeyControlBlock = 3,
  kIecKeyDataSetOrInput = 4,
  kIecKeyData = 5,
};
int32_t IecObjectKeyMake(int32_t first, int32_t second, int32_t kind);
int32_t IecObjectKeyParse(int32_t key, int32_t& kind, int32_t& second);

// The device query's constructor: a PhysicalDevice from the values of a query row.
PhysicalDevice PhysicalDeviceFromRow(int32_t id, int32_t state, std::string name,
                                     std::string scdName, std::string description,
                                     int32_t fieldId, int32_t apparatusId, int32_t placeId,
                                     int32_t panelId, int32_t compound, std::string ipAddress);

}  // namespace modulelib

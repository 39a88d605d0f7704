// The database side of a GOOSE element modification: what the checks corrected and the
// user edited is written through the IEC 61850 entities, each object once, and the
// loaded tables follow so that the GOOSE dialogs show the new state without a reload.
#include "goosemodify/modify_update.h"

#include <cstring>
#include <string>

#include "frame/sql_access.h"
#include "iec/goose_records.h"
#include "gooseconfig/goose_selection.h"
#include "goosemodify/modify_area.h"
#include "iec/device_tables.h"
#include "iec/fixed_text_copy.h"
#include "iec/iec61850_entities.h"
#include "stores/project_state.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr char kCoverPlanType[] = "CURRENT-COVER";
constexpr int32_t kTableChanged = 0x01;

int32_t CurrentField() { return CurrentProjectSettings().currentField; }

// An entry whose column takes part: not removed and not left out by the modification.
bool EntryTakesPart(int32_t flags) { return !(flags & (kGooseEntryRemoved | kGooseEntryModifyMark)); }

// Name and description of an object, written when either differs from the database's
// text; `follow` brings the loaded rows with that id up to date.
template <class Entity, class Follow>
void TextsWrite(int32_t id, const std::string& name, const std::string& oldName, const std::string& description,
                const std::string& oldDescription, Follow follow) {
  const bool nameDiffers = name != oldName, descriptionDiffers = description != oldDescription;
  if (!nameDiffers && !descriptionDiffers) return;
  Entity entity;
  entity.Select("ID=?", {SqlValue::Of(id)});
  if (entity.ID < 0) return;
  if (nameDiffers) entity.AssignName(name);
  if (descriptionDiffers) entity.SetDescription(description);
  entity.Update();
  follow(name, description);
}

void ControlBlockWrite(const ControlBlockPart& block, const GooseModifyArea& m) {
  TextsWrite<GooseControlBlock>(
      block.id, FixedTextOf(block.name), FixedTextOf(m.controlBlockName), FixedTextOf(block.description),
      FixedTextOf(m.controlBlockDescription),
      [&](const std::string& name, const std::string& description) {
        for (GooseControlBlockRow& row : IecTables().controlBlocks)
          if (row.id == block.id) {
            FixedTextCopy(row.name, name);
            FixedTextCopy(row.description, description);
          }
      });
}

void DataWrite(int32_t dataId, const std::string& name, const std::string& description, const ModifyRow& row) {
  TextsWrite<Data>(dataId, name, FixedTextOf(row.dataName), description, FixedTextOf(row.dataDescription),
                   [&](const std::string& n, const std::string& d) {
                     for (DataRow& data : IecTables().data)
                       if (data.id == dataId) {
                         FixedTextCopy(data.name, n);
                         FixedTextCopy(data.description, d);
                       }
                   });
}

void AttributeWrite(int32_t attributeId, const std::string& name, const ModifyRow& row) {
  if (name == FixedTextOf(row.attributeName)) return;
  DataAttribute attribute;
  attribute.Select("ID=?", {SqlValue::Of(attributeId)});
  if (attribute.ID < 0) return;
  attribute.SetName(name);
  attribute.Update();
  for (DataAttributeRow& a : IecTables().attributes)
    if (a.id == attributeId) FixedTextCopy(a.name, name);
}

// The stored position of a column: the field always, page and coordinates where the
// check found them different.
template <class Entity>
void PositionTake(Entity& entity, const ModifyRow& row) {
  entity.POS_FIELD = CurrentField();
  if (row.flags & kModifyRowPageDiffers) entity.POS_PAGE = row.page;
  if (row.flags & kModifyRowXDiffers) entity.POS_X = row.storedX;
  if (row.flags & kModifyRowYDiffers) entity.POS_Y = row.storedY;
  entity.SetPlanType(kCoverPlanType);
}
template <class Entity>
void PositionNew(Entity& entity, const ModifyRow& row) {
  entity.SetPlanType(kCoverPlanType);
  entity.POS_FIELD = CurrentField();
  entity.POS_PAGE = row.page;
  entity.POS_X = row.storedX;
  entity.POS_Y = row.storedY;
}
template <class TableRow>
void TablePositionTake(TableRow& record, const ModifyRow& row) {
  record.posPage = row.page;
  record.posX = row.storedX;
  record.posY = row.storedY;
  record.state |= kTableChanged;
}

bool PositionWanted(const ModifyRow& row, int32_t entryFlags) {
  return !(row.flags & (kModifyRowAttributeKept | kModifyRowDataKept)) && EntryTakesPart(entryFlags) &&
         (row.flags & kModifyRowPositionFlags);
}

int32_t ControlBlockNumber(int32_t id) {
  const auto& blocks = IecTables().controlBlocks;
  for (size_t i = 0; i < blocks.size(); ++i)
    if (blocks[i].id == id) return static_cast<int32_t>(i) + 1;
  return 0;
}

int32_t NodeNumber(int32_t id) {
  const auto& nodes = IecTables().nodes;
  for (size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].id == id) return static_cast<int32_t>(i) + 1;
  return 0;
}

void PublisherPositionWrite(const GooseDataEntry& entry, const ModifyRow& row) {
  const int32_t attributeId = entry.source.attributeId, blockId = entry.controlBlockId;
  DataAttrGocbAssign assign;
  assign.LoadByAttribGocb(attributeId, blockId);
  IecDeviceTables& t = IecTables();
  if (assign.ID >= 1) {
    PositionTake(assign, row);
    assign.UpdatePosition();
    for (GoosePointRow& point : t.goosePoints)
      if (point.controlBlockId == blockId && point.dataAttributeId == attributeId) {
        TablePositionTake(point, row);
        break;
      }
    return;
  }
  assign.Clear();
  assign.DATAATTRIBID = attributeId;
  assign.GOCBID = blockId;
  PositionNew(assign, row);
  assign.Insert();
  const int32_t number = ControlBlockNumber(blockId);
  if (assign.ID < 1 || number == 0) return;
  GoosePointRow point{};
  point.posField = CurrentField();
  point.posPage = row.page;
  point.posX = row.storedX;
  point.posY = row.storedY;
  point.id = assign.ID;
  point.controlBlockId = blockId;
  point.dataAttributeId = attributeId;
  point.controlBlockNumber = number;
  t.goosePoints.push_back(point);
}

void PublisherUpdate() {
  GooseGraphicsState& g = GooseGraphics();
  GooseModifyArea& m = GooseModify();
  if (!(m.ModifyStatus & kModifyControlBlockMissing)) ControlBlockWrite(g.publisher.controlBlock, m);
  if (!(m.ModifyStatus & kModifyDataSetMissing)) {
    const DataSetPart& set = g.publisher.dataSet;
    auto follow = [&](const std::string& name, const std::string& description) {
      for (DataSetRow& row : IecTables().dataSets)
        if (row.id == set.id) {
          FixedTextCopy(row.name, name);
          FixedTextCopy(row.description, description);
        }
    };
    TextsWrite<DataSet>(set.id, FixedTextOf(set.name), FixedTextOf(m.dataSetName), FixedTextOf(set.description),
                        FixedTextOf(m.dataSetDescription), follow);
  }
  const int32_t count = GooseModifyEntryCount(g.publisher.entryCount);
  GooseDataEntry* entries = g.publisherData.entries;
  for (int32_t i = 0; i < count; ++i) {
    const GooseDataSource& source = entries[i].source;
    if ((entries[i].flags & kGooseEntryRemoved) || (m.rows[i].flags & kModifyRowDataKept)) continue;
    const std::string name = FixedTextOf(source.dataName), description = FixedTextOf(source.dataDescription);
    DataWrite(source.dataId, name, description, m.rows[i]);
    // Later columns of the same data are up to date now: it is written once.
    for (int32_t k = i + 1; k < count; ++k)
      if (!(entries[k].flags & kGooseEntryRemoved) && entries[k].source.dataId == source.dataId) {
        FixedTextCopy(m.rows[k].dataName, name);
        FixedTextCopy(m.rows[k].dataDescription, description);
      }
  }
  for (int32_t i = 0; i < count; ++i)
    if (!(entries[i].flags & kGooseEntryRemoved) && !(m.rows[i].flags & kModifyRowAttributeKept))
      AttributeWrite(entries[i].source.attributeId, FixedTextOf(entries[i].source.attributeName), m.rows[i]);
  for (int32_t i = 0; i < count; ++i)
    if (PositionWanted(m.rows[i], entries[i].flags)) PublisherPositionWrite(entries[i], m.rows[i]);
}

void InputUpdate() {
  GooseGraphicsState& g = GooseGraphics();
  const GooseModifyArea& m = GooseModify();
  IecDeviceTables& t = IecTables();
  const int32_t ln0Id = g.input.lln0.id;
  bool appended = false;
  for (int32_t i = 0; i < GooseModifyEntryCount(g.input.entryCount); ++i) {
    GooseInputEntry& entry = g.inputData.entries[i];
    const ModifyRow& row = m.rows[i];
    if (!PositionWanted(row, entry.flags)) continue;
    const int32_t blockId = entry.controlBlockId, attributeId = entry.source.attributeId;
    Input input;
    Input::LoadByKeys(input, ln0Id, blockId, attributeId);
    if (input.ID >= 1) {
      if (entry.inputId != input.ID) entry.inputId = input.ID;
      PositionTake(input, row);
      input.UpdatePosition();
      for (InputRow& listed : t.inputs)
        if (listed.id == input.ID) {
          TablePositionTake(listed, row);
          break;
        }
      continue;
    }
    if (ln0Id <= 0 || blockId <= 0 || attributeId <= 0) continue;
    input.Clear();
    input.LN0ID = ln0Id;
    input.GOCBID = blockId;
    input.DATAATTRIBID = attributeId;
    PositionNew(input, row);
    input.Insert();
    const int32_t number = NodeNumber(ln0Id);
    if (input.ID < 1 || number == 0) continue;
    InputRow listed{};
    listed.id = input.ID;
    listed.lln0Id = ln0Id;
    listed.controlBlockId = blockId;
    listed.dataAttributeId = attributeId;
    listed.lln0Number = number;
    t.inputs.push_back(listed);
    appended = true;
  }
  // A new row's publisher objects are found as every other row's are: with zeros it
  // would name the first device, node and data of the tables.
  if (appended) InputRowsResolve();
}

void BusWireUpdate() {
  const GooseBusWireRecord& wire = GooseGraphics().busWire;
  const GooseModifyArea& m = GooseModify();
  ControlBlockWrite(wire.controlBlock, m);
  if (!(m.rows[0].flags & kModifyRowDataKept))
    DataWrite(wire.dataId, FixedTextOf(wire.dataName), FixedTextOf(wire.dataDescription), m.rows[0]);
  if (!(m.rows[0].flags & kModifyRowAttributeKept))
    AttributeWrite(wire.attributeId, FixedTextOf(wire.attributeName), m.rows[0]);
}

}  // namespace

int32_t GooseModifyDatabaseUpdate(HWND owner, int32_t kind) {
  if (kind < 2 || kind > 4) return 0;
  SqlBegin(0);
  try {
    if (kind == 2) PublisherUpdate();
    else if (kind == 3) InputUpdate();
    else BusWireUpdate();
  } catch (const std::string& error) {
    MessageBoxA(owner, error.c_str(), kind == 3 ? "Modify Goose Message: [002]" : "Modify Goose Message: [001]",
                MB_ICONERROR);
    SqlCommit(0);
    return 1;
  }
  SqlCommit(0);
  return 0;
}

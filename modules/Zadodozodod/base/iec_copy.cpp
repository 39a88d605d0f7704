// Copying a field's IEC 61850 objects.
#include "base/iec_copy.h"

#include <cstring>
#include <string>

#include "frame/module_root.h"
#include "frame/sql_access.h"
#include "base/project_sqlite.h"
#include "stores/field_database.h"
#include "stores/project_state.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kSourceSlot = 0;
constexpr int kTargetSlot = 1;

template <typename Entity>
Entity FindByOldId(const std::vector<Entity>& list, int32_t oldId) {
  for (const Entity& entity : list)
    if (entity.OLDID == oldId) return entity;
  return Entity();
}

struct FieldCopy {
  int sourceField;
  int targetField;
  int slot;   // where the copies go
  std::vector<Position> positions;
  std::vector<LogicalNode> nodes;
  std::vector<Data> data;
  std::vector<DataAttribute> attributes;
  std::vector<DataSet> sets;

  // The copy of a row: the target slot, the source ID kept in OLDID, a new ID.
  template <typename Entity>
  void Insert(Entity& copy) {
    copy.connection = slot;
    copy.OLDID = copy.ID;
    copy.ID = -1;
    copy.Insert(true);
  }
  // Positions on the source field move to the target field; any other is cleared.
  void PositionRule(OCEntity& copy) const {
    if (copy.POS_FIELD == sourceField) {
      copy.POS_FIELD = targetField;
      return;
    }
    copy.POS_FIELD = copy.POS_PAGE = 0;
    copy.POS_X = copy.POS_Y = copy.POS_DIR = 0;
  }
};

void DevicesCopy(FieldCopy& run, std::vector<PhysicalDevice>& devices, std::vector<int32_t>& newIds) {
  for (PhysicalDevice& device : devices) {
    const int32_t sourceId = device.ID;
    PhysicalDevice copy = device;
    copy.FIELDID = run.targetField;
    run.Insert(copy);
    newIds.push_back(copy.ID);
    for (Position position : Position().QueryOfElement("PHD", sourceId)) {
      run.PositionRule(position);
      position.ELEMENTID = copy.ID;
      run.Insert(position);
      run.positions.push_back(position);
    }
  }
}

void ModelCopy(FieldCopy& run, const std::vector<PhysicalDevice>& devices, const std::vector<int32_t>& newIds) {
  for (size_t d = 0; d < devices.size(); ++d) {
    for (LogicalDevice logical : LogicalDevice().QueryByPhysicalDevice(devices[d].ID)) {
      const int32_t logicalSource = logical.ID;
      logical.PHDID = newIds[d];
      run.Insert(logical);
      for (LogicalNode node : LogicalNode().QueryByLogicalDevice(logicalSource)) {
        const int32_t nodeSource = node.ID;
        node.LDID = logical.ID;
        run.Insert(node);
        for (Data data : Data().QueryByLogicalNode(nodeSource)) {
          const int32_t dataSource = data.ID;
          data.LNID = node.ID;
          run.Insert(data);
          for (DataAttribute attribute : DataAttribute().Query("WHERE T0.DATAID=?", {SqlValue::Of(dataSource)})) {
            attribute.DATAID = data.ID;
            run.Insert(attribute);
            run.attributes.push_back(attribute);
          }
          run.data.push_back(data);
        }
        run.nodes.push_back(node);
      }
    }
  }
}

// The logical nodes of the source devices, read again from the source.
std::vector<LogicalNode> SourceNodes(const PhysicalDevice& device) {
  std::vector<LogicalNode> nodes;
  for (const LogicalDevice& logical : LogicalDevice().QueryByPhysicalDevice(device.ID))
    for (const LogicalNode& node : LogicalNode().QueryByLogicalDevice(logical.ID)) nodes.push_back(node);
  return nodes;
}

void DataSetsCopy(FieldCopy& run, const std::vector<PhysicalDevice>& devices) {
  for (const PhysicalDevice& device : devices) {
    for (const LogicalNode& node : SourceNodes(device)) {
      for (DataSet set : DataSet().QueryByLogicalNode(node.ID)) {
        const int32_t setSource = set.ID;
        set.LNID = FindLogicalNodeByOldId(run.nodes, set.LNID).ID;
        run.Insert(set);
        for (DataSetAssign assign : DataSetAssign().Query("WHERE T0.DATASETID=?", {SqlValue::Of(setSource)})) {
          assign.DATASETID = set.ID;
          assign.DATAID = FindDataByOldId(run.data, assign.DATAID).ID;
          assign.DATAATTRIBID = FindDataAttributeByOldId(run.attributes, assign.DATAATTRIBID).ID;
          run.Insert(assign);
        }
        run.sets.push_back(set);
      }
    }
  }
}

void GooseCopy(FieldCopy& run, const std::vector<PhysicalDevice>& devices) {
  for (const PhysicalDevice& device : devices) {
    for (const LogicalNode& node : SourceNodes(device)) {
      for (GooseControlBlock block : GooseControlBlock().QueryByLogicalNode(node.ID)) {
        const int32_t blockSource = block.ID;
        block.LNID = FindLogicalNodeByOldId(run.nodes, block.LNID).ID;
        block.DSID = FindDataSetByOldId(run.sets, block.DSID).ID;
        run.Insert(block);
        for (Input input : Input().Query("WHERE T0.GOCBID=?", {SqlValue::Of(blockSource)})) {
          input.GOCBID = block.ID;
          input.DATAATTRIBID = FindDataAttributeByOldId(run.attributes, input.DATAATTRIBID).ID;
          input.LN0ID = FindLogicalNodeByOldId(run.nodes, input.LN0ID).ID;
          run.PositionRule(input);
          run.Insert(input);
        }
        for (DataAttrGocbAssign assign : DataAttrGocbAssign().Query("WHERE T0.GOCBID=?", {SqlValue::Of(blockSource)})) {
          assign.GOCBID = block.ID;
          assign.DATAATTRIBID = FindDataAttributeByOldId(run.attributes, assign.DATAATTRIBID).ID;
          run.PositionRule(assign);
          run.Insert(assign);
        }
      }
    }
  }
}

void FunctionsCopy(FieldCopy& run, const std::vector<PhysicalDevice>& devices, const std::vector<int32_t>& newIds) {
  for (size_t d = 0; d < devices.size(); ++d) {
    for (DeviceFunction function : DeviceFunction().QueryOfDevice(devices[d].ID)) {
      const int32_t functionSource = function.ID;
      function.PHDID = newIds[d];
      function.LNID = FindLogicalNodeByOldId(run.nodes, function.LNID).ID;
      run.Insert(function);
      for (DeviceFunctionPosition position : DeviceFunctionPosition().QueryOfFunction(functionSource)) {
        position.DFID = function.ID;
        position.POSID = FindPositionByOldId(run.positions, position.POSID).ID;
        run.Insert(position);
      }
    }
  }
}

}  // namespace

LogicalNode FindLogicalNodeByOldId(const std::vector<LogicalNode>& list, int32_t oldId) { return FindByOldId(list, oldId); }
Data FindDataByOldId(const std::vector<Data>& list, int32_t oldId) { return FindByOldId(list, oldId); }
DataAttribute FindDataAttributeByOldId(const std::vector<DataAttribute>& list, int32_t oldId) {
  return FindByOldId(list, oldId);
}
DataSet FindDataSetByOldId(const std::vector<DataSet>& list, int32_t oldId) { return FindByOldId(list, oldId); }
Position FindPositionByOldId(const std::vector<Position>& list, int32_t oldId) { return FindByOldId(list, oldId); }

int CopyFieldIecData(HWND owner, const char* targetProject, int sourceField, int targetField,
                     const char* sourceProject) {
  const bool twoProjects = std::strcmp(targetProject, sourceProject) != 0;
  if (!twoProjects && sourceField == targetField) return 0;
  if (ProjectSqliteOpen(owner, sourceProject, kSourceSlot) < 1) {
    SqlClose(kSourceSlot);
    return 0;
  }
  if (twoProjects && ProjectSqliteOpen(owner, targetProject, kTargetSlot) < 1) {
    SqlClose(kSourceSlot);
    SqlClose(kTargetSlot);
    return 0;
  }
  if (twoProjects) SqlBegin(kTargetSlot);
  SqlBegin(kSourceSlot);
  FieldCopy run{sourceField, targetField, twoProjects ? kTargetSlot : kSourceSlot, {}, {}, {}, {}, {}};
  bool failed = false;
  try {
    std::vector<PhysicalDevice> devices = PhysicalDevice().Query("FIELDID=?", {SqlValue::Of(sourceField)});
    std::vector<int32_t> newIds;
    DevicesCopy(run, devices, newIds);
    ModelCopy(run, devices, newIds);
    DataSetsCopy(run, devices);
    GooseCopy(run, devices);
    FunctionsCopy(run, devices, newIds);
  } catch (const std::string&) {
    failed = true;
  }
  // A copy that stopped part way leaves nothing of the field in the target.
  for (int slot : {kSourceSlot, kTargetSlot}) {
    if (slot == kTargetSlot && !twoProjects) continue;
    if (failed) SqlRollback(slot);
    else SqlCommit(slot);
    SqlClose(slot);
  }
  return failed ? 1 : 0;
}

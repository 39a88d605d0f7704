// The GOOSE object lookup: one object at a time by ID, each copied into its group.
#include "iec/goose_lookup.h"

#include <cstring>
#include <string>

#include "iec/fixed_text_copy.h"
#include "iec/iec61850_entities.h"

namespace modulelib {

namespace {

void NodeGroup(LogicalNodePart& group, const LogicalNode& node) {
  group.id = node.ID;
  FixedTextCopy(group.nodeClass, node.LN_GRP_TYPE);
  FixedTextCopy(group.name, node.NAME);
  FixedTextCopy(group.description, node.DESCRIPTION);
  group.instance = node.SEQ;
  group.logicalDeviceId = node.LDID;
}

template <class T>
void LoadById(T& entity, int32_t id) {
  entity.Select("ID=?", {SqlValue::Of(id)});
}

}  // namespace

bool GooseObjectIdsLookup(HWND owner, int32_t controlBlockId, int32_t dataAttributeId,
                          GooseObjectDescriptor& d) {
  if (controlBlockId < 1) return true;
  const char* caption = "Get Goose Object Id [001]";
  try {
    GooseControlBlock block;
    LoadById(block, controlBlockId);
    if (block.ID <= 0) return false;
    d.controlBlock.id = block.ID;
    FixedTextCopy(d.controlBlock.name, block.NAME);
    FixedTextCopy(d.controlBlock.description, block.DESCRIPTION);
    d.controlBlock.logicalNodeId = block.LNID;
    d.controlBlock.dataSetId = block.DSID;

    caption = "Get Goose lNode Id [002]";
    LogicalNode blockNode;
    LoadById(blockNode, block.LNID);
    if (blockNode.ID <= 0) return false;
    NodeGroup(d.controlBlockNode, blockNode);

    caption = "Get Goose Data Attrib Id [003]";
    DataAttribute attribute;
    LoadById(attribute, dataAttributeId);
    if (attribute.ID <= 0) return false;
    d.attribute.id = attribute.ID;
    d.attribute.dataId = attribute.DATAID;
    FixedTextCopy(d.attribute.name, attribute.NAME);

    caption = "Get Goose Data Id [004]";
    Data data;
    LoadById(data, attribute.DATAID);
    if (data.ID <= 0) return false;
    d.data.id = data.ID;
    d.data.logicalNodeId = data.LNID;
    FixedTextCopy(d.data.name, data.NAME);
    FixedTextCopy(d.data.description, data.DESCRIPTION);

    caption = "Get Goose DataSet Id [005]";
    DataSet set;
    LoadById(set, block.DSID);
    if (set.ID <= 0) return false;
    d.dataSet.id = set.ID;
    d.dataSet.logicalNodeId = set.LNID;
    FixedTextCopy(d.dataSet.name, set.NAME);
    FixedTextCopy(d.dataSet.description, set.DESCRIPTION);

    caption = "Get Goose lNode Id [006]";
    LogicalNode dataNode;
    LoadById(dataNode, data.LNID);
    if (dataNode.ID <= 0) return false;
    NodeGroup(d.dataNode, dataNode);

    caption = "Get Goose Logical Device Id [007]";
    LogicalDevice ld;
    ld.LoadById(blockNode.LDID);
    if (ld.ID <= 0) return false;
    d.logicalDevice.id = ld.ID;
    FixedTextCopy(d.logicalDevice.name, ld.NAME);
    FixedTextCopy(d.logicalDevice.description, ld.DESCRIPTION);
    d.device.id = ld.PHDID;

    caption = "Get Goose Phisycal Device Id [008]";
    PhysicalDevice device;
    LoadById(device, ld.PHDID);
    if (device.ID > 0) {
      d.device.fieldId = device.FIELDID;
      d.device.apparatusId = device.APPARATID;
      d.device.id = device.ID;
    }
    return false;
  } catch (const std::string& error) {
    if (owner) MessageBoxA(owner, error.c_str(), caption, MB_ICONERROR);
    return true;
  }
}

}  // namespace modulelib

// The GOOSE link look-ups of the Boolean logic elements (IEC 61850 entities layer).
#include "iec/goose_link_positions.h"

#include <cstring>
#include <string>

#include "iec/fixed_text_copy.h"
#include "iec/goose_lookup.h"
#include "iec/iec61850_entities.h"

namespace modulelib {

namespace {

// Both items cleared but the link text of "Connect".
void ItemsClear(GooseObjectDescriptor* goose, BooleanConnectRecord* connect) {
  std::memset(goose, 0, sizeof *goose);
  char linkText[sizeof connect->linkText];
  std::memcpy(linkText, connect->linkText, sizeof linkText);
  std::memset(connect, 0, sizeof *connect);
  std::memcpy(connect->linkText, linkText, sizeof linkText);
}

void Fail(HWND owner, const std::string& error, const char* caption) {
  if (owner) MessageBoxA(owner, error.c_str(), caption, MB_OK | MB_ICONERROR);
}

// The place of a drawn object; page, point and row only when it lies in a field.
void PositionSet(BooleanConnectRecord* connect, const OCEntity& row) {
  connect->field = static_cast<int16_t>(row.POS_FIELD);
  if (connect->field <= 0) return;
  connect->page = static_cast<int16_t>(row.POS_PAGE);
  connect->x = row.POS_X;
  connect->y = row.POS_Y;
  connect->rowId = row.ID;
}

}  // namespace

bool GooseObjectPositionGet(HWND owner, int32_t controlBlockId, int32_t dataAttributeId, GooseObjectDescriptor* goose,
                            BooleanConnectRecord* connect) {
  if (controlBlockId < 1 || !goose || !connect) return true;
  ItemsClear(goose, connect);
  if (GooseObjectIdsLookup(owner, controlBlockId, dataAttributeId, *goose)) return true;
  DataAttrGocbAssign assign;
  try {
    assign.LoadByAttribGocb(dataAttributeId, controlBlockId);
  } catch (const std::string& error) {
    Fail(owner, error, "Get Goose Object position error [001]");
    return true;
  }
  if (assign.ID >= 1) PositionSet(connect, assign);
  return false;
}

bool GooseInputPositionGet(HWND owner, int32_t inputId, GooseObjectDescriptor* goose, BooleanConnectRecord* connect) {
  if (inputId <= 0 || !goose || !connect) return false;
  ItemsClear(goose, connect);
  std::memcpy(goose->head, "Goose-V8.50", 12);
  std::memcpy(connect->version, "Connect-V8.50", 14);
  Input input;
  try {
    input.Select("ID=?", {SqlValue::Of(inputId)});
  } catch (const std::string& error) {
    Fail(owner, error, "Get Input: Get Input Object Id [001]");
    return true;
  }
  if (input.ID < 1) return false;
  std::memcpy(goose->head + kBooleanGooseInputId, &input.ID, sizeof input.ID);
  if (GooseObjectIdsLookup(owner, input.GOCBID, input.DATAATTRIBID, *goose)) return true;
  LogicalNode lln0;
  try {
    lln0.Select("ID=?", {SqlValue::Of(input.LN0ID)});
  } catch (const std::string& error) {
    Fail(owner, error, "Get Input: Get Goose LLN0 Id [002]");
    return true;
  }
  if (lln0.ID < 1) return false;
  // The subscriber's LLN0 takes the place of the publishing node.
  LogicalNodePart& node = goose->controlBlockNode;
  node.id = lln0.ID;
  node.logicalDeviceId = lln0.LDID;
  node.instance = lln0.SEQ;
  FixedTextCopy(node.nodeClass, lln0.LN_GRP_TYPE);
  FixedTextCopy(node.name, lln0.LN_GRP_TYPE);
  FixedTextCopy(node.description, lln0.DESCRIPTION);
  LogicalDevice device;
  try {
    device.LoadById(node.logicalDeviceId);
  } catch (const std::string& error) {
    Fail(owner, error, "Get Input Object position error [003]");
    return true;
  }
  if (device.ID >= 1) {
    goose->logicalDevice.id = device.ID;
    goose->device.id = device.PHDID;
    FixedTextCopy(goose->logicalDevice.name, device.NAME);
    FixedTextCopy(goose->logicalDevice.description, device.DESCRIPTION);
    PositionSet(connect, input);
  }
  return false;
}

}  // namespace modulelib

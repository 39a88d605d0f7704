// The stored positions of the published attributes and the inputs of a GOOSE message.
#include "goose/goose_positions.h"

#include <algorithm>
#include <string>

#include "iec/device_tables.h"
#include "iec/iec61850_entities.h"
#include "stores/project_state.h"

using namespace modulekit;
using namespace modulelib;

namespace {

int32_t CurrentField() { return CurrentProjectSettings().currentField; }
int32_t CurrentPage() { return CurrentFieldState().pageNumber; }

// The error box of one entry; true when the user ends the element with Cancel.
bool ErrorStops(HWND owner, const std::string& error, const char* title) {
  return MessageBoxA(owner, error.c_str(), title, MB_OKCANCEL | MB_ICONERROR) == IDCANCEL;
}

void PositionSet(OCEntity& entity, double x, double y) {
  entity.SetPlanType(kGoosePlanType);
  entity.POS_FIELD = CurrentField();
  entity.POS_PAGE = CurrentPage();
  entity.POS_X = x;
  entity.POS_Y = y;
}

GoosePointRow* PointRowFind(int32_t controlBlockId, int32_t attributeId) {
  for (GoosePointRow& row : IecTables().goosePoints)
    if (!row.deleted && row.controlBlockId == controlBlockId && row.dataAttributeId == attributeId) return &row;
  return nullptr;
}

int32_t ControlBlockIndex(int32_t controlBlockId) {
  const std::vector<GooseControlBlockRow>& blocks = IecTables().controlBlocks;
  for (size_t i = 0; i < blocks.size(); ++i)
    if (blocks[i].id == controlBlockId && !blocks[i].deleted) return static_cast<int32_t>(i);
  return -1;
}

int32_t NodeIndex(int32_t nodeId) {
  const std::vector<LogicalNodeRow>& nodes = IecTables().nodes;
  for (size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].id == nodeId && !nodes[i].deleted) return static_cast<int32_t>(i);
  return -1;
}

}  // namespace

GooseInsertionPoint& GooseInsertion() {
  static GooseInsertionPoint point;
  return point;
}

void PublisherPositionsSave(HWND owner) {
  const GooseGraphicsState& g = GooseGraphics();
  const GooseInsertionPoint at = GooseInsertion();
  const int32_t controlBlockId = g.publisher.controlBlock.id;
  const int32_t n = std::clamp(g.publisher.entryCount, 0, kGooseMaxEntries);
  for (int32_t i = 0; i < n; ++i) {
    const GooseDataEntry& e = g.publisherData.entries[i];
    const double x = at.x + e.x, y = at.y;
    DataAttrGocbAssign assign;
    GoosePointRow* row = PointRowFind(controlBlockId, e.source.attributeId);
    if (row) {
      try {
        assign.Clear();
        assign.ID = row->id;
        assign.GOCBID = controlBlockId;
        assign.DATAATTRIBID = e.source.attributeId;
        PositionSet(assign, x, y);
        assign.Update();
        row->posField = CurrentField();
        row->posPage = CurrentPage();
        row->posX = x;
        row->posY = y;
      } catch (const std::string& error) {
        if (ErrorStops(owner, error, "Goose Out Pozition Save [001]")) return;
      }
      continue;
    }
    try {
      assign.Clear();
      assign.GOCBID = controlBlockId;
      assign.DATAATTRIBID = e.source.attributeId;
      PositionSet(assign, x, y);
      assign.Insert();
      const int32_t block = ControlBlockIndex(controlBlockId);
      if (assign.ID > 0 && block >= 0) {
        GoosePointRow added{};
        added.posField = CurrentField();
        added.posPage = CurrentPage();
        added.posX = x;
        added.posY = y;
        added.id = assign.ID;
        added.controlBlockId = controlBlockId;
        added.dataAttributeId = e.source.attributeId;
        added.controlBlockNumber = block + 1;
        IecTables().goosePoints.push_back(added);
      }
    } catch (const std::string& error) {
      if (ErrorStops(owner, error, "Goose Out Pozition Save [002]")) return;
    }
  }
}

void InputObjectsSave(HWND owner, GooseInputRecord& record, GooseInputData* data, int32_t controlBlockId) {
  const int32_t n = std::clamp(record.entryCount, 0, kGooseMaxEntries);
  for (int32_t i = 0; i < n; ++i) {
    GooseInputEntry& e = data->entries[i];
    if (e.inputId > 0) continue;
    try {
      Input input;
      input.Clear();
      input.LN0ID = record.lln0.id;
      input.GOCBID = controlBlockId;
      input.DATAATTRIBID = e.source.attributeId;
      input.SetPlanType(kGoosePlanType);
      input.Insert();
      if (input.ID <= 0) continue;
      e.inputId = input.ID;
      const int32_t node = NodeIndex(record.lln0.id);
      if (node < 0) continue;
      InputRow row{};
      row.id = input.ID;
      row.lln0Id = record.lln0.id;
      row.controlBlockId = controlBlockId;
      row.dataAttributeId = e.source.attributeId;
      row.publisherDevice = row.publisherLogicalDevice = row.publisherNode = row.publisherData =
          row.publisherAttribute = -1;
      row.lln0Number = node + 1;
      IecTables().inputs.push_back(row);
    } catch (const std::string& error) {
      if (ErrorStops(owner, error, "Goose Input Save [003]")) return;
    }
  }
}

void InputPositionsUpdate(HWND owner, const GooseInputRecord& record, const GooseInputData* data, double xOff,
                          double yOff) {
  const GooseInsertionPoint at = GooseInsertion();
  const int32_t n = std::clamp(record.entryCount, 0, kGooseMaxEntries);
  for (int32_t i = 0; i < n; ++i) {
    const GooseInputEntry& e = data->entries[i];
    if (e.inputId <= 0) continue;  // its insert failed: no position
    const double x = xOff + at.x + e.x, y = yOff + at.y;
    try {
      Input input;
      input.Clear();
      input.Select("ID=?", {SqlValue::Of(e.inputId)});
      const bool found = input.ID != -1;
      PositionSet(input, x, y);
      if (found) input.UpdatePosition();
      for (InputRow& row : IecTables().inputs) {
        if (row.deleted || row.id != e.inputId) continue;
        row.posField = CurrentField();
        row.posPage = CurrentPage();
        row.posX = x;
        row.posY = y;
        row.state |= kIecPlaced;
        break;
      }
    } catch (const std::string& error) {
      if (ErrorStops(owner, error, "Goose Input Save [002]")) return;
    }
  }
}

void GooseEntityPositionZero(OCEntity& entity) {
  entity.POS_FIELD = 0;
  entity.POS_PAGE = 0;
  entity.POS_X = 0;
  entity.POS_Y = 0;
}

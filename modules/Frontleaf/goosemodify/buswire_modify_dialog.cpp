// "IEC_61850_Goose_BusWire_Modify_Box": the modify dialog of a bus wire, whose control
// block, data and data attribute the user may rename; entry 0 and modify row 0 of the
// publisher work area stand for the bus wire while it is open.
#include <string>
#include <vector>

#include "frame/module_shell.h"
#include "frame/worker.h"
#include "iec/goose_records.h"
#include "gooseconfig/goose_selection.h"
#include "goosemodify/modify_area.h"
#include "goosemodify/modify_checks.h"
#include "goosemodify/goose_modify_dialogs.h"
#include "iec/iec61850_entities.h"
#include "moduleentry/dialog_tips.h"
#include "volmarkmain.h"

using namespace modulelib;

namespace {

using namespace modifyids;
namespace md = modifydialog;

constexpr int32_t kHelpTopic = 328;
constexpr int32_t kAddTip = 15001, kRemoveTip = 15002, kMarkerTip = 2021;

ToolTipList& Tips() {
  static ToolTipList tips{};
  return tips;
}

struct ComboField {
  int id;
  const char* section;
  int limit;
  int marker;
};
// The combos with a field each, and their remembered texts.
constexpr ComboField kCombos[] = {
    {kControlBlockName, "GooseName", 31, 32111},       {kControlBlockDescription, "GooseDescription", 127, 32112},
    {kDataName, "DataName", 31, 32115},                {kDataDescription, "DataDescription", 127, 32116},
    {kAttributeName, "DataAttribName", 31, 32117},
};

void Init(HWND dialog) {
  md::Open(dialog, 15);
  for (const ComboField& c : kCombos) md::HistoryLoad(dialog, c.id, c.section, c.limit);
  md::HistoryLoad(dialog, kDataSetName, "DataSetName", 0);
  ToolTipList& tips = Tips();
  tips = ToolTipList{};
  for (int i : {1, 2, 3, 5, 6, 7}) {
    SetToolTipWindow(&tips, dialog, kRemoveFirst + i, kRemoveTip, 1);
    SetToolTipWindow(&tips, dialog, kAddFirst + i, kAddTip, 1);
  }
  for (int id : {32121, 32122, 32123, 32124, 32125, 32126, 32111, 32112, 32115, 32116, 32117})
    SetToolTipWindow(&tips, dialog, id, kMarkerTip, 0);
  // The names are editable once the check has read the database.
  for (const ComboField& c : kCombos)
    for (int id : {c.id, kRemoveFirst + (c.id - 32100), kAddFirst + (c.id - 32100)})
      EnableWindow(GetDlgItem(dialog, id), FALSE);
}

void ComboChanged(HWND dialog, const ComboField& c, int code) {
  GooseGraphicsState& g = GooseGraphics();
  GooseModifyArea& m = GooseModify();
  ControlBlockPart& block = g.busWire.controlBlock;
  GooseDataSource& entry = g.publisherData.entries[0].source;
  ModifyRow& row = m.rows[0];
  const std::string text = md::ComboText(dialog, c.id, code);
  switch (c.id) {
    case kControlBlockName: md::FieldEdit(block.name, text, m.controlBlockName, 32, m.ModifyStatus, kModifyControlBlockName); break;
    case kControlBlockDescription:
      md::FieldEdit(block.description, text, m.controlBlockDescription, 128, m.ModifyStatus,
                    kModifyControlBlockDescription);
      break;
    case kDataName: md::FieldEdit(entry.dataName, text, row.dataName, 32, row.flags, kModifyRowDataName); break;
    case kDataDescription:
      md::FieldEdit(entry.dataDescription, text, row.dataDescription, 128, row.flags, kModifyRowDataDescription);
      break;
    default:
      md::FieldEdit(entry.attributeName, text, row.attributeName, 36, row.flags, kModifyRowAttributeName);
      break;
  }
  ModifyMarkerDraw(dialog, c.marker);
  GooseMessageOkEnable(dialog);
}

// The sibling names of one kind, or true after a failed query (shown, the dialog stays).
template <class Query>
bool Taken(HWND dialog, const std::string& name, Query query) {
  try {
    return md::NameTaken(dialog, query(), name);
  } catch (const std::string& error) {
    MessageBoxA(dialog, error.c_str(), "Modify Goose Message: [003]", MB_ICONERROR);
    return true;
  }
}

// The names of the siblings, the renamed object itself left out: its name as the
// database keeps it may not have been read when the check was stopped early.
template <class Entity>
std::vector<std::string> NamesOf(const std::vector<Entity>& entities, int32_t ownId) {
  std::vector<std::string> names;
  for (const Entity& e : entities)
    if (e.ID != ownId) names.push_back(e.NAME);
  return names;
}

bool Accept(HWND dialog) {
  const GooseGraphicsState& g = GooseGraphics();
  const GooseModifyArea& m = GooseModify();
  const ControlBlockPart& block = g.busWire.controlBlock;
  const GooseDataSource& entry = g.publisherData.entries[0].source;
  const std::string blockName = FixedTextOf(block.name), dataName = FixedTextOf(entry.dataName),
                    attributeName = FixedTextOf(entry.attributeName);
  if (md::TooShort(blockName, 2, "Goose: (>=2)") || md::TooShort(dataName, 2, "Data: (>=2)") ||
      md::TooShort(attributeName, 1, "Data Attrib: (>=2)"))
    return false;
  if (blockName != FixedTextOf(m.controlBlockName) && Taken(dialog, blockName, [&] {
        GooseControlBlock query;
        return NamesOf(query.QueryByLogicalNode(block.logicalNodeId), block.id);
      }))
    return false;
  if (dataName != FixedTextOf(m.rows[0].dataName) && Taken(dialog, dataName, [&] {
        Data query;
        return NamesOf(query.QueryByLogicalNode(entry.node.id), entry.dataId);
      }))
    return false;
  if (attributeName != FixedTextOf(m.rows[0].attributeName) && Taken(dialog, attributeName, [&] {
        DataAttribute query;
        return NamesOf(query.Query("WHERE T0.DATAID=?", {SqlValue::Of(entry.dataId)}), entry.attributeId);
      }))
    return false;
  return true;
}

bool Command(HWND dialog, int id, int code) { return md::ComboCommand(dialog, id, code, kCombos, ComboChanged); }

}  // namespace

INT_PTR CALLBACK GooseBusWireModifyDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  static const md::Face face{[] { return &Tips(); }, Init,    Command, nullptr, nullptr, nullptr, nullptr,
                             kHelpTopic,             GooseBusWireCheckThread, Accept};
  return md::Procedure(face, dialog, message, wParam, lParam);
}

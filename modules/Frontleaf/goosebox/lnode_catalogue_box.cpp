// The logical node's data catalogue from the GOOSE maintenance box, and the creation of
// what was chosen in it.
#include "goosebox/lnode_catalogue_box.h"

#include <cstring>
#include <string>
#include <vector>

#include "frame/module_shell.h"
#include "gooseconfig/goose_selection.h"
#include "gooseconfig/tree_items.h"
#include "iec/device_tables.h"
#include "iec/iec61850_entities.h"
#include "logicalnodes/lnode_catalogue.h"
#include "paths.h"
#include "win32_commctrl.h"
#include "win32_user.h"

using namespace modulekit;
using namespace modulelib;

namespace {

std::string Cut(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

void Stop(HWND owner, const std::string& text, const char* title) { MessageBoxA(owner, text.c_str(), title, MB_ICONERROR); }

template <class Fixed>
void FixedSet(Fixed& field, const std::string& text) {
  std::memset(field, 0, sizeof field);
  std::memcpy(field, text.data(), std::min(text.size(), sizeof field - 1));
}

// The chosen, not present attributes of the data object at `objectRow` created under the
// data `dataId` (data list position `dataNumber`): false after a failed insert.
bool AttributesCreate(HWND parent, int32_t objectRow, int32_t dataId, int32_t dataNumber, const char* title) {
  logicalnodes::LNodeCatalogueState& s = logicalnodes::LNodeCatalogue();
  IecDeviceTables& t = IecTables();
  for (size_t i = static_cast<size_t>(objectRow) + 1; i < s.rows.size() && s.rows[i].kind != logicalnodes::kCatalogueDataObject; ++i) {
    const logicalnodes::LNodeCatalogueRow& r = s.rows[i];
    if (r.kind != logicalnodes::kCatalogueAttribute || !(r.attributeState & logicalnodes::kEntryChosen) || (r.attributeState & logicalnodes::kEntryPresent))
      continue;
    try {
      DataAttribute a;
      a.Clear();
      a.AssignName(r.attributeName);
      a.DATAID = dataId;
      a.Insert();
      DataAttributeRow row{};
      row.id = a.ID;
      FixedSet(row.name, r.attributeName);
      row.dataId = dataId;
      row.dataNumber = dataNumber;
      t.attributes.push_back(row);
    } catch (const std::string& error) {
      Stop(parent, error, title);
      return false;
    }
  }
  return true;
}

}  // namespace

int32_t LNodeCatalogueBoxRun(HWND dialog, uint8_t mode) {
  const GooseSelection& s = GooseSelected();
  const IecDeviceTables& t = IecTables();
  if (s.nodeIndex < 0 || static_cast<size_t>(s.nodeIndex) >= t.nodes.size()) {
    MessageBeep(0);
    return 0;
  }
  const LogicalNodeRow& n = t.nodes[static_cast<size_t>(s.nodeIndex)];
  logicalnodes::LNodeCatalogueNode node;
  node.id = n.id;
  node.nodeClass = Cut(n.nodeClass, sizeof n.nodeClass);
  node.typeName = Cut(n.name, sizeof n.name);
  node.description = Cut(n.description, sizeof n.description);
  std::vector<logicalnodes::LNodeExistingData> data;
  for (const DataRow& d : t.data)
    data.push_back({d.id, Cut(d.name, sizeof d.name), Cut(d.description, sizeof d.description), d.logicalNodeId,
                    d.deleted != 0});
  std::vector<logicalnodes::LNodeExistingAttribute> attributes;
  for (const DataAttributeRow& a : t.attributes) attributes.push_back({a.id, Cut(a.name, sizeof a.name), a.dataId, a.deleted != 0});
  char help[MAX_PATH] = "";
  SetSystemHelpName("Baylogic-CoverPage", help, sizeof help);
  return logicalnodes::LNodeCatalogueRun(dialog, node, mode, data, attributes, {}, ModuleResourceInstance(), help);
}

bool LNodeCatalogueCreateData(HWND parent, HWND tree) {
  logicalnodes::LNodeCatalogueState& c = logicalnodes::LNodeCatalogue();
  GooseSelection& s = GooseSelected();
  IecDeviceTables& t = IecTables();
  const int32_t nodeId = c.node.id;
  HTREEITEM nodeItem = s.nodeIndex >= 0 && static_cast<size_t>(s.nodeIndex) < IecTreeItems().nodes.size()
                           ? IecTreeItems().nodes[static_cast<size_t>(s.nodeIndex)]
                           : nullptr;
  HTREEITEM lastNew = nullptr;
  bool shownChanged = false;
  for (size_t i = 0; i < c.rows.size(); ++i) {
    const logicalnodes::LNodeCatalogueRow& r = c.rows[i];
    if (r.kind != logicalnodes::kCatalogueDataObject) continue;
    const bool chosen = r.objectState & logicalnodes::kEntryChosen, present = r.objectState & logicalnodes::kEntryPresent;
    if (chosen && !present) {
      int32_t dataId = 0;
      try {
        Data d;
        d.Clear();
        d.AssignName(r.name);
        d.SetDescription(r.text);
        d.LNID = nodeId;
        d.PRESENCE = 0;
        d.Insert();
        dataId = d.ID;
      } catch (const std::string& error) {
        Stop(parent, error, "Creating New Data for lNODE: [001]");
        break;
      }
      DataRow row{};
      row.id = dataId;
      FixedSet(row.name, r.name);
      FixedSet(row.description, r.text);
      row.logicalNodeId = nodeId;
      row.logicalNodeNumber = s.nodeIndex + 1;
      t.data.push_back(row);
      const int32_t number = static_cast<int32_t>(t.data.size());
      if (tree && nodeItem) {
        lastNew = TreeChildAppend(tree, nodeItem, row.name, kImageData,
                                  IecObjectKeyMake(s.logicalDeviceIndex + 1, number, kIecKeyData));
        IecTreeItems().data.resize(t.data.size(), nullptr);
        IecTreeItems().data.back() = lastNew;
        TreeItemShow(tree, lastNew, false);
      }
      AttributesCreate(parent, static_cast<int32_t>(i), dataId, number, "Creating New Data Attribute for lNODE: [002]");
    } else if (present) {
      for (size_t k = 0; k < t.data.size(); ++k) {
        const DataRow& d = t.data[k];
        if (d.deleted || d.logicalNodeId != nodeId || Cut(d.name, sizeof d.name) != r.name) continue;
        const size_t before = t.attributes.size();
        AttributesCreate(parent, static_cast<int32_t>(i), d.id, static_cast<int32_t>(k) + 1,
                         "Creating New Data Attribute for lNODE: [003]");
        if (t.attributes.size() != before && d.id == s.dataId) shownChanged = true;
        break;
      }
    }
  }
  if (lastNew) {
    TreeItemShow(tree, lastNew, true);
    return false;
  }
  return shownChanged;
}

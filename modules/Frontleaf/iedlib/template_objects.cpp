// The apparatus template's logical nodes and their objects written to the project
// database.
#include "iedlib/template_objects.h"

#include <cstring>
#include <string>
#include <vector>

#include "iec/iec61850_entities.h"
#include "iec/library_objects.h"
#include "iedlib/library_tables.h"
#include "packed_field.h"

using namespace modulelib;

namespace {

constexpr char kNodeCaption[] = "Library Apparat SQL Cerate [002]";
constexpr char kChildCaption[] = "Library Apparat SQL Cerate [003]";

template <size_t N>
std::string Text(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

// The flags word of each kind of template row: bit 0 stored, 0x100 deleted.
int32_t Flags(const LogicalNodeRow& r) { return r.spare; }
int32_t Flags(const LibraryGooseControlBlockRecord& r) { return r.flags; }
int32_t Flags(const LibraryDataSetRecord& r) { return r.flags; }
int32_t Flags(const DataAttributeRow& r) { return r.spare[0]; }
int32_t Flags(const DataSetRow& r) { return r.spare; }  // the data rows
void FlagsSet(LogicalNodeRow& r, int32_t f) { r.spare = f; }
void FlagsSet(LibraryGooseControlBlockRecord& r, int32_t f) { r.flags = f; }
void FlagsSet(LibraryDataSetRecord& r, int32_t f) { r.flags = f; }
void FlagsSet(DataAttributeRow& r, int32_t f) { r.spare[0] = f; }
void FlagsSet(DataSetRow& r, int32_t f) { r.spare = f; }

template <class Row>
bool Deleted(const Row& row) {
  return (Flags(row) & kLibraryRowDeleted) != 0;
}

// The row now stands for the database object `id`.
template <class Row>
void Stored(Row& row, int32_t id) {
  row.id = id;
  FlagsSet(row, Flags(row) | kLibraryRowStored);
}

// The positions of the rows (not deleted) that belong to an owner, taken before any id
// changes, so that a new id never makes a row of another owner its own.
template <class Row, class Owner>
std::vector<size_t> RowsOf(const std::vector<Row>& rows, Owner owner) {
  std::vector<size_t> found;
  for (size_t i = 0; i < rows.size(); ++i)
    if (!Deleted(rows[i]) && owner(rows[i])) found.push_back(i);
  return found;
}

struct NodeChildren {
  std::vector<size_t> blocks, sets, data;
  std::vector<std::vector<size_t>> attributes;  // per data row
};

NodeChildren ChildrenOf(const IedLibraryTables& t, int32_t nodeId) {
  NodeChildren c;
  c.blocks = RowsOf(t.controlBlocks, [&](const LibraryGooseControlBlockRecord& r) { return r.logicalNodeId == nodeId; });
  c.sets = RowsOf(t.dataSets, [&](const LibraryDataSetRecord& r) { return r.logicalNodeId == nodeId; });
  c.data = RowsOf(t.data, [&](const DataRow& r) { return r.logicalNodeId == nodeId; });
  for (size_t d : c.data) {
    const int32_t dataId = t.data[d].id;
    c.attributes.push_back(RowsOf(t.attributes, [&](const DataAttributeRow& r) { return r.dataId == dataId; }));
  }
  return c;
}

// A new data set id for the first control block that named the set by its old id.
void ControlBlockSetRelink(IedLibraryTables& t, int32_t oldId, int32_t newId) {
  for (LibraryGooseControlBlockRecord& block : t.controlBlocks)
    if (block.dataSetId == oldId) {
      block.dataSetId = newId;
      return;
    }
}

// A new attribute id in every data set member slot that held the attribute's
// temporary id.
void MembersRelink(IedLibraryTables& t, int32_t oldId, int32_t newId) {
  if (oldId >= 0) return;
  for (LibraryDataSetRecord& set : t.dataSets)
    for (int slot = 0; slot < kLibraryMembers; ++slot)
      if (PackedLoad(set.members + slot) == oldId) PackedStore<int32_t>(set.members + slot, newId);
}

// The node's objects and the template's functions follow the node to its new id.
void NodeRelink(IedLibraryTables& t, int32_t oldId, int32_t newId) {
  if (oldId == newId) return;
  const NodeChildren c = ChildrenOf(t, oldId);
  for (size_t b : c.blocks) t.controlBlocks[b].logicalNodeId = newId;
  for (size_t s : c.sets) t.dataSets[s].logicalNodeId = newId;
  for (size_t d : c.data) t.data[d].logicalNodeId = newId;
  const int32_t count = FunctionTableCount(t.functionTable);
  for (int32_t i = 0; i < count; ++i) {
    DeviceFunctionEntry entry = FunctionEntryGet(t.functionTable, i);
    if (entry.logicalNodeId != oldId) continue;
    entry.logicalNodeId = newId;
    FunctionEntryPut(t.functionTable, i, entry);
  }
}

template <class Entity, class Row>
Entity Built(const Row& row, int32_t nodeId) {
  Entity e;
  e.Clear();
  e.LNID = nodeId;
  e.AssignName(Text(row.name));
  e.DESCRIPTION = Text(row.description);
  return e;
}

void ChildrenInsert(IedLibraryTables& t, const NodeChildren& c, int32_t nodeId) {
  for (size_t b : c.blocks) {
    GooseControlBlock e = Built<GooseControlBlock>(t.controlBlocks[b], nodeId);
    e.DSID = 0;
    e.Insert();
    if (e.ID >= 1) Stored(t.controlBlocks[b], e.ID);
  }
  for (size_t s : c.sets) {
    DataSet e = Built<DataSet>(t.dataSets[s], nodeId);
    e.Insert();
    if (e.ID < 1) continue;
    ControlBlockSetRelink(t, t.dataSets[s].id, e.ID);
    Stored(t.dataSets[s], e.ID);
  }
  for (size_t k = 0; k < c.data.size(); ++k) {
    DataRow& row = t.data[c.data[k]];
    Data e = Built<Data>(row, nodeId);
    e.PRESENCE = 0;
    e.Insert();
    if (e.ID < 1) continue;
    for (size_t a : c.attributes[k]) {
      DataAttributeRow& attribute = t.attributes[a];
      DataAttribute d;
      d.Clear();
      d.DATAID = e.ID;
      d.AssignName(Text(attribute.name));
      d.Insert();
      attribute.dataId = e.ID;
      if (d.ID < 1) continue;
      MembersRelink(t, attribute.id, d.ID);
      Stored(attribute, d.ID);
    }
    Stored(row, e.ID);
  }
}

// The stored object of the same NAME, marked matched; null when there is none.
template <class Entity>
Entity* Twin(std::vector<Entity>& stored, std::vector<bool>& matched, const std::string& name) {
  for (size_t i = 0; i < stored.size(); ++i)
    if (!matched[i] && stored[i].NAME == name) {
      matched[i] = true;
      return &stored[i];
    }
  return nullptr;
}

// Writes `built` as the stored twin (updated when its description differs) or as a new
// object; its id afterwards.
template <class Entity>
int32_t Synchronised(Entity& built, std::vector<Entity>& stored, std::vector<bool>& matched) {
  if (Entity* twin = Twin(stored, matched, built.NAME)) {
    built.ID = twin->ID;
    if (twin->DESCRIPTION != built.DESCRIPTION) built.Update();
  } else {
    built.Insert();
  }
  return built.ID;
}

template <class Entity>
void UnmatchedDelete(std::vector<Entity>& stored, const std::vector<bool>& matched) {
  for (size_t i = 0; i < stored.size(); ++i)
    if (!matched[i]) stored[i].Delete();
}

template <class Entity>
std::vector<Entity> StoredOf(int32_t nodeId) {
  Entity proto;
  proto.SetOrderBy("NAME");
  return proto.QueryByLogicalNode(nodeId);
}

void AttributesSync(IedLibraryTables& t, const std::vector<size_t>& rows, int32_t dataId) {
  DataAttribute proto;
  proto.SetOrderBy("NAME");
  std::vector<DataAttribute> stored = proto.Query("WHERE T0.DATAID=?", {SqlValue::Of(dataId)});
  std::vector<bool> matched(stored.size(), false);
  for (size_t a : rows) {
    DataAttributeRow& attribute = t.attributes[a];
    DataAttribute built;
    built.Clear();
    built.DATAID = dataId;
    built.AssignName(Text(attribute.name));
    const int32_t id = Synchronised(built, stored, matched);
    attribute.dataId = dataId;
    if (id < 1) continue;
    MembersRelink(t, attribute.id, id);
    Stored(attribute, id);
  }
  UnmatchedDelete(stored, matched);
}

void ChildrenSync(IedLibraryTables& t, const NodeChildren& c, int32_t nodeId) {
  std::vector<GooseControlBlock> blocks = StoredOf<GooseControlBlock>(nodeId);
  std::vector<bool> matched(blocks.size(), false);
  for (size_t b : c.blocks) {
    GooseControlBlock built = Built<GooseControlBlock>(t.controlBlocks[b], nodeId);
    built.DSID = 0;
    const int32_t id = Synchronised(built, blocks, matched);
    if (id >= 1) Stored(t.controlBlocks[b], id);
  }
  UnmatchedDelete(blocks, matched);

  std::vector<DataSet> sets = StoredOf<DataSet>(nodeId);
  matched.assign(sets.size(), false);
  for (size_t s : c.sets) {
    DataSet built = Built<DataSet>(t.dataSets[s], nodeId);
    const int32_t id = Synchronised(built, sets, matched);
    if (id < 1) continue;
    ControlBlockSetRelink(t, t.dataSets[s].id, id);
    Stored(t.dataSets[s], id);
  }
  UnmatchedDelete(sets, matched);

  std::vector<Data> data = StoredOf<Data>(nodeId);
  matched.assign(data.size(), false);
  for (size_t k = 0; k < c.data.size(); ++k) {
    DataRow& row = t.data[c.data[k]];
    Data built = Built<Data>(row, nodeId);
    built.PRESENCE = 0;
    const int32_t id = Synchronised(built, data, matched);
    if (id < 1) continue;
    AttributesSync(t, c.attributes[k], id);
    Stored(row, id);
  }
  UnmatchedDelete(data, matched);
}

bool ErrorBox(HWND owner, const std::string& error, const char* caption) {
  return MessageBoxA(owner, error.c_str(), caption, MB_OKCANCEL | MB_ICONERROR) == IDCANCEL;
}

bool ValidNode(int32_t templateNode) {
  return templateNode >= 0 && static_cast<size_t>(templateNode) < ApparatusTemplate().nodes.size();
}

int32_t ChildrenSyncService(HWND owner, int32_t templateNode, int32_t logicalNodeId) {
  return TemplateNodeChildrenSync(owner, templateNode, logicalNodeId) ? 1 : 0;
}

}  // namespace

bool TemplateNodeChildrenCreate(HWND owner, int32_t templateNode, int32_t logicalNodeId) {
  if (!ValidNode(templateNode)) return false;
  IedLibraryTables& t = ApparatusTemplate();
  const NodeChildren children = ChildrenOf(t, t.nodes[static_cast<size_t>(templateNode)].id);
  try {
    ChildrenInsert(t, children, logicalNodeId);
  } catch (const std::string& error) {
    return ErrorBox(owner, error, kChildCaption);
  }
  return false;
}

bool TemplateNodeCreate(HWND owner, int32_t templateNode) {
  if (!ValidNode(templateNode)) return false;
  const int32_t oldId = ApparatusTemplate().nodes[static_cast<size_t>(templateNode)].id;
  int32_t id = -1;
  try {
    id = LibraryNodeInsert(ApparatusTemplate().nodes[static_cast<size_t>(templateNode)]);
  } catch (const std::string& error) {
    return ErrorBox(owner, error, kNodeCaption);
  }
  if (id < 1) return false;
  if (TemplateNodeChildrenCreate(owner, templateNode, id)) return true;
  IedLibraryTables& t = ApparatusTemplate();
  Stored(t.nodes[static_cast<size_t>(templateNode)], id);
  NodeRelink(t, oldId, id);
  return false;
}

bool TemplateNodeChildrenSync(HWND owner, int32_t templateNode, int32_t logicalNodeId) {
  if (!ValidNode(templateNode)) return false;
  IedLibraryTables& t = ApparatusTemplate();
  const int32_t oldId = t.nodes[static_cast<size_t>(templateNode)].id;
  try {
    ChildrenSync(t, ChildrenOf(t, oldId), logicalNodeId);
  } catch (const std::string& error) {
    if (ErrorBox(owner, error, kChildCaption)) return true;
  }
  // The caller makes the node the stored one: its objects go with it.
  NodeRelink(t, oldId, logicalNodeId);
  return false;
}

void TemplateObjectsInstall() { LibraryNodeServicesInstall({TemplateNodeCreate, ChildrenSyncService}); }

void TemplateObjectsRemove() { LibraryNodeServicesInstall({}); }

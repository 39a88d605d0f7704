// The substation model of an SSD run written into the IEC_S_* tables: the substation,
// then per voltage level the levels, bays and connectivity nodes (pass 1), then the
// equipment with its windings and terminals (pass 2), and last the erase of every row
// the export did not touch. A failed export is rolled back, so the tables keep the model
// of the last complete export.
#include "stationbus/model_export.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "frame/sql_access.h"
#include "frame/worker.h"
#include "iec/equipment_type_kinds.h"
#include "iec/voltage_levels.h"
#include "substation_model.h"
#include "plans/error_log.h"
#include "stationbus/topology_lists.h"

using namespace modulekit;
using namespace modulelib;

namespace stationbus {

namespace {

enum TouchedTable {
  kTouchedVoltageLevel,
  kTouchedValues,
  kTouchedBay,
  kTouchedEquipment,
  kTouchedNode,
  kTouchedTransformer,
  kTouchedTerminal,
  kTouchedWinding,
  kTouchedTables
};

constexpr int kLevels = kIecVoltageLevelCount;
constexpr int kFields = 255;
constexpr int kCommonField = 254;
constexpr int32_t kSqlSlot = 0;
constexpr char kExportText[] = "SSD data export";
constexpr const char* kVoltageTexts[kLevels] = {"750", "400", "220", "120", "66", "45",
                                                 "30",  "20",  "10",  "6",   "3",  "0.4"};

struct ModelExportState {
  SubstationExportIds ids;
  std::vector<int32_t> touched[kTouchedTables];
  int32_t levelIds[kLevels] = {};
  int32_t bayIds[kFields] = {};
  int spinner = 0;
};
ModelExportState& State() {
  static ModelExportState state;
  return state;
}
SubstationExportIds& Ids() { return State().ids; }

void Log(const char* text) { HibaNaplo(0, text); }

// The failure of a writer: the line logged, result 1.
int32_t Failed(const char* text) {
  Log(text);
  return 1;
}

void Touch(TouchedTable table, int32_t id) { State().touched[table].push_back(id); }

std::string Bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

char Spin() {
  static const char kSpinner[] = {'|', '/', '-', '\\'};
  const char c = kSpinner[State().spinner];
  State().spinner = (State().spinner + 1) % 4;
  return c;
}

void ProgressLevel(int v) {
  char text[128];
  std::snprintf(text, sizeof text, " -%s... %skV [%c]", kExportText, kVoltageTexts[v], Spin());
  ProgressStatusText(text);
}

void ProgressBay(int v, const std::string& bay) {
  char text[160];
  std::snprintf(text, sizeof text, " -%s... %skV =%s [%c]", kExportText, kVoltageTexts[v], bay.c_str(), Spin());
  ProgressStatusText(text);
}

void ProgressPass() {
  char text[64];
  std::snprintf(text, sizeof text, " -%s... [%c]", kExportText, Spin());
  ProgressStatusText(text);
}

// Insert when the entity is new, else update its row.
template <class Entity>
void Store(Entity& e) {
  if (e.ID < 1)
    e.Insert();
  else
    e.Update();
}

std::string NodeRowName(const NodeEntry& node) {
  char name[24];
  std::snprintf(name, sizeof name, node.kind == kNodeRail ? "B%i" : "L%i", static_cast<int>(node.number));
  return name;
}

bool IsTransformer(const SsdElement& e) { return Bounded(e.equipmentType, sizeof e.equipmentType) == kPowerTransformerTypeCode; }

bool HasCode(const SsdElement& e, const char* code) { return Bounded(e.equipmentType, sizeof e.equipmentType) == code; }

// The field order of both passes: the common plans' index first.
std::vector<int> FieldOrder() {
  std::vector<int> order = {kCommonField};
  for (int j = 0; j < kCommonField; ++j) order.push_back(j);
  return order;
}

// The single-line elements of the level and field in the order the passes take them:
// the power transformers, then the other equipment by the kinds' table order.
std::vector<size_t> EquipmentOf(int v, int j, bool transformers) {
  const std::vector<SsdElement>& elements = Topology().elements;
  std::vector<size_t> out;
  auto take = [&](const char* code) {
    for (size_t i = 0; i < elements.size(); ++i) {
      const SsdElement& e = elements[i];
      if ((e.flags & kSsdPrimary) && e.voltageLevel == v && e.fieldIndex == j && HasCode(e, code)) out.push_back(i);
    }
  };
  if (transformers) {
    take(kPowerTransformerTypeCode);
    return out;
  }
  for (const EquipmentTypeKind& kind : EquipmentTypeKinds)
    if (std::strcmp(kind.code, kPowerTransformerTypeCode) != 0) take(kind.code);
  return out;
}

std::vector<size_t> OtherDevicesOf(int v, int j) {
  const std::vector<SsdElement>& elements = Topology().elements;
  std::vector<size_t> out;
  for (size_t i = 0; i < elements.size(); ++i) {
    const SsdElement& e = elements[i];
    if ((e.flags & kSsdOtherDevice) && e.voltageLevel == v && e.fieldIndex == j) out.push_back(i);
  }
  return out;
}

// Pass 1 of one level: its bays with their nodes, then the busbars' bays with theirs.
// false when a writer failed.
bool LevelPass(int v) {
  ProgressPass();
  bool levelStored = false;
  TopologyLists& t = Topology();
  auto level = [&]() {
    if (levelStored) return true;
    char name[32];
    if (VoltageLevelWrite(v, name, sizeof name) != 0) return false;
    ProgressLevel(v);
    State().levelIds[v] = Ids().voltageLevel;
    levelStored = true;
    return true;
  };
  for (int j : FieldOrder()) {
    bool bayStored = false;
    auto bay = [&](int field, const std::string& name, const std::string& description, const std::string& text) {
      if (bayStored) return true;
      if (BayWrite(field, name.c_str(), description.c_str(), text.c_str()) != 0) return false;
      ProgressBay(v, name);
      State().bayIds[j] = Ids().bay;
      bayStored = true;
      return true;
    };
    auto element = [&](size_t index) {
      const SsdElement& e = t.elements[index];
      return level() && bay(j, Bounded(e.fieldIdentifier, sizeof e.fieldIdentifier),
                            Bounded(e.fieldName, sizeof e.fieldName), Bounded(e.fieldTitle2, sizeof e.fieldTitle2));
    };
    for (size_t i : EquipmentOf(v, j, true))
      if (!element(i)) return false;
    for (size_t i : EquipmentOf(v, j, false))
      if (!element(i)) return false;
    for (NodeEntry& node : t.nodes) {
      if ((node.kind != kNodeWire && node.kind != kNodeJunction) || node.status != v || node.group != j) continue;
      if (!level() || !bay(j, Bounded(node.name, sizeof node.name), Bounded(node.text2, sizeof node.text2),
                           Bounded(node.text3, sizeof node.text3)))
        return false;
      if (ConnectivityNodeWrite(node) != 0) return false;
    }
    for (size_t i : OtherDevicesOf(v, j))
      if (!element(i)) return false;
  }
  for (int r = 0; r < kFields; ++r) {
    bool bayStored = false;
    for (NodeEntry& node : t.nodes) {
      if (node.kind != kNodeRail || node.status != v || node.group != r) continue;
      if (!level()) return false;
      if (!bayStored) {
        const std::string name = Bounded(node.name, sizeof node.name);
        if (BayWrite(-1, name.c_str(), Bounded(node.text2, sizeof node.text2).c_str(),
                     Bounded(node.text3, sizeof node.text3).c_str()) != 0)
          return false;
        ProgressBay(v, name);
        bayStored = true;
      }
      if (ConnectivityNodeWrite(node) != 0) return false;
    }
  }
  return true;
}

struct SelectMessages {
  const char* level;
  const char* bay;
};

// Pass 2 of one level: the equipment rows with their terminals. false on a failure.
bool EquipmentPass(int v) {
  ProgressPass();
  bool levelSelected = false;
  TopologyLists& t = Topology();
  for (int j : FieldOrder()) {
    bool baySelected = false;
    auto select = [&](const SsdElement& e, const SelectMessages& m) {
      if (!levelSelected) {
        if (State().levelIds[v] < 1) return Failed(m.level) == 0;
        Ids().voltageLevel = State().levelIds[v];
        ProgressLevel(v);
        levelSelected = true;
      }
      if (!baySelected) {
        if (State().bayIds[j] < 1) return Failed(m.bay) == 0;
        Ids().bay = State().bayIds[j];
        ProgressBay(v, Bounded(e.fieldIdentifier, sizeof e.fieldIdentifier));
        baySelected = true;
      }
      return true;
    };
    auto equipment = [&](size_t index, const SelectMessages& m, bool transformer) {
      SsdElement& e = t.elements[index];
      if (!select(e, m)) return false;
      const int32_t written = transformer ? PowerTransformerWrite(e) : ConductingEquipmentWrite(e);
      if (written != 0 || EquipmentTerminalsWrite(e) != 0) return false;
      e.flags |= kSsdExported;
      return true;
    };
    const SelectMessages transformers{
        "System Error [SSD SQL 004] -<VoltageLevel> VoltageLevel PreCreation Missing Error!",
        "System Error [SSD SQL 005] -<Bay> Bay PreCreation Missing Error!"};
    const SelectMessages others{"System Error [SSD SQL 006] -<VoltageLevel> VoltageLevel PreCreation Missing Error!",
                                "System Error [SSD SQL 007] -<Bay> Bay PreCreation Missing Error!"};
    const SelectMessages devices{"System Error [SSD SQL 008] -<VoltageLevel> VoltageLevel PreCreation Missing Error!",
                                 "System Error [SSD SQL 009] -<Bay> Bay PreCreation Missing Error!"};
    for (size_t i : EquipmentOf(v, j, true))
      if (!equipment(i, transformers, true)) return false;
    for (size_t i : EquipmentOf(v, j, false))
      if (!equipment(i, others, false)) return false;
    for (size_t i : OtherDevicesOf(v, j))
      if (!select(t.elements[i], devices)) return false;
  }
  return true;
}

// Steps 1 to 4: the substation row with ID 1. false when the export ends.
bool SubstationStore(const char* name, const char* description, const char* text) {
  IEC_Substation substation;
  try {
    substation.Select("ID=?", {SqlValue::Of(1)});
  } catch (...) {
    return Failed("System Error [SSD SQL 001] -<Substation> Substation Find Error!") == 0;
  }
  try {
    substation.AssignName(name ? name : "");
    substation.SetDescription(description ? description : "");
    substation.SetText(text ? text : "");
    Store(substation);
  } catch (...) {
    return Failed("System Error [SSD SQL 002] -<Substation> Substation Create/Update Error!") == 0;
  }
  if (substation.ID != 1) return Failed("System Error [SSD SQL 003] -<Substation> Substation Create/Update Error!") == 0;
  Ids().substation = 1;
  Ids().voltageLevel = -1;
  Ids().bay = -1;
  std::fill(std::begin(State().levelIds), std::end(State().levelIds), 0);
  std::fill(std::begin(State().bayIds), std::end(State().bayIds), 0);
  return true;
}

bool Touched(TouchedTable table, int32_t id) {
  const std::vector<int32_t>& ids = State().touched[table];
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Every row of the table that the export did not touch deleted. false after an error.
template <class Entity>
bool TableErase(TouchedTable table, const char* listError, const char* eraseError) {
  std::vector<Entity> rows;
  try {
    Entity prototype;
    rows = prototype.Query("");
  } catch (...) {
    Log(listError);
    return false;
  }
  for (Entity& row : rows) {
    if (Touched(table, row.ID)) continue;
    try {
      row.Delete();
    } catch (...) {
      Log(eraseError);
      return false;
    }
  }
  return true;
}

}  // namespace

void ClearTouchedModelIds() {
  for (std::vector<int32_t>& ids : State().touched) ids.clear();
}

void EraseSubstationModel() {
  // The tables in this order; an error stops the erase, the tables after it stay.
  (void)(TableErase<IEC_VoltageLevel>(kTouchedVoltageLevel, "System Error [SSD SQL 100] -<VoltageLevel> Clear Error!",
                                      "System Error [SSD SQL 101] -<VoltageLevel> Erase Error!") &&
         TableErase<IEC_Values>(kTouchedValues, "System Error [SSD SQL 102] -<Values> Clear Error!",
                                "System Error [SSD SQL 103] -<Values> Erase Error!") &&
         TableErase<IEC_Bay>(kTouchedBay, "System Error [SSD SQL 104] -<Bay> Clear Error!",
                             "System Error [SSD SQL 105] -<Bay> Erase Error!") &&
         TableErase<IEC_ConductingEquipment>(kTouchedEquipment,
                                             "System Error [SSD SQL 106] -<ConductingEquipment> Clear Error!",
                                             "System Error [SSD SQL 107] -<ConductingEquipment> Erase Error!") &&
         TableErase<IEC_ConnectivityNode>(kTouchedNode, "System Error [SSD SQL 108] -<ConnectivityNode> Clear Error!",
                                          "System Error [SSD SQL 109] -<ConnectivityNode> Erase Error!") &&
         TableErase<IEC_PowerTransformer>(kTouchedTransformer,
                                          "System Error [SSD SQL 110] -<PowerTransformer> Clear Error!",
                                          "System Error [SSD SQL 111] -<PowerTransformer> Erase Error!") &&
         TableErase<IEC_Terminal>(kTouchedTerminal, "System Error [SSD SQL 112] -<Terminal> Clear Error!",
                                  "System Error [SSD SQL 113] -<Terminal> Erase Error!") &&
         TableErase<IEC_TransformerWinding>(kTouchedWinding,
                                            "System Error [SSD SQL 114] -<TransformerWinding> Clear Error!",
                                            "System Error [SSD SQL 115] -<TransformerWinding> Erase Error!"));
  ClearTouchedModelIds();
}

void ExportSsdDataToSql(const char* name, const char* description, const char* text) {
  ModelExportState& s = State();
  s.spinner = 0;
  ClearTouchedModelIds();
  // What a rolled back export must not leave behind: the bays' row ids it gave the
  // fields and the exported marks it set. The marks the file writer set stay.
  const IecBayTable bays = IecBayTableWorking();
  std::vector<uint8_t> flags;
  flags.reserve(Topology().elements.size());
  for (const SsdElement& e : Topology().elements) flags.push_back(e.flags);
  SqlBegin(kSqlSlot);
  bool complete = SubstationStore(name, description, text);
  for (int v = 0; complete && v < kLevels; ++v) complete = LevelPass(v);
  if (complete) {
    Ids().voltageLevel = Ids().bay = Ids().equipment = -1;
    for (int v = 0; complete && v < kLevels; ++v) complete = EquipmentPass(v);
  }
  if (!complete) {
    // What the failed export wrote goes; the tables keep the last complete model.
    SqlRollback(kSqlSlot);
    ClearTouchedModelIds();
    IecBayTableWorking() = bays;
    Ids() = SubstationExportIds{};
    std::vector<SsdElement>& elements = Topology().elements;
    for (size_t i = 0; i < elements.size() && i < flags.size(); ++i) elements[i].flags = flags[i];
    for (NodeEntry& node : Topology().nodes) node.rowId = 0;
    return;
  }
  EraseSubstationModel();
  SqlCommit(kSqlSlot);
}

int32_t VoltageLevelWrite(int32_t v, char* name, int32_t nameSize) {
  if (v < 0 || v >= kLevels) return 1;
  const IecVoltageLevelEntry& entry = IecVoltageLevelsWorking().level[v];
  const std::string levelName = Bounded(entry.name, sizeof entry.name);
  if (name && nameSize > 0) std::snprintf(name, static_cast<size_t>(nameSize), "%s", levelName.c_str());
  if (Ids().substation < 1) return 1;
  IEC_VoltageLevel level;
  try {
    level.SelectByName(levelName, Ids().substation);
  } catch (...) {
    return Failed("System Error [SSD SQL 010] -<VoltageLevel> VoltageLevel Find Error!");
  }
  IEC_Values values;
  if (level.ID >= 1) {
    if (level.VALUES_ID < 1) {
      Log("System Error [SSD SQL 012] -<VoltageLevel> Not Find Values for VoltageLevel Error!");
    } else {
      try {
        values.Select("ID=?", {SqlValue::Of(level.VALUES_ID)});
      } catch (...) {
        return Failed("System Error [SSD SQL 011] -<VoltageLevel> Values Find Error!");
      }
    }
  }
  try {
    values.SetType(Bounded(entry.unit, sizeof entry.unit));
    values.VALUE = entry.voltage;
    values.SetMultiplier(Bounded(entry.prefix, sizeof entry.prefix));
    Store(values);
  } catch (...) {
    return Failed("System Error [SSD SQL 013] -<VoltageLevel> Values Create/Update Error!");
  }
  if (values.ID < 1) return Failed("System Error [SSD SQL 014] -<VoltageLevel> Values Create/Update Error!");
  Touch(kTouchedValues, values.ID);
  try {
    level.AssignName(levelName);
    level.SUBSTATION_ID = Ids().substation;
    level.VALUES_ID = values.ID;
    Store(level);
  } catch (...) {
    return Failed("System Error [SSD SQL 015] -<VoltageLevel> VoltageLevel Create/Update Error!");
  }
  if (level.ID < 1) return Failed("System Error [SSD SQL 016] -<VoltageLevel> VoltageLevel Create/Update Error!");
  Ids().voltageLevel = level.ID;
  Ids().bay = Ids().equipment = -1;
  Touch(kTouchedVoltageLevel, level.ID);
  return 0;
}

int32_t BayWrite(int32_t field, const char* name, const char* description, const char* text) {
  if (Ids().substation < 1 || Ids().voltageLevel < 1) return 1;
  const std::string bayName = name ? name : "";
  IEC_Bay bay;
  try {
    bay.Select("NAME=?", {SqlValue::Of(bayName)});
  } catch (...) {
    return Failed("System Error [SSD SQL 017] -<Bay> Bay Find Error!");
  }
  try {
    bay.AssignName(bayName);
    bay.VOLTAGELEVEL_ID = Ids().voltageLevel;
    bay.SetDescription(description ? description : "");
    bay.SetText(text ? text : "");
    Store(bay);
  } catch (...) {
    return Failed("System Error [SSD SQL 018] -<Bay> Bay Create/Update Error!");
  }
  if (bay.ID < 1) return Failed("System Error [SSD SQL 019] -<Bay> Bay Create/Update Error!");
  Ids().bay = bay.ID;
  Ids().equipment = -1;
  if (field >= 0 && field < kIecBayCount) IecBayTableWorking().bay[field].bayRow = bay.ID;
  Touch(kTouchedBay, bay.ID);
  return 0;
}

int32_t ConnectivityNodeWrite(NodeEntry& node) {
  if (Ids().substation < 1 || Ids().voltageLevel < 1 || Ids().bay < 1) return 1;
  if (node.rowId >= 1)
    return Failed("System Error [SSD SQL 033] -<ConnectivityNode> ConnectivityNode Already Definied!");
  const std::string rowName = NodeRowName(node);
  IEC_ConnectivityNode row;
  try {
    row.SelectByName(rowName, Ids().bay);
  } catch (...) {
    return Failed("System Error [SSD SQL 034] -<ConnectivityNode> ConnectivityNode Find Error!");
  }
  try {
    row.AssignName(rowName);
    row.SetDescription(Bounded(node.name, sizeof node.name));
    row.SetText(Bounded(node.text2, sizeof node.text2));
    row.BAY_ID = Ids().bay;
    Store(row);
  } catch (...) {
    return Failed("System Error [SSD SQL 035] -<ConnectivityNode> ConnectivityNode Create/Update Error!");
  }
  if (row.ID < 1) return Failed("System Error [SSD SQL 036] -<ConnectivityNode> ConnectivityNode Create/Update Error!");
  node.rowId = row.ID;
  Touch(kTouchedNode, row.ID);
  return 0;
}

namespace {

struct EquipmentMessages {
  const char* find;
  const char* store;
  const char* id;
};

template <class Entity>
int32_t BayEquipmentWrite(const SsdElement& e, TouchedTable table, const EquipmentMessages& m) {
  if (Ids().substation < 1 || Ids().voltageLevel < 1 || Ids().bay < 1) return 1;
  const std::string name = Bounded(e.deviceName, sizeof e.deviceName);
  Entity row;
  try {
    row.SelectByName(name, kOwnerBay, Ids().bay);
  } catch (...) {
    return Failed(m.find);
  }
  try {
    row.AssignName(name);
    row.SetType(Bounded(e.equipmentType, sizeof e.equipmentType));
    row.SetText(Bounded(e.deviceText, sizeof e.deviceText));
    row.SetDescription(Bounded(e.deviceDescription, sizeof e.deviceDescription));
    row.SetEntityType(kOwnerBay);
    row.ENTITY_ID = Ids().bay;
    Store(row);
  } catch (...) {
    return Failed(m.store);
  }
  if (row.ID < 1) return Failed(m.id);
  Ids().equipment = row.ID;
  Touch(table, row.ID);
  return 0;
}

}  // namespace

int32_t ConductingEquipmentWrite(const SsdElement& element) {
  return BayEquipmentWrite<IEC_ConductingEquipment>(
      element, kTouchedEquipment,
      {"System Error [SSD SQL 021] -<ConductingEquipment> ConductingEquipment Find Error!",
       "System Error [SSD SQL 022] -<ConductingEquipment> ConductingEquipment Create/Update Error!",
       "System Error [SSD SQL 023] -<ConductingEquipment> ConductingEquipment Create/Update Error!"});
}

int32_t PowerTransformerWrite(const SsdElement& element) {
  return BayEquipmentWrite<IEC_PowerTransformer>(
      element, kTouchedTransformer,
      {"System Error [SSD SQL 024] -<PowerTransformer> PowerTransformer Find Error!",
       "System Error [SSD SQL 025] -<PowerTransformer> PowerTransformer Create/Update Error!",
       "System Error [SSD SQL 026] -<PowerTransformer> PowerTransformer Create/Update Error!"});
}

int32_t EquipmentTerminalsWrite(const SsdElement& e) {
  const bool transformer = IsTransformer(e);
  const int limit = transformer ? 4 : 2;
  const std::vector<NodeEntry>& nodes = Topology().nodes;
  const std::string device = Bounded(e.deviceName, sizeof e.deviceName);
  for (int i = 0; i < limit && e.terminalPage[i] > 0; ++i) {
    const int32_t r = e.terminalNode[i];
    if (r > static_cast<int32_t>(nodes.size())) {
      Log("System Error [SSD SQL 020]] -<Terminal> Number Error!");
      char line[96];
      std::snprintf(line, sizeof line, "   -<ConductingEquipment>:+%s-%s",
                    Bounded(e.fieldIdentifier, sizeof e.fieldIdentifier).c_str(), device.c_str());
      Log(line);
      continue;
    }
    if (r <= 0) continue;
    const NodeEntry& node = nodes[static_cast<size_t>(r - 1)];
    const std::string rowName = NodeRowName(node);
    const std::string nodeName = Bounded(node.name, sizeof node.name);
    const int32_t result =
        transformer
            ? TransformerWindingWrite(Ids().equipment, i, node.rowId, rowName.c_str(), nodeName.c_str(), device.c_str())
            : TerminalWrite(kOwnerConductingEquipment, Ids().equipment, node.rowId, rowName.c_str(), nodeName.c_str(),
                            device.c_str());
    if (result != 0) return 1;
  }
  return 0;
}

int32_t TransformerWindingWrite(int32_t transformerId, int32_t winding, int32_t nodeRowId, const char* rowName,
                                const char* nodeName, const char* deviceName) {
  if (Ids().substation < 1 || Ids().voltageLevel < 1 || Ids().bay < 1) return 1;
  char name[16];
  std::snprintf(name, sizeof name, "W%i", static_cast<int>(winding));
  IEC_TransformerWinding row;
  try {
    row.SelectByName(name, transformerId);
  } catch (...) {
    return Failed("System Error [SSD SQL 030] -<TransformerWinding> TransformerWinding Find Error!");
  }
  try {
    row.AssignName(name);
    row.SetDescription(nodeName ? nodeName : "");
    row.SetText(deviceName ? deviceName : "");
    row.POWERTRANSFORMER_ID = transformerId;
    Store(row);
  } catch (...) {
    return Failed("System Error [SSD SQL 031] -<TransformerWinding> TransformerWinding Create/Update Error!");
  }
  if (row.ID < 1) return Failed("System Error [SSD SQL 032] -<TransformerWinding> TransformerWinding Create/Update Error!");
  Touch(kTouchedWinding, row.ID);
  return TerminalWrite(kOwnerTransformerWinding, row.ID, nodeRowId, rowName, nodeName, deviceName);
}

int32_t TerminalWrite(const char* ownerType, int32_t ownerId, int32_t nodeRowId, const char* name,
                      const char* description, const char* text) {
  if (Ids().substation < 1 || Ids().voltageLevel < 1 || Ids().bay < 1) return 1;
  const std::string owner = ownerType ? ownerType : "";
  IEC_Terminal row;
  try {
    row.SelectByOwner(nodeRowId, owner, ownerId);
  } catch (...) {
    return Failed("System Error [SSD SQL 027] -<Terminal> Terminal Find Error!");
  }
  try {
    row.AssignName(name ? name : "");
    row.SetDescription(description ? description : "");
    row.SetText(text ? text : "");
    row.SetEntityType(owner);
    row.CONNECTIVITYNODE_ID = nodeRowId;
    row.ENTITY_ID = ownerId;
    Store(row);
  } catch (...) {
    return Failed("System Error [SSD SQL 028] -<Terminal> Terminal Create/Update Error!");
  }
  if (row.ID < 1) return Failed("System Error [SSD SQL 029] -<Terminal> Terminal Create/Update Error!");
  Touch(kTouchedTerminal, row.ID);
  return 0;
}

const SubstationExportIds& SubstationExportCurrentIds() { return Ids(); }

}  // namespace stationbus

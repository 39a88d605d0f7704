// The substation model in the project database: substation, voltage levels with their
// voltage values, bays, connectivity nodes, conducting equipment, power transformers
// with their windings, and terminals, one entity class per IEC_S_* table (the
// `SubstationModelTables`). The model building finds rows by their natural keys and
// updates them in place or inserts them; its erase step lists whole tables.
//
// The tables belong to project databases of version 3 and later: on an older database
// they count as absent (nothing is written, a select leaves a new object, a query an
// empty list). REF is never filled here: NAME does not follow into it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "iec/entity_columns.h"

namespace stationbus {

// The version of the project database that brought the substation model tables.
constexpr int32_t kSubstationModelVersion = 3;

// Owner kinds written to ENTITY_TYPE.
inline constexpr const char* kOwnerBay = "BAY";
inline constexpr const char* kOwnerConductingEquipment = "CONDUCTINGEQUIPMENT";
inline constexpr const char* kOwnerTransformerWinding = "TRANSFORMERWINDING";

class IEC_Substation : public modulelib::EntityOf<IEC_Substation, modulelib::OCEntityIEC> {
 public:
  IEC_Substation();
  static const std::vector<modulelib::EntityColumn<IEC_Substation>>& Columns();
  std::string SelectTag() const override { return "Query Error: Substation_01: "; }
};

// The voltage of one level: VALUE in units of the prefix (400), MULTIPLIER the prefix
// ("k"), TYPE the unit ("V").
class IEC_Values : public modulelib::EntityOf<IEC_Values, modulelib::OCEntityIEC> {
 public:
  IEC_Values();
  static const std::vector<modulelib::EntityColumn<IEC_Values>>& Columns();
  std::string SelectTag() const override { return "Query Error: Values_01: "; }
  std::string QueryTag() const override { return "Query Error: Values_02: "; }
  // Every row the tail selects (a WHERE clause, an ORDER BY or nothing; "?" marks take
  // the values), in the object's order when it has one.
  std::vector<IEC_Values> Query(const std::string& tail, const std::vector<modulelib::SqlValue>& values = {});
  void SetMultiplier(std::string multiplier) { MULTIPLIER = std::move(multiplier); }

  double VALUE = 0.0;
  std::string MULTIPLIER;
};

class IEC_VoltageLevel : public modulelib::EntityOf<IEC_VoltageLevel, modulelib::OCEntityIEC> {
 public:
  IEC_VoltageLevel();
  IEC_VoltageLevel(int32_t id, std::string name, std::string description, std::string text,
                   int32_t substationId, int32_t valuesId);
  static const std::vector<modulelib::EntityColumn<IEC_VoltageLevel>>& Columns();
  std::string SelectTag() const override { return "Query Error: VoltageLevel_01: "; }
  std::string QueryTag() const override { return "Query Error: VoltageLevel_02: "; }
  std::vector<IEC_VoltageLevel> Query(const std::string& tail, const std::vector<modulelib::SqlValue>& values = {});
  void SelectByName(const std::string& name, int32_t substationId);

  int32_t SUBSTATION_ID = -1;
  int32_t VALUES_ID = -1;
};

class IEC_Bay : public modulelib::EntityOf<IEC_Bay, modulelib::OCEntityIEC> {
 public:
  IEC_Bay();
  IEC_Bay(int32_t id, std::string name, std::string description, std::string text,
          int32_t voltageLevelId);
  static const std::vector<modulelib::EntityColumn<IEC_Bay>>& Columns();
  // The bay's two labels are the other way round than those of the other tables.
  std::string SelectTag() const override { return "Query Error: IEC_Bay_02: "; }
  std::string QueryTag() const override { return "Query Error: IEC_Bay_01: "; }
  std::vector<IEC_Bay> Query(const std::string& tail, const std::vector<modulelib::SqlValue>& values = {});

  int32_t VOLTAGELEVEL_ID = -1;
};

class IEC_ConnectivityNode : public modulelib::EntityOf<IEC_ConnectivityNode, modulelib::OCEntityIEC> {
 public:
  IEC_ConnectivityNode();
  static const std::vector<modulelib::EntityColumn<IEC_ConnectivityNode>>& Columns();
  std::string SelectTag() const override { return "Query Error: ConnectivityNode_01: "; }
  std::string QueryTag() const override { return "Query Error:ConnectivityNode_02: "; }
  std::vector<IEC_ConnectivityNode> Query(const std::string& tail,
                                          const std::vector<modulelib::SqlValue>& values = {});
  void SelectByName(const std::string& name, int32_t bayId);

  int32_t BAY_ID = -1;
};

// Conducting equipment and power transformers are owned by a bay: ENTITY_TYPE "BAY",
// ENTITY_ID its row. Both tables have the same columns.
template <class Self>
class BayEquipment : public modulelib::EntityOf<Self, modulelib::OCEntityIEC> {
 public:
  static const std::vector<modulelib::EntityColumn<Self>>& Columns();
  std::vector<Self> Query(const std::string& tail, const std::vector<modulelib::SqlValue>& values = {});
  void SetEntityType(std::string entityType) { ENTITY_TYPE = std::move(entityType); }

  std::string ENTITY_TYPE;
  int32_t ENTITY_ID = -1;
  bool VIRTUAL = false;

 protected:
  // The value constructor's work after the default one.
  void ValuesSet(int32_t id, std::string name, std::string description, std::string text,
                 std::string type, std::string entityType, int32_t entityId, bool isVirtual);
  // The first row of the name under the owner kind and row.
  void SelectByOwnerName(const std::string& name, const std::string& ownerType, int32_t ownerId);
};

class IEC_ConductingEquipment : public BayEquipment<IEC_ConductingEquipment> {
 public:
  IEC_ConductingEquipment();
  IEC_ConductingEquipment(int32_t id, std::string name, std::string description, std::string text,
                          std::string type, std::string entityType, int32_t entityId, bool isVirtual);
  std::string SelectTag() const override { return "Query Error: ConductingEquipment_01: "; }
  std::string QueryTag() const override { return "Query Error: ConductingEquipment_02: "; }
  void SelectByName(const std::string& name, const std::string& ownerType, int32_t ownerId);
};

class IEC_PowerTransformer : public BayEquipment<IEC_PowerTransformer> {
 public:
  IEC_PowerTransformer();
  IEC_PowerTransformer(int32_t id, std::string name, std::string description, std::string text,
                       std::string type, std::string entityType, int32_t entityId, bool isVirtual);
  std::string SelectTag() const override { return "Query Error: PowerTransformer_01: "; }
  std::string QueryTag() const override { return "Query Error: PowerTransformer_02: "; }
  void SelectByName(const std::string& name, const std::string& ownerType, int32_t ownerId);
};

class IEC_TransformerWinding : public modulelib::EntityOf<IEC_TransformerWinding, modulelib::OCEntityIEC> {
 public:
  IEC_TransformerWinding();
  IEC_TransformerWinding(int32_t id, std::string name, std::string description, std::string text,
                         std::string type, int32_t powerTransformerId, int32_t tapChangerId,
                         bool isVirtual);
  static const std::vector<modulelib::EntityColumn<IEC_TransformerWinding>>& Columns();
  std::string SelectTag() const override { return "Query Error: TransformerWinding_01: "; }
  std::string QueryTag() const override { return "Query Error: TransformerWinding_02: "; }
  std::vector<IEC_TransformerWinding> Query(const std::string& tail,
                                            const std::vector<modulelib::SqlValue>& values = {});
  void SelectByName(const std::string& name, int32_t powerTransformerId);

  int32_t POWERTRANSFORMER_ID = -1;
  int32_t TAPCHARGER_ID = -1;
  bool VIRTUAL = false;
};

// A terminal is owned by a piece of conducting equipment or a transformer winding
// (ENTITY_TYPE and ENTITY_ID) and joins it to a connectivity node.
class IEC_Terminal : public modulelib::EntityOf<IEC_Terminal, modulelib::OCEntityIEC> {
 public:
  IEC_Terminal();
  IEC_Terminal(int32_t id, std::string name, std::string description, std::string text,
               std::string entityType, int32_t entityId, int32_t neutralPoint,
               int32_t connectivityNodeId);
  static const std::vector<modulelib::EntityColumn<IEC_Terminal>>& Columns();
  std::string SelectTag() const override { return "Query Error: Terminal_01: "; }
  std::string QueryTag() const override { return "Query Error: Terminal_02: "; }
  std::vector<IEC_Terminal> Query(const std::string& tail, const std::vector<modulelib::SqlValue>& values = {});
  void SelectByOwner(int32_t connectivityNodeId, const std::string& ownerType, int32_t ownerId);
  void SetEntityType(std::string entityType) { ENTITY_TYPE = std::move(entityType); }

  std::string ENTITY_TYPE;
  int32_t ENTITY_ID = -1;
  int32_t NEUTRALPOINT = 0;
  int32_t CONNECTIVITYNODE_ID = 0;
};

}  // namespace stationbus

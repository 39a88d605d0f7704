// The IEC 61850 objects of a project, one class per table of the project database:
// physical devices, logical devices, logical nodes, data sets, data, data attributes,
// GOOSE control blocks, inputs and the assignments of data attributes to GOOSE
// control blocks. Each key column holds the ID of the row it points to, 0 for none.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cp1250.h"
#include "iec/entity_columns.h"
#include "iec/entity_query.h"

namespace modulelib {

class LogicalDevice : public EntityOf<LogicalDevice, OCEntityIEC> {
 public:
  LogicalDevice();
  LogicalDevice(int32_t id, std::string name, std::string description, std::string ref,
                int32_t state, int32_t phdid);
  static const std::vector<EntityColumn<LogicalDevice>>& Columns();
  std::string SelectTag() const override { return "Query Error: LD_01: "; }
  std::string QueryTag() const override { return "Query Error: LD_02: "; }
  void NameToRef() override { REF = NAME; }
  // Every row matching the condition ("?" marks take the values), as new entities.
  std::vector<LogicalDevice> Query(const std::string& condition,
                                  const std::vector<SqlValue>& values = {});
  void LoadById(int32_t id);
  std::vector<LogicalDevice> QueryByPhysicalDevice(int32_t physicalDeviceId);
  void SelectLd0(int32_t physicalDeviceId);

  int32_t PHDID = 0;
};

class LogicalNode : public EntityOf<LogicalNode, OCEntityIEC> {
 public:
  LogicalNode();
  LogicalNode(int32_t id, std::string name, std::string description, int32_t seq,
              std::string ref, int32_t state, int32_t ldid, std::string lnGroupType);
  static const std::vector<EntityColumn<LogicalNode>>& Columns();
  std::string SelectTag() const override { return "Query Error: LN_01: "; }
  std::string QueryTag() const override { return "Query Error: LN_02: "; }
  void NameToRef() override { REF = NAME; }
  // Every row matching the condition ("?" marks take the values), as new entities.
  std::vector<LogicalNode> Query(const std::string& condition,
                                const std::vector<SqlValue>& values = {});
  static constexpr EntityQueryShape kQueryShape{QueryForm::T0, "T0", true};
  // The reset before a new logical node: every column cleared, no logical device and
  // no class.
  void Clear() {
    OCEntity::Clear();
    LDID = 0;
    LN_GRP_TYPE.clear();
  }
  void SetGroupType(std::string groupType) { LN_GRP_TYPE = std::move(groupType); }
  std::vector<LogicalNode> QueryByLogicalDevice(int32_t logicalDeviceId);
  // Their condition.
  std::string LogicalDeviceCondition() const;
  std::vector<LogicalNode> QueryOfDevice(int32_t physicalDeviceId);
  void LoadById(int32_t id);
  void SelectLln0(int32_t logicalDeviceId);
  void SelectLphd(int32_t logicalDeviceId);

  int32_t LDID = 0;
  std::string LN_GRP_TYPE;
};

class Data : public EntityOf<Data, OCEntityIEC> {
 public:
  Data();
  Data(int32_t id, std::string name, std::string description, std::string ref, int32_t state,
       int32_t lnid, int32_t presence);
  static const std::vector<EntityColumn<Data>>& Columns();
  std::string SelectTag() const override { return "Query Error: DT_01: "; }
  std::string QueryTag() const override { return "Query Error: DT_02: "; }
  void NameToRef() override { REF = NAME; }
  // Every row matching the condition ("?" marks take the values), as new entities.
  std::vector<Data> Query(const std::string& condition,
                         const std::vector<SqlValue>& values = {});
  static constexpr EntityQueryShape kQueryShape{QueryForm::T0, "", true};
  // The same rows one by one, each loaded into one entity reused for all of them
  // (EntityQueryEach): for a walk that copies what it needs from each row.
  template <class Each>
  void QueryEach(const std::string& condition, const std::vector<SqlValue>& values, Each each,
                 const EntityColumnChoice& only = EntityColumnChoice{}) {
    EntityQueryEach(*this, kQueryShape, condition, values, each, only);
  }
  std::vector<Data> QueryByLogicalNode(int32_t logicalNodeId);
  // Their condition, and the same rows one by one.
  std::string LogicalNodeCondition() const;
  template <class Each>
  void QueryByLogicalNodeEach(int32_t logicalNodeId, Each each,
                            const EntityColumnChoice& only = EntityColumnChoice{}) {
    QueryEach(LogicalNodeCondition(), {SqlValue::Of(logicalNodeId)}, each, only);
  }

  int32_t LNID = 0;
  int32_t PRESENCE = 0;
};

class DataSet : public EntityOf<DataSet, OCEntityIEC> {
 public:
  DataSet();
  DataSet(int32_t id, std::string name, std::string description, std::string ref,
          int32_t state, int32_t lnid);
  static const std::vector<EntityColumn<DataSet>>& Columns();
  std::string SelectTag() const override { return "Query Error: DS_01: "; }
  std::string QueryTag() const override { return "Query Error: DS_02: "; }
  void NameToRef() override { REF = NAME; }
  // Every row matching the condition ("?" marks take the values), as new entities.
  std::vector<DataSet> Query(const std::string& condition,
                            const std::vector<SqlValue>& values = {});
  static constexpr EntityQueryShape kQueryShape{QueryForm::Where, "", true};
  // The same rows one by one, each loaded into one entity reused for all of them
  // (EntityQueryEach): for a walk that copies what it needs from each row.
  template <class Each>
  void QueryEach(const std::string& condition, const std::vector<SqlValue>& values, Each each,
                 const EntityColumnChoice& only = EntityColumnChoice{}) {
    EntityQueryEach(*this, kQueryShape, condition, values, each, only);
  }
  std::vector<DataSet> QueryByLogicalNode(int32_t logicalNodeId);
  // Their condition, and the same rows one by one.
  std::string LogicalNodeCondition() const;
  template <class Each>
  void QueryByLogicalNodeEach(int32_t logicalNodeId, Each each,
                            const EntityColumnChoice& only = EntityColumnChoice{}) {
    QueryEach(LogicalNodeCondition(), {SqlValue::Of(logicalNodeId)}, each, only);
  }

  int32_t LNID = 0;
};

class GooseControlBlock : public EntityOf<GooseControlBlock, OCEntityIEC> {
 public:
  GooseControlBlock();
  GooseControlBlock(int32_t id, std::string name, std::string description, std::string ref,
                    int32_t state, int32_t lnid, int32_t dsid);
  static const std::vector<EntityColumn<GooseControlBlock>>& Columns();
  std::string SelectTag() const override { return "Query Error: GCB_01: "; }
  std::string QueryTag() const override { return "Query Error: GCB_02: "; }
  void NameToRef() override { REF = NAME; }
  // Every row matching the condition ("?" marks take the values), as new entities.
  std::vector<GooseControlBlock> Query(const std::string& condition,
                                      const std::vector<SqlValue>& values = {});
  static constexpr EntityQueryShape kQueryShape{QueryForm::Where, "", true};
  // The same rows one by one, each loaded into one entity reused for all of them
  // (EntityQueryEach): for a walk that copies what it needs from each row.
  template <class Each>
  void QueryEach(const std::string& condition, const std::vector<SqlValue>& values, Each each,
                 const EntityColumnChoice& only = EntityColumnChoice{}) {
    EntityQueryEach(*this, kQueryShape, condition, values, each, only);
  }
  std::vector<GooseControlBlock> QueryByLogicalNode(int32_t logicalNodeId);
  // Their condition, and the same rows one by one.
  std::string LogicalNodeCondition() const;
  template <class Each>
  void QueryByLogicalNodeEach(int32_t logicalNodeId, Each each,
                            const EntityColumnChoice& only = EntityColumnChoice{}) {
    QueryEach(LogicalNodeCondition(), {SqlValue::Of(logicalNodeId)}, each, only);
  }

  int32_t LNID = 0;
  int32_t DSID = 0;
};

class Input : public EntityOf<Input, OCEntity> {
 public:
  Input();
  static const std::vector<EntityColumn<Input>>& Columns();
  std::string SelectTag() const override { return "Query Error: INP_01: "; }
  std::string QueryTag() const override { return "Query Error: INP_02: "; }
  // Every row matching the condition ("?" marks take the values), as new entities.
  std::vector<Input> Query(const std::string& condition,
                          const std::vector<SqlValue>& values = {});
  static constexpr EntityQueryShape kQueryShape{QueryForm::T0, "T0", false};
  // The same rows one by one, each loaded into one entity reused for all of them
  // (EntityQueryEach): for a walk that copies what it needs from each row.
  template <class Each>
  void QueryEach(const std::string& condition, const std::vector<SqlValue>& values, Each each,
                 const EntityColumnChoice& only = EntityColumnChoice{}) {
    EntityQueryEach(*this, kQueryShape, condition, values, each, only);
  }
  // The one row of a subscription: logical node 0, control block and data attribute; ID
  // stays -1 when there is none.
  static void LoadByKeys(Input& entity, int32_t ln0Id, int32_t controlBlockId, int32_t dataAttributeId);

  int32_t LN0ID = 0;
  int32_t GOCBID = 0;
  int32_t DATAATTRIBID = 0;
};

class DataAttrGocbAssign : public EntityOf<DataAttrGocbAssign, OCEntity> {
 public:
  DataAttrGocbAssign();
  static const std::vector<EntityColumn<DataAttrGocbAssign>>& Columns();
  std::string SelectTag() const override { return "Query Error: DAGOCBASS_01: "; }
  std::string QueryTag() const override { return "Query Error: DAGOCBASS_02: "; }
  // Every row matching the condition ("?" marks take the values), as new entities.
  std::vector<DataAttrGocbAssign> Query(const std::string& condition,
                                       const std::vector<SqlValue>& values = {});
  static constexpr EntityQueryShape kQueryShape{QueryForm::T0, "T0", false};
  // The same rows one by one, each loaded into one entity reused for all of them
  // (EntityQueryEach): for a walk that copies what it needs from each row.
  template <class Each>
  void QueryEach(const std::string& condition, const std::vector<SqlValue>& values, Each each,
                 const EntityColumnChoice& only = EntityColumnChoice{}) {
    EntityQueryEach(*this, kQueryShape, condition, values, each, only);
  }
  void LoadByAttribGocb(int32_t dataAttributeId, int32_t gooseControlBlockId);

  int32_t DATAATTRIBID = 0;
  int32_t GOCBID = 0;
};

class DataAttribute : public EntityOf<DataAttribute, OCEntity> {
 public:
  DataAttribute();
  static const std::vector<EntityColumn<DataAttribute>>& Columns();
  std::string SelectTag() const override { return "Query Error: DATAATTR_01: "; }
  std::string QueryTag() const override { return "Query Error: DATAATTR_02: "; }
  // Every row matching the condition ("?" marks take the values), as new entities.
  std::vector<DataAttribute> Query(const std::string& condition,
                                  const std::vector<SqlValue>& values = {});
  static constexpr EntityQueryShape kQueryShape{QueryForm::T0, "T0", false};
  // The same rows one by one, each loaded into one entity reused for all of them
  // (EntityQueryEach): for a walk that copies what it needs from each row.
  template <class Each>
  void QueryEach(const std::string& condition, const std::vector<SqlValue>& values, Each each,
                 const EntityColumnChoice& only = EntityColumnChoice{}) {
    EntityQueryEach(*this, kQueryShape, condition, values, each, only);
  }

  int32_t DATAID = 0;
};

class PhysicalDevice : public EntityOf<PhysicalDevice, OCEntity> {
 public:
  PhysicalDevice();
  static const std::vector<EntityColumn<PhysicalDevice>>& Columns();
  std::string SelectTag() const override { return "Query Error: PD_01: "; }
  std::string QueryTag() const override { return "Query Error: PD_02: "; }
  // Every row matching the condition ("?" marks take the values), as new entities.
  std::vector<PhysicalDevice> Query(const std::string& condition,
                                   const std::vector<SqlValue>& values = {});
  void SetScdName(std::string name) { SCD_NAME = std::move(name); }
  void SetIpAddress(std::string address) { IPADDRESS = std::move(address); }
  void LoadByFieldApparat(int32_t field, int32_t apparatus);
  // Every device of the field (FIELDID, the first own column).
  void DeleteByField(int32_t field);

  int32_t FIELDID = 0;
  int32_t APPARATID = 0;
  std::string SCD_NAME;
  int32_t FITTINGPLACEID = 0;
  int32_t FITTINGPANELID = 0;
  int32_t COMPOUND = 0;
  std::string IPADDRESS;
};

}  // namespace modulelib

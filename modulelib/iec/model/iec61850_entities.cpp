// Column set-up, values and queries of the entity classes of iec61850_entities.h.
#include "iec/iec61850_entities.h"

#include "iec/entity_query.h"

namespace modulelib {

LogicalDevice::LogicalDevice() {
  table = "IEC61850_LDEVICE";
  minimumVersion = 1;
  useNAME = true;
  useDESCRIPTION = true;
  useREF = true;
  useSTATE = true;
  columnNames = OwnColumnNames();
}

const std::vector<EntityColumn<LogicalDevice>>& LogicalDevice::Columns() {
  static const std::vector<EntityColumn<LogicalDevice>> kColumns = {
      {"PHDID", &LogicalDevice::PHDID, nullptr},
  };
  return kColumns;
}

std::vector<LogicalDevice> LogicalDevice::Query(const std::string& condition,
                                                const std::vector<SqlValue>& values) {
  return EntityQuery(*this, QueryForm::Where, "", condition, values, true);
}

LogicalNode::LogicalNode() {
  table = "IEC61850_LNODE";
  minimumVersion = 1;
  useNAME = true;
  useDESCRIPTION = true;
  useSEQ = true;
  useREF = true;
  useSTATE = true;
  columnNames = OwnColumnNames();
}

const std::vector<EntityColumn<LogicalNode>>& LogicalNode::Columns() {
  static const std::vector<EntityColumn<LogicalNode>> kColumns = {
      {"LDID", &LogicalNode::LDID, nullptr},
      {"LN_GRP_TYPE", nullptr, &LogicalNode::LN_GRP_TYPE},
  };
  return kColumns;
}

std::vector<LogicalNode> LogicalNode::Query(const std::string& condition,
                                            const std::vector<SqlValue>& values) {
  return EntityQuery(*this, kQueryShape, condition, values);
}

Data::Data() {
  table = "IEC61850_DATA";
  minimumVersion = 1;
  useNAME = true;
  useDESCRIPTION = true;
  useREF = true;
  useSTATE = true;
  columnNames = OwnColumnNames();
}

const std::vector<EntityColumn<Data>>& Data::Columns() {
  static const std::vector<EntityColumn<Data>> kColumns = {
      {"LNID", &Data::LNID, nullptr},
      {"PRESENCE", &Data::PRESENCE, nullptr},
  };
  return kColumns;
}

std::vector<Data> Data::Query(const std::string& condition,
                              const std::vector<SqlValue>& values) {
  return EntityQuery(*this, kQueryShape, condition, values);
}

DataSet::DataSet() {
  table = "IEC61850_DATASET";
  minimumVersion = 1;
  useNAME = true;
  useDESCRIPTION = true;
  useREF = true;
  useSTATE = true;
  columnNames = OwnColumnNames();
}

const std::vector<EntityColumn<DataSet>>& DataSet::Columns() {
  static const std::vector<EntityColumn<DataSet>> kColumns = {
      {"LNID", &DataSet::LNID, nullptr},
  };
  return kColumns;
}

std::vector<DataSet> DataSet::Query(const std::string& condition,
                                    const std::vector<SqlValue>& values) {
  return EntityQuery(*this, kQueryShape, condition, values);
}

GooseControlBlock::GooseControlBlock() {
  table = "IEC61850_GOCB";
  minimumVersion = 1;
  useNAME = true;
  useDESCRIPTION = true;
  useREF = true;
  useSTATE = true;
  columnNames = OwnColumnNames();
}

const std::vector<EntityColumn<GooseControlBlock>>& GooseControlBlock::Columns() {
  static const std::vector<EntityColumn<GooseControlBlock>> kColumns = {
      {"LNID", &GooseControlBlock::LNID, nullptr},
      {"DSID", &GooseControlBlock::DSID, nullptr},
  };
  return kColumns;
}

std::vector<GooseControlBlock> GooseControlBlock::Query(const std::string& condition,
                                                        const std::vector<SqlValue>& values) {
  return EntityQuery(*this, kQueryShape, condition, values);
}

Input::Input() {
  table = "IEC61850_INPUT";
  minimumVersion = 1;
  useSTATE = true;
  usePosition = true;
  columnNames = OwnColumnNames();
}

const std::vector<EntityColumn<Input>>& Input::Columns() {
  static const std::vector<EntityColumn<Input>> kColumns = {
      {"LN0ID", &Input::LN0ID, nullptr},
      {"GOCBID", &Input::GOCBID, nullptr},
      {"DATAATTRIBID", &Input::DATAATTRIBID, nullptr},
  };
  return kColumns;
}

std::vector<Input> Input::Query(const std::string& condition,
                                const std::vector<SqlValue>& values) {
  return EntityQuery(*this, kQueryShape, condition, values);
}

DataAttrGocbAssign::DataAttrGocbAssign() {
  table = "IEC61850_DTATTRIB_GOCB_ASSIGN";
  minimumVersion = 1;
  useSTATE = true;
  usePosition = true;
  columnNames = OwnColumnNames();
}

const std::vector<EntityColumn<DataAttrGocbAssign>>& DataAttrGocbAssign::Columns() {
  static const std::vector<EntityColumn<DataAttrGocbAssign>> kColumns = {
      {"DATAATTRIBID", &DataAttrGocbAssign::DATAATTRIBID, nullptr},
      {"GOCBID", &DataAttrGocbAssign::GOCBID, nullptr},
  };
  return kColumns;
}

std::vector<DataAttrGocbAssign> DataAttrGocbAssign::Query(const std::string& condition,
                                                          const std::vector<SqlValue>& values) {
  return EntityQuery(*this, kQueryShape, condition, values);
}

DataAttribute::DataAttribute() {
  table = "IEC61850_DATAATTRIB";
  minimumVersion = 1;
  useNAME = true;
  useSTATE = true;
  columnNames = OwnColumnNames();
}

const std::vector<EntityColumn<DataAttribute>>& DataAttribute::Columns() {
  static const std::vector<EntityColumn<DataAttribute>> kColumns = {
      {"DATAID", &DataAttribute::DATAID, nullptr},
  };
  return kColumns;
}

std::vector<DataAttribute> DataAttribute::Query(const std::string& condition,
                                                const std::vector<SqlValue>& values) {
  return EntityQuery(*this, kQueryShape, condition, values);
}

PhysicalDevice::PhysicalDevice() {
  table = "PHDEVICE";
  minimumVersion = 1;
  useNAME = true;
  useDESCRIPTION = true;
  useSTATE = true;
  columnNames = OwnColumnNames();
}

const std::vector<EntityColumn<PhysicalDevice>>& PhysicalDevice::Columns() {
  static const std::vector<EntityColumn<PhysicalDevice>> kColumns = {
      {"FIELDID", &PhysicalDevice::FIELDID, nullptr},
      {"APPARATID", &PhysicalDevice::APPARATID, nullptr},
      {"SCD_NAME", nullptr, &PhysicalDevice::SCD_NAME},
      {"FITTINGPLACEID", &PhysicalDevice::FITTINGPLACEID, nullptr},
      {"FITTINGPANELID", &PhysicalDevice::FITTINGPANELID, nullptr},
      {"COMPOUND", &PhysicalDevice::COMPOUND, nullptr},
      {"IPADDRESS", nullptr, &PhysicalDevice::IPADDRESS},
  };
  return kColumns;
}

std::vector<PhysicalDevice> PhysicalDevice::Query(const std::string& condition,
                                                  const std::vector<SqlValue>& values) {
  return EntityQuery(*this, QueryForm::Where, "", condition, values, false);
}

// ---- Value constructors; REF follows NAME when none is given.

LogicalDevice::LogicalDevice(int32_t id, std::string name, std::string description,
                             std::string ref, int32_t state, int32_t phdid)
    : LogicalDevice() {
  ID = id;
  NAME = std::move(name);
  DESCRIPTION = std::move(description);
  if (ref.empty()) REF = NAME;
  else REF = std::move(ref);
  STATE = state;
  PHDID = phdid;
}

LogicalNode::LogicalNode(int32_t id, std::string name, std::string description, int32_t seq,
                         std::string ref, int32_t state, int32_t ldid, std::string lnGroupType)
    : LogicalNode() {
  ID = id;
  NAME = std::move(name);
  DESCRIPTION = std::move(description);
  SEQ = seq;
  if (ref.empty()) REF = NAME;
  else REF = std::move(ref);
  STATE = state;
  LDID = ldid;
  LN_GRP_TYPE = std::move(lnGroupType);
}

Data::Data(int32_t id, std::string name, std::string description, std::string ref,
           int32_t state, int32_t lnid, int32_t presence)
    : Data() {
  ID = id;
  NAME = std::move(name);
  DESCRIPTION = std::move(description);
  if (ref.empty()) REF = NAME;
  else REF = std::move(ref);
  STATE = state;
  LNID = lnid;
  PRESENCE = presence;
}

DataSet::DataSet(int32_t id, std::string name, std::string description, std::string ref,
                 int32_t state, int32_t lnid)
    : DataSet() {
  ID = id;
  NAME = std::move(name);
  DESCRIPTION = std::move(description);
  if (ref.empty()) REF = NAME;
  else REF = std::move(ref);
  STATE = state;
  LNID = lnid;
}

GooseControlBlock::GooseControlBlock(int32_t id, std::string name, std::string description,
                                     std::string ref, int32_t state, int32_t lnid, int32_t dsid)
    : GooseControlBlock() {
  ID = id;
  NAME = std::move(name);
  DESCRIPTION = std::move(description);
  if (ref.empty()) REF = NAME;
  else REF = std::move(ref);
  STATE = state;
  LNID = lnid;
  DSID = dsid;
}

// ---- Lookups by the usual relations; every number is a bound value.

void LogicalDevice::LoadById(int32_t id) { Select("ID=?", {SqlValue::Of(id)}); }

std::vector<LogicalDevice> LogicalDevice::QueryByPhysicalDevice(int32_t physicalDeviceId) {
  return Query(columnNames[0] + "=?", {SqlValue::Of(physicalDeviceId)});
}

void LogicalDevice::SelectLd0(int32_t physicalDeviceId) {
  Select("NAME='LD0' AND " + columnNames[0] + "=?", {SqlValue::Of(physicalDeviceId)});
}

std::string LogicalNode::LogicalDeviceCondition() const { return "WHERE " + columnNames[0] + "=?"; }

std::vector<LogicalNode> LogicalNode::QueryByLogicalDevice(int32_t logicalDeviceId) {
  return Query(LogicalDeviceCondition(), {SqlValue::Of(logicalDeviceId)});
}

std::vector<LogicalNode> LogicalNode::QueryOfDevice(int32_t physicalDeviceId) {
  return Query("INNER JOIN PHDEVICE PD ON PD.ID=? INNER JOIN IEC61850_LDEVICE LD ON "
               "LD.PHDID=PD.ID WHERE T0.LDID=LD.ID",
               {SqlValue::Of(physicalDeviceId)});
}

void LogicalNode::LoadById(int32_t id) { Select("ID=?", {SqlValue::Of(id)}); }

void LogicalNode::SelectLln0(int32_t logicalDeviceId) {
  Select("NAME='LLN0' AND " + columnNames[0] + "=?", {SqlValue::Of(logicalDeviceId)});
}

void LogicalNode::SelectLphd(int32_t logicalDeviceId) {
  Select("NAME='LPHD' AND " + columnNames[0] + "=?", {SqlValue::Of(logicalDeviceId)});
}

std::string Data::LogicalNodeCondition() const { return "WHERE T0." + columnNames[0] + "=?"; }

std::vector<Data> Data::QueryByLogicalNode(int32_t logicalNodeId) {
  return Query(LogicalNodeCondition(), {SqlValue::Of(logicalNodeId)});
}

std::string DataSet::LogicalNodeCondition() const { return columnNames[0] + "=?"; }

std::vector<DataSet> DataSet::QueryByLogicalNode(int32_t logicalNodeId) {
  return Query(LogicalNodeCondition(), {SqlValue::Of(logicalNodeId)});
}

std::string GooseControlBlock::LogicalNodeCondition() const { return columnNames[0] + "=?"; }

std::vector<GooseControlBlock> GooseControlBlock::QueryByLogicalNode(int32_t logicalNodeId) {
  return Query(LogicalNodeCondition(), {SqlValue::Of(logicalNodeId)});
}

void Input::LoadByKeys(Input& entity, int32_t ln0Id, int32_t controlBlockId, int32_t dataAttributeId) {
  entity.Select("LN0ID=? AND GOCBID=? AND DATAATTRIBID=?",
                {SqlValue::Of(ln0Id), SqlValue::Of(controlBlockId), SqlValue::Of(dataAttributeId)});
}

void DataAttrGocbAssign::LoadByAttribGocb(int32_t dataAttributeId, int32_t gooseControlBlockId) {
  Select("DATAATTRIBID=? AND GOCBID=?",
         {SqlValue::Of(dataAttributeId), SqlValue::Of(gooseControlBlockId)});
}

void PhysicalDevice::DeleteByField(int32_t field) {
  ExecuteSql("DELETE FROM " + TableName() + " WHERE FIELDID=?", {SqlValue::Of(field)});
}

void PhysicalDevice::LoadByFieldApparat(int32_t field, int32_t apparatus) {
  Select(columnNames[0] + "=? AND " + columnNames[1] + "=?",
         {SqlValue::Of(field), SqlValue::Of(apparatus)});
}

}  // namespace modulelib

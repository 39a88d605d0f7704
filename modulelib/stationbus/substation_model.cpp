// The entity classes of the substation model tables: their columns, constructors, list
// queries and the finds by name and owner.
#include "substation_model.h"

#include <utility>

#include "iec/entity_query.h"

using namespace modulelib;

namespace stationbus {

namespace {

// What every class of the model sets up: its table, the base columns it uses, the
// version that brought the tables and its own column names.
template <class Entity>
void ModelEntitySetUp(Entity& e, const char* table, bool useType) {
  e.table = table;
  e.minimumVersion = kSubstationModelVersion;
  e.useNAME = e.useDESCRIPTION = e.useTEXT = true;
  e.useTYPE = useType;
  e.columnNames = Entity::OwnColumnNames();
}

// The base texts of a value constructor, each through its setter.
void ModelTextsSet(OCEntity& e, int32_t id, std::string name, std::string description,
                   std::string text) {
  e.ID = id;
  e.AssignName(std::move(name));
  e.SetDescription(std::move(description));
  e.SetText(std::move(text));
}

// Selects the first row whose columns equal the values: "A=? AND B=? ...".
void SelectWhereEqual(OCEntity& e, const std::vector<std::pair<std::string, SqlValue>>& pairs) {
  std::string condition;
  std::vector<SqlValue> values;
  for (const auto& [column, value] : pairs) {
    if (!condition.empty()) condition += " AND ";
    condition += column + "=?";
    values.push_back(value);
  }
  e.Select(condition, values);
}

template <class Entity>
std::vector<Entity> ModelQuery(Entity& prototype, const std::string& tail,
                               const std::vector<SqlValue>& values) {
  return EntityQuery(prototype, QueryForm::Tail, "", tail, values, false);
}

}  // namespace

IEC_Substation::IEC_Substation() { ModelEntitySetUp(*this, "IEC_S_SUBSTATION", false); }

const std::vector<EntityColumn<IEC_Substation>>& IEC_Substation::Columns() {
  static const std::vector<EntityColumn<IEC_Substation>> kColumns;
  return kColumns;
}

IEC_Values::IEC_Values() {
  ModelEntitySetUp(*this, "IEC_S_VALUES", true);
  useNAME = useDESCRIPTION = useTEXT = false;
}

const std::vector<EntityColumn<IEC_Values>>& IEC_Values::Columns() {
  static const std::vector<EntityColumn<IEC_Values>> kColumns = {
      {"VALUE", nullptr, nullptr, &IEC_Values::VALUE},
      {"MULTIPLIER", nullptr, &IEC_Values::MULTIPLIER},
  };
  return kColumns;
}

std::vector<IEC_Values> IEC_Values::Query(const std::string& tail, const std::vector<SqlValue>& values) {
  return ModelQuery(*this, tail, values);
}

IEC_VoltageLevel::IEC_VoltageLevel() { ModelEntitySetUp(*this, "IEC_S_VOLTAGELEVEL", false); }

IEC_VoltageLevel::IEC_VoltageLevel(int32_t id, std::string name, std::string description,
                                   std::string text, int32_t substationId, int32_t valuesId)
    : IEC_VoltageLevel() {
  ModelTextsSet(*this, id, std::move(name), std::move(description), std::move(text));
  SUBSTATION_ID = substationId;
  VALUES_ID = valuesId;
}

const std::vector<EntityColumn<IEC_VoltageLevel>>& IEC_VoltageLevel::Columns() {
  static const std::vector<EntityColumn<IEC_VoltageLevel>> kColumns = {
      {"SUBSTATION_ID", &IEC_VoltageLevel::SUBSTATION_ID, nullptr, nullptr, -1},
      {"VALUES_ID", &IEC_VoltageLevel::VALUES_ID, nullptr, nullptr, -1},
  };
  return kColumns;
}

std::vector<IEC_VoltageLevel> IEC_VoltageLevel::Query(const std::string& tail,
                                                      const std::vector<SqlValue>& values) {
  return ModelQuery(*this, tail, values);
}

void IEC_VoltageLevel::SelectByName(const std::string& name, int32_t substationId) {
  SelectWhereEqual(*this, {{"NAME", SqlValue::Of(name)}, {columnNames[0], SqlValue::Of(substationId)}});
}

IEC_Bay::IEC_Bay() { ModelEntitySetUp(*this, "IEC_S_BAY", false); }

IEC_Bay::IEC_Bay(int32_t id, std::string name, std::string description, std::string text,
                 int32_t voltageLevelId)
    : IEC_Bay() {
  ModelTextsSet(*this, id, std::move(name), std::move(description), std::move(text));
  VOLTAGELEVEL_ID = voltageLevelId;
}

const std::vector<EntityColumn<IEC_Bay>>& IEC_Bay::Columns() {
  static const std::vector<EntityColumn<IEC_Bay>> kColumns = {
      {"VOLTAGELEVEL_ID", &IEC_Bay::VOLTAGELEVEL_ID, nullptr, nullptr, -1},
  };
  return kColumns;
}

std::vector<IEC_Bay> IEC_Bay::Query(const std::string& tail, const std::vector<SqlValue>& values) {
  return ModelQuery(*this, tail, values);
}

IEC_ConnectivityNode::IEC_ConnectivityNode() {
  ModelEntitySetUp(*this, "IEC_S_CONNECTIVITYNODE", false);
}

const std::vector<EntityColumn<IEC_ConnectivityNode>>& IEC_ConnectivityNode::Columns() {
  static const std::vector<EntityColumn<IEC_ConnectivityNode>> kColumns = {
      {"BAY_ID", &IEC_ConnectivityNode::BAY_ID, nullptr, nullptr, -1},
  };
  return kColumns;
}

std::vector<IEC_ConnectivityNode> IEC_ConnectivityNode::Query(const std::string& tail,
                                                              const std::vector<SqlValue>& values) {
  return ModelQuery(*this, tail, values);
}

void IEC_ConnectivityNode::SelectByName(const std::string& name, int32_t bayId) {
  SelectWhereEqual(*this, {{"NAME", SqlValue::Of(name)}, {columnNames[0], SqlValue::Of(bayId)}});
}

template <class Self>
const std::vector<EntityColumn<Self>>& BayEquipment<Self>::Columns() {
  static const std::vector<EntityColumn<Self>> kColumns = {
      {"ENTITY_TYPE", nullptr, &BayEquipment::ENTITY_TYPE},
      {"ENTITY_ID", &BayEquipment::ENTITY_ID, nullptr, nullptr, -1},
      {"VIRTUAL", nullptr, nullptr, nullptr, 0, &BayEquipment::VIRTUAL},
  };
  return kColumns;
}

template <class Self>
std::vector<Self> BayEquipment<Self>::Query(const std::string& tail, const std::vector<SqlValue>& values) {
  return ModelQuery(static_cast<Self&>(*this), tail, values);
}

template <class Self>
void BayEquipment<Self>::SelectByOwnerName(const std::string& name, const std::string& ownerType,
                                           int32_t ownerId) {
  SelectWhereEqual(*this, {{"NAME", SqlValue::Of(name)},
                           {this->columnNames[0], SqlValue::Of(ownerType)},
                           {this->columnNames[1], SqlValue::Of(ownerId)}});
}

template <class Self>
void BayEquipment<Self>::ValuesSet(int32_t id, std::string name, std::string description,
                                   std::string text, std::string type, std::string entityType,
                                   int32_t entityId, bool isVirtual) {
  ModelTextsSet(*this, id, std::move(name), std::move(description), std::move(text));
  this->SetType(std::move(type));
  ENTITY_TYPE = std::move(entityType);
  ENTITY_ID = entityId;
  VIRTUAL = isVirtual;
}

template class BayEquipment<IEC_ConductingEquipment>;
template class BayEquipment<IEC_PowerTransformer>;

IEC_ConductingEquipment::IEC_ConductingEquipment() {
  ModelEntitySetUp(*this, "IEC_S_CONDUCTINGEQUIPMENT", true);
}

IEC_ConductingEquipment::IEC_ConductingEquipment(int32_t id, std::string name,
                                                 std::string description, std::string text,
                                                 std::string type, std::string entityType,
                                                 int32_t entityId, bool isVirtual)
    : IEC_ConductingEquipment() {
  ValuesSet(id, std::move(name), std::move(description), std::move(text), std::move(type),
            std::move(entityType), entityId, isVirtual);
}

void IEC_ConductingEquipment::SelectByName(const std::string& name, const std::string& ownerType,
                                           int32_t ownerId) {
  SelectByOwnerName(name, ownerType, ownerId);
}

IEC_PowerTransformer::IEC_PowerTransformer() {
  ModelEntitySetUp(*this, "IEC_S_POWERTRANSFORMER", true);
}

IEC_PowerTransformer::IEC_PowerTransformer(int32_t id, std::string name, std::string description,
                                           std::string text, std::string type,
                                           std::string entityType, int32_t entityId,
                                           bool isVirtual)
    : IEC_PowerTransformer() {
  ValuesSet(id, std::move(name), std::move(description), std::move(text), std::move(type),
            std::move(entityType), entityId, isVirtual);
}

void IEC_PowerTransformer::SelectByName(const std::string& name, const std::string& ownerType,
                                        int32_t ownerId) {
  SelectByOwnerName(name, ownerType, ownerId);
}

IEC_TransformerWinding::IEC_TransformerWinding() {
  ModelEntitySetUp(*this, "IEC_S_TRANSFORMERWINDING", true);
}

IEC_TransformerWinding::IEC_TransformerWinding(int32_t id, std::string name,
                                               std::string description, std::string text,
                                               std::string type, int32_t powerTransformerId,
                                               int32_t tapChangerId, bool isVirtual)
    : IEC_TransformerWinding() {
  ModelTextsSet(*this, id, std::move(name), std::move(description), std::move(text));
  SetType(std::move(type));
  POWERTRANSFORMER_ID = powerTransformerId;
  TAPCHARGER_ID = tapChangerId;
  VIRTUAL = isVirtual;
}

const std::vector<EntityColumn<IEC_TransformerWinding>>& IEC_TransformerWinding::Columns() {
  static const std::vector<EntityColumn<IEC_TransformerWinding>> kColumns = {
      {"POWERTRANSFORMER_ID", &IEC_TransformerWinding::POWERTRANSFORMER_ID, nullptr, nullptr, -1},
      {"TAPCHARGER_ID", &IEC_TransformerWinding::TAPCHARGER_ID, nullptr, nullptr, -1},
      {"VIRTUAL", nullptr, nullptr, nullptr, 0, &IEC_TransformerWinding::VIRTUAL},
  };
  return kColumns;
}

std::vector<IEC_TransformerWinding> IEC_TransformerWinding::Query(
    const std::string& tail, const std::vector<SqlValue>& values) {
  return ModelQuery(*this, tail, values);
}

void IEC_TransformerWinding::SelectByName(const std::string& name, int32_t powerTransformerId) {
  SelectWhereEqual(*this,
                   {{"NAME", SqlValue::Of(name)}, {columnNames[0], SqlValue::Of(powerTransformerId)}});
}

IEC_Terminal::IEC_Terminal() { ModelEntitySetUp(*this, "IEC_S_TERMINAL", false); }

IEC_Terminal::IEC_Terminal(int32_t id, std::string name, std::string description, std::string text,
                           std::string entityType, int32_t entityId, int32_t neutralPoint,
                           int32_t connectivityNodeId)
    : IEC_Terminal() {
  ModelTextsSet(*this, id, std::move(name), std::move(description), std::move(text));
  ENTITY_TYPE = std::move(entityType);
  ENTITY_ID = entityId;
  NEUTRALPOINT = neutralPoint;
  CONNECTIVITYNODE_ID = connectivityNodeId;
}

const std::vector<EntityColumn<IEC_Terminal>>& IEC_Terminal::Columns() {
  static const std::vector<EntityColumn<IEC_Terminal>> kColumns = {
      {"ENTITY_TYPE", nullptr, &IEC_Terminal::ENTITY_TYPE},
      {"ENTITY_ID", &IEC_Terminal::ENTITY_ID, nullptr, nullptr, -1},
      {"NEUTRALPOINT", &IEC_Terminal::NEUTRALPOINT, nullptr},
      {"CONNECTIVITYNODE_ID", &IEC_Terminal::CONNECTIVITYNODE_ID, nullptr},
  };
  return kColumns;
}

std::vector<IEC_Terminal> IEC_Terminal::Query(const std::string& tail, const std::vector<SqlValue>& values) {
  return ModelQuery(*this, tail, values);
}

void IEC_Terminal::SelectByOwner(int32_t connectivityNodeId, const std::string& ownerType,
                                 int32_t ownerId) {
  SelectWhereEqual(*this, {{columnNames[3], SqlValue::Of(connectivityNodeId)},
                           {columnNames[0], SqlValue::Of(ownerType)},
                           {columnNames[1], SqlValue::Of(ownerId)}});
}

}  // namespace stationbus

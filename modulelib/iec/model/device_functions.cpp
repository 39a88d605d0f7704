// Column set-up, values and queries of the entity classes of device_functions.h.
#include "iec/device_functions.h"

#include "iec/entity_query.h"

namespace modulelib {

DeviceFunction::DeviceFunction() {
  table = "PLANWISE_DEVICE_FUNCTION";
  minimumVersion = 1;
  useDESCRIPTION = true;
  useSEQ = true;
  columnNames = OwnColumnNames();
}

const std::vector<EntityColumn<DeviceFunction>>& DeviceFunction::Columns() {
  static const std::vector<EntityColumn<DeviceFunction>> kColumns = {
      {"PHDID", &DeviceFunction::PHDID, nullptr},
      {"LNID", &DeviceFunction::LNID, nullptr},
      {"ANSICODE", nullptr, &DeviceFunction::ANSICODE},
      {"ANSIDESC", nullptr, &DeviceFunction::ANSIDESC},
  };
  return kColumns;
}

std::vector<DeviceFunction> DeviceFunction::Query(const std::string& condition,
                                                  const std::vector<SqlValue>& values) {
  return EntityQuery(*this, QueryForm::T0, "T0", condition, values, false);
}

DeviceFunctionPosition::DeviceFunctionPosition() {
  table = "PLANWISE_DF_POS";
  minimumVersion = 1;
  columnNames = OwnColumnNames();
}

const std::vector<EntityColumn<DeviceFunctionPosition>>& DeviceFunctionPosition::Columns() {
  static const std::vector<EntityColumn<DeviceFunctionPosition>> kColumns = {
      {"POSID", &DeviceFunctionPosition::POSID, nullptr},
      {"DFID", &DeviceFunctionPosition::DFID, nullptr},
  };
  return kColumns;
}

std::vector<DeviceFunctionPosition> DeviceFunctionPosition::Query(const std::string& condition,
                                                                  const std::vector<SqlValue>& values) {
  return EntityQuery(*this, QueryForm::T0, "T0", condition, values, false);
}

Position::Position() {
  table = "GENERAL_POSITION";
  minimumVersion = 1;
  useSEQ = true;
  usePosition = true;
  columnNames = OwnColumnNames();
}

const std::vector<EntityColumn<Position>>& Position::Columns() {
  static const std::vector<EntityColumn<Position>> kColumns = {
      {"ELEMENTTYPE", nullptr, &Position::ELEMENTTYPE},
      {"ELEMENTID", &Position::ELEMENTID, nullptr},
  };
  return kColumns;
}

std::vector<Position> Position::Query(const std::string& condition,
                                      const std::vector<SqlValue>& values) {
  return EntityQuery(*this, QueryForm::T0, "T0", condition, values, false);
}

std::vector<DeviceFunction> DeviceFunction::QueryOfDevice(int32_t physicalDeviceId) {
  return Query("WHERE T0.PHDID=?", {SqlValue::Of(physicalDeviceId)});
}

void DeviceFunction::SelectById(int32_t id) { Select("ID=?", {SqlValue::Of(id)}); }

std::vector<DeviceFunctionPosition> DeviceFunctionPosition::QueryOfFunction(int32_t functionId) {
  return Query("WHERE T0.DFID=?", {SqlValue::Of(functionId)});
}

void DeviceFunctionPosition::SelectByPair(int32_t positionId, int32_t functionId) {
  Select("POSID=? AND DFID=?", {SqlValue::Of(positionId), SqlValue::Of(functionId)});
}

std::vector<Position> Position::QueryOfDeviceFunction(int32_t functionId,
                                                      int32_t physicalDeviceId) {
  return Query("INNER JOIN PLANWISE_DF_POS DFP ON DFP.POSID=T0.ID AND DFP.DFID=? "
               "WHERE T0.ELEMENTTYPE='PHD' AND T0.ELEMENTID=?",
               {SqlValue::Of(functionId), SqlValue::Of(physicalDeviceId)});
}

std::vector<Position> Position::QueryOfElement(const std::string& type, int32_t elementId) {
  return Query("WHERE T0.ELEMENTTYPE=? AND T0.ELEMENTID=?",
               {SqlValue::Of(type), SqlValue::Of(elementId)});
}

void Position::SelectByElementSeq(const std::string& type, int32_t elementId, int32_t seq) {
  Select("ELEMENTTYPE=? AND ELEMENTID=? AND SEQ=?",
         {SqlValue::Of(type), SqlValue::Of(elementId), SqlValue::Of(seq)});
}

void Position::SelectById(int32_t id) { Select("ID=?", {SqlValue::Of(id)}); }

}  // namespace modulelib

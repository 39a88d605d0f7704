// The functions of a physical device, the plan positions of its items and the links
// between the two (PLANWISE_DEVICE_FUNCTION, GENERAL_POSITION, PLANWISE_DF_POS).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cp1250.h"
#include "iec/entity_columns.h"

namespace modulelib {

class DeviceFunction : public EntityOf<DeviceFunction, OCEntity> {
 public:
  DeviceFunction();
  static const std::vector<EntityColumn<DeviceFunction>>& Columns();
  // The entity becomes new (ID -1), its own columns 0 or empty.
  void Clear() { OCEntity::Clear(); }
  // The first row matching the condition ("?" marks take the values), else a new entity.
  void Select(const std::string& condition, const std::vector<SqlValue>& values = {}) {
    OCEntity::Select(condition, values);
  }
  std::string SelectTag() const override { return "Query Error: DEVFCN_01: "; }
  std::string QueryTag() const override { return "Query Error: DEVFCN_02: "; }
  // Every row matching the condition ("?" marks take the values), as new entities.
  std::vector<DeviceFunction> Query(const std::string& condition,
                                   const std::vector<SqlValue>& values = {});
  std::string GetAnsiCode() const { return ANSICODE; }
  std::string GetAnsiDesc() const { return ANSIDESC; }
  void SetAnsiCode(std::string code) { ANSICODE = std::move(code); }
  void SetAnsiDesc(std::string text) { ANSIDESC = std::move(text); }
  std::vector<DeviceFunction> QueryOfDevice(int32_t physicalDeviceId);
  void SelectById(int32_t id);

  int32_t PHDID = 0;
  int32_t LNID = 0;
  std::string ANSICODE;
  std::string ANSIDESC;
};

class DeviceFunctionPosition : public EntityOf<DeviceFunctionPosition, OCEntity> {
 public:
  DeviceFunctionPosition();
  static const std::vector<EntityColumn<DeviceFunctionPosition>>& Columns();
  // The entity becomes new (ID -1), its own columns 0 or empty.
  void Clear() { OCEntity::Clear(); }
  // The first row matching the condition ("?" marks take the values), else a new entity.
  void Select(const std::string& condition, const std::vector<SqlValue>& values = {}) {
    OCEntity::Select(condition, values);
  }
  std::string SelectTag() const override { return "Query Error: PLANWISE_FCN_POS_01: "; }
  std::string QueryTag() const override { return "Lekérdezési PLANWISE_FCN_POS_02: "_cp.c_str(); }
  // Every row matching the condition ("?" marks take the values), as new entities.
  std::vector<DeviceFunctionPosition> Query(const std::string& condition,
                                           const std::vector<SqlValue>& values = {});
  std::vector<DeviceFunctionPosition> QueryOfFunction(int32_t functionId);
  void SelectByPair(int32_t positionId, int32_t functionId);

  int32_t POSID = 0;
  int32_t DFID = 0;
};

class Position : public EntityOf<Position, OCEntity> {
 public:
  Position();
  static const std::vector<EntityColumn<Position>>& Columns();
  // The entity becomes new (ID -1), its own columns 0 or empty.
  void Clear() { OCEntity::Clear(); }
  // The first row matching the condition ("?" marks take the values), else a new entity.
  void Select(const std::string& condition, const std::vector<SqlValue>& values = {}) {
    OCEntity::Select(condition, values);
  }
  std::string SelectTag() const override { return "Query Error: GENERAL_01: "; }
  std::string QueryTag() const override { return "Query Error: GENERAL_02: "; }
  // Every row matching the condition ("?" marks take the values), as new entities.
  std::vector<Position> Query(const std::string& condition,
                             const std::vector<SqlValue>& values = {});
  void SetElementType(std::string type) { ELEMENTTYPE = std::move(type); }
  std::vector<Position> QueryOfDeviceFunction(int32_t functionId, int32_t physicalDeviceId);
  std::vector<Position> QueryOfElement(const std::string& type, int32_t elementId);
  void SelectByElementSeq(const std::string& type, int32_t elementId, int32_t seq);
  void SelectById(int32_t id);

  std::string ELEMENTTYPE;
  int32_t ELEMENTID = 0;
};

}  // namespace modulelib

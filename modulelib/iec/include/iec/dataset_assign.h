// The members of a data set: one row of IEC61850_DTSET_ASSIGN per data attribute.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cp1250.h"
#include "iec/entity_columns.h"

namespace modulelib {

class DataSetAssign : public EntityOf<DataSetAssign, OCEntity> {
 public:
  DataSetAssign();
  // The table, the shared columns in use and the own column names of a member.
  void InitColumns();
  static const std::vector<EntityColumn<DataSetAssign>>& Columns();
  std::string SelectTag() const override { return "Query Error: DSA_01: "; }
  std::string QueryTag() const override { return "Query Error: DSA_02: "; }
  // Every row matching the condition ("?" marks take the values), as new entities.
  std::vector<DataSetAssign> Query(const std::string& condition,
                                  const std::vector<SqlValue>& values = {});

  int32_t DATAATTRIBID = 0;
  int32_t DATASETID = 0;
  int32_t DATAID = 0;
};

// The members of a data set, in the database's order.
std::vector<DataSetAssign> QueryDataSetAssignsOfDataSet(int32_t dataSetId);
// Destroys every entity of the vector and leaves it empty, its storage kept for the
// next query.
void EntityVectorClear(std::vector<DataSetAssign>& entities);
void EntityVectorClear(std::vector<class Input>& entities);

}  // namespace modulelib

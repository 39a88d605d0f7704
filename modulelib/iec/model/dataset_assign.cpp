// Column set-up, values and queries of the entity classes of dataset_assign.h.
#include "iec/dataset_assign.h"

#include "iec/entity_query.h"
#include "iec/iec61850_entities.h"

namespace modulelib {

DataSetAssign::DataSetAssign() { InitColumns(); }

void DataSetAssign::InitColumns() {
  table = "IEC61850_DTSET_ASSIGN";
  minimumVersion = 1;
  useSEQ = true;
  useSTATE = true;
  columnNames = OwnColumnNames();
}

const std::vector<EntityColumn<DataSetAssign>>& DataSetAssign::Columns() {
  static const std::vector<EntityColumn<DataSetAssign>> kColumns = {
      {"DATAATTRIBID", &DataSetAssign::DATAATTRIBID, nullptr},
      {"DATASETID", &DataSetAssign::DATASETID, nullptr},
      {"DATAID", &DataSetAssign::DATAID, nullptr},
  };
  return kColumns;
}

std::vector<DataSetAssign> DataSetAssign::Query(const std::string& condition,
                                                const std::vector<SqlValue>& values) {
  return EntityQuery(*this, QueryForm::T0, "T0", condition, values, false);
}

std::vector<DataSetAssign> QueryDataSetAssignsOfDataSet(int32_t dataSetId) {
  DataSetAssign prototype;
  return prototype.Query("WHERE T0.DATASETID=?", {SqlValue::Of(dataSetId)});
}

void EntityVectorClear(std::vector<DataSetAssign>& entities) { entities.clear(); }

void EntityVectorClear(std::vector<Input>& entities) { entities.clear(); }

}  // namespace modulelib

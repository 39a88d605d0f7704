// The own columns of an entity class as a table of its members, so that values,
// loading and clearing are written once for every class.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frame/sql_statement.h"
#include "iec/entity.h"

template <class Self>
struct EntityColumn {
  const char* name;
  int32_t Self::*integer;     // exactly one of the three is set
  std::string Self::*text;
  double Self::*real = nullptr;
  int32_t initial = 0;        // an integer column's value in a new entity
};

// `Self` lists its own columns in SQL order with a static Columns().
template <class Self, class Base>
class EntityOf : public Base {
 public:
  std::string OwnColumns() const override { return OCEntity::OwnColumnList(columnNames, ""); }
  std::vector<SqlValue> OwnValueList() const override {
    std::vector<SqlValue> values;
    for (const auto& c : Self::Columns())
      values.push_back(c.integer ? SqlValue::Of(self().*c.integer)
                       : c.real  ? SqlValue::Of(self().*c.real)
                                 : SqlValue::Of(self().*c.text));
    return values;
  }
  void OwnLoad(const SqlStatement& row, int& column) override {
    for (const auto& c : Self::Columns()) {
      if (c.integer) mutableSelf().*c.integer = row.ColumnInt(column++);
      else if (c.real) mutableSelf().*c.real = row.ColumnDouble(column++);
      else mutableSelf().*c.text = row.ColumnText(column++);
    }
  }
  void OwnClear() override {
    for (const auto& c : Self::Columns()) {
      if (c.integer) mutableSelf().*c.integer = c.initial;
      else if (c.real) mutableSelf().*c.real = 0;
      else (mutableSelf().*c.text).clear();
    }
  }
  static std::vector<std::string> OwnColumnNames() {
    // Made once per class: every entity of a query's rows starts with a copy.
    static const std::vector<std::string> kNames = [] {
      std::vector<std::string> names;
      for (const auto& c : Self::Columns()) names.emplace_back(c.name);
      return names;
    }();
    return kNames;
  }

  // The own column names in SQL order, which the condition builders use.
  std::vector<std::string> columnNames;

 private:
  const Self& self() const { return static_cast<const Self&>(*this); }
  Self& mutableSelf() { return static_cast<Self&>(*this); }
};

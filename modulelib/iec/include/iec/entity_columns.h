// The own columns of an entity class as a table of its members, so that values,
// loading and clearing are written once for every class.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "frame/sql_statement.h"
#include "iec/entity.h"

namespace modulelib {

template <class Self>
struct EntityColumn {
  const char* name;
  int32_t Self::*integer;     // exactly one of the four is set
  std::string Self::*text;
  double Self::*real = nullptr;
  int32_t initial = 0;        // an integer column's value in a new entity
  bool Self::*flag = nullptr; // stored as 0 or 1, read as set when above 0; new: false
};

// The own column names of an entity class, in SQL order. They are made once per class
// and never change, so every entity of the class refers to the one list instead of
// holding a copy: the rows of a query are built without it.
class EntityColumnNames {
 public:
  EntityColumnNames() : names_(&None()) {}
  explicit EntityColumnNames(const std::vector<std::string>& names) : names_(&names) {}
  const std::string& operator[](size_t i) const { return (*names_)[i]; }
  size_t size() const { return names_->size(); }
  bool empty() const { return names_->empty(); }
  std::vector<std::string>::const_iterator begin() const { return names_->begin(); }
  std::vector<std::string>::const_iterator end() const { return names_->end(); }
  operator const std::vector<std::string>&() const { return *names_; }
  // The list referred to: two entities with the same identity have the same names.
  const void* Identity() const { return names_; }

 private:
  static const std::vector<std::string>& None() {
    static const std::vector<std::string> kNone;
    return kNone;
  }
  const std::vector<std::string>* names_;
};

// `Self` lists its own columns in SQL order with a static Columns().
template <class Self, class Base>
class EntityOf : public Base {
 public:
  // The own columns come from the class's own list and nothing else: a class below may
  // not replace them.
  std::string OwnColumns() const final {
    std::string out;
    OwnColumnsAppend(out);
    return out;
  }
  void OwnColumnsAppend(std::string& out) const final {
    bool first = true;
    for (const std::string& name : columnNames) {
      if (!first) out += ',';
      out += name;
      first = false;
    }
  }
  size_t OwnColumnCount() const final { return Self::Columns().size(); }
  // Texts are kept by the class's list only while the entity holds that list.
  const void* OwnColumnsIdentity() const final {
    return columnNames.Identity() == OwnColumnNames().Identity() ? columnNames.Identity() : nullptr;
  }
  int OwnBind(modulekit::SqlStatement& statement, int& index) const final {
    for (const auto& c : Self::Columns()) {
      const int result = c.integer ? statement.BindInt64(index, self().*c.integer)
                         : c.real  ? statement.BindDouble(index, self().*c.real)
                         : c.flag  ? statement.BindInt64(index, self().*c.flag ? 1 : 0)
                                   : statement.BindTextKept(index, self().*c.text);
      if (result != 0) return result;
      ++index;
    }
    return 0;
  }
  void OwnLoad(const modulekit::SqlStatement& row, int& column) override { OwnLoadChosen(row, column, ~0ull); }
  void OwnLoadChosen(const modulekit::SqlStatement& row, int& column, uint64_t own) override {
    size_t i = 0;
    for (const auto& c : Self::Columns()) {
      // Beyond the bits of a choice every column is loaded.
      if (i >= 64 || (own >> i) & 1) {
        if (c.integer) mutableSelf().*c.integer = row.ColumnInt(column);
        else if (c.real) mutableSelf().*c.real = row.ColumnDouble(column);
        else if (c.flag) mutableSelf().*c.flag = row.ColumnInt(column) > 0;
        else row.ColumnTextTo(column, mutableSelf().*c.text);
      }
      ++column;
      ++i;
    }
  }
  void OwnClear() override {
    for (const auto& c : Self::Columns()) {
      if (c.integer) mutableSelf().*c.integer = c.initial;
      else if (c.real) mutableSelf().*c.real = 0;
      else if (c.flag) mutableSelf().*c.flag = false;
      else (mutableSelf().*c.text).clear();
    }
  }
  static EntityColumnNames OwnColumnNames() {
    static const std::vector<std::string> kNames = [] {
      std::vector<std::string> names;
      for (const auto& c : Self::Columns()) names.emplace_back(c.name);
      return names;
    }();
    return EntityColumnNames(kNames);
  }

  // The own column names in SQL order, which the condition builders use.
  EntityColumnNames columnNames;

 private:
  const Self& self() const { return static_cast<const Self&>(*this); }
  Self& mutableSelf() { return static_cast<Self&>(*this); }
};

// The columns of `T` a walk reads, by their names (base and own columns): made once by
// the walk. A name the class does not know chooses every column, so that no field a
// caller reads is ever left unloaded.
template <class T>
EntityColumnChoice EntityColumnsChosen(std::initializer_list<std::string_view> names) {
  EntityColumnChoice choice{0, 0};
  for (std::string_view name : names) {
    if (const uint32_t base = OCEntity::BaseColumnBit(name)) {
      choice.base |= base;
      continue;
    }
    size_t i = 0;
    bool found = false;
    for (const auto& c : T::Columns()) {
      if (name == c.name) {
        if (i < 64) choice.own |= 1ull << i;
        found = true;
        break;
      }
      ++i;
    }
    if (!found) return EntityColumnChoice{};
  }
  return choice;
}

}  // namespace modulelib

// The numbering scheme of the potentials in the project database: groups of a main
// group (1 AC, 2 DC, 3 bus wire, 4 unique), their number ranges and letter prefixes,
// and the wire end points by which a wire on a page is traced to its equipotential.
// The placed numbers and the equipotentials themselves are the logical pages' classes
// (`Potencial`, `EqualPotencial`).
//
// Every query takes its values as bound parameters: a condition is SQL text with "?"
// marks, its values go beside it. A statement that cannot be prepared throws the
// class's tagged text; the callers show it and abandon the step.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "iec/entity_columns.h"
#include "logical/potential.h"

namespace potnumbering {

// Main groups of the scheme: how a number text is formed and which sign page edits it.
enum PotentialMainGroup : int32_t { kMainAc = 1, kMainDc = 2, kMainBusWire = 3, kMainUnique = 4 };

class Potencial_Group : public modulelib::EntityOf<Potencial_Group, modulelib::OCEntity> {
 public:
  Potencial_Group();
  static const std::vector<modulelib::EntityColumn<Potencial_Group>>& Columns();
  std::string SelectTag() const override { return "Query error POTENTIAL GROUP [001]: "; }
  std::string QueryTag() const override { return "Query error POTENTIAL GROUP [002]: "; }
  // An UPDATE of a group sets its base columns only: the main group stays.
  std::string OwnAssignments() const override { return std::string(); }
  void Update();
  int32_t MAIN_GROUP_ID = 0;
};

class Potencial_SubGroup : public modulelib::EntityOf<Potencial_SubGroup, modulelib::OCEntity> {
 public:
  Potencial_SubGroup();
  static const std::vector<modulelib::EntityColumn<Potencial_SubGroup>>& Columns();
  std::string SelectTag() const override { return "Query error POTENTIAL SUB GROUP [001]: "; }
  std::string QueryTag() const override { return "Query error POTENTIAL SUB GROUP [002]: "; }
  std::string OwnAssignments() const override { return std::string(); }
  void Update();
  // The numbers of the range: IFIRST .. IFIRST + IDELTA, IFIRST alone below a span of 1.
  int32_t LastNumber() const { return IDELTA < 1 ? IFIRST : IFIRST + IDELTA; }
  int32_t GROUPS_ID = 0;
  int32_t IFIRST = 0;
  int32_t IDELTA = 0;
};

class Potencial_Alphabetic : public modulelib::EntityOf<Potencial_Alphabetic, modulelib::OCEntity> {
 public:
  Potencial_Alphabetic();
  static const std::vector<modulelib::EntityColumn<Potencial_Alphabetic>>& Columns();
  std::string SelectTag() const override { return "Query error POTENTIAL ALPHABETIC [001]: "; }
  std::string QueryTag() const override { return "Query error POTENTIAL ALPHABETIC [002]: "; }
  std::string OwnAssignments() const override { return std::string(); }
  void Update();
  int32_t GROUPS_ID = 0;
};

// Read only: the potential analysis writes the end points.
class WirePoint : public modulelib::EntityOf<WirePoint, modulelib::OCEntity> {
 public:
  WirePoint();
  static const std::vector<modulelib::EntityColumn<WirePoint>>& Columns();
  std::string SelectTag() const override { return "Query error WIRE END POINT [001]: "; }
  std::string QueryTag() const override { return "Query error WIRE END POINT [002]: "; }
  int32_t POT_EQUAL_ID = 0;
};

// List queries: `clause` follows the table unchanged (a WHERE condition, for the
// potentials also a join before it; empty for every row), its "?" marks take `values`.
// The entity's ORDER BY text, when set, orders the rows. A project database older
// than the potential tables gives an empty list.
std::vector<logical::Potencial> QueryPotentialRows(logical::Potencial& entity, const std::string& clause,
                                          const std::vector<modulelib::SqlValue>& values = {});
std::vector<logical::Potencial> QueryPotentialRows(logical::Potencial& entity, const std::string& clause,
                                          std::initializer_list<modulelib::SqlValue> values);
std::vector<Potencial_Group> QueryPotentialGroups(Potencial_Group& entity, const std::string& clause,
                                                  const std::vector<modulelib::SqlValue>& values = {});
std::vector<Potencial_SubGroup> QueryPotentialSubGroups(Potencial_SubGroup& entity,
                                                        const std::string& clause,
                                                        const std::vector<modulelib::SqlValue>& values = {});
std::vector<Potencial_Alphabetic> QueryPotentialAlphabetic(Potencial_Alphabetic& entity,
                                                           const std::string& clause,
                                                           const std::vector<modulelib::SqlValue>& values = {});

// Single-row loads: the first row of the condition (without WHERE), or the entity reset
// (ID -1, own values 0) when none matches.
void LoadPotentialSubGroupWhere(Potencial_SubGroup& entity, const std::string& condition,
                                const std::vector<modulelib::SqlValue>& values = {});
void LoadPotentialAlphabeticWhere(Potencial_Alphabetic& entity, const std::string& condition,
                                  const std::vector<modulelib::SqlValue>& values = {});
void LoadWirePointWhere(WirePoint& entity, const std::string& condition,
                        const std::vector<modulelib::SqlValue>& values = {});

// The same lists and loads through a statement its caller keeps for many lookups (made of
// the text the `...Sql` function gives; the same values, rows and failures), reset after
// each.
std::string PotentialRowsSql(const logical::Potencial& entity, const std::string& clause);
std::vector<logical::Potencial> QueryPotentialRows(logical::Potencial& entity, modulekit::SqlStatement& kept,
                                          std::initializer_list<modulelib::SqlValue> values);

// The condition builders of the number dialogs and the grid code.
std::vector<Potencial_Group> QueryGroupsOfMainGroup(Potencial_Group& entity, int32_t mainGroup);
std::vector<Potencial_SubGroup> QuerySubGroupsOfGroup(Potencial_SubGroup& entity, int32_t group);
std::vector<Potencial_Alphabetic> QueryAlphabeticsOfGroup(Potencial_Alphabetic& entity, int32_t group);
std::vector<logical::Potencial> QueryPotentialsOfSubGroupAlphabetic(logical::Potencial& entity, int32_t subGroup,
                                                          int32_t alphabetic);
void LoadSubGroupByName(Potencial_SubGroup& entity, int32_t group, const std::string& name);
// The end point stored exactly at the position (a bound double compares the stored value).
void LoadWirePointAt(WirePoint& entity, int32_t field, int32_t page, double x, double y);
std::string WirePointAtSql(const WirePoint& entity);
void LoadWirePointAt(WirePoint& entity, modulekit::SqlStatement& kept, int32_t field, int32_t page, double x, double y);

// The text as an SQL literal, apostrophes doubled: for texts shown to people or written
// to the log, never for a statement this module runs.
std::string SqlQuotedString(const std::string& text);

// The module's working group and sub-group, read with ORDER BY SEQ.
Potencial_Group& WorkingPotentialGroup();
Potencial_SubGroup& WorkingPotentialSubGroup();

}  // namespace potnumbering

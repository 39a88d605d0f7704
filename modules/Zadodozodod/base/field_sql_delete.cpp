// Deleting a field's rows of the project database.
#include "base/field_sql_delete.h"

#include <string>

#include "frame/module_root.h"
#include "frame/sql_access.h"
#include "base/project_sqlite.h"
#include "iec/device_functions.h"
#include "iec/iec61850_entities.h"
#include "iec/cross_links.h"
#include "stores/field_database.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kSlot = 0;
constexpr int kIecVersion = 1;
constexpr int kPotentialVersion = 2;
constexpr int kStopIcon = 16;

void IecRowsDelete(int field) {
  PhysicalDevice devices;
  devices.DeleteByField(field);
  Position positions;
  positions.ExecuteSql("DELETE FROM " + positions.TableName() +
                       " WHERE ELEMENTTYPE=\"PHD\" AND NOT EXISTS(SELECT 1 FROM PHDEVICE PHD WHERE PHD.ID=ELEMENTID)");
  LogicalNode nodes;
  nodes.ExecuteSql("DELETE FROM " + nodes.TableName() +
                   " WHERE NOT EXISTS(SELECT 1 FROM IEC61850_LDEVICE LD WHERE LD.ID=LDID)");
}

void PotentialRowsDelete(int field) {
  OCEntity potentials;
  potentials.table = "POT_POTENTIAL";
  potentials.minimumVersion = kPotentialVersion;
  potentials.DeleteByPosField(field);
  Link links;
  links.DeleteByLinkField(field);
}

}  // namespace

int FieldSqlDataDelete(HWND owner, int field, bool iecObjects, bool potentials) {
  const int32_t version = ProjectSqliteOpen(owner, FieldProject().projectName, kSlot);
  if (version == 0) {
    SqlClose(kSlot);
    return 0;
  }
  const bool iec = iecObjects && version >= kIecVersion;
  const bool pot = potentials && version >= kPotentialVersion;
  if (!iec && !pot) {
    SqlClose(kSlot);
    return 0;
  }
  SqlBegin(kSlot);
  const char* failure = nullptr;
  try {
    if (iec) {
      failure = "VOLMARK System Error!\nError deleting field! [001]";
      IecRowsDelete(field);
    }
    if (pot) {
      failure = "VOLMARK System Error!\nError deleting field potential data! [002]";
      PotentialRowsDelete(field);
    }
  } catch (const std::string&) {
    SqlRollback(kSlot);
    SqlClose(kSlot);
    if (owner) VolmarkBoxQuestion(owner, nullptr, 0, failure, kStopIcon, 0);
    return 1;
  }
  const bool committed = SqlCommit(kSlot) == 0;
  if (!committed) SqlRollback(kSlot);
  SqlClose(kSlot);
  return committed ? 0 : 1;
}

void DeleteFieldIecData(HWND owner, const char*, int field) { FieldSqlDataDelete(owner, field, true, false); }

void DeleteFieldPotentials(HWND owner, const char*, int field) { FieldSqlDataDelete(owner, field, false, true); }

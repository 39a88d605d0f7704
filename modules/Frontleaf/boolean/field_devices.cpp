// Another field's device database and a device's designation for the Boolean editor.
#include "boolean/field_devices.h"

#include <cstring>
#include <string>
#include <vector>

#include "frame/module_shell.h"
#include "plandata/plan_data.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/designations.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_settings.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace {

constexpr int32_t kNoFieldDatabase = 54, kStopIcon = 16;
constexpr int16_t kFieldWithDatabase = 2;

// The current field's places, kept while another field's are read.
PlaceStore& SavedPlaces() {
  static PlaceStore saved;
  return saved;
}

void NoDatabaseMessage(HWND owner, int32_t field) {
  const std::string text = std::string(FieldProject().projectName) + " - :" + FieldDesignation(field);
  VolmarkBoxQuestion(owner, ModuleResourceInstance(), kNoFieldDatabase, text.c_str(), kStopIcon, 0);
}

void OtherFieldClose() {
  OtherFieldDeviceDatabase& o = OtherFieldDevices();
  if (!o.open) return;
  DataBaseUnitClose(kOtherFieldDeviceUnit);
  o.open = false;
  o.field = 0;
  o.unit = 1;
  o.planNumber[0] = 0;
  if (o.placesSaved) {
    Places() = SavedPlaces();
    SavedPlaces() = PlaceStore{};
    o.placesSaved = false;
  }
}

}  // namespace

bool HasFieldDatabase(int32_t field) {
  return field >= 1 && field <= 255 && ProjectFieldTitles().flag[field - 1] == kFieldWithDatabase;
}

OtherFieldDeviceDatabase& OtherFieldDevices() {
  static OtherFieldDeviceDatabase state;
  return state;
}

bool FieldDeviceDatabaseAccepted(HWND owner, int32_t field) {
  if (HasFieldDatabase(field)) return true;
  NoDatabaseMessage(owner, field);
  return false;
}

std::string BooleanFieldText(int32_t field) {
  if (field < 1 || field > 255) return "";
  char prefix[4] = "";
  AppendFieldPrefix(prefix);
  return std::string(prefix) + FieldDesignation(field);
}

void FieldPlanNumberRead(int32_t unit, char (&out)[25]) {
  std::memset(out, 0, sizeof out);
  PlanDataAddress at;
  at.unit = unit;
  at.element = 1;
  PlanDataRecord record{};
  if (PlanRecordRead(at, record) < 0) return;
  BooleanTextSet(out, record.drawingNumber);
}

int32_t DeviceFieldDatabaseSwitch(HWND owner, int32_t field) {
  if (field < 1 || field > 255) return 1;
  if (!FieldDeviceDatabaseAccepted(owner, field)) return 1;
  OtherFieldDeviceDatabase& o = OtherFieldDevices();
  if (field == FieldUnit().currentField) {
    OtherFieldClose();
    return 0;
  }
  if (o.open && o.field == field) return 0;
  if (o.open) DataBaseUnitClose(kOtherFieldDeviceUnit);
  o.open = false;
  if (FieldDataUnitOpenAs(field, kOtherFieldDeviceUnit, 0) != 0) {
    OtherFieldClose();
    NoDatabaseMessage(owner, field);
    return 1;
  }
  if (!o.placesSaved) {
    SavedPlaces() = Places();
    o.placesSaved = true;
  }
  FieldUnitState& unit = FieldUnit();
  const int keptUnit = unit.unit;
  unit.unit = kOtherFieldDeviceUnit;
  PlacesRead(1, 0);
  unit.unit = keptUnit;
  FieldPlanNumberRead(kOtherFieldDeviceUnit, o.planNumber);
  o.open = true;
  o.field = field;
  o.unit = kOtherFieldDeviceUnit;
  return 0;
}

void DeviceFieldDatabaseRestore() { OtherFieldClose(); }

void BooleanDeviceDesignationFill(BooleanBlock& block) {
  if (block.DeviceNumber <= 0) return;
  if (ApparatusRecordRead(OtherFieldDevices().unit, block.DeviceNumber, 0, 0) < 0) return;
  ApparatusStore& store = Apparatus();
  store.number = block.DeviceNumber;
  const ApparatusRecord& r = store.record;
  const PlaceStore& places = Places();
  if (r.place >= 1 && r.place <= places.count && static_cast<size_t>(r.place) <= places.records.size())
    block.DesignationField = static_cast<int16_t>(places.records[r.place - 1].field);
  BooleanTextSet(block.Function, std::string(r.comment, strnlen(r.comment, sizeof r.comment)).c_str());
  BooleanTextSet(block.Type, std::string(r.typeText, strnlen(r.typeText, sizeof r.typeText)).c_str());
  BooleanTextSet(block.PlanSign, std::string(r.designation, strnlen(r.designation, sizeof r.designation)).c_str());
  char place[64] = {};
  PlaceSignText(0, r.place, r.rail, place);
  BooleanTextSet(block.Place, place);
}

// The field switch of the field connect collection.
#include "fieldcables/field_connect_switch.h"

#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/places.h"

using namespace modulekit;

namespace circuit {

namespace {

int OpenWithPlaces(int field) {
  if (FieldUnit().currentField == field && FieldUnit().fieldOpen) return 0;
  const int place = Places().currentPlace;
  const int mark = Places().selectionMark;
  if (CurrentFieldOpen(nullptr, field) != 0) return 1;
  PlacesRead(place, mark);
  PlaceOrderIndexBuild();
  return 0;
}

FieldConnectSwitchFn g_switch = nullptr;

}  // namespace

int FieldConnectFieldSwitch(int field) { return g_switch ? g_switch(field) : OpenWithPlaces(field); }

FieldConnectSwitchFn FieldConnectSwitchInstall(FieldConnectSwitchFn fn) {
  const FieldConnectSwitchFn previous = g_switch;
  g_switch = fn;
  return previous;
}

}  // namespace circuit

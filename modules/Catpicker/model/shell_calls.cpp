// The shell calls of the picker, VolmarkMain's exports until a test puts others in.
#include "model/shell_calls.h"

#include "optical_data.h"
#include "volmarkmain.h"

namespace catpicker {
namespace {

ShellProcs DefaultShell() {
  return ShellProcs{VolmarkBoxQuestion, SetQualifiedDataBaseType_Manufacturer, ReOpenQualifiedDataBase_Manufacturer,
                    ManufacturerDLGListBMPDraw, GetQualifiedDataBase_Property, LoadOpticalDataBase,
                    GetQualifiedDataBaseStateType_Manufacturer, ElSysString,
                    LoadQualifiedDataBaseState_Property_State, SaveQualifiedDataBaseState_Property_State,
                    OpenQualifiedDataBase_Manufacturer, GetOpenedQualifiedDataBase_Manufacturer};
}

}  // namespace

ShellProcs& Shell() {
  static ShellProcs procs = DefaultShell();
  return procs;
}

void ShellReset() { Shell() = DefaultShell(); }

}  // namespace catpicker

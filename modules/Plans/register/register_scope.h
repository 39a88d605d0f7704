// The register's scope dialog "RajzTerjedelemBox": the fields the register lists (the
// current field, the fields of the selected groups, all fields), whether only the
// selected plans are listed, the plan selection and the volume breaks.
#pragma once

#include "win32.h"

// Runs the dialog; true when the entries are to be collected anew (the scope or the
// option changed, or the group or plan selection ran).
bool RegisterScopeDialog(HWND owner);

#include "docfiles/plan_file_name.h"

#include <cstdio>

#include "stores/field_database.h"
#include "stores/project_state.h"

namespace modulekit {

void BuildPlanFileName(const char* name, const char* extension, char* out) {
  char base[kFieldPathSize];
  FieldFilePathMake(name, "", base);
  std::snprintf(out, kFieldPathSize, "%.200s-%i.%.16s", base, static_cast<int>(CurrentFieldState().subNumber),
                extension ? extension : "");
}

}  // namespace modulekit

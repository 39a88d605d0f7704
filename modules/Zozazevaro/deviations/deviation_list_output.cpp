// The documentation module's share of the deviation list's dialog and run.
#include "deviation_list_output.h"

#include <string>

#include "deviation_lists.h"
#include "deviation_register.h"
#include "stores/field_database.h"

using namespace modulekit;

namespace {

std::string ProjectListFolder() {
  const FieldProjectState& project = FieldProject();
  return std::string(project.projectFolder) + project.projectName + ".All\\";
}

int32_t RegisterPageCount() { return deviationlists::DeviationPageCount(); }

const deviationlists::DeviationListModule kRegisterList = {kDeviationListSection, ProjectListFolder, nullptr, RegisterPageCount,
                                           DeviationListWrite};

}  // namespace

int OpenDeviationListDialog(HWND owner) { return OpenDeviationListDialog(owner, kRegisterList); }

// Opening the project database and running its update scripts.
#include "stores/project_database.h"

#include <cstring>
#include <string>

#include "frame/module_shell.h"
#include "frame/module_root.h"
#include "frame/sql_access.h"
#include "stores/field_database.h"
#include "stores/project_settings.h"

namespace {

constexpr int kProjectSlot = 0;
constexpr int kFirstSqlProjectVersion = 25;

int ReadVersion(HWND owner, int32_t* version) {
  return SqlCheckDatabaseVersion(owner, "PROJECT", version, kProjectSlot, "PROJECT");
}

std::string PotentialScript(const ProjectSqlRequest& request) {
  const int32_t options = request.optionWord ? *request.optionWord : 0;
  const char* language = request.language ? request.language : "";
  // The host's language text fills its field without a terminator.
  if ((options & kOptionRussianPotential) || std::strncmp(language, "Rus", 4) == 0) return "Potential-Rus";
  if (std::strncmp(language, "Eng", 4) == 0) return "Potential-Eng";
  return "Potential";
}

// Steps 3 to 5 of the open: each update script runs only for a writable project, so a
// project opened read-only never has its database changed. False: stop updating.
bool UpdateSchema(HWND owner, const ProjectSqlRequest& request, int32_t& version) {
  if (!request.writable) return true;
  const char* root = request.installRoot;
  if (version < 2) {
    if (SqlRunScriptFile(owner, root, kProjectSlot, PotentialScript(request).c_str()) != 1) return false;
    if (ReadVersion(owner, &version) != 0) return false;
  }
  if (version < 3) {
    if (SqlRunScriptFile(owner, root, kProjectSlot, "iec61850-V3") != 1) return false;
    if (ReadVersion(owner, &version) != 0) return false;
  } else if (version == 3) {
    if (SqlRunScriptFile(owner, root, kProjectSlot, "iec61850-UpDate-V2-V3") != 1) return false;
    if (ReadVersion(owner, &version) != 0) return false;
  }
  if (version < 5 && SqlRunScriptFile(owner, root, kProjectSlot, "links-V5") == 1 &&
      ReadVersion(owner, &version) != 0)
    return false;
  return true;
}

}  // namespace

int ProjectSqlOpenWith(HWND owner, const ProjectSqlRequest& request, int32_t* versionOut) {
  int32_t version = 0;
  if (request.optionWord) *request.optionWord &= ~kOptionProjectSqlOpen;
  if (versionOut) *versionOut = 0;
  if (request.versionCode < kFirstSqlProjectVersion) return 0;
  if (SqlOpenDatabaseEx(owner, request.databasePath, request.installRoot, "iec61850", kProjectSlot,
                        request.writable ? 1 : 0) &&
      ReadVersion(owner, &version) == 0)
    UpdateSchema(owner, request, version);

  if (request.settings && version < 2 && SettingsFlagTest(*request.settings, 2))
    request.settings->optionFlags |= 2;
  if (request.optionWord) {
    if (version < 4) *request.optionWord &= ~kOptionLinksSchema;
    if (version > 4) *request.optionWord |= kOptionProjectSqlOpen;
  }
  if (versionOut) *versionOut = version;
  return 0;
}

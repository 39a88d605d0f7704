// The company sign file of the documentation module.
#include "docoutput/company_sign.h"

#include "frame/file_beside.h"

#include <algorithm>
#include <cstring>

#include "cp1250.h"
#include "paths.h"
#include "docoutput/doc_output_state.h"
#include "frame/file_beside.h"
#include "win32.h"
#include "win32_file.h"

using namespace modulekit;

namespace docoutput {

namespace {

void Put(char (&buffer)[21], const char* text) {
  std::memset(buffer, 0, sizeof buffer);
  std::memcpy(buffer, text, std::min(std::strlen(text), sizeof buffer));
}

CompanySignRecord MakeDefaults() {
  CompanySignRecord sign{};
  Put(sign.name, "TarvoCAD Kft."_cp);
  Put(sign.line1, "1117 Budapest,"_cp);
  Put(sign.line2, "Fehérvári út 50."_cp);
  return sign;
}

}  // namespace

const CompanySignRecord& CompanySignDefaults() {
  static const CompanySignRecord defaults = MakeDefaults();
  return defaults;
}

CompanySignRecord& CompanySign() {
  static CompanySignRecord sign = CompanySignDefaults();
  return sign;
}

std::string CompanySignPath() {
  const std::string folder = DocumentProject().dataFolder;
  // A folder with a drive is the project's own; the built-in one lies under the
  // installation root.
  if (folder.size() >= 2 && folder[1] == ':') return folder + kCompanySignFile;
  char path[MAX_PATH] = {};
  InsertDriveName(("\\" + folder + kCompanySignFile).c_str(), path, sizeof path);
  return path;
}

void ReadCompanySign() {
  const std::string path = CompanySignPath();
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    WriteCompanySign();
    return;
  }
  CompanySignRecord& sign = CompanySign();
  for (char* buffer : {sign.name, sign.line1, sign.line2}) {
    // A short read fills the front of the buffer only.
    char read[21];
    DWORD got = 0;
    if (!ReadFile(file, read, sizeof read, &got, nullptr) || got == 0) break;
    std::memcpy(buffer, read, got);
    if (got < sizeof read) break;
  }
  CloseHandle(file);
}

bool WriteCompanySign() {
  const std::string path = CompanySignPath();
  FileBeside file(path);
  if (file.Open() && file.Write(&CompanySign(), sizeof(CompanySignRecord)) && file.Commit()) return true;
  SetLastError(file.Error());
  // A project without its data folder keeps no sign: the built-in one serves it.
  if (file.Error() == ERROR_PATH_NOT_FOUND || file.Error() == ERROR_FILE_NOT_FOUND) return false;
  FileWriteFailureTell(GetActiveWindow(), path, file.Error());
  SetLastError(file.Error());
  return false;
}

std::string CompanySignText(const char (&buffer)[21]) { return std::string(buffer, strnlen(buffer, sizeof buffer)); }

}  // namespace docoutput

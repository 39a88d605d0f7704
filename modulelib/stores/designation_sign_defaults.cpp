// The defaults of the designation signs.
#include "stores/designation_sign_defaults.h"

#include <cstring>

#include "grafik_record.h"

namespace modulekit {

void DesignationSignDefaults(ProjectSettingsRecord& record) {
  std::memcpy(record.designationChars, "=+-:/", sizeof record.designationChars);
  record.frameKind = 1;
  record.dash = '-';
  record.designationOption = 1;
  record.designationChar1 = '.';
  record.designationChar2 = 'a';
  record.designationOption2 = 1;
  record.designationSize = 0.25;
  const LineAttrib line = {2, 1, 0};
  std::memcpy(record.designationValues, &line, sizeof line);
  record.terminalSeparator = '/';
  record.fieldMark = '#';
  record.dollar = '$';
}

}  // namespace modulekit

// The station bus's description line of the device data dialog.
#include "device_description_line.h"

#include <cstring>

#include "plans/device_edit.h"
#include "plans/device_nominal.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kDescriptionLine = 1690;
constexpr int kManufacturerControls[4] = {4102, 4104, 4103, 4105};

std::string Text(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

}  // namespace

std::string DeviceDescriptionLineText(const ApparatusRecord& r) {
  std::string line = Text(r.typeText, sizeof r.typeText);
  std::string groups;
  for (int i = 0; i < kApparatusGroups && r.groupType[i] > 0; ++i) {
    if (!groups.empty()) groups += ", ";
    groups += Text(r.groupTypeText[i], sizeof r.groupTypeText[i]);
  }
  if (!groups.empty()) line += "; " + groups;
  return line;
}

void DeviceDescriptionLineShow(HWND dialog) {
  // The manufacturer's name and logo buttons as the device dialog shows them, then the
  // line in this module's form.
  ShowTypeAndManufacturer(dialog);
  SetDlgItemTextA(dialog, kDescriptionLine, DeviceDescriptionLineText(Apparatus().record).c_str());
  for (int id : kManufacturerControls)
    if (HWND control = GetDlgItem(dialog, id)) InvalidateRect(control, nullptr, TRUE);
}

void DeviceDescriptionLineInstall(bool install) {
  TypelessDescriptionShow& line = TypelessDescriptionLine();
  if (install) line = DeviceDescriptionLineShow;
  else if (line == DeviceDescriptionLineShow) line = nullptr;
}

// The module's stand-ins: each tells the user that the feature is not in this build.
#include "cablerun_standins.h"

#include <cstring>
#include <string>

#include "cable_list.h"
#include "frame/module_globals.h"
#include "frame/module_root.h"
#include "places/place_element.h"
#include "plans/error_log.h"
#include "frame/module_shell.h"
#include "volmarkmain.h"

namespace {

constexpr int32_t kNotInThisBuild = 901;
constexpr int32_t kInformationIcon = 64;

}  // namespace

void CableLayingCommandStandIn(int32_t) {
  const ApplDllVezMu* host = ModuleHost();
  VolmarkBoxQuestion(host ? host->MainWindowHandle : nullptr, ModuleResourceInstance(), kNotInThisBuild, "",
                     kInformationIcon, 0);
}

void RouteGenerationDialogStandIn(HWND owner) {
  VolmarkBoxQuestion(owner, ModuleResourceInstance(), kNotInThisBuild, "", kInformationIcon, 0);
}

void GenerationSettingsDialogStandIn(HWND owner) {
  VolmarkBoxQuestion(owner, ModuleResourceInstance(), kNotInThisBuild, "", kInformationIcon, 0);
}

namespace {

constexpr int32_t kPlaceTableNotBuilt = 9345;
constexpr int32_t kCombStepsNotBuilt = 9346;

std::string ModuleText(int32_t id) {
  char text[512] = "";
  LoadStringA(ModuleResourceInstance(), static_cast<UINT>(id), text, sizeof text);
  return text;
}

template <size_t N>
std::string FieldText(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

}  // namespace

void CablePlaceTableStandIn() {
  HibaNaplo(kErrorPlainText, ModuleText(kPlaceTableNotBuilt).c_str());
  const std::string state = std::string(ModuleInstallRoot()) + CableListDataFolder() + "Cableroll.Sta";
  HANDLE f = CreateFileA(state.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (f != INVALID_HANDLE_VALUE) {
    CableListStateRecord record{};
    DWORD got = 0;
    if (ReadFile(f, &record, sizeof record, &got, nullptr) && got == sizeof record) CableListState() = record;
    CloseHandle(f);
  }
  const std::string name = FieldText(CableListState().listName);
  if (name.empty() || LoadKabFile(name.c_str()) != 1) return;
  PlaceEntryArray& places = PlaceTable();
  for (int32_t c = 0; c < CableListCount(); ++c) {
    const CableListRecord& row = CableListRow(c);
    if (IsOtherMaterialRow(row) || IsErrorRow(row)) continue;
    for (const CableEnd* end : {&row.endA, &row.endB}) {
      const std::string field = FieldText(end->fieldText);
      const std::string at = end->deviceValue1 >= 1 ? FieldText(end->endText) : FieldText(end->placeText);
      for (int32_t i = 0; i < places.count; ++i) {
        const PlaceData& d = places.entries[i].data.data;
        if (FieldText(d.installation) == field && FieldText(d.location) == at) places.entries[i].state |= 0x01;
      }
    }
  }
}

void CombAndListStepsStandIn() { HibaNaplo(kErrorPlainText, ModuleText(kCombStepsNotBuilt).c_str()); }

// The list loads and saves of later work: each says so.
#include "devices_list_standins.h"

#include "devices_list_edit.h"
#include "frame/module_shell.h"
#include "materials_work_data.h"
#include "volmarkmain.h"

namespace {

constexpr int32_t kNotInThisBuild = 9990;
constexpr int32_t kInformationIcon = 64;

}  // namespace

void DevicesListSourceLoadStandIn(DevicesListSource) {
  MaterialsWorkData& w = MaterialsWork();
  w.itemCount = 0;
  w.itemsModified = 0;
  DevicesListEdit().current = 0;
  SystemLogMap("Materials list step not available", "DevicesListLoad");
}

void DevicesListSourceSaveStandIn(HWND owner, DevicesListSource) {
  if (!MaterialsWork().itemsModified) return;
  VolmarkBoxQuestion(owner, ModuleResourceInstance(), kNotInThisBuild, "", kInformationIcon, 0);
}

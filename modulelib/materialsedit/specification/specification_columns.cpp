// The specification's columns and captions.
#include "specification/specification_columns.h"

#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "materials_list_file.h"
#include "specification/cyrillic_text.h"
#include "specification/specification_lists.h"
#include "volmarkmain.h"

namespace materials {

namespace {

constexpr int32_t kRussianEditionBit = 0x10000;

bool RussianEdition() {
  const ApplDllVezMu* host = ModuleHost();
  return host && (host->SystemOptionBits & kRussianEditionBit) != 0;
}

void Take(char (&caption)[kCaptionSize], const char* text) { std::snprintf(caption, sizeof caption, "%.36s", text); }

void Plan(char (&caption)[kCaptionSize], int32_t id) {
  caption[0] = 0;
  PlanString(id, caption, sizeof caption);
}

}  // namespace

SpecificationCaptions& Captions() {
  static SpecificationCaptions captions{};
  return captions;
}

int32_t& CaptionsToLoad() {
  static int32_t toLoad = 1;
  return toLoad;
}

void SpecificationCaptionsLoad() {
  SpecificationCaptions& c = Captions();
  std::memset(&c, 0, sizeof c);
  if (RussianEdition()) {
    Take(c.number, "№"_cp1251);
    Take(c.name, "Наименование"_cp1251);
    Take(c.type[0], "Техническая"_cp1251);
    Take(c.type[1], "характеристика и тип"_cp1251);
    Take(c.maker[0], "Завод"_cp1251);
    Take(c.maker[1], "изготовитель"_cp1251);
    Take(c.total, "Всего"_cp1251);
    Take(c.comment, "Примечания"_cp1251);
  } else {
    Plan(c.number, 264);
    Plan(c.name, 265);
    Plan(c.type[0], 50);
    Plan(c.type[1], 266);
    Plan(c.maker[0], 267);
    Plan(c.total, 268);
    Plan(c.comment, 256);
    for (int i = 0; i < 4; ++i) Plan(c.exportColumn[i], 289 + i);
    Plan(c.materialNumber, 42);
    const size_t length = std::strlen(c.materialNumber);
    if (length > 1 && c.materialNumber[length - 1] == ':') c.materialNumber[length - 1] = 0;
  }
  CaptionsToLoad() = 0;
}

void CommonColumnAdd() {
  const MaterialsListFile& list = MaterialsList().list;
  if (!list.deviceListUsed && !list.otherListUsed && !list.cableListUsed) return;
  SpecificationColumn column{};
  std::snprintf(column.caption1, sizeof column.caption1, "%.*s", static_cast<int>(sizeof list.commonText),
                list.commonText);
  std::snprintf(column.caption2, sizeof column.caption2, "%.*s", static_cast<int>(sizeof list.listNameText),
                list.listNameText);
  column.field = kProjectWide;
  column.place = kProjectWide;
  Specification().columns.push_back(column);
}

void SpecificationColumnsBuild() {
  ProgressInfoText(" - ");
  ProgressStatusText(" - ");
  const bool commonFirst = MaterialsList().list.textsSwitch != 0;
  if (commonFirst) CommonColumnAdd();
  // The fields' columns follow the place selection of the materials list unit.
  if (!commonFirst) CommonColumnAdd();
}

void SpecificationColumnsPrepare() {
  SpecificationColumnsBuild();
  if (WorkerKeepRunning() && CaptionsToLoad()) SpecificationCaptionsLoad();
}

}  // namespace materials

// The specification's columns and captions.
#include "materialsedit/specification/specification_columns.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "materialsedit/list_run_places.h"
#include "materialsedit/materials_list_file.h"
#include "materialsedit/materials_plan_settings.h"
#include "plandata/field_groups.h"
#include "cyrillic_text.h"
#include "materialsedit/specification/specification_lists.h"
#include "stores/designations.h"
#include "stores/project_data.h"
#include "stores/places.h"
#include "text_measure.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace materialsedit {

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

constexpr int32_t kHeaderPosition = 4;
constexpr size_t kFieldNameSize = 16;

std::string Text(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

// A designation line: the field or place prefix, then the name.
std::string Prefixed(void (*prefix)(char*), const char* name, size_t size) {
  char text[64] = "";
  prefix(text);
  return text + Text(name, size);
}

void ColumnAdd(const std::string& first, const std::string& second, int32_t field, int32_t place) {
  SpecificationColumn column{};
  std::snprintf(column.caption1, sizeof column.caption1, "%s", first.c_str());
  std::snprintf(column.caption2, sizeof column.caption2, "%s", second.c_str());
  column.field = field;
  column.place = place;
  Specification().columns.push_back(column);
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

int FieldSpecificationColumnsAdd(int fieldIndex) {
  const int field = fieldIndex + 1;
  if (!FieldTakesPart(field)) return 0;
  if (ListFieldOpen(field) != 0) return 1;
  CostListLabelsLoad();
  const bool perPlace = MaterialsList().list.CollectionMode == 2;
  const std::string fieldLine = Prefixed(AppendFieldPrefix, FieldDesignation(field), kFieldNameSize);
  bool placeUsed = false;
  for (const int32_t index : Places().order) {
    if (!WorkerKeepRunning()) break;
    if (index < 0 || !PlaceTakesPart(index)) continue;
    PlaceDesignationCompose(index);
    ProgressInfoText(PlaceDesignation());
    placeUsed = true;
    if (!perPlace) continue;
    const PlaceRecord& place = Places().records[static_cast<size_t>(index)];
    ColumnAdd(fieldLine, Prefixed(AppendPlacePrefix, place.name, sizeof place.name), fieldIndex, place.valueA);
  }
  if (!perPlace && placeUsed && WorkerKeepRunning()) ColumnAdd(fieldLine, "", fieldIndex, 0);
  ListFieldClose();
  return WorkerKeepRunning() ? 0 : 1;
}

void SpecificationColumnsBuild() {
  ProgressInfoText(" - ");
  ProgressStatusText(" - ");
  const bool commonFirst = MaterialsList().list.textsSwitch != 0;
  if (commonFirst) CommonColumnAdd();
  const int stopped = ForEachFieldInSelectedGroups(FieldSpecificationColumnsAdd, 0);
  if (stopped == 0 && !commonFirst) CommonColumnAdd();
}

SpecificationHeader& HeaderMeasures() {
  static SpecificationHeader header;
  return header;
}

void SpecificationHeaderReset() {
  SpecificationHeader& h = HeaderMeasures();
  h = SpecificationHeader{};
  h.height = 2 * MaterialPlans().plans.Line1Dist;
}

void SpecificationCaptionsFit() {
  const MaterialPlansRecord& p = MaterialPlans().plans;
  SpecificationHeader& h = HeaderMeasures();
  TextAttrib attrib = p.HeaderText;
  attrib.alignment = kHeaderPosition;
  auto fit = [&](const char* text, double width, int32_t& turned) {
    const double length = TxtBefHosszUserKiszamol(&attrib, text, static_cast<int32_t>(std::strlen(text)));
    if (length <= width) return;
    turned = 1;
    if (length > h.height) h.height = std::trunc(length) + 1;
  };
  const SpecificationCaptions& c = Captions();
  if (p.NumberColumn) fit(c.number, p.NumberColumnX, h.turned[kNumberCaption]);
  if (p.MatrerialNumberColumn) fit(c.materialNumber, p.MatrerialNumberColumnX, h.turned[kMaterialNumberCaption]);
  fit(c.name, p.dNameColumnX, h.turned[kNameCaption]);
  fit(c.type[0], p.TypeColumnX, h.turned[kTypeCaption]);
  fit(c.type[1], p.TypeColumnX, h.turned[kTypeCaption]);
  if (p.ManufacColumn) {
    fit(c.maker[0], p.ManufacColumnX, h.turned[kMakerCaption]);
    if (c.maker[1][0]) fit(c.maker[1], p.ManufacColumnX, h.turned[kMakerCaption]);
  }
  if (p.SummaColumn) fit(c.total, p.SummaColumnX, h.turned[kTotalCaption]);
  if (p.CommentColumn) fit(c.comment, p.CommentColumnX, h.turned[kCommentCaption]);
  const bool perPlace = MaterialsList().list.CollectionMode == 2;
  for (const SpecificationColumn& column : Specification().columns) {
    fit(Text(column.caption1, sizeof column.caption1).c_str(), p.FieldColumnX, h.quantityTurned);
    if (perPlace) fit(Text(column.caption2, sizeof column.caption2).c_str(), p.FieldColumnX, h.quantityTurned);
  }
}

void SpecificationColumnsPrepare() {
  SpecificationColumnsBuild();
  if (WorkerKeepRunning() && CaptionsToLoad()) SpecificationCaptionsLoad();
}

}  // namespace materialsedit

// The target column of the block's mounting place list.
#include "blocks/block_place_column.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "blockfiles/block_redirect.h"
#include "cp1250.h"
#include "frame/frame_utils.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "stores/designations.h"
#include "stores/project_data.h"

using namespace modulekit;

namespace circuit {

namespace {

constexpr int32_t kNewPlaceText = 4907;
constexpr int32_t kTargetColumn = 6;

const char* NewPlaceText() {
  static char text[21] = {};
  if (!text[0]) {
    BoundedStrCopy(text, "Új szereléshely!...."_cp, sizeof text);
    char loaded[sizeof text] = {};
    if (LoadStringA(ModuleResourceInstance(), kNewPlaceText, loaded, sizeof loaded) > 0)
      BoundedStrCopy(text, loaded, sizeof text);
  }
  return text;
}

std::string Text(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }
int32_t FieldOf(const PlaceRecord& p) { return p.field == 0 ? 1 : p.field; }

const PlaceRecord* FieldPlace(int32_t number) {
  const PlaceStore& places = Places();
  if (number < 1 || number > places.count || static_cast<size_t>(number) > places.records.size()) return nullptr;
  return &places.records[static_cast<size_t>(number - 1)];
}

}  // namespace

void BlockPlaceTargetText(int32_t index, char* out, size_t size) {
  if (size == 0) return;
  out[0] = 0;
  const BlockRedirectState& b = BlockRedirect();
  if (!b.places || index < 0 || index >= std::min(b.placeCount, kBlockPlaces)) return;
  const PlaceRecord& own = b.places[index];
  const int32_t chosen = b.placeTarget[index];
  const int32_t match = b.placeMatch[index];
  std::string text;
  if (const PlaceRecord* target = FieldPlace(chosen)) {
    text = "---> +" + Text(target->name, sizeof target->name);
    const std::string description = Text(target->description, sizeof target->description);
    if (!description.empty()) text += " (" + description + ")";
  } else if (const PlaceRecord* found = FieldPlace(match)) {
    const std::string description = Text(found->description, sizeof found->description);
    const bool sameField = FieldOf(*found) == FieldOf(own);
    if (sameField && description == Text(own.description, sizeof own.description)) return;
    char sign[8] = {};
    text = "!!! [";
    if (!sameField) {
      AppendFieldPrefix(sign);
      text += sign;
      text += FieldDesignation(FieldOf(*found));
      sign[0] = 0;
    }
    AppendPlacePrefix(sign);
    text += sign + Text(found->name, sizeof found->name);
    if (description != Text(own.description, sizeof own.description)) text += " (" + description + ")";
    text += "]";
  } else {
    text = NewPlaceText();
  }
  BoundedStrCopy(out, text.c_str(), size);
}

ListControlDesc& BlockPlaceListRecord() {
  static const int32_t widths[7] = {59, 71, 214, 73, 74, 40, 173};
  static ListControlDesc record = ListCtrlRecordMake("SetPlaceSetList", 7, 43010, 10201, widths);
  return record;
}

void BlockPlaceTargetDraw(HDC dc, const RECT* item, int32_t index) {
  if (!dc || !item) return;
  char text[300];
  BlockPlaceTargetText(index, text, sizeof text);
  if (!text[0]) return;
  const ListControlDesc& record = BlockPlaceListRecord();
  RECT cell{item->right + 2, item->top, item->right + record.currentWidths[kTargetColumn], item->bottom};
  if (cell.right <= cell.left) return;
  TextDrawFitted(dc, text, static_cast<int32_t>(std::strlen(text)), sizeof text, &cell,
                 DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

}  // namespace circuit

// The rows and texts every attribute list shares: a row of a label and a value with its
// item data appended to a list, the texts of the electrical shell, the graphic base and
// the module, the field names and the state and rotation values.
#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "attributes/wirograph_attribute_lists.h"
#include "cp1250.h"
#include "raster/base/module_texts.h"
#include "list_control.h"
#include "optical_data.h"
#include "frame/module_shell.h"
#include "stores/project_records.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace {

constexpr int32_t kValueLength = 259;
constexpr int32_t kOwnTextBase = 41000;
constexpr int32_t kOwnHighTextBase = 41800;
constexpr int32_t kHighTextFirst = 1500;

// The entries of the graphic base's text table the lists show: id, offset, size.
struct GraphicSlot {
  int32_t id, offset, size;
};
constexpr GraphicSlot kGraphicSlots[] = {{256, 1633, 19}, {261, 1652, 15}, {340, 2141, 17}, {353, 2444, 18},
                                         {378, 2938, 15}, {379, 2953, 14}, {380, 2967, 23}, {389, 3194, 19},
                                         {390, 3213, 21}, {414, 3755, 17}};

}  // namespace

std::string ElectricalText(int32_t id) {
  char text[256] = "";
  ElSysString(id, text, sizeof text);
  if (text[0]) return text;
  const int32_t own = id >= kHighTextFirst ? kOwnHighTextBase + id - kHighTextFirst : kOwnTextBase + id;
  return ModuleString(own);
}

std::string GraphicText(int32_t id) {
  const ApplDllVezMu* host = ModuleHost();
  const char* table = host ? static_cast<const char*>(host->BaseTextTable) : nullptr;
  if (!table) return "";
  for (const GraphicSlot& slot : kGraphicSlots)
    if (slot.id == id) return std::string(table + slot.offset, strnlen(table + slot.offset, slot.size));
  return "";
}

std::string FieldNameText(int32_t field) {
  const FieldNameTable& names = ProjectFieldNames();
  const int32_t index = field >= 1 && field <= 254 ? field - 1 : 0;
  return std::string(names.designation[index], strnlen(names.designation[index], sizeof names.designation[index]));
}

std::string StateText(int32_t state) {
  switch (state) {
    case 1: return raster::CircuitTextGet(raster::kTextExisting);
    case 2: return raster::CircuitTextGet(raster::kTextUsed);
    case 3: return raster::CircuitTextGet(raster::kTextDismantle);
    case 4: return raster::CircuitTextGet(raster::kTextReplace);
    default: return ElectricalText(254);
  }
}

std::string SourceLabel(bool manufacturer) {
  return manufacturer ? static_cast<const char*>("Gyártó:"_cp) : static_cast<const char*>("Adatbázis:"_cp);
}

std::string RotationText(int32_t rotation) {
  if (rotation == 0) return ElectricalText(238);
  if (rotation == 1) return ElectricalText(239);
  return ElectricalText(414);
}

bool IsFibreReference(const uint8_t* reference) {
  int32_t fiber = 0, wave = 0;
  std::memcpy(&fiber, reference, 4);
  std::memcpy(&wave, reference + 8, 4);
  return IsOpticalFiber(fiber, wave) != 0;
}

bool IsJackReference(const uint8_t* reference) {
  int32_t jack = 0;
  std::memcpy(&jack, reference, 4);
  return IsOpticalJack(jack) != 0;
}

void FibreReferenceTexts(const uint8_t* reference, std::string* texts3) {
  int32_t fiber = 0, wave = 0;
  int16_t third = 0;
  std::memcpy(&fiber, reference, 4);
  std::memcpy(&wave, reference + 8, 4);
  std::memcpy(&third, reference + 12, 2);
  char nature[260] = "", size[256] = "", waveText[256] = "";
  GetOpticalFiberText(fiber, wave, third, 0, nature, sizeof nature, size, sizeof size, waveText, sizeof waveText);
  texts3[0] = nature;
  texts3[1] = size;
  texts3[2] = waveText;
}

void JackReferenceTexts(const uint8_t* reference, std::string* texts2) {
  int32_t jack = 0, second = 0, third = 0;
  std::memcpy(&jack, reference, 4);
  std::memcpy(&second, reference + 4, 4);
  std::memcpy(&third, reference + 8, 4);
  char type[256] = "", nature[256] = "";
  GetOpticalJackTypeText(jack, second, third, type, sizeof type, nature, sizeof nature);
  texts2[0] = type;
  texts2[1] = nature;
}

ToolListShownState& ToolListState() {
  static ToolListShownState state;
  return state;
}

ToolCableMark& ToolCableShown() {
  static ToolCableMark mark;
  return mark;
}

void AttributeListClear(HWND list, ListControlDesc* record) {
  if (list) SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  if (!record) return;
  record->rowCount = 0;
  record->currentRow = -1;
}

void AttributeRowAddColumns(HWND list, ListControlDesc* record, const std::string* texts, int32_t count,
                            int32_t itemData, bool selected) {
  if (!list || !record) return;
  char text[kValueLength + 1] = "";
  std::snprintf(text, sizeof text, "%s", count > 0 ? texts[0].c_str() : "");
  LVITEMA item{};
  item.mask = LVIF_TEXT | LVIF_PARAM | (selected ? LVIF_STATE : 0u);
  item.iItem = record->rowCount;
  item.lParam = static_cast<LPARAM>(static_cast<uint32_t>(itemData));
  item.pszText = text;
  if (selected) {
    item.state = LVIS_SELECTED;
    item.stateMask = LVIS_SELECTED;
  }
  const LRESULT at = SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
  const WPARAM index = static_cast<WPARAM>(at < 0 ? record->rowCount : at);
  for (int32_t column = 1; column < count; ++column) {
    if (texts[column].empty()) continue;
    std::snprintf(text, sizeof text, "%s", texts[column].c_str());
    LVITEMA sub{};
    sub.iSubItem = column;
    sub.pszText = text;
    SendMessageA(list, LVM_SETITEMTEXTA, index, reinterpret_cast<LPARAM>(&sub));
  }
  record->rowCount += 1;
}

void AttributeRowAdd(HWND list, ListControlDesc* record, const std::string& label, const std::string& value,
                     int32_t itemData, bool selected) {
  const std::string texts[2] = {label, value};
  AttributeRowAddColumns(list, record, texts, 2, itemData, selected);
}

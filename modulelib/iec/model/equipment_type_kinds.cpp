// The equipment type codes of the device types: the table, their segment in the
// apparatus catalogue and the combo box of the codes.
#include "iec/equipment_type_kinds.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "cp1250.h"
#include "frame/ell.h"
#include "frame/module_shell.h"
#include "segbase.h"

using namespace modulekit;

namespace modulelib {

// VTR, CTR and GEN to RES are installed per phase; PTW and PTR are the transformers.
const EquipmentTypeKindFlags EquipmentTypeKindFlagTable[kEquipmentTypeKindCount] = {
    {false, false}, {false, false}, {true, false},  {true, false},  {false, true},  {false, true},
    {false, false}, {true, false},  {true, false},  {true, false},  {true, false},  {true, false},
    {true, false},  {true, false},  {true, false},  {true, false},  {true, false},  {true, false},
    {true, false},  {true, false},  {true, false},  {true, false},  {false, false}, {false, false},
    {false, false}, {false, false}, {false, false}, {false, false}, {false, false}};

const EquipmentTypeKind EquipmentTypeKinds[kEquipmentTypeKindCount] = {
    {"CBR", "Circuit Breaker"},
    {"DIS", "Disconnector or earthing switch"},
    {"VTR", "Voltage Transformer"},
    {"CTR", "Current Transformer"},
    {"PTW", "Power Transformer Winding"},
    {"PTR", "Power Transformer Implicits"},
    {"LTC", "Load Tap Changer Part of winding"},
    {"GEN", "Generator"},
    {"CAP", "Capacitor bank"},
    {"REA", "Reactor"},
    {"CON", "Converter"},
    {"MOT", "Motor"},
    {"FAN", "Fan"},
    {"EFN", "Earth Fault Neutralizer"},
    {"PSH", "Power Shunt"},
    {"AXN", "Auxiliary Network"},
    {"BAT", "Battery"},
    {"BSH", "Bushing "},
    {"CAB", "Power cable"},
    {"GIL", "Gas Insulated Line"},
    {"LIN", "Power overhead line"},
    {"RES", "Neutral resistor"},
    {"RRC", "Rotating reactive component"},
    {"SAR", "Surge arrestor"},
    {"SCR", "Semiconductor controlled rectifier"},
    {"SMC", "Synchronous Machine"},
    {"TCF", "Thyristor controlled frequency converter "},
    {"TCR", "Thyristor controlled reactive component"},
    {"IFL", "Infeeding line"},
};

namespace {

constexpr int kTypeLevel = 2;
constexpr int kCodeSegment = 6;
// The segment is read no further than a code between its tags needs, and then some.
constexpr int kCodeSegmentRead = 19;
constexpr const char* kTag = "Type";

// The "no code" line: a text of the electrical text block (string 1669, slot at 6070 of
// 23 bytes), or our own while the block holds nothing there.
constexpr int32_t kNoCodeTextOffset = 6070, kNoCodeTextSize = 23;

std::string NoCodeText() {
  const Ell* ell = ModuleEll();
  if (ell != nullptr && ell->TextBlock != nullptr) {
    const char* text = reinterpret_cast<const char*>(ell->TextBlock) + kNoCodeTextOffset;
    const size_t length = strnlen(text, kNoCodeTextSize);
    if (length > 0) return std::string(text, length);
  }
  return "nincs IEC-típus"_cp.c_str();
}

std::string EntryText(const EquipmentTypeKind& kind) {
  return std::string(kind.code) + "  -" + kind.text;
}

}  // namespace

int TypeKindCodeRead(int unit, int32_t typeNumber, char* code) {
  if (typeNumber < 1) return -1;
  char text[kCodeSegmentRead + 1] = {};
  int length = 0;
  const int result =
      DataBaseSegmensRead(unit, kTypeLevel, typeNumber, kCodeSegment, text, kCodeSegmentRead, &length);
  if (result != 0 || length <= 0) return result;
  char start[16], end[16];
  std::snprintf(start, sizeof start, "<%s>", kTag);
  std::snprintf(end, sizeof end, "</%s>", kTag);
  const char* open = std::strstr(text, start);
  if (open == nullptr || std::strstr(text, end) == nullptr) return result;
  const char* from = open + std::strlen(start);
  const size_t endLength = std::strlen(end);
  for (int i = 0; i < 3 && from[i] != 0 && std::strncmp(from + i, end, endLength) != 0; ++i)
    code[i] = from[i];
  return result;
}

int TypeKindCodeWrite(int unit, int32_t typeNumber, int32_t kindNumber) {
  if (typeNumber < 1) return -1;
  char text[32] = {};
  int length = 0;
  if (kindNumber >= 1 && kindNumber <= kEquipmentTypeKindCount)
    length = std::snprintf(text, sizeof text, "<%s>%s</%s>", kTag,
                           EquipmentTypeKinds[kindNumber - 1].code, kTag);
  int count = 0;
  const int got = DataBaseGetSegmens(unit, kTypeLevel, typeNumber, &count, nullptr, 0);
  if (got < 0) return got;
  if (count < kCodeSegment && DataBaseSetSegmens(unit, kTypeLevel, typeNumber, kCodeSegment) != 0)
    return 1;
  return DataBaseSegmensWrite(unit, kTypeLevel, typeNumber, kCodeSegment, text, length);
}

int32_t TypeKindComboFill(HWND dialog, int32_t comboId, int unit, int32_t typeNumber,
                          int32_t enable) {
  char code[4] = {};
  TypeKindCodeRead(unit, typeNumber, code);
  SendDlgItemMessageA(dialog, comboId, CB_RESETCONTENT, 0, 0);
  const std::string none = NoCodeText();
  SendDlgItemMessageA(dialog, comboId, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(none.c_str()));
  int32_t selected = 0;
  for (int n = 1; n <= kEquipmentTypeKindCount; ++n) {
    const EquipmentTypeKind& kind = EquipmentTypeKinds[n - 1];
    const std::string text = EntryText(kind);
    SendDlgItemMessageA(dialog, comboId, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    if (code[0] != 0 && std::strcmp(code, kind.code) == 0) {
      SendDlgItemMessageA(dialog, comboId, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                          reinterpret_cast<LPARAM>(text.c_str()));
      selected = n;
    }
  }
  if (selected == 0) SendDlgItemMessageA(dialog, comboId, CB_SETCURSEL, 0, 0);
  EnableWindow(GetDlgItem(dialog, comboId), enable != 0);
  return selected;
}

}  // namespace modulelib

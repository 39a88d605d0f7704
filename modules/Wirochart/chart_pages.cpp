#include "chart_pages.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "frame/ell.h"
#include "frame/module_shell.h"
#include "settings/chart_table_box.h"
#include "plans/error_log.h"
#include "record_api.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "stores/project_records.h"
#include "volmarkmain.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

// Replaces the placeholder text left in the work area by the content, at its place and
// with its attributes and graphic type.
void PlaceholderWrite(int32_t graphicType, const std::string& content) {
  TextAttrib attrib{};
  int32_t count = 0;
  double position[2] = {};
  char characters[128] = "";
  GetText(&attrib, &count, position, characters);
  const std::string text = content.substr(0, 128);
  SetText(&attrib, static_cast<int32_t>(text.size()), position, text.data());
  SetWriteGrafikType(graphicType);
  record_write(5);
  SetWriteGrafikType(0);
}

std::string Bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

}  // namespace

bool PageFindTextOfType(int32_t graphicType) {
  RecordBufferDesc* previous = DrawingDataAdressExt(nullptr, 0);
  DrawingDataAdress(1);
  rewind_record();
  bool none = true;
  for (uint8_t type; (type = next_record(252, 1)) != 0;) {
    if (type != 5) continue;
    record_data_read(5);
    if (GetGrafikType() == graphicType) {
      none = false;
      break;
    }
  }
  if (previous) DrawingDataAdressExt(previous, 0);
  SetWriteLayer(3);
  return none;
}

void PageTitleTextsWrite() {
  const int field = FieldUnit().currentField;
  if (field < 1 || field > 254) return;
  const Ell* ell = ModuleEll();
  const uint8_t* settings = ell ? ell->MainSettings : nullptr;
  const FieldNameTable& names = ProjectFieldNames();
  const std::string name = Bounded(names.designation[field - 1], 17);
  if (PageFindTextOfType(660004)) return;
  std::string first = settings && settings[7] ? std::string(1, static_cast<char>(settings[7])) : std::string();
  PlaceholderWrite(660004, first + name);
  const uint8_t* table = reinterpret_cast<const uint8_t*>(&names);
  int32_t groups = 0;
  int16_t group = 0;
  std::memcpy(&groups, table + 6891, sizeof groups);
  std::memcpy(&group, table + 5873 + 4 * (field - 1), sizeof group);
  if (groups <= 0 || group < 1 || group > 64) return;
  if (PageFindTextOfType(660104)) return;
  char mark[8] = "";
  AppendFieldMarkChar(mark);
  PlaceholderWrite(660104, std::string(mark) + Bounded(reinterpret_cast<const char*>(table + 6814 + 83 * group), 18));
  if (PageFindTextOfType(660103)) return;
  PlaceholderWrite(660103, Bounded(reinterpret_cast<const char*>(table + 6831 + 83 * group), 64));
}

uint8_t ChartSymbolSize() { return settings::ChartTableIni().symbolSize; }

// The settings box of the module library keeps the "DeviceTable" section.
void ChartTableSettingsRead(int32_t fromProject) { settings::DeviceTableIniRead(fromProject); }
void ChartTableSettingsWrite(int32_t fromProject) { settings::DeviceTableIniWrite(fromProject); }

void CableTableSettingsReset() { settings::ChartTableIni().cableTableRead = false; }

void ChartLogHeaderWrite(bool deviceTables, bool cableTables) {
  // The electrical library's texts: the title of the run's tasks, then one line per table
  // kind under it.
  const auto line = [](const char* indent, int32_t id, const char* after) {
    char text[256] = "";
    ElSysString(id, text, sizeof text);
    ErrorLogHeaderLine((std::string(indent) + text + after).c_str());
  };
  line("  ", 115, " ");
  if (deviceTables) line("                        ", 221, "");
  if (cableTables) line("                        ", 222, "");
  ErrorLogWriteStartTime();
}

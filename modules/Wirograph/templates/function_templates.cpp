// The device function templates over the template file routines.
#include "templates/function_templates.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "cp1250.h"
#include "templates/csv_fields.h"
#include "templates/template_compare.h"
#include "templates/wirograph_template_files.h"
#include "templates/template_libraries.h"
#include "templates/template_lists.h"

using namespace modulekit;

namespace {

void Text(HWND dialog, int id, const char* text) {
  if (dialog) SetDlgItemTextA(dialog, id, text);
}

int32_t Parts() { return std::clamp<int32_t>(TemplateDevice().record.symbolCount, 0, kApparatusSymbols); }
int32_t PartTerminals(int32_t part) { return std::clamp<int32_t>(SymbolPartsWork()[part].terminalTextCount, 0, 16); }
int32_t BoxTerminals() { return std::clamp<int32_t>(TemplateDevice().record.terminalCount, 0, kApparatusTerminals); }

void Add(int32_t flag, int32_t index, int32_t table, const char* name, const char* function) {
  if (!function[0] && !EmptyFunctionWrite()) return;
  TemplateTerminalEntry entry{};
  entry.flag = flag;
  TemplateTerminalLabel(index, table, name, entry.name);
  RecordTextCopyChars(entry.text, sizeof entry.text, function, 72);
  FunctionsTemplate().entries.push_back(entry);
}

}  // namespace

void FunctionTemplateClear() {
  TemplateList& list = FunctionsTemplate();
  list.entries.clear();
  std::memset(list.description, 0, sizeof list.description);
  list.errorShown = false;
}

void FunctionTemplateFromDevice() {
  FunctionsTemplate().entries.clear();
  const ApparatusSymbolRecord* parts = SymbolPartsWork();
  for (int32_t p = 0; p < Parts(); ++p)
    for (int32_t i = 0; i < PartTerminals(p); ++i)
      Add(1, p, 0, parts[p].terminalText[i].text, parts[p].terminalLabel[i]);
  const TerminalPointRecord* box = TemplateDevice().terminals.point;
  for (int32_t b = 0; b < BoxTerminals(); ++b) Add(2, b, 1, box[b].number, box[b].secondLabel);
}

void FunctionTemplateCounts(HWND dialog) {
  const ApparatusSymbolRecord* parts = SymbolPartsWork();
  const TerminalPointRecord* box = TemplateDevice().terminals.point;
  int32_t symbols = 0, symbolTexts = 0, boxTexts = 0;
  for (int32_t p = 0; p < Parts(); ++p)
    for (int32_t i = 0; i < PartTerminals(p); ++i) {
      ++symbols;
      if (parts[p].terminalLabel[i][0]) ++symbolTexts;
    }
  for (int32_t b = 0; b < BoxTerminals(); ++b)
    if (box[b].secondLabel[0]) ++boxTexts;
  char text[160];
  std::snprintf(text, sizeof text, "Készülék kapocspontjainak száma: %i db"_cp, symbols + BoxTerminals());
  Text(dialog, 32102, text);
  std::snprintf(text, sizeof text, "Ebből szimból kapocspont: %i db, doboz kapocspont: %i db"_cp, symbols,
                BoxTerminals());
  Text(dialog, 32103, text);
  std::snprintf(text, sizeof text, "Funkcióleírással ellátott kapocspontok száma: %i db"_cp, symbolTexts + boxTexts);
  Text(dialog, 32104, text);
  std::snprintf(text, sizeof text, "Ebből szimból kapocspont: %i db, doboz kapocspont: %i db"_cp, symbolTexts,
                boxTexts);
  Text(dialog, 32105, text);
}

int32_t FunctionTemplateFileOpen(int32_t write) {
  char name[520];
  TemplateLibraryFullName(DeviceFunctionsLibrary(), name, sizeof name);
  return CsvFileOpen(name, write);
}

int32_t FunctionTemplateLoad(HWND dialog, int32_t withMessages) {
  TemplateMapsClear();
  const int32_t status = TemplateLibraryFileRead(FunctionsTemplate(), FunctionTemplateKind(), DeviceFunctionsLibrary(),
                                                 dialog, withMessages);
  return CompareFunctionsTemplate(dialog, status, withMessages);
}

int32_t FunctionTemplateSave(HWND dialog) {
  return TemplateLibraryFileWrite(FunctionsTemplate(), FunctionTemplateKind(), DeviceFunctionsLibrary(), dialog);
}

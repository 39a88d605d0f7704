// The box connection-point templates over the template file routines.
#include "templates/box_templates.h"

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

}  // namespace

void BoxTemplateClear() {
  TemplateList& list = BoxConnectsTemplate();
  list.entries.clear();
  std::memset(list.description, 0, sizeof list.description);
  list.errorShown = false;
}

void BoxTemplateFromDevice() {
  TemplateList& list = BoxConnectsTemplate();
  list.entries.clear();
  const TerminalPointRecord* work = BoxTerminalsWork();
  const int32_t n = TemplateBoxTerminalCount();
  for (int32_t i = 0; i < n; ++i) {
    TemplateTerminalEntry entry{};
    TemplateTerminalLabel(i, 1, work[i].number, entry.name);
    RecordTextCopyChars(entry.text, sizeof entry.text, work[i].label, 72);
    list.entries.push_back(entry);
  }
}

void BoxTemplateCounts(HWND dialog) {
  const TerminalPointRecord* work = BoxTerminalsWork();
  const int32_t n = TemplateBoxTerminalCount();
  int32_t explained = 0;
  for (int32_t i = 0; i < n; ++i)
    if (work[i].label[0]) ++explained;
  char text[64];
  Text(dialog, 32102, "Készülék doboz kapocspontjainak száma:"_cp);
  std::snprintf(text, sizeof text, "%i db", n);
  Text(dialog, 32103, text);
  Text(dialog, 32104, "Ebből magyarázattal ellátott kapocspontok:"_cp);
  std::snprintf(text, sizeof text, "%i db", explained);
  Text(dialog, 32105, text);
}

int32_t BoxTemplateFileOpen(int32_t write) {
  char name[520];
  TemplateLibraryFullName(BoxConnectsLibrary(), name, sizeof name);
  return CsvFileOpen(name, write);
}

int32_t BoxTemplateLoad(HWND dialog, int32_t withMessages) {
  const int32_t status =
      TemplateLibraryFileRead(BoxConnectsTemplate(), BoxTemplateKind(), BoxConnectsLibrary(), dialog, withMessages);
  return CompareBoxConnectsTemplate(dialog, status, withMessages);
}

int32_t BoxTemplateSave(HWND dialog) {
  return TemplateLibraryFileWrite(BoxConnectsTemplate(), BoxTemplateKind(), BoxConnectsLibrary(), dialog);
}

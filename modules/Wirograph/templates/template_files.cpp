// Reading and writing the template files through the line file routines.
#include "templates/wirograph_template_files.h"

#include <cstring>
#include <string>

#include "cp1250.h"
#include "moduleentry/module_boxes.h"
#include "templates/csv_fields.h"
#include "templates/template_libraries.h"

using namespace modulelib;

namespace {

constexpr int32_t kCannotOpen = 984;
constexpr int32_t kStopIcon = 16;
constexpr char kFirstHeader[] = "Kapocspont";
constexpr char kDescriptionField[] = "Tartalom";

int32_t Refuse(TemplateList& list, const char* path, const char* reason, int32_t message, HWND dialog,
               int32_t withMessages) {
  list.entries.clear();
  std::memset(list.description, 0, sizeof list.description);
  TemplateErrorText(list, path, reason);
  if (dialog) SetDlgItemTextA(dialog, 10204, list.description);
  if (!withMessages) return 1;
  return ModuleMessageBox(dialog, message, path, kStopIcon, 1);
}

}  // namespace

const TemplateFileKind& BoxTemplateKind() {
  static const TemplateFileKind kind{"Magyarázat"_cp, " - sablon állomány nem doboz kapocspontokat tartalmaz!!!"_cp,
                                     690};
  return kind;
}

const TemplateFileKind& FunctionTemplateKind() {
  static const TemplateFileKind kind{"Funkcióleírás"_cp, " - sablon állomány nem funkcióleírásokat tartalmaz!!!"_cp,
                                     685};
  return kind;
}

int32_t TemplateFileRead(TemplateList& list, const TemplateFileKind& kind, const char* path, HWND dialog,
                         int32_t withMessages) {
  list.entries.clear();
  std::memset(list.description, 0, sizeof list.description);
  list.errorShown = false;
  if (CsvFileOpen(path, 0) != 0)
    return Refuse(list, path, " - sablon állomány nem nyitható meg!!!"_cp, kCannotOpen, dialog, withMessages);
  char first[kTemplateDescriptionSize] = {};
  char second[kTemplateDescriptionSize] = {};
  CsvFieldRead(first, sizeof first);
  int32_t end = CsvSecondFieldRead(second, sizeof second);
  if (std::strcmp(first, kFirstHeader) != 0 || std::strcmp(second, kind.secondHeader) != 0) {
    CsvFileClose();
    return Refuse(list, path, kind.wrongKind, kind.wrongKindMessage, dialog, withMessages);
  }
  int32_t lines = 0;
  bool inDescription = true;
  while (!end) {
    TemplateTerminalEntry entry{};
    if (CsvFieldRead(entry.name, sizeof entry.name) != 0 && entry.name[0] == 0) break;
    if (inDescription && std::strcmp(entry.name, kDescriptionField) == 0) {
      end = CsvSecondFieldRead(second, sizeof second);
      TemplateDescriptionAddLine(list, second, lines++);
      continue;
    }
    inDescription = false;
    end = CsvSecondFieldRead(entry.text, sizeof entry.text);
    // A last line without its line end is still a connection point of the template.
    if (!end || entry.name[0] || entry.text[0]) list.entries.push_back(entry);
  }
  CsvFileClose();
  if (dialog) SetDlgItemTextA(dialog, 10204, list.description);
  return 0;
}

int32_t TemplateFileWrite(const TemplateList& list, const TemplateFileKind& kind, const char* path, HWND dialog) {
  if (CsvFileOpen(path, 1) != 0) {
    ModuleMessageBox(dialog, kCannotOpen, path, kStopIcon, 0);
    return 1;
  }
  const auto line = [](const char* a, const char* b) {
    CsvLineClear();
    if (CsvFieldAppend(a) || CsvFieldAppend(b)) return 1;
    return CsvLineWrite();
  };
  int32_t failed = line(kFirstHeader, kind.secondHeader);
  // The description line by line: a line ends at CR LF, a lone CR or a lone LF.
  const std::string text(list.description, strnlen(list.description, sizeof list.description));
  std::string current;
  for (size_t i = 0; i < text.size() && !failed; ++i) {
    const char c = text[i];
    if (c != '\r' && c != '\n') {
      current += c;
      continue;
    }
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    failed = line(kDescriptionField, current.c_str());
    current.clear();
  }
  if (!failed && !current.empty()) failed = line(kDescriptionField, current.c_str());
  for (size_t i = 0; i < list.entries.size() && !failed; ++i) {
    const TemplateTerminalEntry& e = list.entries[i];
    const std::string name(e.name, strnlen(e.name, sizeof e.name));
    const std::string value(e.text, strnlen(e.text, sizeof e.text));
    failed = line(name.c_str(), value.c_str());
  }
  return CsvFileFinish(dialog, !failed);
}

int32_t TemplateLibraryFileRead(TemplateList& list, const TemplateFileKind& kind, const TemplateLibrary& library,
                                HWND dialog, int32_t withMessages) {
  char name[520];
  TemplateLibraryFullName(library, name, sizeof name);
  return TemplateFileRead(list, kind, name, dialog, withMessages);
}

int32_t TemplateLibraryFileWrite(TemplateList& list, const TemplateFileKind& kind, const TemplateLibrary& library,
                                 HWND dialog) {
  constexpr int kDescription = 10204;
  if (dialog && GetDlgItem(dialog, kDescription)) {
    std::memset(list.description, 0, sizeof list.description);
    GetDlgItemTextA(dialog, kDescription, list.description, sizeof list.description);
  }
  char name[520];
  TemplateLibraryFullName(library, name, sizeof name);
  return TemplateFileWrite(list, kind, name, dialog);
}

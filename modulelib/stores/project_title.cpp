// The project and field words of the main window's title (project_title.h).
#include "stores/project_title.h"

#include <cstdio>
#include <cstring>

#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/project_data.h"
#include "stores/project_records.h"

namespace modulekit {

namespace {

// Each text of a record stands in the title with at most this many characters.
constexpr size_t kTitleTextLimit = 37;

std::string Limited(const char* text, size_t chars) { return std::string(text, strnlen(text, chars)); }

std::string FieldName(int field) {
  const FieldNameTable& names = ProjectFieldNames();
  const int slot = field >= 1 && field <= kFieldSlots ? field - 1 : 0;
  return Limited(names.designation[slot], sizeof names.designation[slot]);
}

}  // namespace

std::string ProjectFieldTitleWords(const char* projectWord, const char* fieldWord) {
  const ProjectHeaderRecord& project = ProjectHeader();
  const FieldHeaderRecord& field = CurrentFieldHeader();
  const int number = FieldUnit().currentField;
  char fieldPart[64];
  std::snprintf(fieldPart, sizeof fieldPart, "(%i.) =%s, ", number, FieldName(number).c_str());
  return std::string(projectWord) + " [" + FieldProject().projectName + "] " +
         Limited(project.designation, kTitleTextLimit) + " " + Limited(project.title, kTitleTextLimit) + ", " +
         fieldWord + fieldPart + Limited(field.title, kTitleTextLimit) + " " + Limited(field.title2, kTitleTextLimit) +
         ", ";
}

std::string ProjectFieldTitle(const char* projectWord, const char* fieldWord) {
  return std::string("TarvoCAD VOLMARK V10.1") + " - " + ProjectFieldTitleWords(projectWord, fieldWord) + "- - - ";
}

}  // namespace modulekit

// The records of the open project data file as the module keeps them: the project
// header, the field name and title tables, the field state words, the header of the
// current field and the project drawing settings, each read from a unit (0 for the
// project) with the upgrade of every older layout.
//
// A record that was read damaged or short keeps its defaults in memory (the title
// table, what it held whole over them) but is marked untrusted, and its writer then
// refuses: defaults are never written back over stored
// data. Every writer also needs an open project opened for writing, so a read-only
// project is never modified, and it sets the project-changed word.
#pragma once

#include <vector>

#include "stores/project_records.h"

namespace modulekit {

// The module's copies (`ProjectFieldNames` of project_records.h is the name table).
ProjectHeaderRecord& ProjectHeader();
FieldTitleTable& ProjectFieldTitles();
FieldStateWords& ProjectFieldStates();
FieldHeaderRecord& CurrentFieldHeader();
ProjectDrawSettings& ProjectDrawSettingsBlock();

// Whether each copy holds what the file holds (read whole, upgraded, or nothing stored)
// and may be written back.
struct ProjectDataTrust {
  bool names = false;
  bool namesWritten = false;
  bool states = false;
  bool drawSettings = false;
};
ProjectDataTrust& ProjectDataTrusted();

// What the last reads of the field name and title tables found damaged in segments that
// read: a table of no known layout or cut short (what it held whole is kept), and the
// fields whose state byte is none of 0, 1 and 2. Readers that show the fields say so.
struct ProjectRecordDamage {
  bool names = false;
  bool titles = false;
  std::vector<int> badStates;   // field numbers
};
ProjectRecordDamage& ProjectRecordDamaged();

void ProjectHeaderRead(int unit);
void FieldNamesRead(int unit);
// 0 written; 1 refused (project not open or not writable, table not loaded) or failed.
int FieldNamesWrite(int unit);
// 0 read; 1 when the project's titles could not be read (the table keeps its defaults).
int FieldTitlesRead(int unit);
// The header of the current field (the common part's under element 255, or 128 in
// projects older than code 21).
void FieldHeaderRead(int unit);
void FieldStatesRead(int unit);
// Changes the current field's state word; the segment is written only when the value
// changed and the project is open for writing.
void FieldStateWordSet(int unit, int value);
void ProjectDrawSettingsRead(int unit);
// 0 written; 1 refused or failed.
int ProjectDrawSettingsWrite(int unit);

// The designation of a field (1-254, 255 the common part) from the name table.
const char* FieldDesignation(int field);

}  // namespace modulekit

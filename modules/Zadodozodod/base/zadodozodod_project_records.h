// The writers of the project manager's records: the project header, the field header in
// the project data file and its copy in the field data file, and the field title
// table. Each writes the module's copy (stores/project_data.h) with the version text the
// manager writes, only while the project (or the field) may be changed; 0 when it wrote
// nothing, else the Segbase result.
#pragma once

int ProjectHeaderWrite(int unit);
int FieldHeaderWrite(int unit);
int FieldHeaderCopyWrite(int fieldUnit);
int FieldTitlesWrite(int unit);

// Five segments for the field's element of level 2 (the header is segment 1); the
// Segbase result.
int FieldElementEnsure(int unit, int element);
// The level-2 element of the current field: the common part's lies under element 128
// in projects older than V8.4.
int CurrentFieldElement();

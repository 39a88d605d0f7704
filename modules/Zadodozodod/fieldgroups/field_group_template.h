// Field group templates: the identifiers and descriptions of a project's groups, in list
// order, saved to an ini file ("*.FieldGroup") and merged into another project.
#pragma once

#include "win32.h"

// The template folder and file name of the user settings ("User.ini", section
// "FieldGroupTemplate"), read once while the module is loaded.
void FieldGroupTemplateSettingsRead();
void FieldGroupTemplateSettingsWrite();
// The chosen template's full path; "" before a choice and after the settings' defaults.
const char* FieldGroupTemplatePath();
// The open-file dialog for a template; non-zero when a file was chosen.
int FieldGroupTemplateFileChoose(HWND owner);

// The groups written to the file: "GroupID<i>" sections numbered by list position from
// 0, a group without an identifier skipped. 0, or 1 when nothing was written.
int FieldGroupTemplateWrite(const char* path);
// The template's groups merged into the open project: an identifier in use takes the
// template's description, another one becomes a new group while a slot is free. 0, or 1
// after the message of a file that is not a field group template.
int FieldGroupTemplateRead(HWND owner, const char* path);

// The editor's buttons: the file chosen (the overwrite question or the open check
// asked), then written or read. Non-zero when the groups changed.
int SaveFieldGroupTemplate(HWND owner);
int LoadFieldGroupTemplate(HWND owner);

// The rows of a deleted field in the project's SQLite database: its IEC 61850 physical
// devices with the positions and logical nodes they leave without an owner, and its
// potentials and links. The statements of one call run as one transaction: a failure
// leaves every row in place, never half the field's rows.
#pragma once

#include "win32.h"

// 0 deleted (or nothing to delete in a database too old or missing), 1 failed with the
// system's message shown over the owner and nothing deleted.
int FieldSqlDataDelete(HWND owner, int field, bool iecObjects, bool potentials);
// The two deletions each on their own; the project is always the open one.
void DeleteFieldIecData(HWND owner, const char* project, int field);
void DeleteFieldPotentials(HWND owner, const char* project, int field);

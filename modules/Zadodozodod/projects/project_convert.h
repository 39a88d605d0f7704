// The conversion of a project of an older data version to the current one (button
// 2007): the question by version, the rename of the field folder of a one-field (L)
// project, the field data identification brought up to date, and the project data
// file's new identification; data older than V9.00 are converted to the V9.00 layout
// first, and the project takes the new identification only when every field was
// converted; the field folders of the oldest versions (V6.x and earlier) are renamed
// to today's names before.
#pragma once

#include "win32.h"

// The conversion keeps a journal in the project folder while it changes the project;
// a conversion that did not end is found by the next open (ConversionJournalRecover).
void ProjectConvertCommand(HWND dialog);
// The conversion itself, once its question has been answered Yes.
void ProjectConvertRun(HWND dialog);
// At the open for writing of a project of version code `code`: the journal of a
// conversion that did not end. While it was renaming the field folders, they get their
// old names back; once they had their new names, the project is kept as the conversion
// left it, marked as not converted whole, for the conversion to be started again. The
// user is told either way; a journal left beside the new identification just goes.
void ConversionJournalRecover(HWND dialog, int code);
// The DUNO/TIVAR single-line handling for a project whose common part holds the only
// field data; 1 stops the conversion, 0 lets it go on.
int SingleLineUtilityConvert(HWND dialog);
// "MezoKonvertBox": the rename of a field folder failed; 6 retry, 7 skip, 2 cancel.
INT_PTR CALLBACK MezoKonvertDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The field data file open in the unit gets the current identification; 1 on a
// database error, else 0 (also when the field is not open for writing in a project of
// the current version).
int FieldDataIdentificationUpgrade(int unit);
// The question of a version code (0: converted without a question, -1: not convertible).
int ConversionQuestion(int code);
// The string of a conversion question: the questions 100, 101, 102 and 106 share their
// numbers with strings of the module kit's resource script, which the manager's resource
// library holds too, so their texts are kept under 966 to 969.
int ConversionQuestionText(int question);
// The plain version an L version converts as (the code itself for the others).
int LVersionMapped(int code);

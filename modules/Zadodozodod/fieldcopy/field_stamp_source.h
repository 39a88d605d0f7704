// Where a field's title blocks come from: the project's stamp files, the field's own
// copies in its folder, or another field's copies. The field stamp dialog and
// "FieldZiradadBox" change a working copy of the 255 sources; own copies are made from
// the work or the central folder ("EmbelmaFreshBox" asks when both are offered) and
// deleted with every field that used them going back to the project's.
#pragma once

#include <cstdint>
#include <string>

#include "win32.h"

struct StampSourceState {
  int field = 0;            // the stamp dialog's field (1-255), 0 none
  int listed = 0;           // the field chosen in "FieldZiradadBox"
  int16_t sources[255] = {};
  uint8_t marks[255] = {};
  int fromList = 0;         // the panel is drawn for the list dialog
  int refreshSource = 0;    // "FieldStampRefresh" / "DataBase": 0 work, 1 central folder
};
StampSourceState& StampSource();

// The working copy of the sources taken from the field name table (a utility
// single-line project keeps the field on the project's stamps), and put back into it
// when it changed; the put-back says whether it did.
void StampSourcesTake();
bool StampSourcesPutBack();

// What linking field d to the stamps of the listed field b makes of d's source (given
// whether b has data): 0 and `source` set, or the message id (94 b has no data, 96 d's
// own stamps would be lost) with `source` unchanged; -1 nothing changes.
int StampSourceLinkResolve(int d, int b, bool bHasData, const int16_t* sources, int16_t& source);

// The buttons of the stamp dialogs, on the stamp dialog's field.
void StampSourceLinkToSelected(HWND window);
void FieldOwnStampsRemove(HWND window);
void FieldStampRefreshCommand(HWND window);
// Copies the sixteen stamp files and "Cegjel.dat" from the folder into the field's
// folder; the field's source becomes its own. 0 copied, 1 stopped.
int FieldStampFilesRefresh(HWND window, const std::string& sourceFolder);
// The answer yes to removing the field's own stamps: every field that used them (the
// field itself too) goes back to the project's, and the files are deleted.
void FieldOwnStampsDrop();
// Deletes the field's stamp files, without messages.
void FieldStampFilesDelete();
// The source's text: "Saját mezőben........", "[%i.] =%s mezőben......." or
// "Létesítményben.......".
std::string StampSourceText(int field);
// Double click in the list: makes own copies, removes them or links to the listed field.
void StampSourceToggle(HWND window);

void FieldZiradadDlgShow(HWND stampDialog);
INT_PTR CALLBACK FieldZiradadDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK FieldStampRefreshDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The tooltip text of the panel for the stamp dialog's field: 4502 own stamps, 4503
// another field's, 4501 the project's.
int StampSourceTipText();
// The tooltips of the panel and its three buttons.
void StampSourceTipsAttach(struct ToolTipList* tips, HWND dialog);
// The extra column of the field rows of "FieldZiradadBox": the source's picture 5 pixels
// into its column and the source's text in the column after it.
void StampSourceColumnDraw(HDC dc, const RECT* cell, int fieldIndex, int marked);
// The panel (control 32110) of the source and the enables of its three buttons.
void StampSourcePanelDraw(HWND dialog, bool fromList);

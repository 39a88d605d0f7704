// The place list template ("PlaceList.Pls"): the mounting places of a field with their
// panels, strips, first terminal numbers and strip functions as a profile file in
// CP1250, which the place definition dialog writes and reads on the places of its edit
// transaction; the file's name and folder are user settings.
#pragma once

#include "win32.h"

namespace modulelib {

constexpr const char kPlaceListHead[] = "TarvoCAD_VOLMARK Windows'9x/NT/XP V7.12 Place Stamp";

// The chosen file (the remembered one at first): its name and folder with the values last
// read or written, read once per module run.
struct PlaceListTemplateSettings {
  char name[257] = {}, nameSaved[257] = {};
  char folder[257] = {}, folderSaved[257] = {};
  bool read = false;
  char filter[69] = {}, title[49] = {};
  bool stringsLoaded = false;
};
PlaceListTemplateSettings& PlaceListTemplate();

// The file choice with the OK button text of the electrical string `buttonTextId`;
// non-zero when a file was chosen.
int PlaceListFileDialog(HWND parent, int buttonTextId);
// The places written to and read from a path: 0 done; -1 cannot be opened (984), -2
// another head line (23013), -3 cannot be written (71, the old file stays).
int PlaceListWrite(HWND dialog, const char* path);
int PlaceListRead(HWND dialog, const char* path);
// The dialog's commands: file choice, question, settings and the file; true when done.
bool PlaceListFileExport(HWND dialog);
bool PlaceListFileImport(HWND dialog);

}  // namespace modulelib

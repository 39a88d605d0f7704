// The bus-wire template files: the bus-wire list ("BusWireList.Bus": the groups and the
// bus wires) and the group template ("BusWireGroupTemplate.BusWireGroup": the groups
// only), profile files in CP1250 that the bus-wire and group dialogs save and load on
// the record they edit; their file names and folders are user settings.
#pragma once

#include "win32.h"

namespace modulelib {

constexpr const char kBusWireListHead[] = "TarvoCAD_VOLMARK Windows'9x/NT/XP V7.12 BusWire Stamp";
constexpr const char kBusWireGroupHead[] = "TarvoCAD_VOLMARK Windows10 V10.0 BusWireGroup Template";

// The file names and folders of the two templates with the values last read or
// written, read once per module run.
struct BusWireTemplateSettings {
  char listName[257] = {}, listNameSaved[257] = {};
  char listPath[257] = {}, listPathSaved[257] = {};
  char groupName[257] = {}, groupNameSaved[257] = {};
  char groupPath[257] = {}, groupPathSaved[257] = {};
  bool listRead = false, groupRead = false;
  char filter[69] = {}, title[49] = {};
  bool stringsLoaded = false;
};
BusWireTemplateSettings& BusWireTemplates();
void LoadBusWireTemplateSettings();
void LoadBusWireGroupTemplateSettings();
void SaveBusWireTemplateSettings();
void SaveBusWireGroupTemplateSettings();

// The file choice; the chosen folder and name replace the settings; true on OK.
bool BusWireListTemplateFileDlg(HWND owner, int buttonTextId);
bool BusWireGroupTemplateFileDlg(HWND owner);

// The "GroupID%i" sections of both files.
void ReadBusWireGroupSections(HWND dialog, const char* path);
bool WriteBusWireGroupSections(const char* path);

// The files read and written at a path: 0 done; a refusal has shown its message and
// left the record as it was (-1 cannot be opened, -2 another head line, -3 cannot
// be written, when the old file stays).
int BusWireListTemplateWrite(HWND dialog, const char* path);
int BusWireListTemplateRead(HWND dialog, const char* path);
int BusWireGroupTemplateWrite(HWND dialog, const char* path);
int BusWireGroupTemplateRead(HWND dialog, const char* path);

// The dialogs' commands: file choice, questions, settings and the file. True when a
// file was read or written.
bool SaveBusWireListTemplate(HWND dialog);
bool LoadBusWireListTemplate(HWND dialog);
bool SaveBusWireGroupTemplate(HWND dialog);
bool LoadBusWireGroupTemplate(HWND dialog);

}  // namespace modulelib

// The data sources of the title blocks, the company sign and the graphic symbol table:
// the workplace, the central, the project and the qualified manufacturers' folders. The
// data-handling settings of the main ini say which source is offered and which may be
// changed; the source decides the folder the stamp editor and the database lists read
// and write, the symbol table the graphic base holds meanwhile, and the write words of
// the electrical record. The stamp editor, the database lists and the project manager
// compile the same routines in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "win32.h"

namespace datasources {

enum DataSourceKind : uint8_t {
  kDataSourceWorkplace = 0,
  kDataSourceCentral = 1,
  kDataSourceProject = 2,
  kDataSourceQualified = 3,
};

#pragma pack(push, 1)
// "Segbase.Sta" in "TarvoWin32\Volmark\": the data source of the modules that share it.
struct [[gnu::packed]] DataSourceState {
  uint8_t changed;         // 255 as read; anything else is written back at the end
  uint8_t sourceKind;      // DataSourceKind
  uint8_t stampKind;       // the stamp editor's title block kind, 1..16
  uint8_t archiveCommand;  // the stamp editor's chosen packer command
  uint8_t others[10];      // kept as read for the other users of the file
};
#pragma pack(pop)
static_assert(sizeof(DataSourceState) == 14);
static_assert(offsetof(DataSourceState, archiveCommand) == 3);

// The record as a new installation has it: the qualified source, the first kind, the
// other modules' bytes as they start.
DataSourceState DataSourceStateDefaults();
// "\TarvoWin32\Volmark\Segbase.Sta" on the installation drive.
std::string DataSourceStatePath();

// Section "DataHandle" of the main ini file.
struct DataHandleSettings {
  int32_t project = 1;   // the project source may be changed (current project databases only)
  int32_t work = 1;      // the workplace source may be changed
  int32_t center = 1;    // the central source may be changed
  int32_t isCenter = 1;  // the central source is offered
  int32_t isWork = 1;    // the workplace source is offered
};

// What the module that compiles the routines in keeps of its data source.
struct DataSourceGlobals {
  DataHandleSettings settings;
  int32_t source = 0;              // the source of the last edit flag
  int32_t editFlag = 0;            // the current source may be changed
  int32_t loadedSymbolSource = 2;  // whose symbol table the graphic base holds
  int32_t projectFileOpen = 0;
  char stampFolder[256] = "TarvoWin32\\Data\\";  // the current source's data folder
};
DataSourceGlobals& DataSources();

// Reads the data-handling settings of the main ini named by the host record.
void DataHandleSettingsRead();
// The edit flag of `source`: "Work", "Center", "Project" of the settings, 1 for the
// qualified source, 0 for any other; a dialog's check box 10002 shows it. Returns it.
int32_t DataSourceEditFlagSet(int source, HWND dialog);
// With `force`, or with an edit flag of 0, the three database write words of the
// electrical record and the host's edit word take the edit flag.
void DataSourceWriteWordsSet(int force);

// Whether a project is open: its name in the system paths neither empty nor ".".
bool DataSourceProjectOpen();
// The central data folder: the utility's own in central-database mode when it is set,
// else the system paths' central folder; closed with "\".
std::string CentralDataFolder();
// The qualified symbols' root folder of the system paths, closed with "\".
std::string QualifiedRootFolder();
// The data folder of `source`, closed with "\", on the installation drive: the
// workplace's, the central one, the project's ".All" folder, or the qualified symbols'
// root with the manufacturer's folder ("Symbols" without one); "" when it cannot be
// formed or is longer than 255 characters.
std::string DataSourceFolder(int source, const char* manufacturer);
// The module's stamp data folder set to the data folder of `source`.
void DataSourceStampFolderSet(int source, const char* manufacturer);

// Switches the graphic base's symbol table to `source`'s ("GrfSymbol.Dat" of its folder,
// the project's own for the project) with `load`, or gives the project's back without.
void DataSourceSymbolTableLoad(int source, int load);
// A symbol table file that cannot be read is made a copy of the installation's
// "\TarvoWin32\QvSymbl.dat".
void SymbolFileEnsure(const char* path);
// Copies `from` to `to` whole (written beside `to`, replacing it only when complete).
// With `messages` and an owner a failure is told (messages 76, 77, 78); a buffer that
// cannot be had always is (message 75). 1 when a shown message was answered with
// anything but OK, else 0.
int DataFileCopy(HWND owner, const char* from, const char* to, int messages);
// A qualified folder without "AdatLista_1.Emb" is created and gets the central folder's
// title blocks of the lists and its company sign, and a "List" folder inside.
void QualifiedFolderPrepare(const char* folder);

// The current source in the items of a dialog: 4101 the source's label, 4102 the chosen
// manufacturer's name, 4103 its data sheet button, 4104 its logo, 4105 the choice.
void DataSourceShow(HWND dialog, int source);

// The open project's data file: projects folder, name, ".All\", name, ".Let".
std::string ProjectDataFilePath();
// The open project's settings and field names read from its data file (unit 0), which
// is closed again; nothing without an open project or a data file that opens.
void ProjectDataLoad();

}  // namespace datasources

// The settings of the BELIX export: the file's place, the jobs ticked, how the run shows
// itself and reports its errors, and where its two dialogs stood, in section
// "DUNO-BELIX-XML" of the user settings file. One live copy is used everywhere; beside
// it the values as last read or written, so that only what changed is written back.
#pragma once

#include <cstdint>

struct BelixXmlSettings {
  int32_t PathMod = 0;         // 0 the field's folder, 1 the project's ".All" folder, 2 XML-Path
  char XmlPath[256] = "";      // "XML-Path": empty for the installation's "TarvoWin32\Tmp\"
  int32_t PlanCheck = 1;       // the jobs ticked: the plan check,
  int32_t MadeOnePage = 1;     // the pages compiled onto one page,
  int32_t WriteXML = 1;        // the XML export
  int32_t Graphics = 1;        // the run shown on the screen
  int32_t Message = 1;         // the run's messages shown
  int32_t WindowClose = 1;     // the export dialog hidden while a job runs
  int32_t Error = 1;           // errors collected in the error list
  char XmlErrorFile[21] = "Xml-Errors";
  int32_t WriteErrorMap = 1;
  int32_t NewErrorMap = 1;
  int32_t MainDlgX = 0, MainDlgY = 0;   // the export dialog, client point of the main window
  int32_t GenDlgX = 100, GenDlgY = 50;  // its progress dialog
};
BelixXmlSettings& BelixSettings();
// The values as last read or written.
BelixXmlSettings& BelixSettingsWritten();

// Reads the section once per module run (later calls do nothing): a missing key or "*"
// keeps the default, a value out of its range is brought into it. The positions range
// over the drawing window as the host's view record has it when they are read.
void LoadBelixXmlSettings();
// Writes every setting that differs from the copy last read or written (every one while
// the settings writers are forced), then takes the live values as that copy.
void SaveBelixXmlSettings();
// The next load reads the file again (a new module run).
void BelixXmlSettingsForget();

// The database graphics box "SetDataGrafBox": which database state the electrical
// modules use (the system data folder, the central database, the project's own database
// or the qualified-manufacturer standard), and the graphic attributes and texts of that
// state's record ("Segbase.Ini" of the chosen folder). The choice itself is kept in
// "Segbase.Sta" in the installation's "TarvoWin32\Volmark\".
#pragma once

#include <cstdint>
#include <string>

#include "tarvo_export.h"
#include "win32.h"

constexpr int32_t kDatabaseStateBytes = 955;
constexpr int32_t kDatabaseSelectionBytes = 14;
constexpr int32_t kDataGrafHelpTopic = 101;

enum DataGrafChoice { kDataGrafSystem = 0, kDataGrafCentral = 1, kDataGrafProject = 2, kDataGrafQualified = 3 };

struct DataGrafState {
  uint8_t selection[kDatabaseSelectionBytes];  // 0 changed byte, 1 the choice
  uint8_t record[kDatabaseStateBytes];         // 0 changed byte
  bool centralOffered = true;
};
DataGrafState& DataGraf();

// The prefix before "Segbase.Ini" of a choice: its folder, for the qualified standard
// followed by "Tarvo-Standard-".
std::string DataGrafStatePrefix(int choice);
// The choice the opener starts from: a utility project with its own central folder uses
// it; an unopened or older project and a central database the system does not offer
// fall back to the system data folder (and the selection is marked changed).
void DataGrafChoiceResolve(DataGrafState& state);
// One spin press on a number field: the value held in -10..10 steps by 0.05 while the
// step stays inside.
double DataGrafSpinStep(double value, int direction);

INT_PTR DataGrafBoxOpen(HWND owner);
extern "C" TARVO_EXPORT INT_PTR CALLBACK SetDataGrafDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Paints one of the box's previews (15201, 15211, 15221, 15235) through the paste buffer.
void DataGrafExamplePaint(HWND dialog, int control);
// The samples of the box-device layout and of the place outline that previews 15201
// and 15211 show, written into the current record buffer with the box's record; the
// place sample gives its number of connection points.
void DataGrafBoxLayoutSampleWrite();
int32_t DataGrafPlaceSampleWrite();

// The type change of every device (or box element) of one catalogue type: the From type
// taken from the device that opened it, the To type from the change table or the
// catalogue, the symbol assignment of each device's placed symbols to the symbols of the
// new type, the dialog "AllDeviceTypeModificBox" with its list and reports, and the run
// behind "DeviceChangeGeneralasBox" that changes the devices in memory and stores them.
// The change opens from button 1640 of the device modify dialog and from the appended
// types dialog. Each device's placed symbols are assigned to the new type's symbols by
// number, frame id, equal frame and moved frame; the assignment may be edited by hand
// in "MultiDeviceTypeChangeBox", and the reports are "QuestionForDeviceChangeBox" and
// "QuestionForDAllDeviceTypeModificBox". A changed device is stored with its graphics
// and pages and carried into the mounting places' tables. The files:
// device_target_type.cpp (the To type completed from its catalogue),
// symbol_assignment.cpp, device_type_change_dialog.cpp, device_change_lists.cpp,
// device_type_change_run.cpp and device_type_apply.cpp, with this header the face of
// all of them.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "catpicker.h"
#include "typechange/type_change_model.h"
#include "win32.h"

struct ListControlDesc;

namespace circuit {

// The settings of the change, section "AllDeviceType" of the user settings.
constexpr char kDeviceTypeChangeSection[] = "AllDeviceType";

// Problem bits of one assignment check.
constexpr int32_t kProblemSymbolCount = 1;
constexpr int32_t kProblemUnassigned = 4;
constexpr int32_t kProblemTerminalCount = 8;
constexpr int32_t kProblemFewerTerminals = 16;
constexpr int32_t kProblemTerminalsUsed = 32;
constexpr int32_t kProblemFrameId = 0x40;
constexpr int32_t kProblemFrameSame = 0x80;
constexpr int32_t kProblemFrameMoved = 0x100;

// Match kinds of an old symbol.
constexpr uint8_t kMatchByNumber = 0;
constexpr uint8_t kMatchByFrameId = 1;
constexpr uint8_t kMatchBySameFrame = 2;

// The run's words beside the change state.
struct DeviceChangeRun {
  bool executeAfterDialog = false;   // the dialog was confirmed: the run follows it
  std::atomic<int32_t> running{0};   // a run is in progress
  bool redraw = false;               // a changed symbol lies on the current page
  int32_t message = 1;               // "Message": the progress dialog shows its texts
  int32_t messageSaved = 1;
  bool messageRead = false;
  HWND progress = nullptr;           // the progress dialog while the run is on
};
DeviceChangeRun& DeviceChangeRunState();

// The type selection condition handed to the catalogue's device type choice: the
// options, the From counts and symbol numbers and the positions present in the marked
// entries in scope.
using TypeSelectCondition = TypeChangeCriteria;

// Whether an entry lies inside the scope of the change (all, the From device's mounting
// place, its sign class compared over 4 characters).
bool DeviceEntryInScope(const DeviceChangeEntry& entry);
// Whether a marked entry in scope is to be changed by the run.
bool DeviceEntryExecutable(const DeviceChangeEntry& entry);

// The target: the To side looked up in the change table and completed from its
// catalogue: 0 ready (also without a target type), 1 the catalogue or a buffer is not
// available.
int32_t LoadTargetDeviceType(HWND owner);
// The To side into the multi-device target slot and the attribute work record, and the
// To type's symbol list read: true without a To type or when its catalogue does not open.
bool TakeOverTargetDeviceType(HWND owner);
// The target of the multi-device box.
struct MultiDeviceTarget {
  int16_t typeId = 0;
  int16_t nominalId = 0;
  char typeText[37] = "";
  char nominalText[63] = "";
  ManufacturerReference manufacturer{};
};
MultiDeviceTarget& MultiDeviceTargetSlot();
// The catalogue unit of a device type of the manufacturer (a qualified database of kind
// 5, else the device catalogue "Keszulek" as unit 12); -1 when it does not open.
int32_t DeviceTypeCatalogueOpen(HWND owner, const ManufacturerReference& maker, bool select);
// The folder of the project's own device catalogue: the project's folder, or the
// catalogue folder the project names, or the installation's data folder.
std::string DeviceCatalogueFolder();
void DeviceTypeCatalogueClose(int32_t unit);
// A side filled from an open catalogue unit: names, nominal data, both lists' counts,
// symbol numbers (project symbols mapped to their qualified number + 2048), frames and
// connection names. The symbol and terminal lists stay in the catalogue lists.
void DeviceSideFromCatalogue(int32_t unit, DeviceTypeChangeSide& side);
// Each symbol of a side: its frame id and frame record (the number already mapped).
void DeviceSideFramesLoad(DeviceTypeChangeSide& side);
// A project symbol number (1-2048) mapped through the symbol identity cache: its
// qualified number + 2048 when it has one, else as it is.
int16_t MappedSymbolNumber(int16_t number);

// The check of the To type against the From type for every marked entry in scope: each
// entry's state and assignment, the check state; the problem bits as the result. The
// dialog form also shows the messages, repaints the state and enables OK.
int32_t AssignNewTypeSymbolsCheck();
void AssignNewTypeSymbols(HWND dialog, bool messages);

// The change of entry `index` applied in memory (its failure field set).
void ChangeDeviceType(int32_t index);
// True (stop, write nothing) when some entry failed and the user did not confirm.
bool AskContinueAfterFailures();
void WriteChangedDevices();
void UpdatePlaceDeviceTypes();

// The list of the dialog, its rows and the reports.
void DeviceChangeListFill(HWND dialog, HWND list, ListControlDesc* record);
void DeviceChangeListDrawItem(const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* record);
// The full designation of entry `index`: field, place with rail, device prefix,
// designation, and for an element its separator and designation (or "[n]").
std::string DeviceChangeEntryText(int32_t index);
// The texts of the list's columns for an entry.
void DeviceChangeRowTexts(int32_t index, std::string* cells, int32_t columns);
void ChangeButtonEnable(HWND dialog);
INT_PTR CALLBACK MultiDeviceTypeChangeDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK DeviceChangeQuestionDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK AllDeviceTypeQuestionDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The lines of the two reports: text, colour, indent; measured and painted alike.
struct ReportLine {
  std::string text;
  COLORREF colour = 0;
  int32_t indent = 0;
  std::string second;   // a second column (the failure, or the device text)
  COLORREF secondColour = 0;
  bool rule = false;    // a separating line
  bool rightAligned = false;
};
std::vector<ReportLine> DeviceChangeFailureLines();
std::vector<ReportLine> TypeChangeCheckLines();

// The dialog.
INT_PTR CALLBACK DeviceToListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void LayoutQuestionBox(HWND box, int32_t messageHeight);
HWND ShowAnimationControl(HWND dialog, int32_t item);

// The setup from a device dialog: IDOK when the user confirmed (the run is to follow
// after the caller's dialog closed), 2 when a buffer or the target is not available,
// else the dialog's result.
int32_t DeviceTypeChangeSetupDlg(HWND owner, int32_t scope, int32_t device, int32_t element);
// The run after the caller's dialog closed, when the setup was confirmed.
void DeviceTypeChangeRun();
bool DeviceTypeChangeConfirmed();
void CollectDevicesOfType(HWND dialog);
int32_t BuildTypeSelectCondition(TypeSelectCondition& out);
int32_t RecountChangeEntrySymbols();
DWORD WINAPI DeviceTypeChangeWorker(void*);

}  // namespace circuit

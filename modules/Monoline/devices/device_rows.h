// The rows of the single-line device lists: one row per device with its field, place,
// designation, type, description, nominal data and state, in a list view.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "win32.h"

namespace modulekit {
struct ApparatusRecord;
}  // namespace modulekit

constexpr int kSingleLineDeviceColumns = 10;
// The device list's rows have the symbol's position after the description.
constexpr int kSingleLineListColumns = 11;
constexpr int kSingleLineListPositionColumn = 6;

// The texts of a device's row (CP1250); a new device (no record yet) shows "-" and
// "Új készülék.." as its type.
std::vector<std::string> SingleLineDeviceRowTexts(const modulekit::ApparatusRecord* record, const char* field,
                                                  const char* place, const char* designation);
// The enter dialog's device list has two columns more than its rows fill.
constexpr int kSingleLineEnterColumns = 12;
// The enter dialog's device columns, at the widths kept in "UserList.ini" (section
// "SinglAparatList"), written back when the dialog goes, and put back to their defaults
// (system menu command 1006).
void SingleLineDeviceColumnsCreate(HWND list);
void SingleLineDeviceColumnsDefault(HWND list);
void SingleLineDeviceColumnsKeep(HWND list);
// The enter dialog's rows of the loaded number list's devices; an empty list shows the
// placeholder row and is disabled. The number of rows.
int SingleLineDeviceRowsShow(HWND list, int unit);
// One owner-drawn row of the enter dialog's device list: the selection colours and the
// cells fitted into the columns as they are now wide.
void SingleLineDeviceRowDraw(const DRAWITEMSTRUCT* item);
// The device list's row of the device whose record was read last at `row` (inserted
// there, or written over the row that is there), the row's item data the device's
// number, and the device list's columns.
void SingleLineDeviceListRowShow(HWND list, int row, int32_t device);
void SingleLineDeviceListColumnsCreate(HWND list);
// The device list's column widths written where the user changed them ("UserList.ini",
// section "SinglAparatList"), and put back to their defaults (system menu 1006).
void SingleLineDeviceListWidthsKeep(HWND list);
void SingleLineDeviceListWidthsDefault(HWND list);
// Where the device's symbol lies, as the device list's position column shows it: empty
// when it lies on no page, the page and point on a page of the current plan kind, else
// the page kind's text.
std::string SingleLineSymbolPositionText(const modulekit::ApparatusRecord& record);
// Refills the list with the devices of the loaded number list, read from the unit; the
// number of rows.
int FillSingleLineDeviceListView(HWND list, int unit);
// The row of the entry's device, whose record was read last (inserted at `row` or
// written over it); in the PELO mode at the project level its operating designation
// stands for its designation.
namespace modulekit {
struct SignNumberEntry;
}  // namespace modulekit
void FillSingleLineDeviceListRow(HWND list, int row, const modulekit::SignNumberEntry& entry, int32_t device);

// The HTML device list of the QXV-PELO device list job: the head with the project's and
// the plan's data, then the devices of the field's single-line pages grouped by voltage
// level, field and device kind, each row coloured by the device's state. Written through
// the module library's XML writer into the document it has open.
#pragma once

#include <cstdint>
#include <string>

#include "win32.h"

// The plan data of the pages shown (the page kind's own list, as the page store selects
// it), read into the plan data record.
void CurrentPlanDataLoad();
// 0 written; on a write error the keep-running word is cleared and 1 returned.
int WriteHtmlDeviceList();
// 1 also on a read error or when the job was stopped.
int WriteHtmlDeviceTables();
int VoltageLevelTableWrite(int32_t letterIndex);
int FieldTableWrite(int32_t field);
int DeviceKindTableWrite(uint32_t kind);
// The row of the device in the apparatus work record.
int DeviceRowWrite();

// The colour as the list writes it, with its own quotes: "#rrggbb".
std::string HtmlColourText(uint32_t colour);
// The list's time stamp of a UTC time: "2026.01.05. 09:07:03':45''".
std::string HtmlListTimeStamp(const SYSTEMTIME& time);

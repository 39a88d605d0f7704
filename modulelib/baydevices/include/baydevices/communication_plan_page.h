// The field's communication plan page: where it is recorded (the tag of the technical
// plan database: the plan at byte 23, the page at byte 27), the question that makes the
// current page that page or goes to it, and the superseding of the generated devices of
// a page that stops being it.
#pragma once

#include <cstdint>
#include <functional>

#include "win32.h"

namespace baydevices {

struct CommunicationPlanLocation {
  int32_t plan = 0;   // 0: none recorded
  int32_t page = 0;
};
// The recorded location: 0, or the Segbase error of the tag read.
int32_t CommunicationPlanPageRead(CommunicationPlanLocation* out);
// The location written into the tag, its other bytes as read: the Segbase result.
int32_t CommunicationPlanPageWrite(const CommunicationPlanLocation& location);

// 0 when the current page is, or has been made, the communication plan page (or the
// user went to the recorded one); 1 stop.
int32_t CheckCommunicationPlanPage(HWND owner);
INT_PTR CALLBACK CommunicationPlanPageDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The generated devices of the current page superseded: each 642000 record rewritten as
// 642010, and a device of its group with nothing placed any more deleted from the field
// with its letter list entry.
void MarkCommunicationPageCopies();

// `work` on the unit of the field a communication box names (the current field's when it
// names none or the current one). Another field is opened for the moment on a unit of its
// own, the current field's unit and letter lists coming back afterwards; false when that
// field cannot be opened.
bool InFieldOfBox(uint8_t field, const std::function<void(int unit)>& work);

}  // namespace baydevices

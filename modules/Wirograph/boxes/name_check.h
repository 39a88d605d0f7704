// The check of a device's connection names before its dialog accepts it: names that
// grow past 8 characters with their terminal group's name in front, and names that
// occur twice, shown together in "QuestionForDeviceErrorBox".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "win32.h"

namespace modulekit {
struct ApparatusStore;
}  // namespace modulekit

// 1 nothing to report; else the question's answer: 2 back to the dialog, 1 go on,
// 7 cancel the dialog.
int32_t NameLengthCheck(HWND owner);
// The same check of a device that is not the one of the work area (a dialog's working
// copy): it stands in the work area while the question is asked, and the work area is
// given back after.
int32_t NameLengthCheckOf(HWND owner, const struct modulekit::ApparatusStore& device);
// The check of the device being edited with the build-ups' symbol and terminal copies.
int32_t NameLengthCheckOfWorkingCopies(HWND owner);
INT_PTR CALLBACK NameLengthQuestionDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void NameLengthQuestionLayout(HWND dialog);
int32_t NameLengthListDraw(HWND dialog, HFONT font, int32_t paint);
void NameLengthListLine(int32_t ignored, const char* text);

// The lines a list shows of the lines it was given: the first 17 as they are, then one
// summary line "..." with ", ..." for every further line; at most 33 are counted.
std::vector<std::string> NameLengthShownLines(const std::vector<std::string>& lines);
// The answer byte's bits after radio button 32104, 32105 or 32106.
uint8_t NameLengthAnswerBits(uint8_t answer, int32_t button);

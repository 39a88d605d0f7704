// Numbers typed into dialog edit controls: validators called with a WM_COMMAND's
// wparam (EN_CHANGE clamps quietly, EN_KILLFOCUS clamps with a beep and rewrites the
// text) and steppers that move a value by a count of steps within its limits.
#pragma once

#include <cstdint>

#include "win32_base.h"

namespace modulekit {

int EditDoubleValidate(HWND window, WPARAM wparam, double minimum, double maximum,
                       double* variable, int textSize, const char* format, int changeFlag);
int EditDoubleValidateFixed(HWND window, WPARAM wparam, int control, double minimum,
                            double maximum, double* variable, int textSize);
int EditIntValidateFormat(HWND window, WPARAM wparam, int32_t minimum, int32_t maximum,
                          int32_t* variable, int textSize, const char* format, int changeFlag);
int EditIntValidate(HWND window, WPARAM wparam, int32_t minimum, int32_t maximum,
                    int32_t* variable, const char* unit);
int EditIntValidateEx(HWND window, WPARAM wparam, int control, int32_t minimum, int32_t maximum,
                      int32_t* variable, int textSize);

void EditDoubleStep(HWND window, int control, int count, double step, double minimum,
                    double maximum, const char* format, int textSize, double* out);
void EditDoubleUnitSet(double step, const char* unit);
void EditDoubleUnitValidate(HWND window, int control, int count, double minimum, double maximum,
                            double* out);
void EditIntStepFormat(HWND window, int control, int count, int32_t step, int32_t minimum,
                       int32_t maximum, const char* format, int textSize, int32_t* out);
void EditIntClamp(HWND window, int control, int count, int32_t minimum, int32_t maximum,
                  int32_t* out);
void EditIntClampFormat(HWND window, int control, int count, int32_t minimum, int32_t maximum,
                        const char* format, int32_t* out);
int32_t EditIntStep(HWND window, int control, int count, int32_t minimum, int32_t maximum,
                    const char* unit);
void DlgIntValueClamp(HWND window, int control, int upButton, int downButton, int32_t minimum,
                      int32_t maximum, int32_t* variable, const char* unit, int beep, int enable);
void SpinButtonsEnable(HWND window, int upButton, int downButton, int32_t minimum,
                       int32_t maximum, int32_t value);

}  // namespace modulekit

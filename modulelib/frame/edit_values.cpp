// Validators and steppers of numeric edit controls.
#include "frame/edit_values.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "packed_field.h"
#include "win32.h"

namespace modulekit {

namespace {

double g_unitStep = 0.5;
std::string g_unitText;

std::string Text(HWND window, int control, int size) {
  std::string text(static_cast<size_t>(std::clamp(size, 2, 1024)) + 1, '\0');
  GetDlgItemTextA(window, control, text.data(), std::clamp(size, 2, 1024));
  text.resize(std::strlen(text.c_str()));
  return text;
}

void Show(HWND window, int control, const char* format, double v) {
  char text[128];
  std::snprintf(text, sizeof text, format, v);
  SetDlgItemTextA(window, control, text);
}

void ShowInt(HWND window, int control, const char* format, int32_t v) {
  char text[128];
  std::snprintf(text, sizeof text, format, v);
  SetDlgItemTextA(window, control, text);
}

void ShowIntUnit(HWND window, int control, int32_t v, const char* unit) {
  char text[96];
  std::snprintf(text, sizeof text, "%i %.64s", v, unit ? unit : "");
  SetDlgItemTextA(window, control, text);
}

// The common rule: EN_CHANGE clamps quietly (when asked to), EN_KILLFOCUS clamps with a
// beep and a rewritten text. Returns 1 when the variable changed.
template <typename T, typename Rewrite>
int Validate(WPARAM wparam, T typed, T minimum, T maximum, T* variable,
             bool onChange, Rewrite rewrite) {
  const int notification = HIWORD(wparam);
  if (notification == EN_CHANGE) {
    if (!onChange) return 0;
    const T v = std::clamp(typed, minimum, maximum);
    if (v == PackedLoad(variable)) return 0;
    PackedStore(variable, v);
    return 1;
  }
  if (notification != EN_KILLFOCUS) return 0;
  T v = typed;
  if (!(v >= minimum) || v > maximum) {
    v = v > maximum ? maximum : minimum;
    MessageBeep(0);
    rewrite(v);
  }
  if (v == PackedLoad(variable)) return 0;
  PackedStore(variable, v);
  return 1;
}

}  // namespace

int EditDoubleValidate(HWND window, WPARAM wparam, double minimum, double maximum,
                       double* variable, int textSize, const char* format, int changeFlag) {
  const int control = LOWORD(wparam);
  const double typed = std::strtod(Text(window, control, textSize).c_str(), nullptr);
  return Validate(wparam, typed, minimum, maximum, variable, changeFlag != 0,
                  [&](double v) { Show(window, control, format, v); });
}

int EditDoubleValidateFixed(HWND window, WPARAM wparam, int control, double minimum,
                            double maximum, double* variable, int textSize) {
  const double typed = std::strtod(Text(window, control, textSize).c_str(), nullptr);
  return Validate(wparam, typed, minimum, maximum, variable, true,
                  [&](double v) { Show(window, control, "%-5.2f", v); });
}

int EditIntValidateFormat(HWND window, WPARAM wparam, int32_t minimum, int32_t maximum,
                          int32_t* variable, int textSize, const char* format, int changeFlag) {
  const int control = LOWORD(wparam);
  const int32_t typed = std::atoi(Text(window, control, textSize).c_str());
  return Validate(wparam, typed, minimum, maximum, variable, changeFlag != 0,
                  [&](int32_t v) { ShowInt(window, control, format, v); });
}

int EditIntValidate(HWND window, WPARAM wparam, int32_t minimum, int32_t maximum,
                    int32_t* variable, const char* unit) {
  const int control = LOWORD(wparam);
  const int32_t typed = std::atoi(Text(window, control, 12).c_str());
  return Validate(wparam, typed, minimum, maximum, variable, true,
                  [&](int32_t v) { ShowIntUnit(window, control, v, unit); });
}

int EditIntValidateEx(HWND window, WPARAM wparam, int control, int32_t minimum, int32_t maximum,
                      int32_t* variable, int textSize) {
  const int32_t typed = std::atoi(Text(window, control, textSize).c_str());
  return Validate(wparam, typed, minimum, maximum, variable, true,
                  [&](int32_t v) { ShowInt(window, control, "%-i", v); });
}

void EditDoubleStep(HWND window, int control, int count, double step, double minimum,
                    double maximum, const char* format, int textSize, double* out) {
  if (count == 0) return;
  double v = std::clamp(std::strtod(Text(window, control, textSize).c_str(), nullptr), minimum, maximum);
  v = std::clamp(v + count * step, minimum, maximum);
  *out = v;
  Show(window, control, format, v);
}

void EditDoubleUnitSet(double step, const char* unit) {
  g_unitStep = step;
  g_unitText = unit ? unit : "";
}

void EditDoubleUnitValidate(HWND window, int control, int count, double minimum, double maximum,
                            double* out) {
  double v = std::clamp(std::strtod(Text(window, control, 7).c_str(), nullptr), minimum, maximum);
  *out = v;
  if (count == 0) return;
  v = std::clamp(v + count * g_unitStep, minimum, maximum);
  *out = v;
  char text[96];
  std::snprintf(text, sizeof text, "%.2f%s", v, g_unitText.c_str());
  SetDlgItemTextA(window, control, text);
}

void EditIntStepFormat(HWND window, int control, int count, int32_t step, int32_t minimum,
                       int32_t maximum, const char* format, int textSize, int32_t* out) {
  if (count == 0) return;
  int32_t v = std::clamp(std::atoi(Text(window, control, textSize).c_str()), minimum, maximum);
  v = std::clamp(v + count * step, minimum, maximum);
  *out = v;
  ShowInt(window, control, format, v);
}

void EditIntClampFormat(HWND window, int control, int count, int32_t minimum, int32_t maximum,
                        const char* format, int32_t* out) {
  int32_t v = std::clamp(std::atoi(Text(window, control, 7).c_str()), minimum, maximum);
  *out = v;
  if (count == 0) return;
  v = std::clamp(v + count, minimum, maximum);
  *out = v;
  ShowInt(window, control, format, v);
}

void EditIntClamp(HWND window, int control, int count, int32_t minimum, int32_t maximum,
                  int32_t* out) {
  EditIntClampFormat(window, control, count, minimum, maximum, "%i", out);
}

int32_t EditIntStep(HWND window, int control, int count, int32_t minimum, int32_t maximum,
                    const char* unit) {
  int32_t v = std::clamp(std::atoi(Text(window, control, 12).c_str()), minimum, maximum);
  if (count == 0) return v;
  v = std::clamp(v + count, minimum, maximum);
  ShowIntUnit(window, control, v, unit);
  return v;
}

void DlgIntValueClamp(HWND window, int control, int upButton, int downButton, int32_t minimum,
                      int32_t maximum, int32_t* variable, const char* unit, int beep, int enable) {
  const int32_t v = std::clamp(*variable, minimum, maximum);
  if (v != *variable && beep) MessageBeep(0);
  *variable = v;
  ShowIntUnit(window, control, v, unit);
  if (upButton > 0) EnableWindow(GetDlgItem(window, upButton), enable && v < maximum);
  if (downButton > 0) EnableWindow(GetDlgItem(window, downButton), enable && v > minimum);
}

void SpinButtonsEnable(HWND window, int upButton, int downButton, int32_t minimum,
                       int32_t maximum, int32_t value) {
  EnableWindow(GetDlgItem(window, upButton), value < maximum);
  EnableWindow(GetDlgItem(window, downButton), value > minimum);
}

}  // namespace modulekit

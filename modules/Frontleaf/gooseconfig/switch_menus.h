// The popup menus of the GOOSE configuration's switch lists: switch on, switch off and,
// for the message and input lists, one command of their own.
#pragma once

#include <cstdint>
#include <string>

#include "win32.h"

constexpr int32_t kSwitchOnCommand = 32213, kSwitchOffCommand = 32313;
constexpr int32_t kInputSwitchOnCommand = 32212, kInputSwitchOffCommand = 32312;

struct SwitchMenuItems {
  bool canOn = false, canOff = false;
  int32_t extraCommand = 0;  // 0: no third item
  bool extraEnabled = false;
  int32_t onCommand = kSwitchOnCommand, offCommand = kSwitchOffCommand;
  int32_t extraText = 0;     // module string of the third item
};
// The item texts: switch on, switch off.
std::string SwitchMenuText(bool on);
// Built at the cursor, tracked with the right button, owned by the dialog.
void SwitchMenuShow(HWND dialog, const SwitchMenuItems& items);
// The attribute list's menu: new (32114, Insert), modify (32115, double click) and
// delete (32116, Delete) attribute, never grayed.
void AttributeMenuShow(HWND dialog);

// The main window title and the module's message boxes, in the shell's texts and boxes.
#include "moduleentry/module_boxes.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "cp1250.h"
#include "platform_paths.h"
#include "moduleentry/module_entry.h"
#include "stores/designations.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/project_data.h"
#include "stores/project_state.h"
#include "stores/project_title.h"
#include "volmarkmain.h"
#include "win32_user.h"
#include "frame/module_shell.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr int kStopIcon = 16;
constexpr int kQuestionIcon = 32;

// The title texts, replaced once by the electrical string table's own when it is there.
struct TitleTexts {
  char project[17] = {};
  char field[10] = {};
};
const TitleTexts& Titles() {
  static TitleTexts texts = [] {
    TitleTexts t;
    std::snprintf(t.project, sizeof t.project, "%.16s", "Létesítmény:..."_cp.c_str());
    std::snprintf(t.field, sizeof t.field, "%.9s", "Mező:..."_cp.c_str());
    if (ModuleEll()) {
      ElSysString(105, t.project, sizeof t.project);
      ElSysString(106, t.field, sizeof t.field);
    }
    return t;
  }();
  return texts;
}

std::string StringOf(int textId) {
  char text[512] = {};
  HINSTANCE instance = ModuleResourceInstance() ? ModuleResourceInstance() : ModuleInstance();
  LoadStringA(instance, static_cast<UINT>(textId), text, sizeof text);
  return text;
}

// The shell's box when the shell is there, the platform's own until then.
int Box(int textId, int icon, int type) {
  if (ModuleEll())
    return VolmarkBoxQuestion(ModuleMainWindow(), ModuleResourceInstance(), textId, "", icon, type);
  const UINT buttons = type == 0 ? MB_OK : type == 1 ? MB_OKCANCEL : MB_YESNOCANCEL;
  return MessageBoxA(ModuleMainWindow(), StringOf(textId).c_str(), "TarvoCAD VOLMARK",
                     buttons | (icon == kStopIcon ? MB_ICONSTOP : MB_ICONQUESTION));
}

}  // namespace

int ModuleMessageBox(HWND owner, int textId, const char* argument, int icon, int type) {
  if (!argument) argument = "";
  if (ModuleEll()) return VolmarkBoxQuestion(owner, ModuleResourceInstance(), textId, argument, icon, type);
  std::string text = argument;
  if (textId > 0) {
    char message[1025];
    std::snprintf(message, sizeof message, StringOf(textId).c_str(), PlatformShownArgument(argument).c_str());
    text = message;
  }
  const UINT buttons = type == 1 ? MB_OKCANCEL : type == 3 ? MB_YESNOCANCEL : type == 4 ? MB_YESNO : MB_OK;
  const UINT glyph = icon == kStopIcon ? MB_ICONSTOP : icon == kQuestionIcon ? MB_ICONQUESTION : MB_ICONINFORMATION;
  return MessageBoxA(owner, text.c_str(), "TarvoCAD VOLMARK", buttons | glyph);
}

BOOL MainTitleUpdate() {
  FieldUnitState& unit = FieldUnit();
  if (unit.currentField == 0) unit.currentField = 1;
  return SetWindowTextA(ModuleMainWindow(), ProjectFieldTitle(Titles().project, Titles().field).c_str());
}

int ModuleQuestionBox(int textId, int type) {
  if (!ModuleMessagesOn()) {
    MessageBeep(0);
    return 1;
  }
  return Box(textId, kQuestionIcon, type);
}

void ModuleErrorBox(int textId) {
  if (!ModuleMessagesOn()) {
    MessageBeep(0);
    return;
  }
  Box(textId, kStopIcon, 0);
}

int ModuleQuestionBox3(int textId) { return Box(textId, kQuestionIcon, 3); }

}  // namespace modulelib

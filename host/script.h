// The host's scripts: a small line-based format of our own that drives the main
// window (commands, keys, mouse), answers message boxes and dialogs through the
// platform's automation, checks what was shown and saves images and files. The format
// is described in host/README.md. This unit only reads and checks the text; the
// runner (script_runner.h) carries the steps out.
#pragma once

#include <string>
#include <vector>

enum class ScriptVerb {
  Command,       // command <id>
  Menu,          // menu <id> | menu <popup> <entry>
  Key,           // key <name|code> [down|up]
  Mouse,         // mouse <action> [<button>] <x> <y> [window|drawing]
  AnswerBox,     // answer box <substring|*> <button>
  AnswerDialog,  // answer dialog <template> <actions...>
  AnswerFile,    // answer file <open|save> <path|cancel>
  AnswerMenu,    // answer menu <command id|dismiss>
  AnswerPrinter, // answer printer <name|default|cancel> [paper] [portrait|landscape]
  AnswerColour,  // answer colour <red> <green> <blue>
  AnswerFont,    // answer font <face> <character set>
  ExpectBox,     // expect box <substring>
  ExpectLog,     // expect log <substring>
  ExpectMenu,    // expect menu <id> <checked|unchecked|enabled|grayed|absent>
                 //   | expect menu <popup> <entry> <enabled|grayed|checked>
  ExpectTitle,   // expect title <text> | expect title begins <text>
  WaitIdle,      // wait idle
  SavePng,       // save png <main|control id|window title> <path>
  SaveFile,      // save file <path>
  OpenFile,      // open file <path>
  Sleep,         // sleep <ms>
  Window,        // window <title> <actions...>
};

// What an `expect menu` step expects of a menu bar's entry.
enum class MenuEntryState { Enabled, Grayed, Checked };

enum class KeyAction { Press, Down, Up };
enum class MouseAction { Move, Down, Up, Click, DoubleClick };
enum class MouseButton { None, Left, Right, Middle };

enum class DialogActionKind {
  SetText,  // set <control id> <text>
  Click,    // click <control id>
  Select,   // select <control id> <row>
  Drag,     // drag <control id> <row> <row>: a list view row dragged onto another
  DoubleClick,  // dblclick <control id> <row>: a list view row double-clicked
  RightClick,   // rclick <control id> <row>: a list view row clicked with the right button
  Point,        // point <control id> <x> <y>: the left button clicked at a pixel of the control
  RightPoint,   // rpoint <control id> <x> <y>: the same with the right button
  Until,    // until <control id>: the dialog's messages run until the control is enabled
  Rows,     // rows <control id> <count>: the dialog's messages run until the control shows that many rows
  Shows,    // shows <control id> <text>: the dialog's messages run until the control shows the text
  RowShows,  // row <control id> <row> <text>: the messages run until that list view row shows the text
  Save,     // save <control id|0> <path>: the control's (or the dialog's) image as a PNG file
  Wait,     // wait: the dialog ends by itself
  Menu,     // menu <command id>: the entry of the window's own menu chosen
  SystemMenu,  // sysmenu <command id>: the entry of the window's system menu chosen
  ClickEvery,  // clickall: every shown, enabled push button but OK and Cancel clicked in turn
};

struct DialogAction {
  DialogActionKind kind = DialogActionKind::Click;
  int control = 0;
  // The control is the one of the page the window shows (`page:<id>`), a dialog of its own
  // inside the window, not the window's own control of the same id (a tab page's start
  // button 1 beside the dialog's OK).
  bool inPage = false;
  int row = 0;
  int dropRow = 0;   // the row a dragged row is let go over
  int x = 0, y = 0;  // the pixel of the control a point action clicks
  std::string text;  // the text set, or the path of the image saved
};

struct ScriptStep {
  int line = 0;
  ScriptVerb verb = ScriptVerb::WaitIdle;
  // command id, virtual key, button answer (IDOK...), sleep milliseconds, paper
  int number = 0;
  int orientation = 0;  // a printer answer's orientation (1 portrait, 2 landscape, 0 kept)
  KeyAction key = KeyAction::Press;
  MouseAction mouse = MouseAction::Move;
  MouseButton button = MouseButton::None;
  double x = 0;
  double y = 0;
  bool drawing = false;  // x and y are drawing coordinates, not client pixels
  // The mouse messages go to the child window under the point, not the main window.
  bool child = false;
  // box or log substring ("" answers every box), dialog template, window to save,
  // file dialog function, window to act on, the menu entry's state or the title expected
  std::string text;
  std::string path;
  // The entry of the menu bar's popup named in `text`, for `menu` and `expect menu`.
  std::string entry;
  MenuEntryState menuState = MenuEntryState::Enabled;
  // `expect title begins`: the title starts with the text rather than being it whole.
  bool titleBegins = false;
  std::vector<DialogAction> actions;
};

struct Script {
  std::string fileName;  // as given, for messages
  std::vector<ScriptStep> steps;
};

// Reads a whole script. On failure returns false and puts "<file>:<line>: <what>"
// into *error; *script is then incomplete.
bool ScriptParse(const std::string& text, const std::string& fileName, Script* script,
                 std::string* error);
// Reads the file (a Linux path) and parses it.
bool ScriptLoad(const std::string& linuxPath, Script* script, std::string* error);

// Virtual key of a key name ("enter", "f5", "a", "0x41", "65"); 0 when unknown.
int ScriptKeyCode(const std::string& name);

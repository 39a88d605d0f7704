// Resource scripts: our own text format close to Windows resource scripts (dialog
// templates, menus, string tables, bitmap/icon/cursor files). One parser serves the
// build-time checker and the platform library that reads a loaded resource library.
// Scripts are UTF-8; every text comes out in CP1250, as the system uses it.
//
// What a script may hold, as in Windows resource scripts:
//   #define NAME value            (the only directive; no #include)
//   STRINGTABLE BEGIN id, "text" ... END
//   name DIALOG|DIALOGEX x, y, cx, cy   STYLE, EXSTYLE, CAPTION, FONT, MENU, CLASS
//     BEGIN LTEXT/RTEXT/CTEXT/PUSHBUTTON/DEFPUSHBUTTON/CHECKBOX/AUTOCHECKBOX/STATE3/
//     AUTO3STATE/RADIOBUTTON/AUTORADIOBUTTON/GROUPBOX/EDITTEXT/COMBOBOX/LISTBOX/
//     SCROLLBAR/ICON/CONTROL statements END
//   name MENU BEGIN POPUP "text" BEGIN MENUITEM "text", id [, GRAYED ...] END END
//   name ACCELERATORS BEGIN event, id [, ASCII|VIRTKEY] [, NOINVERT|ALT|SHIFT|CONTROL] END
//     (event: "a", "^A" for Ctrl+A, a character code with ASCII, a VK_ name or code, or
//     an upper-case letter or digit in quotes, with VIRTKEY)
//   name BITMAP|ICON|CURSOR|AVI "file"   (relative to the script's folder)
// Names are numbers (also #defined ones) or words matched without regard to case.
// Values combine WS_/DS_/BS_/ES_/SS_/CBS_/LBS_/LVS_... constants with |, + and NOT.
// Texts take "" for a quote and \n \t \r \a \\ \" escapes; BEGIN/END may be { }.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace rc {

// A resource's name: a number (1-65535), or a text compared without regard to case.
struct ResourceName {
  uint16_t id = 0;   // 0: named by `text`
  std::string text;  // CP1250

  // Matches a Win32 name argument: MAKEINTRESOURCE(n), "#n" or a text.
  bool Matches(const char* name) const;
  // "#123" or the name itself, for logs.
  std::string Label() const;
};

struct DialogControl {
  std::string text;           // CP1250 caption, or the name of an image resource
  uint16_t textOrdinal = 0;   // non-zero: the text is this resource number
  int id = 0;
  std::string className;      // "Button", "Edit", "SysListView32", ...
  uint32_t style = 0;
  uint32_t exStyle = 0;
  int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
  uint32_t helpId = 0;
  int line = 0;
};

struct Dialog {
  ResourceName name;
  bool extended = false;      // DIALOGEX
  int x = 0, y = 0, cx = 0, cy = 0;
  uint32_t style = 0;
  uint32_t exStyle = 0;
  uint32_t helpId = 0;
  std::string caption;
  std::string className;
  ResourceName menu;
  bool hasMenu = false;
  int fontSize = 0;           // points; 0 without a FONT statement
  std::string fontFace;
  int fontWeight = 0;
  bool fontItalic = false;
  int fontCharset = 0;
  std::vector<DialogControl> controls;
  int line = 0;
};

struct MenuItem {
  std::string text;           // CP1250; empty for a separator
  int id = 0;
  uint32_t flags = 0;         // MF_* (MF_POPUP, MF_SEPARATOR, MF_CHECKED, MF_GRAYED, ...)
  std::vector<MenuItem> items;  // of a popup
};

struct Menu {
  ResourceName name;
  std::vector<MenuItem> items;
  int line = 0;
};

// One entry of an accelerator table, as ACCEL holds it.
struct Accelerator {
  uint8_t flags = 0;  // FVIRTKEY, FNOINVERT, FSHIFT, FCONTROL, FALT
  uint16_t key = 0;   // a virtual key, or a character (CP1250)
  uint16_t id = 0;    // the command
};

struct AcceleratorTable {
  ResourceName name;
  std::vector<Accelerator> entries;
  int line = 0;
};

enum class FileKind { Bitmap, Icon, Cursor, Avi };

struct FileResource {
  ResourceName name;
  FileKind kind = FileKind::Bitmap;
  std::string file;  // as written, '\' turned into '/', relative to the script's folder
  int line = 0;
};

struct Script {
  std::map<uint32_t, std::string> strings;  // CP1250
  std::vector<Dialog> dialogs;
  std::vector<Menu> menus;
  std::vector<AcceleratorTable> accelerators;
  std::vector<FileResource> files;

  const Dialog* FindDialog(const char* name) const;
  const Menu* FindMenu(const char* name) const;
  const AcceleratorTable* FindAccelerators(const char* name) const;
  const FileResource* FindFile(const char* name, FileKind kind) const;
};

struct ParseError {
  int line = 0;
  std::string message;
};

// Parses a whole script; false with the first error's line and message.
bool ParseScript(std::string_view utf8, Script& script, ParseError& error);

}  // namespace rc

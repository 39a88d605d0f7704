// Reading host scripts: lines into words (double quotes keep blanks, "" is a quote),
// words into checked steps. Nothing here touches a window.
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "script.h"
#include "win32.h"
#include "win32_gdi_print.h"

namespace {

// The longest pause a script may ask for: scripts run unattended.
constexpr int kMaxSleepMs = 600000;

struct KeyName {
  const char* name;
  int code;
};

constexpr KeyName kKeyNames[] = {
    {"back", VK_BACK},      {"backspace", VK_BACK}, {"tab", VK_TAB},
    {"enter", VK_RETURN},   {"return", VK_RETURN},  {"shift", VK_SHIFT},
    {"control", VK_CONTROL}, {"ctrl", VK_CONTROL},  {"alt", VK_MENU},
    {"menu", VK_MENU},      {"pause", VK_PAUSE},    {"escape", VK_ESCAPE},
    {"esc", VK_ESCAPE},     {"space", VK_SPACE},    {"pageup", VK_PRIOR},
    {"prior", VK_PRIOR},    {"pagedown", VK_NEXT},  {"next", VK_NEXT},
    {"end", VK_END},        {"home", VK_HOME},      {"left", VK_LEFT},
    {"up", VK_UP},          {"right", VK_RIGHT},    {"down", VK_DOWN},
    {"insert", VK_INSERT},  {"delete", VK_DELETE},  {"del", VK_DELETE},
    {"add", VK_ADD},        {"subtract", VK_SUBTRACT}, {"multiply", VK_MULTIPLY},
    {"divide", VK_DIVIDE},  {"decimal", VK_DECIMAL},
};

struct ButtonName {
  const char* name;
  int id;
};

constexpr ButtonName kBoxButtons[] = {
    {"ok", IDOK},         {"cancel", IDCANCEL}, {"abort", IDABORT},
    {"retry", IDRETRY},   {"ignore", IDIGNORE}, {"yes", IDYES},
    {"no", IDNO},         {"close", IDCLOSE},   {"help", IDHELP},
    {"tryagain", IDTRYAGAIN}, {"continue", IDCONTINUE},
};

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// A whole word as a decimal (or 0x hexadecimal) integer.
bool ParseInt(const std::string& word, int* value) {
  const char* first = word.data();
  const char* last = first + word.size();
  int base = 10;
  if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
    first += 2;
    base = 16;
  }
  if (first == last) return false;
  auto [end, ec] = std::from_chars(first, last, *value, base);
  return ec == std::errc() && end == last;
}

bool ParseDouble(const std::string& word, double* value) {
  if (word.empty()) return false;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), *value);
  return ec == std::errc() && end == word.data() + word.size() && std::isfinite(*value);
}

// Splits one line into words. False with a message on an unclosed quote.
bool SplitWords(const std::string& line, std::vector<std::string>* words, std::string* what) {
  size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t') {
      ++i;
      continue;
    }
    std::string word;
    if (c == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        if (line[i] == '"') {
          if (i + 1 < line.size() && line[i + 1] == '"') {
            word += '"';
            i += 2;
            continue;
          }
          ++i;
          closed = true;
          break;
        }
        word += line[i++];
      }
      if (!closed) {
        *what = "a quoted text is not closed";
        return false;
      }
      if (i < line.size() && line[i] != ' ' && line[i] != '\t') {
        *what = "a quoted text must be followed by a blank";
        return false;
      }
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t') word += line[i++];
    }
    words->push_back(std::move(word));
  }
  return true;
}

// Turns the words of one line into a step; false with a message.
class LineParser {
 public:
  LineParser(std::vector<std::string> words, ScriptStep* step)
      : words_(std::move(words)), step_(step) {}

  bool Parse(std::string* what) {
    const std::string verb = Lower(words_[0]);
    bool ok = false;
    if (verb == "command") ok = Command();
    else if (verb == "menu") ok = Menu();
    else if (verb == "key") ok = Key();
    else if (verb == "mouse") ok = Mouse();
    else if (verb == "answer") ok = Answer();
    else if (verb == "expect") ok = Expect();
    else if (verb == "wait") ok = Wait();
    else if (verb == "save") ok = Save();
    else if (verb == "open") ok = Open();
    else if (verb == "sleep") ok = Sleep();
    else if (verb == "window") ok = Window();
    else what_ = "unknown command '" + words_[0] + "'";
    if (!ok) *what = what_;
    return ok;
  }

 private:
  bool Fail(std::string what) {
    what_ = std::move(what);
    return false;
  }

  bool Count(size_t n, const char* usage) {
    if (words_.size() != n) return Fail(std::string("usage: ") + usage);
    return true;
  }

  bool Number(const std::string& word, int min, int max, const char* what, int* value) {
    if (!ParseInt(word, value) || *value < min || *value > max)
      return Fail(std::string(what) + " '" + word + "' is not a number from " +
                  std::to_string(min) + " to " + std::to_string(max));
    return true;
  }

  bool Command() {
    if (!Count(2, "command <id>")) return false;
    step_->verb = ScriptVerb::Command;
    return Number(words_[1], 0, 65535, "command id", &step_->number);
  }

  bool Key() {
    if (words_.size() < 2 || words_.size() > 3) return Count(0, "key <name|code> [down|up]");
    step_->verb = ScriptVerb::Key;
    step_->number = ScriptKeyCode(words_[1]);
    if (step_->number == 0) return Fail("unknown key '" + words_[1] + "'");
    if (words_.size() == 3) {
      const std::string how = Lower(words_[2]);
      if (how == "down") step_->key = KeyAction::Down;
      else if (how == "up") step_->key = KeyAction::Up;
      else return Fail("a key goes 'down' or 'up', not '" + words_[2] + "'");
    }
    return true;
  }

  bool Mouse() {
    const char* usage =
        "mouse <move|down|up|click|dblclick> [left|right|middle] <x> <y> [window|drawing|child]";
    if (words_.size() < 2) return Count(0, usage);
    step_->verb = ScriptVerb::Mouse;
    const std::string action = Lower(words_[1]);
    if (action == "move") step_->mouse = MouseAction::Move;
    else if (action == "down") step_->mouse = MouseAction::Down;
    else if (action == "up") step_->mouse = MouseAction::Up;
    else if (action == "click") step_->mouse = MouseAction::Click;
    else if (action == "dblclick") step_->mouse = MouseAction::DoubleClick;
    else return Fail("unknown mouse action '" + words_[1] + "'; " + usage);
    size_t at = 2;
    // A move names no button: the buttons held down by earlier steps stay down.
    if (step_->mouse != MouseAction::Move) {
      if (words_.size() <= at) return Count(0, usage);
      const std::string button = Lower(words_[at++]);
      if (button == "left") step_->button = MouseButton::Left;
      else if (button == "right") step_->button = MouseButton::Right;
      else if (button == "middle") step_->button = MouseButton::Middle;
      else return Fail("unknown mouse button '" + words_[at - 1] + "'; " + usage);
    }
    if (words_.size() != at + 2 && words_.size() != at + 3) return Count(0, usage);
    if (words_.size() == at + 3) {
      const std::string space = Lower(words_[at + 2]);
      if (space == "drawing") step_->drawing = true;
      else if (space == "child") step_->child = true;
      else if (space != "window") return Fail("coordinates are 'window', 'drawing' or 'child', not '" +
                                              words_[at + 2] + "'");
    }
    if (step_->drawing) {
      if (!ParseDouble(words_[at], &step_->x) || !ParseDouble(words_[at + 1], &step_->y))
        return Fail("drawing coordinates must be numbers");
      return true;
    }
    // Client pixels travel as two signed 16-bit halves of the message.
    int x = 0, y = 0;
    if (!Number(words_[at], -32768, 32767, "x", &x)) return false;
    if (!Number(words_[at + 1], -32768, 32767, "y", &y)) return false;
    step_->x = x;
    step_->y = y;
    return true;
  }

  bool BoxButton(const std::string& word) {
    const std::string name = Lower(word);
    for (const ButtonName& b : kBoxButtons)
      if (name == b.name) {
        step_->number = b.id;
        return true;
      }
    return Number(word, 1, 11, "button", &step_->number);
  }

  // The printer set-up dialog: the printer ("default" keeps the one the dialog shows)
  // and, in any order, the paper and the orientation chosen in it.
  bool AnswerPrinter() {
    static const char* const kUsage = "answer printer <name|default|cancel> [a3|a4|a5|letter|legal] [portrait|landscape]";
    if (words_.size() < 3 || words_.size() > 5) return Count(0, kUsage);
    step_->verb = ScriptVerb::AnswerPrinter;
    const std::string printer = Lower(words_[2]);
    step_->text = printer == "default" || printer == "cancel" ? std::string() : words_[2];
    step_->path = printer == "cancel" ? "cancel" : "";
    static const struct {
      const char* name;
      int paper;
    } kPapers[] = {{"a3", DMPAPER_A3}, {"a4", DMPAPER_A4}, {"a5", DMPAPER_A5},
                   {"letter", DMPAPER_LETTER}, {"legal", DMPAPER_LEGAL}};
    for (size_t i = 3; i < words_.size(); ++i) {
      const std::string word = Lower(words_[i]);
      bool known = false;
      for (const auto& p : kPapers)
        if (word == p.name && step_->number == 0) step_->number = p.paper, known = true;
      if (word == "portrait" && step_->orientation == 0) step_->orientation = DMORIENT_PORTRAIT, known = true;
      if (word == "landscape" && step_->orientation == 0) step_->orientation = DMORIENT_LANDSCAPE, known = true;
      if (!known) return Fail("answer printer: '" + words_[i] + "' is no paper or orientation, or comes twice");
    }
    if (printer == "cancel" && words_.size() > 3) return Fail("answer printer cancel takes no paper or orientation");
    return true;
  }

  // The colour chooser's colour, as red, green and blue components.
  bool AnswerColour() {
    if (!Count(5, "answer colour <red> <green> <blue>")) return false;
    step_->verb = ScriptVerb::AnswerColour;
    int rgb[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i)
      if (!Number(words_[2 + i], 0, 255, "colour component", &rgb[i])) return false;
    step_->number = rgb[0] | rgb[1] << 8 | rgb[2] << 16;
    return true;
  }

  // The font chooser's face and character set.
  bool AnswerFont() {
    if (!Count(4, "answer font <face> <character set>")) return false;
    step_->verb = ScriptVerb::AnswerFont;
    step_->text = words_[2];
    if (step_->text.empty()) return Fail("the font face is empty");
    return Number(words_[3], 0, 255, "character set", &step_->number);
  }

  bool Answer() {
    if (words_.size() < 2) return Count(0, "answer box|dialog|file|menu|printer|colour|font ...");
    const std::string what = Lower(words_[1]);
    if (what == "box") {
      if (!Count(4, "answer box <text|*> <button>")) return false;
      step_->verb = ScriptVerb::AnswerBox;
      step_->text = words_[2] == "*" ? std::string() : words_[2];
      return BoxButton(words_[3]);
    }
    if (what == "dialog") return AnswerDialog();
    if (what == "file") return AnswerFile();
    if (what == "printer") return AnswerPrinter();
    if (what == "colour") return AnswerColour();
    if (what == "font") return AnswerFont();
    if (what == "menu") {
      if (!Count(3, "answer menu <command id|dismiss>")) return false;
      step_->verb = ScriptVerb::AnswerMenu;
      if (Lower(words_[2]) == "dismiss") {
        step_->number = 0;
        return true;
      }
      return Number(words_[2], 1, 65535, "command id", &step_->number);
    }
    return Fail("answer 'box', 'dialog', 'file' or 'menu' (or 'printer', 'colour' or 'font' for the printer, colour "
                "and font choosers), not '" + words_[1] + "'");
  }

  bool AnswerFile() {
    const char* usage = "answer file <open|save> <path|cancel> {click <id>}...";
    if (words_.size() < 4 || words_.size() % 2 != 0) return Count(0, usage);
    step_->verb = ScriptVerb::AnswerFile;
    const std::string kind = Lower(words_[2]);
    if (kind == "open") step_->text = "GetOpenFileNameA";
    else if (kind == "save") step_->text = "GetSaveFileNameA";
    else return Fail("answer file 'open' or 'save', not '" + words_[2] + "'");
    step_->path = Lower(words_[3]) == "cancel" ? std::string() : words_[3];
    // The buttons of the dialog's added template, clicked before the file is chosen.
    for (size_t i = 4; i < words_.size(); i += 2) {
      if (step_->path.empty()) return Fail("answer file cancel clicks nothing");
      if (Lower(words_[i]) != "click") return Fail(std::string("usage: ") + usage);
      DialogAction click;
      click.kind = DialogActionKind::Click;
      if (!Number(words_[i + 1], 0, 65535, "control id", &click.control)) return false;
      step_->actions.push_back(click);
    }
    return true;
  }

  bool AnswerDialog() {
    const char* usage =
        "answer dialog <template> {set <id> <text> | click <id> | select <id> <row> | drag <id> <row> <row> | "
        "dblclick <id> <row> | rclick <id> <row> | until <id> | rows <id> <count> | shows <id> <text> | save <id> <path> | "
        "sysmenu <id> | clickall | wait}...";
    if (words_.size() < 4) return Count(0, usage);
    step_->verb = ScriptVerb::AnswerDialog;
    step_->text = words_[2];
    if (step_->text.empty()) return Fail("the dialog template name is empty");
    return Actions(3, usage, true);
  }

  bool Window() {
    const char* usage =
        "window <title> {set <id> <text> | click <id> | select <id> <row> | drag <id> <row> <row> | "
        "dblclick <id> <row> | rclick <id> <row> | menu <id> | sysmenu <id>}...";
    if (words_.size() < 4) return Count(0, usage);
    step_->verb = ScriptVerb::Window;
    step_->text = words_[1];
    if (step_->text.empty()) return Fail("the window title is empty");
    return Actions(2, usage, false);
  }

  // The control actions from word `from` on; `until`, `save` and `wait` only where a
  // dialog is answered (a shown window is saved with `save png`).
  bool Actions(size_t from, const char* usage, bool answer) {
    for (size_t i = from; i < words_.size();) {
      DialogAction action;
      const std::string name = Lower(words_[i]);
      size_t args = 0;
      if (name == "set") action.kind = DialogActionKind::SetText, args = 2;
      else if (name == "click") action.kind = DialogActionKind::Click, args = 1;
      else if (name == "select") action.kind = DialogActionKind::Select, args = 2;
      else if (name == "drag") action.kind = DialogActionKind::Drag, args = 3;
      else if (name == "dblclick") action.kind = DialogActionKind::DoubleClick, args = 2;
      else if (name == "rclick") action.kind = DialogActionKind::RightClick, args = 2;
      else if (name == "point") action.kind = DialogActionKind::Point, args = 3;
      else if (name == "rpoint") action.kind = DialogActionKind::RightPoint, args = 3;
      else if (name == "menu") action.kind = DialogActionKind::Menu, args = 1;
      else if (name == "sysmenu") action.kind = DialogActionKind::SystemMenu, args = 1;
      else if (name == "row") action.kind = DialogActionKind::RowShows, args = 3;
      else if (name == "clickall" && answer) action.kind = DialogActionKind::ClickEvery, args = 0;
      else if (name == "until" && answer) action.kind = DialogActionKind::Until, args = 1;
      else if (name == "rows" && answer) action.kind = DialogActionKind::Rows, args = 2;
      else if (name == "shows" && answer) action.kind = DialogActionKind::Shows, args = 2;
      else if (name == "save" && answer) action.kind = DialogActionKind::Save, args = 2;
      else if (name == "wait" && answer) action.kind = DialogActionKind::Wait, args = 0;
      else return Fail("unknown dialog action '" + words_[i] + "'; " + usage);
      if (i + args >= words_.size() && args > 0) return Fail("dialog action '" + words_[i] +
                                                             "' lacks its arguments; " + usage);
      if (args > 0 && !ControlId(words_[i + 1], &action))
        return false;
      if (action.kind == DialogActionKind::SetText || action.kind == DialogActionKind::Save ||
          action.kind == DialogActionKind::Shows)
        action.text = words_[i + 2];
      if (action.kind == DialogActionKind::Save && action.text.empty())
        return Fail("the image path is empty");
      if ((action.kind == DialogActionKind::Select || action.kind == DialogActionKind::Drag ||
           action.kind == DialogActionKind::DoubleClick || action.kind == DialogActionKind::RightClick ||
           action.kind == DialogActionKind::Rows || action.kind == DialogActionKind::RowShows) &&
          !Number(words_[i + 2], 0, 1000000, "row", &action.row))
        return false;
      if (action.kind == DialogActionKind::RowShows) action.text = words_[i + 3];
      if (action.kind == DialogActionKind::Drag && !Number(words_[i + 3], 0, 1000000, "row", &action.dropRow))
        return false;
      if ((action.kind == DialogActionKind::Point || action.kind == DialogActionKind::RightPoint) &&
          (!Number(words_[i + 2], 0, 32767, "pixel", &action.x) || !Number(words_[i + 3], 0, 32767, "pixel", &action.y)))
        return false;
      if (action.kind == DialogActionKind::Wait && i + 1 != words_.size())
        return Fail("'wait' must be the last dialog action");
      step_->actions.push_back(std::move(action));
      i += 1 + args;
    }
    return true;
  }

  // A control id, or `page:<id>` for the control of the page the window shows.
  bool ControlId(const std::string& word, DialogAction* action) {
    static const std::string kPage = "page:";
    action->inPage = Lower(word.substr(0, kPage.size())) == kPage;
    return Number(action->inPage ? word.substr(kPage.size()) : word, -1, 65535, "control id", &action->control);
  }

  bool Expect() {
    if (words_.size() >= 2 && Lower(words_[1]) == "menu") return ExpectMenu();
    if (words_.size() == 4 && Lower(words_[1]) == "title" && Lower(words_[2]) == "begins") {
      step_->titleBegins = true;
      words_.erase(words_.begin() + 2);
    }
    if (!Count(3, "expect box|log|title <text> | expect title begins <text>")) return false;
    const std::string what = Lower(words_[1]);
    if (what == "box") step_->verb = ScriptVerb::ExpectBox;
    else if (what == "log") step_->verb = ScriptVerb::ExpectLog;
    else if (what == "title") step_->verb = ScriptVerb::ExpectTitle;
    else return Fail("expect 'box', 'log', 'title' or 'menu', not '" + words_[1] + "'");
    step_->text = words_[2];
    if (step_->text.empty()) return Fail("the expected text is empty");
    return true;
  }

  static bool IdWord(const std::string& word) { return !word.empty() && word[0] >= '0' && word[0] <= '9'; }

  bool MenuEntry(size_t at) {
    step_->text = words_[at];
    step_->entry = words_[at + 1];
    if (step_->text.empty() || step_->entry.empty()) return Fail("the menu's popup or entry is empty");
    return true;
  }

  // An entry by its command id (the state in `text`), or by the texts the designer reads
  // on the bar and in its popup (the popup in `text`, the entry in `entry`).
  bool Menu() {
    step_->verb = ScriptVerb::Menu;
    if (words_.size() == 2 && IdWord(words_[1])) return Number(words_[1], 1, 65535, "menu entry id", &step_->number);
    if (!Count(3, "menu <id> | menu <popup> <entry>")) return false;
    return MenuEntry(1);
  }

  bool ExpectMenu() {
    step_->verb = ScriptVerb::ExpectMenu;
    if (words_.size() == 4 && IdWord(words_[2])) {
      if (!Number(words_[2], 1, 65535, "menu entry id", &step_->number)) return false;
      step_->text = Lower(words_[3]);
      for (const char* state : {"checked", "unchecked", "enabled", "grayed", "absent"})
        if (step_->text == state) return true;
      return Fail("a menu entry is 'checked', 'unchecked', 'enabled', 'grayed' or 'absent', not '" + words_[3] + "'");
    }
    if (!Count(5, "expect menu <id> <state> | expect menu <popup> <entry> <enabled|grayed|checked>")) return false;
    const std::string state = Lower(words_[4]);
    if (state == "enabled") step_->menuState = MenuEntryState::Enabled;
    else if (state == "grayed") step_->menuState = MenuEntryState::Grayed;
    else if (state == "checked") step_->menuState = MenuEntryState::Checked;
    else return Fail("a menu entry is 'enabled', 'grayed' or 'checked', not '" + words_[4] + "'");
    return MenuEntry(2);
  }

  bool Wait() {
    if (!Count(2, "wait idle")) return false;
    if (Lower(words_[1]) != "idle") return Fail("usage: wait idle");
    step_->verb = ScriptVerb::WaitIdle;
    return true;
  }

  bool Open() {
    if (!Count(3, "open file <path>")) return false;
    if (Lower(words_[1]) != "file") return Fail("open 'file', not '" + words_[1] + "'");
    step_->verb = ScriptVerb::OpenFile;
    step_->path = words_[2];
    if (step_->path.empty()) return Fail("the path is empty");
    return true;
  }

  bool Save() {
    if (words_.size() < 2) return Count(0, "save png|file ...");
    const std::string what = Lower(words_[1]);
    if (what == "png") {
      if (!Count(4, "save png <main|control id|window title> <path>")) return false;
      step_->verb = ScriptVerb::SavePng;
      step_->text = words_[2];
      step_->path = words_[3];
    } else if (what == "file") {
      if (!Count(3, "save file <path>")) return false;
      step_->verb = ScriptVerb::SaveFile;
      step_->path = words_[2];
    } else {
      return Fail("save 'png' or 'file', not '" + words_[1] + "'");
    }
    if (step_->text.empty() && step_->verb == ScriptVerb::SavePng)
      return Fail("the window to save is empty");
    if (step_->path.empty()) return Fail("the path is empty");
    return true;
  }

  bool Sleep() {
    if (!Count(2, "sleep <ms>")) return false;
    step_->verb = ScriptVerb::Sleep;
    return Number(words_[1], 0, kMaxSleepMs, "milliseconds", &step_->number);
  }

  std::vector<std::string> words_;
  ScriptStep* step_;
  std::string what_;
};

}  // namespace

int ScriptKeyCode(const std::string& name) {
  const std::string lower = Lower(name);
  if (lower.size() == 1) {
    const char c = lower[0];
    if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
    if (c >= '0' && c <= '9') return c;
  }
  for (const KeyName& k : kKeyNames)
    if (lower == k.name) return k.code;
  if (lower.size() >= 2 && lower[0] == 'f' && std::isdigit(static_cast<unsigned char>(lower[1]))) {
    int n = 0;
    if (ParseInt(lower.substr(1), &n) && n >= 1 && n <= 12) return VK_F1 + n - 1;
    return 0;
  }
  int code = 0;
  if (ParseInt(lower, &code) && code >= 1 && code <= 255) return code;
  return 0;
}

bool ScriptParse(const std::string& text, const std::string& fileName, Script* script,
                 std::string* error) {
  script->fileName = fileName;
  script->steps.clear();
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    std::vector<std::string> words;
    std::string what;
    ScriptStep step;
    step.line = number;
    if (!SplitWords(line, &words, &what) || !LineParser(std::move(words), &step).Parse(&what)) {
      *error = fileName + ":" + std::to_string(number) + ": " + what;
      return false;
    }
    script->steps.push_back(std::move(step));
  }
  return true;
}

bool ScriptLoad(const std::string& linuxPath, Script* script, std::string* error) {
  std::ifstream in(linuxPath, std::ios::binary);
  if (!in) {
    *error = linuxPath + ": the script cannot be read";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return ScriptParse(text.str(), linuxPath, script, error);
}

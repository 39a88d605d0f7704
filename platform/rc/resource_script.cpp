// The resource script parser: tokens, #define constants, style expressions (with
// NOT, as resource compilers read them), and the DIALOG/DIALOGEX, MENU, ACCELERATORS,
// STRINGTABLE, BITMAP, ICON, CURSOR and AVI statements.
#include "resource_script.h"

#include <cctype>
#include <cstdlib>
#include <optional>
#include <string>
#include <unordered_map>

#include "cp1250.h"
#include "win32_user.h"

namespace rc {
namespace {

// The named constants a script may use: every style, the standard ids and the virtual
// keys.
#define RC_CONSTANT(n) {#n, static_cast<int64_t>(n)}
const std::unordered_map<std::string_view, int64_t>& Constants() {
  static const std::unordered_map<std::string_view, int64_t> table = {
      {"IDC_STATIC", -1},
      RC_CONSTANT(IDOK), RC_CONSTANT(IDCANCEL), RC_CONSTANT(IDABORT), RC_CONSTANT(IDRETRY),
      RC_CONSTANT(IDIGNORE), RC_CONSTANT(IDYES), RC_CONSTANT(IDNO), RC_CONSTANT(IDCLOSE),
      RC_CONSTANT(IDHELP), RC_CONSTANT(IDTRYAGAIN), RC_CONSTANT(IDCONTINUE),
      RC_CONSTANT(WS_OVERLAPPED), RC_CONSTANT(WS_POPUP), RC_CONSTANT(WS_CHILD),
      RC_CONSTANT(WS_MINIMIZE), RC_CONSTANT(WS_VISIBLE), RC_CONSTANT(WS_DISABLED),
      RC_CONSTANT(WS_CLIPSIBLINGS), RC_CONSTANT(WS_CLIPCHILDREN), RC_CONSTANT(WS_MAXIMIZE),
      RC_CONSTANT(WS_CAPTION), RC_CONSTANT(WS_BORDER), RC_CONSTANT(WS_DLGFRAME),
      RC_CONSTANT(WS_VSCROLL), RC_CONSTANT(WS_HSCROLL), RC_CONSTANT(WS_SYSMENU),
      RC_CONSTANT(WS_THICKFRAME), RC_CONSTANT(WS_GROUP), RC_CONSTANT(WS_TABSTOP),
      RC_CONSTANT(WS_MINIMIZEBOX), RC_CONSTANT(WS_MAXIMIZEBOX), RC_CONSTANT(WS_TILED),
      RC_CONSTANT(WS_ICONIC), RC_CONSTANT(WS_SIZEBOX), RC_CONSTANT(WS_CHILDWINDOW),
      RC_CONSTANT(WS_OVERLAPPEDWINDOW), RC_CONSTANT(WS_TILEDWINDOW), RC_CONSTANT(WS_POPUPWINDOW),
      RC_CONSTANT(WS_EX_DLGMODALFRAME), RC_CONSTANT(WS_EX_NOPARENTNOTIFY),
      RC_CONSTANT(WS_EX_TOPMOST), RC_CONSTANT(WS_EX_ACCEPTFILES), RC_CONSTANT(WS_EX_TRANSPARENT),
      RC_CONSTANT(WS_EX_MDICHILD), RC_CONSTANT(WS_EX_TOOLWINDOW), RC_CONSTANT(WS_EX_WINDOWEDGE),
      RC_CONSTANT(WS_EX_CLIENTEDGE), RC_CONSTANT(WS_EX_CONTEXTHELP), RC_CONSTANT(WS_EX_RIGHT),
      RC_CONSTANT(WS_EX_LEFT), RC_CONSTANT(WS_EX_RTLREADING), RC_CONSTANT(WS_EX_LTRREADING),
      RC_CONSTANT(WS_EX_LEFTSCROLLBAR), RC_CONSTANT(WS_EX_RIGHTSCROLLBAR),
      RC_CONSTANT(WS_EX_CONTROLPARENT), RC_CONSTANT(WS_EX_STATICEDGE), RC_CONSTANT(WS_EX_APPWINDOW),
      RC_CONSTANT(WS_EX_LAYERED), RC_CONSTANT(WS_EX_NOINHERITLAYOUT), RC_CONSTANT(WS_EX_LAYOUTRTL),
      RC_CONSTANT(WS_EX_COMPOSITED), RC_CONSTANT(WS_EX_NOACTIVATE),
      RC_CONSTANT(WS_EX_OVERLAPPEDWINDOW), RC_CONSTANT(WS_EX_PALETTEWINDOW),
      RC_CONSTANT(DS_ABSALIGN), RC_CONSTANT(DS_SYSMODAL), RC_CONSTANT(DS_3DLOOK),
      RC_CONSTANT(DS_FIXEDSYS), RC_CONSTANT(DS_NOFAILCREATE), RC_CONSTANT(DS_LOCALEDIT),
      RC_CONSTANT(DS_SETFONT), RC_CONSTANT(DS_MODALFRAME), RC_CONSTANT(DS_NOIDLEMSG),
      RC_CONSTANT(DS_SETFOREGROUND), RC_CONSTANT(DS_CONTROL), RC_CONSTANT(DS_CENTER),
      RC_CONSTANT(DS_CENTERMOUSE), RC_CONSTANT(DS_CONTEXTHELP), RC_CONSTANT(DS_SHELLFONT),
      RC_CONSTANT(BS_PUSHBUTTON), RC_CONSTANT(BS_DEFPUSHBUTTON), RC_CONSTANT(BS_CHECKBOX),
      RC_CONSTANT(BS_AUTOCHECKBOX), RC_CONSTANT(BS_RADIOBUTTON), RC_CONSTANT(BS_3STATE),
      RC_CONSTANT(BS_AUTO3STATE), RC_CONSTANT(BS_GROUPBOX), RC_CONSTANT(BS_USERBUTTON),
      RC_CONSTANT(BS_AUTORADIOBUTTON), RC_CONSTANT(BS_PUSHBOX), RC_CONSTANT(BS_OWNERDRAW),
      RC_CONSTANT(BS_TYPEMASK), RC_CONSTANT(BS_LEFTTEXT), RC_CONSTANT(BS_RIGHTBUTTON),
      RC_CONSTANT(BS_TEXT), RC_CONSTANT(BS_ICON), RC_CONSTANT(BS_BITMAP), RC_CONSTANT(BS_LEFT),
      RC_CONSTANT(BS_RIGHT), RC_CONSTANT(BS_CENTER), RC_CONSTANT(BS_TOP), RC_CONSTANT(BS_BOTTOM),
      RC_CONSTANT(BS_VCENTER), RC_CONSTANT(BS_PUSHLIKE), RC_CONSTANT(BS_MULTILINE),
      RC_CONSTANT(BS_NOTIFY), RC_CONSTANT(BS_FLAT),
      RC_CONSTANT(ES_LEFT), RC_CONSTANT(ES_CENTER), RC_CONSTANT(ES_RIGHT), RC_CONSTANT(ES_MULTILINE),
      RC_CONSTANT(ES_UPPERCASE), RC_CONSTANT(ES_LOWERCASE), RC_CONSTANT(ES_PASSWORD),
      RC_CONSTANT(ES_AUTOVSCROLL), RC_CONSTANT(ES_AUTOHSCROLL), RC_CONSTANT(ES_NOHIDESEL),
      RC_CONSTANT(ES_OEMCONVERT), RC_CONSTANT(ES_READONLY), RC_CONSTANT(ES_WANTRETURN),
      RC_CONSTANT(ES_NUMBER),
      RC_CONSTANT(SS_LEFT), RC_CONSTANT(SS_CENTER), RC_CONSTANT(SS_RIGHT), RC_CONSTANT(SS_ICON),
      RC_CONSTANT(SS_BLACKRECT), RC_CONSTANT(SS_GRAYRECT), RC_CONSTANT(SS_WHITERECT),
      RC_CONSTANT(SS_BLACKFRAME), RC_CONSTANT(SS_GRAYFRAME), RC_CONSTANT(SS_WHITEFRAME),
      RC_CONSTANT(SS_USERITEM), RC_CONSTANT(SS_SIMPLE), RC_CONSTANT(SS_LEFTNOWORDWRAP),
      RC_CONSTANT(SS_OWNERDRAW), RC_CONSTANT(SS_BITMAP), RC_CONSTANT(SS_ENHMETAFILE),
      RC_CONSTANT(SS_ETCHEDHORZ), RC_CONSTANT(SS_ETCHEDVERT), RC_CONSTANT(SS_ETCHEDFRAME),
      RC_CONSTANT(SS_TYPEMASK), RC_CONSTANT(SS_REALSIZECONTROL), RC_CONSTANT(SS_NOPREFIX),
      RC_CONSTANT(SS_NOTIFY), RC_CONSTANT(SS_CENTERIMAGE), RC_CONSTANT(SS_RIGHTJUST),
      RC_CONSTANT(SS_REALSIZEIMAGE), RC_CONSTANT(SS_SUNKEN), RC_CONSTANT(SS_EDITCONTROL),
      RC_CONSTANT(SS_ENDELLIPSIS), RC_CONSTANT(SS_PATHELLIPSIS), RC_CONSTANT(SS_WORDELLIPSIS),
      RC_CONSTANT(SS_ELLIPSISMASK),
      RC_CONSTANT(CBS_SIMPLE), RC_CONSTANT(CBS_DROPDOWN), RC_CONSTANT(CBS_DROPDOWNLIST),
      RC_CONSTANT(CBS_OWNERDRAWFIXED), RC_CONSTANT(CBS_OWNERDRAWVARIABLE),
      RC_CONSTANT(CBS_AUTOHSCROLL), RC_CONSTANT(CBS_OEMCONVERT), RC_CONSTANT(CBS_SORT),
      RC_CONSTANT(CBS_HASSTRINGS), RC_CONSTANT(CBS_NOINTEGRALHEIGHT),
      RC_CONSTANT(CBS_DISABLENOSCROLL), RC_CONSTANT(CBS_UPPERCASE), RC_CONSTANT(CBS_LOWERCASE),
      RC_CONSTANT(LBS_NOTIFY), RC_CONSTANT(LBS_SORT), RC_CONSTANT(LBS_NOREDRAW),
      RC_CONSTANT(LBS_MULTIPLESEL), RC_CONSTANT(LBS_OWNERDRAWFIXED),
      RC_CONSTANT(LBS_OWNERDRAWVARIABLE), RC_CONSTANT(LBS_HASSTRINGS), RC_CONSTANT(LBS_USETABSTOPS),
      RC_CONSTANT(LBS_NOINTEGRALHEIGHT), RC_CONSTANT(LBS_MULTICOLUMN),
      RC_CONSTANT(LBS_WANTKEYBOARDINPUT), RC_CONSTANT(LBS_EXTENDEDSEL),
      RC_CONSTANT(LBS_DISABLENOSCROLL), RC_CONSTANT(LBS_NODATA), RC_CONSTANT(LBS_NOSEL),
      RC_CONSTANT(LBS_COMBOBOX), RC_CONSTANT(LBS_STANDARD),
      RC_CONSTANT(SBS_HORZ), RC_CONSTANT(SBS_VERT), RC_CONSTANT(SBS_TOPALIGN),
      RC_CONSTANT(SBS_LEFTALIGN), RC_CONSTANT(SBS_BOTTOMALIGN), RC_CONSTANT(SBS_RIGHTALIGN),
      RC_CONSTANT(SBS_SIZEBOXTOPLEFTALIGN), RC_CONSTANT(SBS_SIZEBOXBOTTOMRIGHTALIGN),
      RC_CONSTANT(SBS_SIZEBOX), RC_CONSTANT(SBS_SIZEGRIP),
      RC_CONSTANT(LVS_ICON), RC_CONSTANT(LVS_REPORT), RC_CONSTANT(LVS_SMALLICON),
      RC_CONSTANT(LVS_LIST), RC_CONSTANT(LVS_TYPEMASK), RC_CONSTANT(LVS_SINGLESEL),
      RC_CONSTANT(LVS_SHOWSELALWAYS), RC_CONSTANT(LVS_SORTASCENDING),
      RC_CONSTANT(LVS_SORTDESCENDING), RC_CONSTANT(LVS_SHAREIMAGELISTS),
      RC_CONSTANT(LVS_NOLABELWRAP), RC_CONSTANT(LVS_AUTOARRANGE), RC_CONSTANT(LVS_EDITLABELS),
      RC_CONSTANT(LVS_OWNERDRAWFIXED), RC_CONSTANT(LVS_ALIGNTOP), RC_CONSTANT(LVS_ALIGNLEFT),
      RC_CONSTANT(LVS_OWNERDATA), RC_CONSTANT(LVS_NOSCROLL), RC_CONSTANT(LVS_NOCOLUMNHEADER),
      RC_CONSTANT(LVS_NOSORTHEADER),
      RC_CONSTANT(TVS_HASBUTTONS), RC_CONSTANT(TVS_HASLINES), RC_CONSTANT(TVS_LINESATROOT),
      RC_CONSTANT(TVS_EDITLABELS), RC_CONSTANT(TVS_DISABLEDRAGDROP), RC_CONSTANT(TVS_SHOWSELALWAYS),
      RC_CONSTANT(TVS_RTLREADING), RC_CONSTANT(TVS_NOTOOLTIPS), RC_CONSTANT(TVS_CHECKBOXES),
      RC_CONSTANT(TVS_TRACKSELECT), RC_CONSTANT(TVS_SINGLEEXPAND), RC_CONSTANT(TVS_INFOTIP),
      RC_CONSTANT(TVS_FULLROWSELECT), RC_CONSTANT(TVS_NOSCROLL), RC_CONSTANT(TVS_NONEVENHEIGHT),
      RC_CONSTANT(TVS_NOHSCROLL),
      RC_CONSTANT(TCS_SCROLLOPPOSITE), RC_CONSTANT(TCS_BOTTOM), RC_CONSTANT(TCS_RIGHT),
      RC_CONSTANT(TCS_MULTISELECT), RC_CONSTANT(TCS_FLATBUTTONS), RC_CONSTANT(TCS_FORCEICONLEFT),
      RC_CONSTANT(TCS_FORCELABELLEFT), RC_CONSTANT(TCS_HOTTRACK), RC_CONSTANT(TCS_VERTICAL),
      RC_CONSTANT(TCS_TABS), RC_CONSTANT(TCS_BUTTONS), RC_CONSTANT(TCS_SINGLELINE),
      RC_CONSTANT(TCS_MULTILINE), RC_CONSTANT(TCS_RIGHTJUSTIFY), RC_CONSTANT(TCS_FIXEDWIDTH),
      RC_CONSTANT(TCS_RAGGEDRIGHT), RC_CONSTANT(TCS_FOCUSONBUTTONDOWN),
      RC_CONSTANT(TCS_OWNERDRAWFIXED), RC_CONSTANT(TCS_TOOLTIPS), RC_CONSTANT(TCS_FOCUSNEVER),
      RC_CONSTANT(TBS_AUTOTICKS), RC_CONSTANT(TBS_VERT), RC_CONSTANT(TBS_HORZ), RC_CONSTANT(TBS_TOP),
      RC_CONSTANT(TBS_BOTTOM), RC_CONSTANT(TBS_LEFT), RC_CONSTANT(TBS_RIGHT), RC_CONSTANT(TBS_BOTH),
      RC_CONSTANT(TBS_NOTICKS), RC_CONSTANT(TBS_ENABLESELRANGE), RC_CONSTANT(TBS_FIXEDLENGTH),
      RC_CONSTANT(TBS_NOTHUMB), RC_CONSTANT(TBS_TOOLTIPS), RC_CONSTANT(TBS_REVERSED),
      RC_CONSTANT(TBS_DOWNISLEFT),
      RC_CONSTANT(UDS_WRAP), RC_CONSTANT(UDS_SETBUDDYINT), RC_CONSTANT(UDS_ALIGNRIGHT),
      RC_CONSTANT(UDS_ALIGNLEFT), RC_CONSTANT(UDS_AUTOBUDDY), RC_CONSTANT(UDS_ARROWKEYS),
      RC_CONSTANT(UDS_HORZ), RC_CONSTANT(UDS_NOTHOUSANDS), RC_CONSTANT(UDS_HOTTRACK),
      RC_CONSTANT(PBS_SMOOTH), RC_CONSTANT(PBS_VERTICAL), RC_CONSTANT(PBS_MARQUEE),
      RC_CONSTANT(ACS_CENTER), RC_CONSTANT(ACS_TRANSPARENT), RC_CONSTANT(ACS_AUTOPLAY),
      RC_CONSTANT(ACS_TIMER),
      RC_CONSTANT(CCS_TOP), RC_CONSTANT(CCS_NOMOVEY), RC_CONSTANT(CCS_BOTTOM),
      RC_CONSTANT(CCS_NORESIZE), RC_CONSTANT(CCS_NOPARENTALIGN), RC_CONSTANT(CCS_ADJUSTABLE),
      RC_CONSTANT(CCS_NODIVIDER), RC_CONSTANT(CCS_VERT),
      RC_CONSTANT(TBSTYLE_BUTTON), RC_CONSTANT(TBSTYLE_SEP), RC_CONSTANT(TBSTYLE_CHECK),
      RC_CONSTANT(TBSTYLE_GROUP), RC_CONSTANT(TBSTYLE_CHECKGROUP), RC_CONSTANT(TBSTYLE_DROPDOWN),
      RC_CONSTANT(TBSTYLE_AUTOSIZE), RC_CONSTANT(TBSTYLE_NOPREFIX), RC_CONSTANT(TBSTYLE_TOOLTIPS),
      RC_CONSTANT(TBSTYLE_WRAPABLE), RC_CONSTANT(TBSTYLE_ALTDRAG), RC_CONSTANT(TBSTYLE_FLAT),
      RC_CONSTANT(TBSTYLE_LIST), RC_CONSTANT(TBSTYLE_CUSTOMERASE),
      RC_CONSTANT(TBSTYLE_REGISTERDROP), RC_CONSTANT(TBSTYLE_TRANSPARENT),
      RC_CONSTANT(TTS_ALWAYSTIP), RC_CONSTANT(TTS_NOPREFIX), RC_CONSTANT(TTS_NOANIMATE),
      RC_CONSTANT(TTS_NOFADE), RC_CONSTANT(TTS_BALLOON), RC_CONSTANT(TTS_CLOSE),
      RC_CONSTANT(VK_LBUTTON), RC_CONSTANT(VK_RBUTTON), RC_CONSTANT(VK_CANCEL),
      RC_CONSTANT(VK_MBUTTON), RC_CONSTANT(VK_BACK), RC_CONSTANT(VK_TAB), RC_CONSTANT(VK_CLEAR),
      RC_CONSTANT(VK_RETURN), RC_CONSTANT(VK_SHIFT), RC_CONSTANT(VK_CONTROL), RC_CONSTANT(VK_MENU),
      RC_CONSTANT(VK_PAUSE), RC_CONSTANT(VK_CAPITAL), RC_CONSTANT(VK_ESCAPE),
      RC_CONSTANT(VK_SPACE), RC_CONSTANT(VK_PRIOR), RC_CONSTANT(VK_NEXT), RC_CONSTANT(VK_END),
      RC_CONSTANT(VK_HOME), RC_CONSTANT(VK_LEFT), RC_CONSTANT(VK_UP), RC_CONSTANT(VK_RIGHT),
      RC_CONSTANT(VK_DOWN), RC_CONSTANT(VK_INSERT), RC_CONSTANT(VK_DELETE), RC_CONSTANT(VK_HELP),
      RC_CONSTANT(VK_NUMPAD0), RC_CONSTANT(VK_NUMPAD9), RC_CONSTANT(VK_MULTIPLY),
      RC_CONSTANT(VK_ADD), RC_CONSTANT(VK_SEPARATOR), RC_CONSTANT(VK_SUBTRACT),
      RC_CONSTANT(VK_DECIMAL), RC_CONSTANT(VK_DIVIDE), RC_CONSTANT(VK_F1), RC_CONSTANT(VK_F2),
      RC_CONSTANT(VK_F3), RC_CONSTANT(VK_F4), RC_CONSTANT(VK_F5), RC_CONSTANT(VK_F6),
      RC_CONSTANT(VK_F7), RC_CONSTANT(VK_F8), RC_CONSTANT(VK_F9), RC_CONSTANT(VK_F10),
      RC_CONSTANT(VK_F11), RC_CONSTANT(VK_F12), RC_CONSTANT(VK_NUMLOCK), RC_CONSTANT(VK_SCROLL),
      RC_CONSTANT(VK_OEM_1), RC_CONSTANT(VK_OEM_PLUS), RC_CONSTANT(VK_OEM_COMMA),
      RC_CONSTANT(VK_OEM_MINUS), RC_CONSTANT(VK_OEM_PERIOD), RC_CONSTANT(VK_OEM_2),
      RC_CONSTANT(VK_OEM_3), RC_CONSTANT(VK_OEM_4), RC_CONSTANT(VK_OEM_5), RC_CONSTANT(VK_OEM_6),
      RC_CONSTANT(VK_OEM_7), RC_CONSTANT(VK_LSHIFT), RC_CONSTANT(VK_RSHIFT),
      RC_CONSTANT(VK_LCONTROL), RC_CONSTANT(VK_RCONTROL), RC_CONSTANT(VK_LMENU),
      RC_CONSTANT(VK_RMENU),
  };
  return table;
}
#undef RC_CONSTANT

enum class Tok { End, Ident, Number, String, Comma, Or, Plus, Minus, LParen, RParen, Begin,
                 EndBlock, Directive, DirectiveEnd };

struct Token {
  Tok kind = Tok::End;
  std::string text;  // identifier, directive word, or the UTF-8 value of a string
  int64_t number = 0;
  int line = 0;
};

struct Failure {
  ParseError error;
};

[[noreturn]] void Fail(int line, std::string message) { throw Failure{{line, std::move(message)}}; }

bool EqualUpper(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != static_cast<unsigned char>(b[i]))
      return false;
  return true;
}

// UTF-8 to CP1250, refusing what the code page cannot hold.
std::string ToCodePage(const std::string& utf8, int line) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    const char32_t cp = cp1250::DecodeUtf8(utf8, i);
    const int b = cp == 0xFFFD ? -1 : cp1250::FromUnicode(cp);
    if (b < 0) Fail(line, "text is not valid UTF-8 or has a character outside code page 1250");
    out.push_back(static_cast<char>(b));
  }
  return out;
}

class Lexer {
 public:
  explicit Lexer(std::string_view s) : s_(s) {}

  std::vector<Token> Run() {
    std::vector<Token> out;
    bool inDirective = false;
    bool lineStart = true;
    while (true) {
      const bool newline = SkipBlanks(inDirective);
      if (newline || pos_ >= s_.size()) {
        if (inDirective) out.push_back({Tok::DirectiveEnd, "", 0, line_});
        inDirective = false;
        lineStart = true;
        if (pos_ >= s_.size()) break;
        continue;
      }
      const char c = s_[pos_];
      if (c == '#' && lineStart) {
        ++pos_;
        out.push_back({Tok::Directive, Word(), 0, line_});
        inDirective = true;
        lineStart = false;
        continue;
      }
      lineStart = false;
      out.push_back(Next());
    }
    out.push_back({Tok::End, "", 0, line_});
    return out;
  }

 private:
  // Skips spaces and comments up to the next token; true when it stepped over the
  // end of a line (it stops there, so that a directive ends with its line).
  bool SkipBlanks(bool inDirective) {
    bool newline = false;
    while (pos_ < s_.size()) {
      const char c = s_[pos_];
      if (c == '\n') {
        ++line_;
        ++pos_;
        newline = true;
        if (inDirective) return true;
      } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f') {
        ++pos_;
      } else if (c == '/' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '/') {
        while (pos_ < s_.size() && s_[pos_] != '\n') ++pos_;
      } else if (c == '/' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '*') {
        const int start = line_;
        pos_ += 2;
        while (pos_ + 1 < s_.size() && !(s_[pos_] == '*' && s_[pos_ + 1] == '/')) {
          if (s_[pos_] == '\n') ++line_;
          ++pos_;
        }
        if (pos_ + 1 >= s_.size()) Fail(start, "comment is not closed");
        pos_ += 2;
      } else {
        break;
      }
    }
    return newline;
  }

  std::string Word() {
    const size_t start = pos_;
    while (pos_ < s_.size() &&
           (std::isalnum(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '_'))
      ++pos_;
    return std::string(s_.substr(start, pos_ - start));
  }

  Token Next() {
    const char c = s_[pos_];
    const unsigned char u = static_cast<unsigned char>(c);
    Token t{Tok::End, "", 0, line_};
    switch (c) {
      case ',': ++pos_; t.kind = Tok::Comma; return t;
      case '|': ++pos_; t.kind = Tok::Or; return t;
      case '+': ++pos_; t.kind = Tok::Plus; return t;
      case '-': ++pos_; t.kind = Tok::Minus; return t;
      case '(': ++pos_; t.kind = Tok::LParen; return t;
      case ')': ++pos_; t.kind = Tok::RParen; return t;
      case '{': ++pos_; t.kind = Tok::Begin; return t;
      case '}': ++pos_; t.kind = Tok::EndBlock; return t;
      case '"': t.kind = Tok::String; t.text = Quoted(); return t;
      default: break;
    }
    if (std::isdigit(u)) {
      t.kind = Tok::Number;
      t.number = Number();
      return t;
    }
    if (std::isalpha(u) || c == '_') {
      t.text = Word();
      t.kind = EqualUpper(t.text, "BEGIN") ? Tok::Begin
               : EqualUpper(t.text, "END") ? Tok::EndBlock
                                           : Tok::Ident;
      return t;
    }
    Fail(line_, std::string("unexpected character '") + c + "'");
  }

  int64_t Number() {
    const size_t start = pos_;
    int base = 10;
    if (s_[pos_] == '0' && pos_ + 1 < s_.size() && (s_[pos_ + 1] == 'x' || s_[pos_ + 1] == 'X')) {
      base = 16;
      pos_ += 2;
    }
    const size_t digits = pos_;
    while (pos_ < s_.size() && std::isxdigit(static_cast<unsigned char>(s_[pos_]))) {
      if (base == 10 && !std::isdigit(static_cast<unsigned char>(s_[pos_]))) break;
      ++pos_;
    }
    if (pos_ == digits || pos_ - digits > 10) Fail(line_, "bad number");
    const int64_t value =
        std::strtoll(std::string(s_.substr(digits, pos_ - digits)).c_str(), nullptr, base);
    while (pos_ < s_.size() && (s_[pos_] == 'L' || s_[pos_] == 'l' || s_[pos_] == 'U' ||
                                s_[pos_] == 'u'))
      ++pos_;
    if (pos_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '_'))
      Fail(line_, "bad number '" + std::string(s_.substr(start, pos_ + 1 - start)) + "'");
    return value;
  }

  // A quoted text: "" stands for a quote; \n \t \r \a \\ \" are escapes.
  std::string Quoted() {
    const int start = line_;
    std::string out;
    ++pos_;
    while (true) {
      if (pos_ >= s_.size() || s_[pos_] == '\n') Fail(start, "text is not closed");
      const char c = s_[pos_++];
      if (c == '"') {
        if (pos_ < s_.size() && s_[pos_] == '"') {
          out.push_back('"');
          ++pos_;
          continue;
        }
        return out;
      }
      if (c != '\\') {
        out.push_back(c);
        continue;
      }
      if (pos_ >= s_.size()) Fail(start, "text is not closed");
      switch (s_[pos_++]) {
        case 'n': out.push_back('\n'); break;
        case 't': out.push_back('\t'); break;
        case 'r': out.push_back('\r'); break;
        case 'a': out.push_back('\b'); break;  // right-aligns the rest of a menu item
        case '\\': out.push_back('\\'); break;
        case '"': out.push_back('"'); break;
        default: Fail(line_, "unknown escape in text");
      }
    }
  }

  std::string_view s_;
  size_t pos_ = 0;
  int line_ = 1;
};

class Parser {
 public:
  Parser(std::vector<Token> tokens, Script& script)
      : t_(std::move(tokens)), script_(script) {}

  void Run() {
    while (Peek().kind != Tok::End) Statement();
  }

 private:
  const Token& Peek(size_t ahead = 0) const {
    const size_t i = pos_ + ahead;
    return i < t_.size() ? t_[i] : t_.back();
  }
  const Token& Take() {
    const Token& t = t_[pos_];
    if (pos_ + 1 < t_.size()) ++pos_;
    return t;
  }
  bool IsWord(const Token& t, std::string_view upper) const {
    return t.kind == Tok::Ident && EqualUpper(t.text, upper);
  }
  bool AcceptWord(std::string_view upper) {
    if (!IsWord(Peek(), upper)) return false;
    Take();
    return true;
  }
  bool Accept(Tok kind) {
    if (Peek().kind != kind) return false;
    Take();
    return true;
  }
  void Expect(Tok kind, const char* what) {
    if (!Accept(kind)) Fail(Peek().line, std::string("expected ") + what);
  }
  std::string ExpectText() {
    if (Peek().kind != Tok::String) Fail(Peek().line, "expected a quoted text");
    const Token& t = Take();
    return ToCodePage(t.text, t.line);
  }

  std::optional<int64_t> Constant(const std::string& name) const {
    if (auto it = defines_.find(name); it != defines_.end()) return it->second;
    if (auto it = Constants().find(name); it != Constants().end()) return it->second;
    return std::nullopt;
  }

  int64_t Term() {
    const Token& t = Take();
    switch (t.kind) {
      case Tok::Number: return t.number;
      case Tok::Minus: return -Term();
      case Tok::LParen: {
        const int64_t v = Expression();
        Expect(Tok::RParen, "')'");
        return v;
      }
      case Tok::Ident: {
        if (auto v = Constant(t.text)) return *v;
        Fail(t.line, "unknown name '" + t.text + "'");
      }
      default: Fail(t.line, "expected a number or a name");
    }
  }

  // A value: terms joined by |, + and -; "NOT x" clears the bits of x from what the
  // expression (or the statement's default style) holds so far.
  int64_t Expression(int64_t initial = 0) {
    int64_t value = initial;
    Tok op = Tok::Or;
    while (true) {
      if (AcceptWord("NOT")) {
        value &= ~Term();
      } else {
        const int64_t term = Term();
        value = op == Tok::Plus ? value + term : op == Tok::Minus ? value - term : value | term;
      }
      const Tok next = Peek().kind;
      if (next != Tok::Or && next != Tok::Plus && next != Tok::Minus) return value;
      op = Take().kind;
    }
  }
  int Int() { return static_cast<int>(Expression()); }
  uint32_t Style(uint32_t initial) { return static_cast<uint32_t>(Expression(initial)); }

  ResourceName Name() {
    const Token& t = Peek();
    ResourceName name;
    if (t.kind == Tok::String) {
      name.text = ExpectText();
      if (name.text.empty()) Fail(t.line, "empty resource name");
      return name;
    }
    if (t.kind == Tok::Ident && !Constant(t.text)) {
      name.text = Take().text;
      return name;
    }
    const int64_t id = Expression();
    if (id < 1 || id > 0xFFFF) Fail(t.line, "resource number out of range 1-65535");
    name.id = static_cast<uint16_t>(id);
    return name;
  }

  void SkipMemoryOptions() {
    static const char* const kOptions[] = {"PRELOAD", "LOADONCALL", "FIXED", "MOVEABLE",
                                           "DISCARDABLE", "PURE", "IMPURE", "SHARED",
                                           "NONSHARED"};
    for (bool again = true; again;) {
      again = false;
      for (const char* o : kOptions) again = again || AcceptWord(o);
    }
  }

  void Statement() {
    const Token& t = Peek();
    if (t.kind == Tok::Directive) return Directive();
    if (AcceptWord("LANGUAGE")) {
      Int();
      Expect(Tok::Comma, "','");
      Int();
      return;
    }
    if (AcceptWord("STRINGTABLE")) return StringTable();
    const int line = t.line;
    ResourceName name = Name();
    const Token& type = Take();
    if (IsWord(type, "DIALOG") || IsWord(type, "DIALOGEX"))
      return ParseDialog(std::move(name), IsWord(type, "DIALOGEX"), line);
    if (IsWord(type, "MENU")) return ParseMenu(std::move(name), line);
    if (IsWord(type, "ACCELERATORS")) return ParseAccelerators(std::move(name), line);
    if (IsWord(type, "BITMAP")) return ParseFile(std::move(name), FileKind::Bitmap, line);
    if (IsWord(type, "ICON")) return ParseFile(std::move(name), FileKind::Icon, line);
    if (IsWord(type, "CURSOR")) return ParseFile(std::move(name), FileKind::Cursor, line);
    if (IsWord(type, "AVI")) return ParseFile(std::move(name), FileKind::Avi, line);
    Fail(type.line, "unknown resource type '" + type.text + "'");
  }

  void Directive() {
    const Token& d = Take();
    if (d.text != "define") Fail(d.line, "unknown directive #" + d.text);
    if (Peek().kind != Tok::Ident) Fail(d.line, "#define needs a name");
    const std::string name = Take().text;
    if (Constant(name)) Fail(d.line, "'" + name + "' is already defined");
    defines_[name] = Expression();
    Expect(Tok::DirectiveEnd, "the end of the line");
  }

  void StringTable() {
    SkipMemoryOptions();
    Expect(Tok::Begin, "BEGIN");
    while (!Accept(Tok::EndBlock)) {
      const int line = Peek().line;
      if (Peek().kind == Tok::End) Fail(line, "STRINGTABLE is not closed");
      const int64_t id = Expression();
      if (id < 0 || id > 0xFFFF) Fail(line, "string id out of range 0-65535");
      Accept(Tok::Comma);
      std::string text = ExpectText();
      if (!script_.strings.emplace(static_cast<uint32_t>(id), std::move(text)).second)
        Fail(line, "string " + std::to_string(id) + " is defined twice");
    }
  }

  void ParseFile(ResourceName name, FileKind kind, int line) {
    SkipMemoryOptions();
    if (Peek().kind != Tok::String) Fail(Peek().line, "expected the file name in quotes");
    std::string file = Take().text;
    for (char& c : file)
      if (c == '\\') c = '/';
    for (const FileResource& f : script_.files)
      if (f.kind == kind && SameName(f.name, name))
        Fail(line, "resource '" + name.Label() + "' is defined twice");
    script_.files.push_back({std::move(name), kind, std::move(file), line});
  }

  static bool SameName(const ResourceName& a, const ResourceName& b) {
    return a.id == b.id && cp1250::EqualNoCase(a.text, b.text);
  }

  void ParseDialog(ResourceName name, bool extended, int line) {
    for (const Dialog& d : script_.dialogs)
      if (SameName(d.name, name)) Fail(line, "dialog '" + name.Label() + "' is defined twice");
    Dialog d;
    d.name = std::move(name);
    d.extended = extended;
    d.line = line;
    SkipMemoryOptions();
    d.x = Int();
    Expect(Tok::Comma, "','");
    d.y = Int();
    Expect(Tok::Comma, "','");
    d.cx = Int();
    Expect(Tok::Comma, "','");
    d.cy = Int();
    if (extended && Accept(Tok::Comma)) d.helpId = static_cast<uint32_t>(Int());
    bool hasStyle = false;
    while (Peek().kind != Tok::Begin) {
      const Token& t = Take();
      if (IsWord(t, "STYLE")) {
        d.style = Style(0);
        hasStyle = true;
      } else if (IsWord(t, "EXSTYLE")) {
        d.exStyle = Style(0);
      } else if (IsWord(t, "CAPTION")) {
        d.caption = ExpectText();
      } else if (IsWord(t, "CLASS")) {
        d.className = ExpectText();
      } else if (IsWord(t, "MENU")) {
        d.menu = Name();
        d.hasMenu = true;
      } else if (IsWord(t, "FONT")) {
        d.fontSize = Int();
        Expect(Tok::Comma, "','");
        d.fontFace = ExpectText();
        if (Accept(Tok::Comma)) d.fontWeight = Int();
        if (Accept(Tok::Comma)) d.fontItalic = Int() != 0;
        if (Accept(Tok::Comma)) d.fontCharset = Int();
      } else if (IsWord(t, "LANGUAGE")) {
        Int();
        Expect(Tok::Comma, "','");
        Int();
      } else if (IsWord(t, "CHARACTERISTICS") || IsWord(t, "VERSION")) {
        Int();
      } else {
        Fail(t.line, "unknown dialog statement '" + t.text + "'");
      }
    }
    Take();  // BEGIN
    if (!hasStyle) d.style = WS_POPUP | WS_BORDER | WS_SYSMENU;
    if (!d.caption.empty()) d.style |= WS_CAPTION;
    if (d.fontSize > 0) d.style |= DS_SETFONT;
    while (!Accept(Tok::EndBlock)) {
      if (Peek().kind == Tok::End) Fail(line, "dialog is not closed");
      d.controls.push_back(Control());
    }
    script_.dialogs.push_back(std::move(d));
  }

  struct ControlKind {
    const char* keyword;
    const char* className;
    uint32_t style;  // besides WS_CHILD | WS_VISIBLE
    bool hasText;
  };

  void ControlText(DialogControl& c) {
    const Token& t = Peek();
    if (t.kind == Tok::String) {
      c.text = ExpectText();
    } else if (t.kind == Tok::Ident && !Constant(t.text)) {
      c.text = Take().text;
    } else {
      const int64_t ordinal = Expression();
      if (ordinal < 0 || ordinal > 0xFFFF) Fail(t.line, "resource number out of range");
      c.textOrdinal = static_cast<uint16_t>(ordinal);
    }
  }

  void Rectangle(DialogControl& c) {
    c.x = Int();
    Expect(Tok::Comma, "','");
    c.y = Int();
    Expect(Tok::Comma, "','");
    c.cx = Int();
    Expect(Tok::Comma, "','");
    c.cy = Int();
  }

  void Tail(DialogControl& c, bool withStyle) {
    if (withStyle && Accept(Tok::Comma)) c.style = Style(c.style);
    if (Accept(Tok::Comma)) c.exStyle = Style(c.exStyle);
    if (Accept(Tok::Comma)) c.helpId = static_cast<uint32_t>(Int());
  }

  DialogControl Control() {
    static const ControlKind kKinds[] = {
        {"LTEXT", "Static", SS_LEFT | WS_GROUP, true},
        {"RTEXT", "Static", SS_RIGHT | WS_GROUP, true},
        {"CTEXT", "Static", SS_CENTER | WS_GROUP, true},
        {"PUSHBUTTON", "Button", BS_PUSHBUTTON | WS_TABSTOP, true},
        {"DEFPUSHBUTTON", "Button", BS_DEFPUSHBUTTON | WS_TABSTOP, true},
        {"PUSHBOX", "Button", BS_PUSHBOX | WS_TABSTOP, true},
        {"CHECKBOX", "Button", BS_CHECKBOX | WS_TABSTOP, true},
        {"AUTOCHECKBOX", "Button", BS_AUTOCHECKBOX | WS_TABSTOP, true},
        {"STATE3", "Button", BS_3STATE | WS_TABSTOP, true},
        {"AUTO3STATE", "Button", BS_AUTO3STATE | WS_TABSTOP, true},
        {"RADIOBUTTON", "Button", BS_RADIOBUTTON | WS_TABSTOP, true},
        {"AUTORADIOBUTTON", "Button", BS_AUTORADIOBUTTON | WS_TABSTOP, true},
        {"GROUPBOX", "Button", BS_GROUPBOX, true},
        {"EDITTEXT", "Edit", ES_LEFT | WS_BORDER | WS_TABSTOP, false},
        {"COMBOBOX", "ComboBox", CBS_SIMPLE | WS_TABSTOP, false},
        {"LISTBOX", "ListBox", LBS_NOTIFY | WS_BORDER, false},
        {"SCROLLBAR", "ScrollBar", SBS_HORZ, false},
    };
    const Token& k = Take();
    DialogControl c;
    c.line = k.line;
    c.style = WS_CHILD | WS_VISIBLE;
    if (IsWord(k, "CONTROL")) {
      ControlText(c);
      Expect(Tok::Comma, "','");
      c.id = Int();
      Expect(Tok::Comma, "','");
      c.className = ControlClass();
      Expect(Tok::Comma, "','");
      c.style = Style(c.style);
      Expect(Tok::Comma, "','");
      Rectangle(c);
      Tail(c, false);
      return c;
    }
    if (IsWord(k, "ICON")) {
      c.className = "Static";
      c.style |= SS_ICON;
      ControlText(c);
      Expect(Tok::Comma, "','");
      c.id = Int();
      Expect(Tok::Comma, "','");
      c.x = Int();
      Expect(Tok::Comma, "','");
      c.y = Int();
      if (Accept(Tok::Comma)) {
        c.cx = Int();
        Expect(Tok::Comma, "','");
        c.cy = Int();
        Tail(c, true);
      }
      return c;
    }
    for (const ControlKind& kind : kKinds) {
      if (!IsWord(k, kind.keyword)) continue;
      c.className = kind.className;
      c.style |= kind.style;
      if (kind.hasText) {
        ControlText(c);
        Expect(Tok::Comma, "','");
      }
      c.id = Int();
      Expect(Tok::Comma, "','");
      Rectangle(c);
      if (kind.style & CBS_SIMPLE && c.className == std::string("ComboBox")) {
        // A combo box's type given in the statement replaces the default simple type
        // (CBS_DROPDOWN or'ed onto CBS_SIMPLE would read as a drop-down list).
        c.style &= ~static_cast<uint32_t>(CBS_DROPDOWNLIST);
        Tail(c, true);
        if (!(c.style & CBS_DROPDOWNLIST)) c.style |= CBS_SIMPLE;
        return c;
      }
      Tail(c, true);
      return c;
    }
    Fail(k.line, "unknown control statement '" + k.text + "'");
  }

  std::string ControlClass() {
    static const char* const kBuiltIn[] = {"Button", "Edit", "Static", "ListBox", "ScrollBar",
                                           "ComboBox"};
    const Token& t = Peek();
    if (t.kind == Tok::String) {
      std::string name = ExpectText();
      if (name.empty()) Fail(t.line, "empty class name");
      return name;
    }
    if (t.kind == Tok::Ident) {
      for (const char* b : kBuiltIn) {
        std::string upper(b);
        for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        if (IsWord(t, upper)) {
          Take();
          return b;
        }
      }
    }
    Fail(t.line, "expected a class name");
  }

  void ParseMenu(ResourceName name, int line) {
    for (const Menu& m : script_.menus)
      if (SameName(m.name, name)) Fail(line, "menu '" + name.Label() + "' is defined twice");
    Menu m;
    m.name = std::move(name);
    m.line = line;
    SkipMemoryOptions();
    m.items = MenuBlock(line);
    script_.menus.push_back(std::move(m));
  }

  std::vector<MenuItem> MenuBlock(int line) {
    Expect(Tok::Begin, "BEGIN");
    std::vector<MenuItem> items;
    while (!Accept(Tok::EndBlock)) {
      if (Peek().kind == Tok::End) Fail(line, "menu is not closed");
      const Token& k = Take();
      MenuItem item;
      if (IsWord(k, "MENUITEM")) {
        if (AcceptWord("SEPARATOR")) {
          item.flags = MF_SEPARATOR;
        } else {
          item.text = ExpectText();
          Expect(Tok::Comma, "','");
          item.id = Int();
          item.flags = MenuOptions();
        }
      } else if (IsWord(k, "POPUP")) {
        item.text = ExpectText();
        item.flags = MenuOptions() | MF_POPUP;
        item.items = MenuBlock(k.line);
      } else {
        Fail(k.line, "expected MENUITEM or POPUP");
      }
      items.push_back(std::move(item));
    }
    return items;
  }

  void ParseAccelerators(ResourceName name, int line) {
    for (const AcceleratorTable& a : script_.accelerators)
      if (SameName(a.name, name))
        Fail(line, "accelerator table '" + name.Label() + "' is defined twice");
    AcceleratorTable table;
    table.name = std::move(name);
    table.line = line;
    SkipMemoryOptions();
    Expect(Tok::Begin, "BEGIN");
    while (!Accept(Tok::EndBlock)) {
      if (Peek().kind == Tok::End) Fail(line, "accelerator table is not closed");
      table.entries.push_back(AcceleratorEntry());
    }
    script_.accelerators.push_back(std::move(table));
  }

  // event, id [, type] [, options]: a quoted character ("^x" for Ctrl+x) or a number.
  Accelerator AcceleratorEntry() {
    const Token& event = Peek();
    const int line = event.line;
    std::string quoted;
    int64_t code = 0;
    const bool isText = event.kind == Tok::String;
    if (isText) {
      quoted = ExpectText();
      const bool control = quoted.size() == 2 && quoted[0] == '^';
      if (quoted.size() != 1 && !control) Fail(line, "an accelerator is one character or ^ and a letter");
      if (control) {
        const int letter = std::toupper(static_cast<unsigned char>(quoted[1]));
        if (letter < '@' || letter > '_') Fail(line, "^ goes with a letter");
        code = letter - '@';
      } else {
        code = static_cast<unsigned char>(quoted[0]);
      }
    } else {
      code = Expression();
    }
    Expect(Tok::Comma, "','");
    const int64_t id = Expression();
    if (id < 0 || id > 0xFFFF) Fail(line, "accelerator id out of range 0-65535");
    Accelerator a;
    a.id = static_cast<uint16_t>(id);
    bool ascii = false;
    while (Accept(Tok::Comma)) {
      const Token& option = Take();
      if (IsWord(option, "VIRTKEY")) a.flags |= FVIRTKEY;
      else if (IsWord(option, "ASCII")) ascii = true;
      else if (IsWord(option, "NOINVERT")) a.flags |= FNOINVERT;
      else if (IsWord(option, "ALT")) a.flags |= FALT;
      else if (IsWord(option, "SHIFT")) a.flags |= FSHIFT;
      else if (IsWord(option, "CONTROL")) a.flags |= FCONTROL;
      else Fail(option.line, "expected ASCII, VIRTKEY, NOINVERT, ALT, SHIFT or CONTROL");
    }
    const bool virtKey = (a.flags & FVIRTKEY) != 0;
    if (virtKey && ascii) Fail(line, "an accelerator is either ASCII or VIRTKEY");
    if (!isText && !virtKey && !ascii) Fail(line, "a numeric accelerator needs ASCII or VIRTKEY");
    if (!virtKey && (a.flags & (FSHIFT | FCONTROL)))
      Fail(line, "SHIFT and CONTROL go with VIRTKEY accelerators only");
    if (virtKey && isText) {
      const unsigned char c = static_cast<unsigned char>(quoted[0]);
      if (quoted.size() != 1 || !((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
        Fail(line, "a VIRTKEY accelerator in quotes is an upper-case letter or a digit");
    }
    if (code < 1 || code > (virtKey ? 0xFF : 0xFFFF)) Fail(line, "accelerator key out of range");
    a.key = static_cast<uint16_t>(code);
    return a;
  }

  uint32_t MenuOptions() {
    static const struct {
      const char* word;
      uint32_t flag;
    } kOptions[] = {{"CHECKED", MF_CHECKED},       {"GRAYED", MF_GRAYED},
                    {"INACTIVE", MF_DISABLED},     {"HELP", MF_HELP},
                    {"MENUBARBREAK", MF_MENUBARBREAK}, {"MENUBREAK", MF_MENUBREAK}};
    uint32_t flags = 0;
    while (true) {
      const size_t mark = pos_;
      Accept(Tok::Comma);
      bool found = false;
      for (const auto& o : kOptions)
        if (AcceptWord(o.word)) {
          flags |= o.flag;
          found = true;
          break;
        }
      if (!found) {
        pos_ = mark;
        return flags;
      }
    }
  }

  std::vector<Token> t_;
  size_t pos_ = 0;
  Script& script_;
  std::unordered_map<std::string, int64_t> defines_;
};

const char* MakeNameText(const char* name, uint16_t& id) {
  id = 0;
  if (IS_INTRESOURCE(name)) {
    id = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(name));
    return nullptr;
  }
  if (name[0] == '#') {
    uint32_t value = 0;
    const char* p = name + 1;
    if (*p == 0) return name;
    for (; *p >= '0' && *p <= '9' && value <= 0xFFFF; ++p) value = value * 10 + (*p - '0');
    if (*p == 0 && value >= 1 && value <= 0xFFFF) {
      id = static_cast<uint16_t>(value);
      return nullptr;
    }
  }
  return name;
}

}  // namespace

bool ResourceName::Matches(const char* name) const {
  if (!name) return false;
  uint16_t wanted = 0;
  const char* text = MakeNameText(name, wanted);
  if (!text) return id != 0 && id == wanted;
  return id == 0 && cp1250::EqualNoCase(this->text, text);
}

std::string ResourceName::Label() const { return id ? std::string(1, '#').append(std::to_string(id)) : text; }

const Dialog* Script::FindDialog(const char* name) const {
  for (const Dialog& d : dialogs)
    if (d.name.Matches(name)) return &d;
  return nullptr;
}

const Menu* Script::FindMenu(const char* name) const {
  for (const Menu& m : menus)
    if (m.name.Matches(name)) return &m;
  return nullptr;
}

const AcceleratorTable* Script::FindAccelerators(const char* name) const {
  for (const AcceleratorTable& a : accelerators)
    if (a.name.Matches(name)) return &a;
  return nullptr;
}

const FileResource* Script::FindFile(const char* name, FileKind kind) const {
  for (const FileResource& f : files)
    if (f.kind == kind && f.name.Matches(name)) return &f;
  return nullptr;
}

bool ParseScript(std::string_view utf8, Script& script, ParseError& error) {
  script = Script{};
  try {
    Parser parser(Lexer(utf8).Run(), script);
    parser.Run();
    return true;
  } catch (const Failure& f) {
    error = f.error;
    script = Script{};
    return false;
  }
}

}  // namespace rc

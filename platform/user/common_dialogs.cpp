// Common dialogs: the file dialog is a real dialog window with the standard control
// ids, the caller's explorer hook (and its template) inside it, CDN_* notifications
// and CDM_* requests; what is chosen comes from automation or, on a display when no
// script answers, from the user (the folder's list, the name field, the file type
// and the buttons), and passes the checks a user's choice would (file must exist,
// overwrite prompt, the hook's CDN_FILEOK). The shell's folder browser is a dialog of the
// same kind over the folders alone, with its callback's BFFM_* messages. Colour and font
// choices are answered by automation.
#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "automation_log.h"
#include "cp1250.h"
#include "dialogs.h"
#include "display.h"
#include "win32_file.h"
#include "win32_shell_browse.h"
#include "win32_string.h"

// A folder's item list: here its Windows path.
struct ITEMIDLIST {
  char path[MAX_PATH];
};

namespace platform::user {
namespace {

thread_local DWORD t_commonError = 0;

struct FileDialog {
  LPOPENFILENAMEA ofn = nullptr;
  bool save = false;
  std::string folder;     // CP1250 Windows path, no trailing backslash
  std::string selection;  // the chosen file's full path
  std::string defExt;
  HWND dialog = nullptr;
  HWND hook = nullptr;
  // The user's last action on a display: 0 none, IDOK, IDCANCEL, or lst1 for a double
  // click in the list.
  int action = 0;
};

std::string NamePart(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FolderPart(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  if (slash == std::string::npos) return std::string();
  return path.substr(0, slash == 2 && path[1] == ':' ? 3 : slash);
}

std::string Join(const std::string& folder, const std::string& name) {
  if (folder.empty() || folder.back() == '\\') return folder + name;
  return folder + "\\" + name;
}

bool IsAbsolute(const std::string& path) {
  return (path.size() >= 2 && path[1] == ':') || (!path.empty() && (path[0] == '\\' || path[0] == '/'));
}

// Copies text out as the CDM_GET* requests do: the whole size (with the terminator)
// is the answer, and a short buffer gets nothing.
LRESULT Answer(const std::string& text, WPARAM size, LPARAM buffer) {
  if (buffer && size > text.size()) std::memcpy(reinterpret_cast<char*>(buffer), text.c_str(), text.size() + 1);
  return static_cast<LRESULT>(text.size() + 1);
}

INT_PTR CALLBACK FileDialogProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_INITDIALOG) {
    SetWindowLongPtrA(dlg, DWLP_USER, lParam);
    return FALSE;
  }
  auto* fd = reinterpret_cast<FileDialog*>(GetWindowLongPtrA(dlg, DWLP_USER));
  if (!fd) return FALSE;
  LRESULT result;
  switch (msg) {
    case CDM_GETSPEC: result = Answer(NamePart(fd->selection), wParam, lParam); break;
    case CDM_GETFILEPATH: result = Answer(fd->selection, wParam, lParam); break;
    case CDM_GETFOLDERPATH: result = Answer(fd->folder, wParam, lParam); break;
    case CDM_SETCONTROLTEXT: result = SetDlgItemTextA(dlg, static_cast<int>(wParam), reinterpret_cast<LPCSTR>(lParam)); break;
    case CDM_HIDECONTROL:
      ShowWindow(GetDlgItem(dlg, static_cast<int>(wParam)), SW_HIDE);
      result = TRUE;
      break;
    case CDM_SETDEFEXT:
      fd->defExt = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
      result = TRUE;
      break;
    case WM_COMMAND: {
      const int id = LOWORD(wParam), code = HIWORD(wParam);
      if ((id == IDOK || id == IDCANCEL) && code == BN_CLICKED) fd->action = id;
      if (id == lst1 && code == LBN_DBLCLK) fd->action = lst1;
      if (id == lst1 && code == LBN_SELCHANGE) {
        // A file picked in the list goes into the name field.
        const LRESULT at = SendDlgItemMessageA(dlg, lst1, LB_GETCURSEL, 0, 0);
        char text[MAX_PATH] = "";
        if (at >= 0 && SendDlgItemMessageA(dlg, lst1, LB_GETTEXTLEN, at, 0) < LRESULT(sizeof text)) {
          SendDlgItemMessageA(dlg, lst1, LB_GETTEXT, at, reinterpret_cast<LPARAM>(text));
          if (text[0] != '[') SetDlgItemTextA(dlg, edt1, text);
        }
      }
      if (id == cmb1 && code == CBN_SELCHANGE) fd->action = cmb1;
      return FALSE;
    }
    case WM_CLOSE:
      fd->action = IDCANCEL;
      return TRUE;
    default:
      return FALSE;
  }
  SetWindowLongPtrA(dlg, DWLP_MSGRESULT, result);
  return TRUE;
}

// A notification to the hook; its answer (DWLP_MSGRESULT) comes back.
LRESULT Notify(FileDialog& fd, UINT code) {
  if (!fd.hook) return 0;
  OFNOTIFYA nm{};
  nm.hdr.hwndFrom = fd.dialog;
  nm.hdr.code = code;
  nm.lpOFN = fd.ofn;
  nm.pszFile = fd.selection.data();
  return SendMessageA(fd.hook, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&nm));
}

void HandlePending() {
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
    if (m.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(m.wParam));
      return;
    }
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
}

void AddControl(HWND dlg, const char* cls, const char* text, DWORD style, int id, int x, int y, int w, int h) {
  CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, dlg,
                  reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
}

void BuildControls(FileDialog& fd) {
  const OPENFILENAMEA& ofn = *fd.ofn;
  HWND dlg = fd.dialog;
  AddControl(dlg, "ListBox", "", WS_BORDER | LBS_NOTIFY, lst1, 8, 8, 540, 290);
  AddControl(dlg, "Static", "Fájl&név:"_cp, SS_LEFT, stc3, 8, 310, 90, 16);
  AddControl(dlg, "Edit", "", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, edt1, 100, 308, 330, 20);
  AddControl(dlg, "Static", "Fájl&típus:"_cp, SS_LEFT, stc2, 8, 338, 90, 16);
  AddControl(dlg, "ComboBox", "", CBS_DROPDOWNLIST | WS_TABSTOP, cmb1, 100, 336, 330, 100);
  AddControl(dlg, "Button", fd.save ? "&Mentés"_cp : "&Megnyitás"_cp, BS_DEFPUSHBUTTON | WS_TABSTOP, IDOK, 450,
             308, 90, 24);
  AddControl(dlg, "Button", "Mégse"_cp, BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL, 450, 336, 90, 24);
  AddControl(dlg, "Button", "&Csak olvasásra"_cp, BS_AUTOCHECKBOX | WS_TABSTOP, chx1, 100, 364, 200, 20);
  if (ofn.Flags & OFN_HIDEREADONLY) ShowWindow(GetDlgItem(dlg, chx1), SW_HIDE);
  if (ofn.Flags & OFN_READONLY) CheckDlgButton(dlg, chx1, BST_CHECKED);
  // The filter: pairs of description and pattern, ending with an empty text.
  HWND types = GetDlgItem(dlg, cmb1);
  for (const char* p = ofn.lpstrFilter; p && *p;) {
    const char* pattern = p + std::strlen(p) + 1;
    SendMessageA(types, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(p));
    if (!*pattern) break;
    p = pattern + std::strlen(pattern) + 1;
  }
  SendMessageA(types, CB_SETCURSEL, ofn.nFilterIndex ? ofn.nFilterIndex - 1 : 0, 0);
}

// Whether a name matches a pattern of the filter ("*.dwg", "?" for one character),
// letters in either case.
bool Matches(const char* name, const char* pattern) {
  if (!*pattern) return !*name;
  if (*pattern == '*') return Matches(name, pattern + 1) || (*name && Matches(name + 1, pattern));
  if (!*name) return false;
  char a[2] = {*name, 0}, b[2] = {*pattern, 0};
  CharUpperA(a);
  CharUpperA(b);
  return (*pattern == '?' || a[0] == b[0]) && Matches(name + 1, pattern + 1);
}

// The patterns of the selected file type ("*.dxf;*.dwg").
std::vector<std::string> SelectedPatterns(const FileDialog& fd) {
  const LRESULT type = SendDlgItemMessageA(fd.dialog, cmb1, CB_GETCURSEL, 0, 0);
  int index = 0;
  for (const char* p = fd.ofn->lpstrFilter; p && *p; ++index) {
    const char* pattern = p + std::strlen(p) + 1;
    if (!*pattern) break;
    if (index == type) {
      std::vector<std::string> patterns;
      std::string all(pattern);
      for (size_t start = 0; start <= all.size();) {
        const size_t end = std::min(all.find(';', start), all.size());
        if (end > start) patterns.push_back(all.substr(start, end - start));
        start = end + 1;
      }
      return patterns;
    }
    p = pattern + std::strlen(pattern) + 1;
  }
  return {"*"};
}

// Fills the list with the folder's sub-folders (in brackets, ".." first) and its files
// of the selected type, each sorted by name.
void FillList(FileDialog& fd) {
  HWND list = GetDlgItem(fd.dialog, lst1);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  std::vector<std::string> folders, files;
  const std::vector<std::string> patterns = SelectedPatterns(fd);
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(Join(fd.folder, "*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = found.cFileName;
      if (name == "." || name == "..") continue;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        folders.push_back("[" + name + "]");
      } else if (std::any_of(patterns.begin(), patterns.end(),
                             [&](const std::string& p) { return Matches(name.c_str(), p.c_str()); })) {
        files.push_back(name);
      }
    } while (FindNextFileA(search, &found));
    FindClose(search);
  }
  std::sort(folders.begin(), folders.end());
  std::sort(files.begin(), files.end());
  if (!FolderPart(fd.folder).empty() && FolderPart(fd.folder) != fd.folder) folders.insert(folders.begin(), "[..]");
  for (const auto* group : {&folders, &files})
    for (const std::string& item : *group) SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
}

// Goes into a folder of the list ("[..]" goes up).
void EnterFolder(FileDialog& fd, const std::string& item) {
  const std::string name = item.substr(1, item.size() - 2);
  fd.folder = name == ".." ? FolderPart(fd.folder) : Join(fd.folder, name);
  Notify(fd, CDN_FOLDERCHANGE);
  FillList(fd);
}

// The user's choice on a display: the path typed or picked, or nothing when the dialog
// was cancelled. A folder named in the field or double-clicked in the list is entered.
std::optional<std::string> UserChoice(FileDialog& fd) {
  fd.action = 0;
  MSG m;
  while (IsWindow(fd.dialog)) {
    const BOOL got = GetMessageA(&m, nullptr, 0, 0);
    if (got <= 0) {
      if (got == 0) PostQuitMessage(static_cast<int>(m.wParam));
      return std::nullopt;
    }
    if (!IsDialogMessageA(fd.dialog, &m)) {
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
    const int action = fd.action;
    fd.action = 0;
    if (action == IDCANCEL) return std::nullopt;
    if (action == cmb1) FillList(fd);
    if (action == lst1) {
      const LRESULT at = SendDlgItemMessageA(fd.dialog, lst1, LB_GETCURSEL, 0, 0);
      char text[MAX_PATH] = "";
      if (at < 0 || SendDlgItemMessageA(fd.dialog, lst1, LB_GETTEXTLEN, at, 0) >= LRESULT(sizeof text)) continue;
      SendDlgItemMessageA(fd.dialog, lst1, LB_GETTEXT, at, reinterpret_cast<LPARAM>(text));
      if (text[0] == '[') {
        EnterFolder(fd, text);
        continue;
      }
      return std::string(text);
    }
    if (action == IDOK) {
      char text[MAX_PATH] = "";
      GetDlgItemTextA(fd.dialog, edt1, text, sizeof text);
      if (!*text) continue;
      const std::string path = IsAbsolute(text) ? text : Join(fd.folder, text);
      const DWORD attributes = GetFileAttributesA(path.c_str());
      if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        fd.folder = path;
        Notify(fd, CDN_FOLDERCHANGE);
        FillList(fd);
        SetDlgItemTextA(fd.dialog, edt1, "");
        continue;
      }
      return std::string(text);
    }
  }
  return std::nullopt;
}

// The checks a file dialog makes before it accepts a name; a refusal is a box.
bool Acceptable(FileDialog& fd, const std::string& path, const std::string& title) {
  const DWORD flags = fd.ofn->Flags;
  if (flags & OFN_NOVALIDATE) return true;
  const std::string name = NamePart(path);
  const DWORD folder = GetFileAttributesA(FolderPart(path).c_str());
  const bool folderExists = folder != INVALID_FILE_ATTRIBUTES && (folder & FILE_ATTRIBUTE_DIRECTORY);
  const DWORD file = GetFileAttributesA(path.c_str());
  const bool exists = file != INVALID_FILE_ATTRIBUTES && !(file & FILE_ATTRIBUTE_DIRECTORY);
  if (!folderExists && ((flags & OFN_PATHMUSTEXIST) || (flags & OFN_FILEMUSTEXIST))) {
    const std::string text = path + "\nAz elérési út nem létezik.\nEllenőrizze, hogy helyes elérési utat adott-e meg."_cp.c_str();
    MessageBoxA(fd.dialog, text.c_str(), title.c_str(), MB_OK | MB_ICONWARNING);
    return false;
  }
  if (!fd.save && !exists && (flags & OFN_FILEMUSTEXIST)) {
    const std::string text = name + "\nA fájl nem található.\nEllenőrizze, hogy helyes fájlnevet adott-e meg."_cp.c_str();
    MessageBoxA(fd.dialog, text.c_str(), title.c_str(), MB_OK | MB_ICONWARNING);
    return false;
  }
  if (!exists && (flags & OFN_CREATEPROMPT)) {
    const std::string text = name + "\nA fájl nem létezik.\nLétre kívánja hozni?"_cp.c_str();
    if (MessageBoxA(fd.dialog, text.c_str(), title.c_str(), MB_YESNO | MB_ICONQUESTION) != IDYES) return false;
  }
  if (fd.save && exists && (flags & OFN_OVERWRITEPROMPT)) {
    const std::string text = name + " már létezik.\nLe kívánja cserélni?"_cp.c_str();
    if (MessageBoxA(fd.dialog, text.c_str(), title.c_str(), MB_YESNO | MB_ICONWARNING) != IDYES) return false;
  }
  return true;
}

// Writes the chosen name into the caller's structure; false when it does not fit.
bool Deliver(FileDialog& fd) {
  OPENFILENAMEA& ofn = *fd.ofn;
  const std::string& path = fd.selection;
  if (path.size() + 1 > ofn.nMaxFile) {
    // The size it needs, in the first two bytes, as Windows reports it.
    if (ofn.nMaxFile >= 2) {
      const WORD needed = static_cast<WORD>(std::min<size_t>(path.size() + 1, 0xFFFF));
      std::memcpy(ofn.lpstrFile, &needed, sizeof needed);
    }
    t_commonError = FNERR_BUFFERTOOSMALL;
    return false;
  }
  std::memcpy(ofn.lpstrFile, path.c_str(), path.size() + 1);
  const std::string name = NamePart(path);
  ofn.nFileOffset = static_cast<WORD>(path.size() - name.size());
  const size_t dot = name.find_last_of('.');
  ofn.nFileExtension = static_cast<WORD>(dot == std::string::npos ? path.size() : ofn.nFileOffset + dot + 1);
  if (ofn.lpstrFileTitle && ofn.nMaxFileTitle > 0) {
    const size_t n = std::min(name.size(), static_cast<size_t>(ofn.nMaxFileTitle - 1));
    std::memcpy(ofn.lpstrFileTitle, name.data(), n);
    ofn.lpstrFileTitle[n] = 0;
  }
  const std::string ext = dot == std::string::npos ? std::string() : name.substr(dot + 1);
  ofn.Flags &= ~static_cast<DWORD>(OFN_EXTENSIONDIFFERENT | OFN_READONLY);
  if (!fd.defExt.empty() && !cp1250::EqualNoCase(ext, fd.defExt)) ofn.Flags |= OFN_EXTENSIONDIFFERENT;
  if (IsDlgButtonChecked(fd.dialog, chx1) == BST_CHECKED) ofn.Flags |= OFN_READONLY;
  const LRESULT type = SendDlgItemMessageA(fd.dialog, cmb1, CB_GETCURSEL, 0, 0);
  if (type >= 0) ofn.nFilterIndex = static_cast<DWORD>(type + 1);
  if (!(ofn.Flags & OFN_NOCHANGEDIR)) SetCurrentDirectoryA(fd.folder.c_str());
  return true;
}

// The title and, in brackets, the label of the default button as the dialog showed it
// last (a hook may have renamed it), so that a log says what the user was offered.
std::string LoggedCaption(HWND dialog, const std::string& title) {
  char label[64] = "";
  if (IsWindow(dialog)) GetDlgItemTextA(dialog, IDOK, label, sizeof label);
  std::string shown;
  for (const char* p = label; *p; ++p)
    if (*p != '&' || p[1] == '&') shown += *p;
  return shown.empty() ? title : title + " [" + shown + "]";
}

BOOL RunFileDialog(LPOPENFILENAMEA ofn, bool save) {
  const char* function = save ? "GetSaveFileNameA" : "GetOpenFileNameA";
  t_commonError = 0;
  if (!ofn || ofn->lStructSize < OPENFILENAME_SIZE_VERSION_400A) {
    t_commonError = CDERR_STRUCTSIZE;
    return FALSE;
  }
  if (!ofn->lpstrFile || ofn->nMaxFile == 0) {
    t_commonError = CDERR_INITIALIZATION;
    return FALSE;
  }
  FileDialog fd;
  fd.ofn = ofn;
  fd.save = save;
  fd.defExt = ofn->lpstrDefExt ? ofn->lpstrDefExt : "";
  const std::string given(ofn->lpstrFile, strnlen(ofn->lpstrFile, ofn->nMaxFile));
  char current[MAX_PATH] = "";
  GetCurrentDirectoryA(sizeof current, current);
  fd.folder = ofn->lpstrInitialDir && *ofn->lpstrInitialDir ? ofn->lpstrInitialDir
              : IsAbsolute(given) && !FolderPart(given).empty() ? FolderPart(given)
                                                                : current;
  if (!given.empty()) fd.selection = IsAbsolute(given) ? given : Join(fd.folder, given);
  const std::string title = ofn->lpstrTitle ? ofn->lpstrTitle : save ? "Mentés másként"_cp.c_str() : "Megnyitás"_cp.c_str();

  HWND owner = ofn->hwndOwner ? GetAncestor(ofn->hwndOwner, GA_ROOT) : nullptr;
  fd.dialog = CreateCodeDialog(owner, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, RECT{100, 100, 663, 519},
                               title.c_str(), FileDialogProc, reinterpret_cast<LPARAM>(&fd));
  if (!fd.dialog) {
    t_commonError = CDERR_DIALOGFAILURE;
    return FALSE;
  }
  BuildControls(fd);
  SetDlgItemTextA(fd.dialog, edt1, NamePart(given).c_str());
  if ((ofn->Flags & OFN_ENABLEHOOK) && ofn->lpfnHook) {
    auto hook = reinterpret_cast<DLGPROC>(ofn->lpfnHook);
    if (ofn->Flags & OFN_ENABLETEMPLATE) {
      fd.hook = CreateFromTemplate(ofn->hInstance, ofn->lpTemplateName, fd.dialog, hook,
                                   reinterpret_cast<LPARAM>(ofn), false);
      if (!fd.hook) t_commonError = CDERR_FINDRESFAILURE;
    } else {
      fd.hook = CreateCodeDialog(fd.dialog, WS_CHILD | DS_CONTROL, RECT{0, 0, 0, 0}, "", hook,
                                 reinterpret_cast<LPARAM>(ofn));
    }
    if (!fd.hook) {
      if (!t_commonError) t_commonError = CDERR_DIALOGFAILURE;
      DestroyWindow(fd.dialog);
      return FALSE;
    }
  }
  const bool disabledOwner = owner && IsWindowEnabled(owner) && !EnableWindow(owner, FALSE);
  ShowWindow(fd.dialog, SW_SHOW);
  Notify(fd, CDN_INITDONE);
  Notify(fd, CDN_FOLDERCHANGE);
  HandlePending();

  // On a display the user answers unless a script has the answer ready.
  const bool user = DisplayTakesInput() && !AutomationCommonAnswerQueued(function);
  if (user) {
    FillList(fd);
    SetFocus(GetDlgItem(fd.dialog, edt1));
  }
  BOOL result = FALSE;
  while (IsWindow(fd.dialog)) {
    std::optional<CommonDialogAnswer> answer;
    if (user) {
      if (auto typed = UserChoice(fd)) {
        answer.emplace();
        answer->cancel = false;
        answer->path = *typed;
      }
    } else {
      answer = AutomationNextCommonAnswer(function);
      // What the answer sets in the added template comes before the file's choice.
      if (answer && !answer->cancel)
        for (int id : answer->clicks)
          if (!AutomationClick(fd.hook ? fd.hook : fd.dialog, id)) answer->cancel = true;
      HandlePending();
    }
    if (!answer || answer->cancel) break;
    std::string path = IsAbsolute(answer->path) ? answer->path : Join(fd.folder, answer->path);
    const std::string folder = FolderPart(path);
    if (!folder.empty() && !cp1250::EqualNoCase(folder, fd.folder)) {
      fd.folder = folder;
      Notify(fd, CDN_FOLDERCHANGE);
    }
    if (NamePart(path).find('.') == std::string::npos && !fd.defExt.empty()) path += "." + fd.defExt;
    fd.selection = path;
    SetDlgItemTextA(fd.dialog, edt1, NamePart(path).c_str());
    Notify(fd, CDN_SELCHANGE);
    HandlePending();
    if (!Acceptable(fd, path, title)) continue;
    // A hook that answers CDN_FILEOK with non-zero keeps the dialog open.
    if (Notify(fd, CDN_FILEOK)) continue;
    result = Deliver(fd) ? TRUE : FALSE;
    break;
  }
  AutomationRecord(AUTOMATION_COMMON_DIALOG, function, LoggedCaption(fd.dialog, title),
                   result ? fd.selection : std::string(), ofn->Flags, result);
  if (disabledOwner) EnableWindow(owner, TRUE);
  if (IsWindow(fd.dialog)) DestroyWindow(fd.dialog);
  return result;
}

// The hook of a colour or font dialog sees its dialog open and close around the
// choice, as it would on Windows.
HWND OpenHookDialog(HWND owner, bool enabled, UINT_PTR(CALLBACK* hook)(HWND, UINT, WPARAM, LPARAM), LPARAM param,
                    const char* caption) {
  if (!enabled || !hook) return nullptr;
  return CreateCodeDialog(owner, WS_POPUP | WS_CAPTION | DS_MODALFRAME, RECT{100, 100, 500, 400}, caption,
                          reinterpret_cast<DLGPROC>(hook), param);
}

// ---- The folder browser

constexpr int kBrowseList = 0x3741;
constexpr int kBrowseLabel = 0x3742;
constexpr int kBrowseStatus = 0x3743;
constexpr int kBrowseFolder = 0x3744;

struct FolderBrowser {
  LPBROWSEINFOA info = nullptr;
  std::string folder;  // CP1250 Windows path, no trailing backslash but for a drive's root
  HWND dialog = nullptr;
  // The user's last action on a display: 0 none, IDOK, IDCANCEL, or the list's double click.
  int action = 0;
};

bool IsFolder(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// "C:\a\b\" and "C:\a\b" are one folder; a drive keeps its backslash.
std::string FolderOf(std::string path) {
  while (path.size() > 3 && (path.back() == '\\' || path.back() == '/')) path.pop_back();
  if (path.size() == 2 && path[1] == ':') path += '\\';
  return path;
}

// The browser's sub-folders, "[..]" first, sorted by name.
void FolderListFill(FolderBrowser& b) {
  HWND list = GetDlgItem(b.dialog, kBrowseList);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  std::vector<std::string> folders;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(Join(b.folder, "*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = found.cFileName;
      if (name != "." && name != ".." && (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        folders.push_back("[" + name + "]");
    } while (FindNextFileA(search, &found));
    FindClose(search);
  }
  std::sort(folders.begin(), folders.end());
  if (!FolderPart(b.folder).empty() && FolderPart(b.folder) != b.folder) folders.insert(folders.begin(), "[..]");
  for (const std::string& item : folders) SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
  SetDlgItemTextA(b.dialog, kBrowseFolder, b.folder.c_str());
}

// The folder gone into; the callback hears of it with the folder's item list.
void FolderEnter(FolderBrowser& b, const std::string& folder) {
  b.folder = FolderOf(folder);
  FolderListFill(b);
  if (!b.info->lpfn) return;
  ITEMIDLIST* item = static_cast<ITEMIDLIST*>(std::calloc(1, sizeof(ITEMIDLIST)));
  if (!item) return;
  std::snprintf(item->path, sizeof item->path, "%s", b.folder.c_str());
  b.info->lpfn(b.dialog, BFFM_SELCHANGED, reinterpret_cast<LPARAM>(item), b.info->lParam);
  std::free(item);
}

INT_PTR CALLBACK FolderBrowserProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_INITDIALOG) {
    SetWindowLongPtrA(dlg, DWLP_USER, lParam);
    return FALSE;
  }
  auto* b = reinterpret_cast<FolderBrowser*>(GetWindowLongPtrA(dlg, DWLP_USER));
  if (!b) return FALSE;
  switch (msg) {
    case BFFM_SETSELECTIONA: {
      // wParam FALSE would hand an item list; only paths are handed here.
      const char* path = reinterpret_cast<const char*>(lParam);
      if (wParam && path && IsFolder(FolderOf(path))) FolderEnter(*b, path);
      return TRUE;
    }
    case BFFM_SETOKTEXT: {
      const auto* wide = reinterpret_cast<LPCWSTR>(lParam);
      char text[128] = "";
      if (wide) WideCharToMultiByte(CP_ACP, 0, wide, -1, text, sizeof text, nullptr, nullptr);
      SetDlgItemTextA(dlg, IDOK, text);
      return TRUE;
    }
    case BFFM_SETSTATUSTEXTA:
      SetDlgItemTextA(dlg, kBrowseStatus, reinterpret_cast<LPCSTR>(lParam));
      return TRUE;
    case BFFM_ENABLEOK:
      EnableWindow(GetDlgItem(dlg, IDOK), lParam ? TRUE : FALSE);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam), code = HIWORD(wParam);
      if ((id == IDOK || id == IDCANCEL) && code == BN_CLICKED) b->action = id;
      if (id == kBrowseList && code == LBN_DBLCLK) b->action = kBrowseList;
      return FALSE;
    }
    case WM_CLOSE:
      b->action = IDCANCEL;
      return TRUE;
    default:
      return FALSE;
  }
}

// The user's choice on a display: the folder shown when OK is pressed, or nothing when the
// browser was cancelled; a double click goes into a folder.
std::optional<std::string> FolderUserChoice(FolderBrowser& b) {
  b.action = 0;
  MSG m;
  while (IsWindow(b.dialog)) {
    const BOOL got = GetMessageA(&m, nullptr, 0, 0);
    if (got <= 0) {
      if (got == 0) PostQuitMessage(static_cast<int>(m.wParam));
      return std::nullopt;
    }
    if (!IsDialogMessageA(b.dialog, &m)) {
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
    const int action = b.action;
    b.action = 0;
    if (action == IDCANCEL) return std::nullopt;
    if (action == IDOK) return b.folder;
    if (action == kBrowseList) {
      const LRESULT at = SendDlgItemMessageA(b.dialog, kBrowseList, LB_GETCURSEL, 0, 0);
      char text[MAX_PATH] = "";
      if (at < 0 || SendDlgItemMessageA(b.dialog, kBrowseList, LB_GETTEXTLEN, at, 0) >= LRESULT(sizeof text)) continue;
      SendDlgItemMessageA(b.dialog, kBrowseList, LB_GETTEXT, at, reinterpret_cast<LPARAM>(text));
      const std::string name = std::string(text).substr(1, std::strlen(text) - 2);
      FolderEnter(b, name == ".." ? FolderPart(b.folder) : Join(b.folder, name));
    }
  }
  return std::nullopt;
}

LPITEMIDLIST RunFolderBrowser(LPBROWSEINFOA info) {
  constexpr const char* kFunction = "SHBrowseForFolderA";
  if (!info) return nullptr;
  FolderBrowser b;
  b.info = info;
  char current[MAX_PATH] = "";
  GetCurrentDirectoryA(sizeof current, current);
  b.folder = FolderOf(current);
  const std::string caption = "Mappa tallózása"_cp.c_str();
  HWND owner = info->hwndOwner ? GetAncestor(info->hwndOwner, GA_ROOT) : nullptr;
  b.dialog = CreateCodeDialog(owner, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, RECT{100, 100, 480, 520},
                              caption.c_str(), FolderBrowserProc, reinterpret_cast<LPARAM>(&b));
  if (!b.dialog) return nullptr;
  AddControl(b.dialog, "Static", info->lpszTitle ? info->lpszTitle : "", SS_LEFT, kBrowseLabel, 8, 8, 360, 32);
  AddControl(b.dialog, "Static", "", SS_LEFT, kBrowseStatus, 8, 42, 360, 16);
  if (!(info->ulFlags & BIF_STATUSTEXT)) ShowWindow(GetDlgItem(b.dialog, kBrowseStatus), SW_HIDE);
  AddControl(b.dialog, "ListBox", "", WS_BORDER | LBS_NOTIFY, kBrowseList, 8, 62, 360, 270);
  AddControl(b.dialog, "Static", "", SS_LEFT, kBrowseFolder, 8, 338, 360, 16);
  AddControl(b.dialog, "Button", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, IDOK, 180, 366, 90, 24);
  AddControl(b.dialog, "Button", "Mégse"_cp, BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL, 278, 366, 90, 24);
  FolderListFill(b);
  const bool disabledOwner = owner && IsWindowEnabled(owner) && !EnableWindow(owner, FALSE);
  ShowWindow(b.dialog, SW_SHOW);
  if (info->lpfn) info->lpfn(b.dialog, BFFM_INITIALIZED, 0, info->lParam);
  HandlePending();

  const bool user = DisplayTakesInput() && !AutomationCommonAnswerQueued(kFunction);
  std::string chosen;
  bool result = false;
  while (IsWindow(b.dialog)) {
    std::optional<std::string> folder;
    if (user) {
      folder = FolderUserChoice(b);
    } else if (auto answer = AutomationNextCommonAnswer(kFunction); answer && !answer->cancel) {
      folder = IsAbsolute(answer->path) ? answer->path : Join(b.folder, answer->path);
    }
    if (!folder) break;
    // Only a folder that is there can be chosen; the next answer is tried.
    if (!IsFolder(FolderOf(*folder))) continue;
    if (!cp1250::EqualNoCase(FolderOf(*folder), b.folder) || !user) FolderEnter(b, *folder);
    HandlePending();
    // A callback that disabled OK for this folder keeps the browser open.
    if (!IsWindowEnabled(GetDlgItem(b.dialog, IDOK))) continue;
    chosen = b.folder;
    result = true;
    break;
  }
  LPITEMIDLIST item = nullptr;
  if (result) {
    item = static_cast<ITEMIDLIST*>(std::calloc(1, sizeof(ITEMIDLIST)));
    if (item) std::snprintf(item->path, sizeof item->path, "%s", chosen.c_str());
    if (info->pszDisplayName) {
      const std::string name = NamePart(chosen).empty() ? chosen : NamePart(chosen);
      std::snprintf(info->pszDisplayName, MAX_PATH, "%s", name.c_str());
    }
  }
  // The caption as the browser showed it last: its callback may have given its own.
  char shown[128] = "";
  if (IsWindow(b.dialog)) GetWindowTextA(b.dialog, shown, sizeof shown);
  AutomationRecord(AUTOMATION_COMMON_DIALOG, kFunction, LoggedCaption(b.dialog, shown[0] ? shown : caption),
                   result ? chosen : std::string(), info->ulFlags, item != nullptr);
  if (disabledOwner) EnableWindow(owner, TRUE);
  if (IsWindow(b.dialog)) DestroyWindow(b.dialog);
  return item;
}

// ---- The font chooser's own template

// The ids of the font chooser's controls, as a caller's template has them.
constexpr int kFontStrikeOut = 0x0410, kFontUnderline = 0x0411, kFontEffects = 0x0430;
constexpr int kFontColourLabel = 0x0443, kFontFaces = 0x0470, kFontStyles = 0x0471, kFontSizes = 0x0472;
constexpr int kFontColours = 0x0473, kFontApply = 0x0402;
constexpr const char* kFontPointSizes[] = {"8",  "9",  "10", "11", "12", "14", "16", "18",
                                           "20", "22", "24", "26", "28", "36", "48", "72"};

// The chooser of this thread that a template dialog belongs to: its hook gets every
// message, after the chooser has filled its lists for the hook's WM_INITDIALOG.
thread_local LPCHOOSEFONTA t_font = nullptr;

LONG PointsOfHeight(LONG height) { return ((height < 0 ? -height : height) * 72 + 48) / 96; }

void FontListsFill(HWND dialog, const CHOOSEFONTA& cf) {
  const LOGFONTA& font = *cf.lpLogFont;
  if (font.lfFaceName[0]) {
    SendDlgItemMessageA(dialog, kFontFaces, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(font.lfFaceName));
    SendDlgItemMessageA(dialog, kFontFaces, CB_SETCURSEL, 0, 0);
  }
  for (const char* style : {"Normál", "Dőlt", "Félkövér", "Félkövér dőlt"}) {
    const std::string text = cp1250::FromUtf8(style);
    SendDlgItemMessageA(dialog, kFontStyles, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  SendDlgItemMessageA(dialog, kFontStyles, CB_SETCURSEL, font.lfWeight >= FW_BOLD ? 2 : 0, 0);
  for (const char* size : kFontPointSizes)
    SendDlgItemMessageA(dialog, kFontSizes, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(size));
  // The size starts from the font record when the chooser is told to, as the system's does.
  if (cf.Flags & CF_INITTOLOGFONTSTRUCT) {
    char points[16];
    std::snprintf(points, sizeof points, "%ld", static_cast<long>(PointsOfHeight(font.lfHeight)));
    if (SendDlgItemMessageA(dialog, kFontSizes, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                            reinterpret_cast<LPARAM>(points)) == CB_ERR)
      SetDlgItemTextA(dialog, kFontSizes, points);
  }
  const bool effects = (cf.Flags & CF_EFFECTS) != 0;
  for (int id : {kFontStrikeOut, kFontUnderline, kFontEffects, kFontColourLabel, kFontColours})
    if (HWND control = GetDlgItem(dialog, id)) ShowWindow(control, effects ? SW_SHOW : SW_HIDE);
  if (HWND apply = GetDlgItem(dialog, kFontApply)) ShowWindow(apply, (cf.Flags & CF_APPLY) ? SW_SHOW : SW_HIDE);
}

INT_PTR CALLBACK FontTemplateProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!t_font || !t_font->lpfnHook) return FALSE;
  if (message == WM_INITDIALOG) FontListsFill(dialog, *t_font);
  return static_cast<INT_PTR>(t_font->lpfnHook(dialog, message, wParam, lParam));
}

std::string TemplateLabel(LPCSTR name) {
  if (IS_INTRESOURCE(name)) return "#" + std::to_string(reinterpret_cast<uintptr_t>(name));
  return name ? name : "";
}

}  // namespace
}  // namespace platform::user

using namespace platform::user;

TARVO_EXPORT BOOL GetOpenFileNameA(LPOPENFILENAMEA lpofn) { return RunFileDialog(lpofn, false); }
TARVO_EXPORT BOOL GetSaveFileNameA(LPOPENFILENAMEA lpofn) { return RunFileDialog(lpofn, true); }

TARVO_EXPORT DWORD CommDlgExtendedError(void) { return t_commonError; }

TARVO_EXPORT LPITEMIDLIST SHBrowseForFolderA(LPBROWSEINFOA lpbi) { return RunFolderBrowser(lpbi); }

TARVO_EXPORT BOOL SHGetPathFromIDListA(LPCITEMIDLIST pidl, LPSTR pszPath) {
  if (!pidl || !pszPath) return FALSE;
  std::snprintf(pszPath, MAX_PATH, "%s", pidl->path);
  return pszPath[0] != 0;
}

TARVO_EXPORT void CoTaskMemFree(void* pv) { std::free(pv); }

TARVO_EXPORT BOOL ChooseColorA(LPCHOOSECOLORA lpcc) {
  t_commonError = 0;
  if (!lpcc || lpcc->lStructSize != sizeof(CHOOSECOLORA)) {
    t_commonError = CDERR_STRUCTSIZE;
    return FALSE;
  }
  HWND hook = OpenHookDialog(lpcc->hwndOwner, (lpcc->Flags & CC_ENABLEHOOK) != 0, lpcc->lpfnHook,
                             reinterpret_cast<LPARAM>(lpcc), "Szín"_cp);
  auto answer = AutomationNextCommonAnswer("ChooseColorA");
  const BOOL chosen = answer && !answer->cancel;
  if (chosen) lpcc->rgbResult = answer->color & 0xFFFFFF;
  char text[24] = "";
  if (chosen) std::snprintf(text, sizeof text, "RGB(%u,%u,%u)", static_cast<unsigned>(lpcc->rgbResult & 0xFF),
                            static_cast<unsigned>((lpcc->rgbResult >> 8) & 0xFF),
                            static_cast<unsigned>((lpcc->rgbResult >> 16) & 0xFF));
  AutomationRecord(AUTOMATION_COMMON_DIALOG, "ChooseColorA", "", text, lpcc->Flags, chosen);
  if (hook) DestroyWindow(hook);
  return chosen;
}

TARVO_EXPORT BOOL ChooseFontA(LPCHOOSEFONTA lpcf) {
  t_commonError = 0;
  if (!lpcf || lpcf->lStructSize != sizeof(CHOOSEFONTA)) {
    t_commonError = CDERR_STRUCTSIZE;
    return FALSE;
  }
  if (!lpcf->lpLogFont) {
    t_commonError = CDERR_INITIALIZATION;
    return FALSE;
  }
  if ((lpcf->Flags & CF_LIMITSIZE) && lpcf->nSizeMax < lpcf->nSizeMin) {
    t_commonError = CFERR_MAXLESSTHANMIN;
    return FALSE;
  }
  // A caller's template is the dialog, its hook the procedure: what the hook sets up on
  // it is there, shown, for the script's handler of that template to see.
  HWND hook = nullptr;
  const LPCHOOSEFONTA outer = t_font;
  if ((lpcf->Flags & CF_ENABLETEMPLATE) && (lpcf->Flags & CF_ENABLEHOOK) && lpcf->lpfnHook) {
    t_font = lpcf;
    hook = CreateFromTemplate(lpcf->hInstance, lpcf->lpTemplateName, lpcf->hwndOwner, FontTemplateProc,
                              reinterpret_cast<LPARAM>(lpcf), false);
    if (!hook) {
      t_font = outer;
      t_commonError = CDERR_FINDRESFAILURE;
      return FALSE;
    }
    ShowWindow(hook, SW_SHOW);
    const std::string label = TemplateLabel(lpcf->lpTemplateName);
    const DialogAnswer look = AutomationDialogAnswerFor(label);
    if (look.named && look.handler) look.handler(hook, label.c_str(), look.context);
  } else {
    hook = OpenHookDialog(lpcf->hwndOwner, (lpcf->Flags & CF_ENABLEHOOK) != 0, lpcf->lpfnHook,
                          reinterpret_cast<LPARAM>(lpcf), "Betűtípus"_cp);
  }
  auto answer = AutomationNextCommonAnswer("ChooseFontA");
  const BOOL chosen = answer && !answer->cancel;
  if (chosen) {
    *lpcf->lpLogFont = answer->font;
    const LONG height = answer->font.lfHeight < 0 ? -answer->font.lfHeight : answer->font.lfHeight;
    lpcf->iPointSize = static_cast<INT>((height * 720 + 48) / 96);  // tenths of a point at 96 dpi
    if (lpcf->Flags & CF_EFFECTS) lpcf->rgbColors = answer->color & 0xFFFFFF;
    lpcf->nFontType = static_cast<WORD>(SCREEN_FONTTYPE |
                                        (answer->font.lfWeight >= FW_BOLD ? BOLD_FONTTYPE : REGULAR_FONTTYPE) |
                                        (answer->font.lfItalic ? ITALIC_FONTTYPE : 0));
  }
  AutomationRecord(AUTOMATION_COMMON_DIALOG, "ChooseFontA", "",
                   chosen ? std::string(answer->font.lfFaceName, strnlen(answer->font.lfFaceName, LF_FACESIZE))
                          : std::string(),
                   lpcf->Flags, chosen);
  if (hook) DestroyWindow(hook);
  t_font = outer;
  return chosen;
}

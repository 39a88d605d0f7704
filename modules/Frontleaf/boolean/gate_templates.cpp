// Gate templates of the Boolean editor.
#include "boolean/gate_templates.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "block_dialogs.h"
#include "boolean/editor_state.h"
#include "boolean/element_create.h"
#include "boolean/element_place.h"
#include "boolean/gate_dialog.h"
#include "dialog_place.h"
#include "frame/module_root.h"
#include "frame/module_shell.h"
#include "frame/paste_scale.h"
#include "frame/previews.h"
#include "frame/xml_file.h"
#include "record_api.h"
#include "volmarkmain.h"
#include "win32_file.h"
#include "win32_user_commdlg.h"

using namespace modulekit;

namespace {

constexpr char kComment[] = "TarvoCAD VOLMARK: Boolean Clc Elem: V8.50.120306";
constexpr int32_t kSaveTitle = 4006, kOpenTitle = 4007, kReplaceQuestion = 4008;
constexpr int32_t kStopIcon = 0x10, kYesNo = 4;

// The flags a template keeps, in the order of its State element.
struct TemplateFlag {
  const char* name;
  uint32_t bit;
};
constexpr TemplateFlag kFlags[] = {{"Own", kFlagOwnAttrib},        {"Standard", 0x20},
                                   {"Header", kFlagHeader},        {"InOutText", kFlagInputOutput},
                                   {"HeaderFill", kFlagHeaderFill}, {"BodyFill", kFlagBodyFill},
                                   {"SizeFix", kFlagXSizeFixid},   {"Description", kFlagDescrition},
                                   {"GateFooter", kFlagOutSideGate}, {"Function", kFlagWiewFunction},
                                   {"Type", kFlagWiewType}};

template <size_t N>
std::string FieldText(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

// One element with its text on the line of its start tag.
int TextElement(const char* name, const std::string& text) {
  if (xml::Begin(name, "") != 0 || xml::WriteStatment(text.c_str(), 0) != 0) return 1;
  return xml::End(name, 0);
}

int OutputElement(const std::string& name, const std::string& description) {
  if (description.empty()) return TextElement("Output", name);
  if (xml::Begin("Output", "") != 0 || xml::WriteStatment(name.c_str(), 1) != 0) return 1;
  if (TextElement("Description", description) != 0) return 1;
  return xml::End("Output", 1);
}

int StateElement(uint32_t flags) {
  char attributes[512] = {};
  bool any = false;
  for (const TemplateFlag& f : kFlags) {
    if (!(flags & f.bit)) continue;
    if (xml::AddAttrib(attributes, f.name, "On", sizeof attributes) != 0) return 1;
    any = true;
  }
  return any ? xml::XmlEmptyElementWrite("State", attributes) : 0;
}

int SizeElement(const GraphicBlock& g) {
  char attributes[256] = {}, value[32];
  std::snprintf(value, sizeof value, "%.2f", static_cast<double>(g.Grid));
  if (xml::AddAttrib(attributes, "Grid", value, sizeof attributes) != 0) return 1;
  if (g.Flags & kFlagHeader) {
    std::snprintf(value, sizeof value, "%i", static_cast<int>(g.HeaderY));
    if (xml::AddAttrib(attributes, "Header", value, sizeof attributes) != 0) return 1;
  }
  if (g.Flags & kFlagXSizeFixid) {
    std::snprintf(value, sizeof value, "%i", static_cast<int>(g.XSize));
    if (xml::AddAttrib(attributes, "Fix", value, sizeof attributes) != 0) return 1;
  }
  return xml::XmlEmptyElementWrite("Size", attributes);
}

int Body(const BooleanElementRecord& r) {
  const BooleanBlock& b = r.boolean;
  const GraphicBlock& g = r.graphic;
  const uint32_t flags = g.Flags;
  if (xml::Header() != 0 || xml::Comment(kComment) != 0 || xml::Begin("Boolean", "") != 0) return 1;
  if (TextElement("Name", FieldText(b.Name)) != 0) return 1;
  if (b.Function[0] && TextElement("Function", FieldText(b.Function)) != 0) return 1;
  if (b.Type[0] && TextElement("Type", FieldText(b.Type)) != 0) return 1;
  const int32_t inputs = std::min(std::max(b.InputCount, 0), kBooleanMaxPins);
  const int32_t outputs = std::min(std::max(b.OutputCount, 0), kBooleanMaxPins);
  for (int32_t i = 0; i < inputs; ++i)
    if (TextElement("Input", FieldText(r.inputNames.names[i])) != 0) return 1;
  for (int32_t j = 0; j < outputs; ++j)
    if (OutputElement(FieldText(r.outputNames.names[j]), FieldText(r.description.texts[j])) != 0) return 1;
  if (StateElement(flags) != 0 || SizeElement(g) != 0) return 1;
  if (xml::XmlLineAttribWrite("BoardLine", g.BoardLine) != 0) return 1;
  if ((flags & kFlagHeader) && xml::XmlLineAttribWrite("HeaderLine", g.HeaderLine) != 0) return 1;
  if (xml::XmlLineAttribWrite("SLine", g.SLine) != 0) return 1;
  if ((flags & kFlagHeader) && xml::XmlTextAttribWrite("HeaderText", g.HeaderText) != 0) return 1;
  if ((flags & kFlagInputOutput) && xml::XmlTextAttribWrite("InputText", g.InputText) != 0) return 1;
  if ((flags & kFlagDescrition) && xml::XmlTextAttribWrite("OutputText", g.OutputText) != 0) return 1;
  if ((flags & kFlagHeader) && xml::XmlBrushAttribWrite("HeaderBrush", g.HeaderBrush) != 0) return 1;
  if ((flags & kFlagBodyFill) && xml::XmlBrushAttribWrite("BodyBrush", g.BodyBrush) != 0) return 1;
  if ((flags & kFlagWiewFunction) && xml::XmlTextAttribWrite("FunctionText", g.FunctionText) != 0) return 1;
  if ((flags & kFlagWiewType) && xml::XmlTextAttribWrite("TypeText", g.TypeText) != 0) return 1;
  return xml::End("Boolean", 1);
}

// An element's text up to the next tag, without the line breaks and tabs that stand
// around a text written on a line of its own.
bool ElementText(std::string& out) {
  char text[1024] = {};
  int found = 0;
  xml::TagTextRead(text, &found, sizeof text);
  out = text;
  const size_t first = out.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) {
    out.clear();
  } else {
    out = out.substr(first, out.find_last_not_of(" \t\r\n") - first + 1);
  }
  return found != 0;
}

template <size_t N>
void FieldSet(char (&field)[N], const std::string& text) {
  BooleanTextSet(field, text.c_str());
}

bool EndTagIs(const char* name) {
  char tag[64] = {};
  int closing = 0;
  return xml::TagNameRead(tag, &closing, sizeof tag) == 0 && closing && std::strcmp(tag, name) == 0;
}

void StateRead(const char* attributes, GraphicBlock& g) {
  g.Flags = 0;
  for (const TemplateFlag& f : kFlags) {
    char value[4] = {};
    xml::AttribTextGet(attributes, f.name, value, sizeof value, "Off");
    if (std::strcmp(value, "On") == 0) g.Flags |= f.bit;
  }
}

void SizeRead(const char* attributes, GraphicBlock& g) {
  double grid = 0.5;
  xml::AttribDoubleGet(attributes, "Grid", &grid, 0.5, 0.5, 10);
  g.Grid = grid;
  int32_t value = 1;
  if (g.Flags & kFlagHeader) {
    xml::AttribIntGet(attributes, "Header", &value, 1, 1, 10);
    g.HeaderY = value;
  }
  if (g.Flags & kFlagXSizeFixid) {
    value = 4;
    xml::AttribIntGet(attributes, "Fix", &value, 4, 4, 50);
    g.XSize = value;
  }
}

// One attribute block of the packed record named by its tag. The block is read through a
// copy, as the packed field cannot be bound to a reference.
template <typename Attrib>
struct AttribSlot {
  const char* name;
  Attrib GraphicBlock::*field;
};

template <typename Attrib, std::size_t N>
bool AttribSlotRead(const char* name, const char* attributes, GraphicBlock& g,
                    const AttribSlot<Attrib> (&slots)[N], void (*read)(const char*, Attrib&)) {
  for (const AttribSlot<Attrib>& s : slots) {
    if (std::strcmp(name, s.name) != 0) continue;
    Attrib a = g.*s.field;
    read(attributes, a);
    g.*s.field = a;
    return true;
  }
  return false;
}

void AttributesRead(const char* name, const char* attributes, GraphicBlock& g) {
  static constexpr AttribSlot<LineAttrib> kLines[] = {
      {"BoardLine", &GraphicBlock::BoardLine}, {"HeaderLine", &GraphicBlock::HeaderLine}, {"SLine", &GraphicBlock::SLine}};
  static constexpr AttribSlot<TextAttrib> kTexts[] = {{"HeaderText", &GraphicBlock::HeaderText},
                                                      {"InputText", &GraphicBlock::InputText},
                                                      {"OutputText", &GraphicBlock::OutputText},
                                                      {"FunctionText", &GraphicBlock::FunctionText},
                                                      {"TypeText", &GraphicBlock::TypeText}};
  static constexpr AttribSlot<BrushAttrib> kBrushes[] = {{"HeaderBrush", &GraphicBlock::HeaderBrush},
                                                         {"BodyBrush", &GraphicBlock::BodyBrush}};
  if (std::strcmp(name, "State") == 0) return StateRead(attributes, g);
  if (std::strcmp(name, "Size") == 0) return SizeRead(attributes, g);
  if (AttribSlotRead(name, attributes, g, kLines, xml::XmlLineAttribRead)) return;
  if (AttribSlotRead(name, attributes, g, kTexts, xml::XmlTextAttribRead)) return;
  AttribSlotRead(name, attributes, g, kBrushes, xml::XmlBrushAttribRead);
}

// The tags after the name; 0 at the Boolean end tag or a break of the layout, 1 when the
// file ends first.
int32_t TagsRead(BooleanElementRecord& r) {
  BooleanBlock& b = r.boolean;
  std::string opened;
  bool sized = false;  // without a Size element the grid is the smallest one
  for (;;) {
    char name[64] = {}, attributes[2048] = {};
    int closing = 0;
    if (xml::GetTagWithAttributes(name, &closing, sizeof name, attributes, sizeof attributes) != 0) return 1;
    if (attributes[0]) {
      sized = sized || std::strcmp(name, "Size") == 0;
      AttributesRead(name, attributes, r.graphic);
      continue;
    }
    if (closing) {
      if (std::strcmp(name, "Boolean") == 0) {
        b.ElementType = kBooleanBox;
        if (!sized) r.graphic.Grid = 0.5;
        return 0;
      }
      if (opened.empty() || opened != name) return 0;
      if (opened == "Input" && b.InputCount < kBooleanMaxPins) ++b.InputCount;
      if (opened == "Output" && b.OutputCount < kBooleanMaxPins) ++b.OutputCount;
      continue;
    }
    std::string text;
    const std::string tag = name;
    if (tag == "Description") {
      const bool had = ElementText(text);
      if (b.OutputCount < kBooleanMaxPins) FieldSet(r.description.texts[b.OutputCount], text);
      if (had && !EndTagIs("Description")) return 0;
      continue;
    }
    if (tag != "Input" && tag != "Output" && tag != "Function" && tag != "Type") continue;
    ElementText(text);
    opened = tag;
    if (tag == "Input" && b.InputCount < kBooleanMaxPins) FieldSet(r.inputNames.names[b.InputCount], text);
    if (tag == "Output" && b.OutputCount < kBooleanMaxPins) FieldSet(r.outputNames.names[b.OutputCount], text);
    if (tag == "Function") FieldSet(b.Function, text);
    if (tag == "Type") FieldSet(b.Type, text);
  }
}

void Clear(BooleanElementRecord& r) {
  r.boolean = BooleanBlock{};
  r.graphic = GraphicBlock{};
  r.inputNames = PinNameBlock{};
  r.outputNames = PinNameBlock{};
  r.description = DescriptionBlock{};
}

// The process's current folder (and so its drive) kept around a file dialog.
class CurrentFolderKept {
 public:
  CurrentFolderKept() { GetCurrentDirectoryA(sizeof folder_, folder_); }
  ~CurrentFolderKept() {
    if (folder_[0]) SetCurrentDirectoryA(folder_);
  }
  CurrentFolderKept(const CurrentFolderKept&) = delete;
  CurrentFolderKept& operator=(const CurrentFolderKept&) = delete;

 private:
  char folder_[MAX_PATH] = {};
};

// The folder part of a chosen path with its closing backslash, and the file name without
// its extension.
void PathSplit(const char* path, const OPENFILENAMEA& ofn, char* folder, size_t folderSize, char* name,
               size_t nameSize) {
  const size_t fileAt = ofn.nFileOffset;
  std::snprintf(folder, folderSize, "%.*s", static_cast<int>(fileAt), path);
  const char* file = path + fileAt;
  const char* dot = std::strrchr(file, '.');
  const size_t n = dot ? static_cast<size_t>(dot - file) : std::strlen(file);
  std::snprintf(name, nameSize, "%.*s", static_cast<int>(n), file);
}

std::string ModuleText(int32_t id) {
  char text[256] = {};
  LoadStringA(ModuleResourceInstance(), static_cast<UINT>(id), text, sizeof text);
  return text;
}

constexpr char kFilter[] = "Kapusablonok (*.Clc)\0*.Clc\0\0";

OPENFILENAMEA FileDialogSetup(HWND owner, char* file, const char* folder, const std::string& title,
                              LPOFNHOOKPROC hook, DWORD flags) {
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  ofn.hInstance = ModuleResourceInstance();
  ofn.lpstrFilter = kFilter;
  ofn.lpstrFile = file;
  ofn.nMaxFile = MAX_PATH;
  ofn.lpstrInitialDir = folder;
  ofn.lpstrTitle = title.c_str();
  ofn.lpstrDefExt = "Clc";
  ofn.Flags = OFN_EXPLORER | OFN_ENABLEHOOK | OFN_ENABLETEMPLATE | OFN_HIDEREADONLY | flags;
  ofn.lpTemplateName = kTemplateDialogName;
  ofn.lpfnHook = hook;
  return ofn;
}

void ProposedName(const char* name, char* file) {
  char replaced[MAX_PATH] = {};
  std::snprintf(replaced, sizeof replaced, "%s", name);
  xml::FileNameCharsReplace(replaced);
  std::snprintf(file, MAX_PATH, "%.250s.Clc", replaced);
}

void StartFolder(const char* kept, char* folder) {
  if (kept[0]) std::snprintf(folder, MAX_PATH, "%s", kept);
  else TemplateDefaultFolder(folder, MAX_PATH);
}

// The preview blocks of the open dialog.
BooleanElementRecord& HookPreview() {
  static BooleanElementRecord record;
  return record;
}

double& PreviewBox(int i) {
  static double box[4] = {};
  return box[i];
}

void ExtentGrow(double grid) {
  BaseState* base = ModuleBaseState();
  if (!base) return;
  base->PasteFrame[0] -= grid;
  base->PasteFrame[1] -= grid;
  base->PasteFrame[2] += grid;
  base->PasteFrame[3] += grid;
}

void BoxDraw(const BooleanElementRecord& r) {
  BooleanElementGraphicsDraw(1, r.boolean, r.graphic, r.inputNames, r.outputNames, r.description);
}

}  // namespace

void TemplateDefaultFolder(char* out, size_t size) {
  const std::string folder = std::string(ModuleInstallRoot()) + "TarvoWin32\\Template\\";
  CreateDirectoryA(folder.c_str(), nullptr);
  const std::string templates = folder + "Boolean";
  CreateDirectoryA(templates.c_str(), nullptr);
  std::snprintf(out, size, "%s\\", templates.c_str());
}

void TemplatePathMake(const char* folder, const char* name, char* out) {
  char base[MAX_PATH] = {};
  if (folder && folder[0]) std::snprintf(base, sizeof base, "%s", folder);
  else TemplateDefaultFolder(base, sizeof base);
  const std::string path = std::string(base) + (name ? name : "") + ".Clc";
  std::snprintf(out, MAX_PATH, "%s", path.c_str());
}

int32_t TemplateWrite(HWND owner, const char* folder, const char* name, const BooleanElementRecord& record) {
  char path[MAX_PATH];
  TemplatePathMake(folder, name, path);
  xml::XmlErrorWindowSet(owner);
  if (xml::Open(path) != 0) {
    xml::XmlErrorWindowSet(nullptr);
    return 0;
  }
  const int failed = Body(record);
  const int closeFailed = xml::Close();
  xml::XmlErrorWindowSet(nullptr);
  return failed == 0 && closeFailed == 0 ? 1 : 0;
}

int32_t TemplateRead(HWND owner, const char* path, BooleanElementRecord& record) {
  Clear(record);
  xml::XmlErrorWindowSet(owner);
  int writable = 0;
  if (xml::OpenRead(path, &writable) != 0) {
    xml::XmlErrorWindowSet(nullptr);
    return 0;
  }
  int32_t result = 0;
  if (xml::GetTagName("Boolean") == 0 && xml::GetTagName("Name") == 0) {
    std::string name;
    const bool had = ElementText(name);
    FieldSet(record.boolean.Name, name);
    if (!had || EndTagIs("Name")) result = TagsRead(record);
  }
  xml::Close();
  xml::XmlErrorWindowSet(nullptr);
  return result;
}

int32_t TemplateOpenDialog(HWND owner) {
  BooleanSettings& s = BooleanEditor().settings;
  char file[MAX_PATH] = {}, folder[MAX_PATH] = {};
  ProposedName(s.ClcName, file);
  StartFolder(s.ClcPath, folder);
  const std::string title = ModuleText(kOpenTitle);
  OPENFILENAMEA ofn = FileDialogSetup(owner, file, folder, title, TemplateOpenHookProc,
                                      OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST);
  BOOL chosen;
  {
    const CurrentFolderKept kept;
    chosen = GetOpenFileNameA(&ofn);
  }
  if (!chosen) return 0;
  std::memset(s.ClcName, 0, sizeof s.ClcName);
  std::memset(s.ClcPath, 0, sizeof s.ClcPath);
  PathSplit(file, ofn, s.ClcPath, sizeof s.ClcPath, s.ClcName, sizeof s.ClcName);
  return 1;
}

void TemplateSaveDialog(HWND owner, const BooleanElementRecord& record) {
  BooleanSettings& s = BooleanEditor().settings;
  char file[MAX_PATH] = {}, folder[MAX_PATH] = {};
  char gate[sizeof record.boolean.Name + 1] = {};
  std::memcpy(gate, record.boolean.Name, sizeof record.boolean.Name);
  ProposedName(gate, file);
  StartFolder(s.SavePath, folder);
  const std::string title = ModuleText(kSaveTitle);
  OPENFILENAMEA ofn = FileDialogSetup(owner, file, folder, title, TemplateSaveHookProc, 0);
  BOOL chosen;
  {
    const CurrentFolderKept kept;
    chosen = GetSaveFileNameA(&ofn);
  }
  if (!chosen) return;
  char name[MAX_PATH] = {};
  std::memset(s.SavePath, 0, sizeof s.SavePath);
  PathSplit(file, ofn, s.SavePath, sizeof s.SavePath, name, sizeof name);
  if (!s.ClcPath[0] && !s.ClcName[0]) {
    std::snprintf(s.ClcPath, sizeof s.ClcPath, "%s", s.SavePath);
    std::snprintf(s.ClcName, sizeof s.ClcName, "%s", name);
  }
  TemplateWrite(owner, s.SavePath, name, record);
}

UINT_PTR CALLBACK TemplateOpenHookProc(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
    case WM_HELP:
      return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item && item->CtlID == static_cast<UINT>(kTemplatePreviewControl))
        TemplateHookPreviewPaint(dialog, kTemplatePreviewControl, HookPreview());
      return TRUE;
    }
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (!header) return FALSE;
      if (header->code == CDN_INITDONE) {
        DialogBoxKozepre(ModuleMainWindow(), GetParent(dialog));
        const BooleanSettings& s = BooleanEditor().settings;
        char path[MAX_PATH];
        TemplatePathMake(s.ClcPath, s.ClcName, path);
        HookPreview() = BooleanElementRecord{};
        if (s.ClcName[0] && xml::FileExists(path)) TemplateRead(dialog, path, HookPreview());
        return FALSE;
      }
      if (header->code == CDN_SELCHANGE) {
        char path[520] = {};
        SendMessageA(GetParent(dialog), CDM_GETFILEPATH, sizeof path, reinterpret_cast<LPARAM>(path));
        const DWORD attributes = GetFileAttributesA(path);
        if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
          TemplateRead(dialog, path, HookPreview());
          InvalidateRect(GetDlgItem(dialog, kTemplatePreviewControl), nullptr, TRUE);
        }
      }
      return FALSE;
    }
    default: return FALSE;
  }
}

UINT_PTR CALLBACK TemplateSaveHookProc(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
    case WM_HELP:
      return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item && item->CtlID == static_cast<UINT>(kTemplatePreviewControl))
        BlokkExamplePaint(dialog, kTemplatePreviewControl, 1);
      return TRUE;
    }
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const OFNOTIFYA*>(lParam);
      if (!header) return FALSE;
      if (header->hdr.code == CDN_INITDONE) {
        DialogBoxKozepre(ModuleMainWindow(), GetParent(dialog));
        return FALSE;
      }
      if (header->hdr.code != CDN_FILEOK) return FALSE;
      char path[520] = {};
      SendMessageA(GetParent(dialog), CDM_GETFILEPATH, sizeof path, reinterpret_cast<LPARAM>(path));
      if (!path[0] || !xml::FileExists(path)) return FALSE;
      if (VolmarkBoxQuestion(dialog, ModuleResourceInstance(), kReplaceQuestion, path, kStopIcon, kYesNo) == IDYES)
        return FALSE;
      SetWindowLongPtrA(dialog, DWLP_MSGRESULT, 1);
      return TRUE;
    }
    default: return FALSE;
  }
}

void TemplatePreviewRender(const BooleanElementRecord& record) {
  BooleanEditorState& e = BooleanEditor();
  RecordBufferDesc* previous = nullptr;
  const bool switched = e.gateMemoryReserved;
  if (switched) {
    DrawingDataAdressExt(&e.gateMemory, 0);
    previous = PasteDataAdressExt(&e.gateMemory, 1);
  }
  Sort_grafik_layers_clear();
  if (record.boolean.ElementType == kBooleanBox) {
    BoxDraw(record);
    ExtentGrow(GateDialogTemplate().graphic.Grid);
    if (const BaseState* base = ModuleBaseState())
      for (int i = 0; i < 4; ++i) PreviewBox(i) = base->PasteFrame[i];
  }
  if (switched && previous) PasteDataAdressExt(previous, 1);
  DrawingDataAdress(1);
}

void TemplateButtonPaint(HWND window, int32_t controlId) {
  BooleanEditorState& e = BooleanEditor();
  BaseState* base = ModuleBaseState();
  const uint32_t background = base ? base->BackgroundColor : 0;
  RecordBufferDesc* previous = nullptr;
  if (e.gateMemoryReserved) {
    DrawingDataAdressExt(&e.gateMemory, 0);
    previous = PasteDataAdressExt(&e.gateMemory, 1);
  }
  const ApplDllVezMu* host = ModuleHost();
  const bool projectOpen = host && host->EditAllowed != 0;
  if (base) {
    if (GateDialogTemplate().boolean.ElementType == kBooleanBox) {
      for (int i = 0; i < 4; ++i) base->PasteFrame[i] = PreviewBox(i);
      if (!projectOpen) base->BackgroundColor = GetSysColor(COLOR_BTNFACE);
    } else {
      base->BackgroundColor = GetSysColor(COLOR_BTNFACE);
    }
  }
  PasteButtonDraw(window, controlId, 0);
  if (previous) PasteDataAdressExt(previous, 1);
  DrawingDataAdress(1);
  if (base) base->BackgroundColor = background;
}

void TemplateHookPreviewPaint(HWND window, int32_t controlId, const BooleanElementRecord& record) {
  if (controlId != kTemplatePreviewControl) return;
  const PasteScaleKept scales(1.0);
  DrawingDataAdress(0);
  Sort_grafik_layers_clear();
  if (record.boolean.ElementType == kBooleanBox) {
    BoxDraw(record);
    ExtentGrow(record.graphic.Grid);
  }
  DrawingDataAdress(1);
  BlokkExamplePaint(window, controlId, 1);
}

// The redirection template files, written and read with the module's XML routines.
#include "blocks/redirect_templates.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "blocks/redirect_catalogue.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "frame/xml_file.h"

using namespace modulekit;

namespace circuit {

namespace {

constexpr char kDevicesFile[] = "BlocksDevices.Block";
constexpr char kSymbolsFile[] = "BlocksSymbols.Block";
constexpr char kDevicesVersion[] = "TarvoCAD VOLMARK: Block Devices ReDirect: V9.04.150401";
constexpr char kSymbolsVersion[] = "TarvoCAD VOLMARK: Block Symbols ReDirect: V9.04.150401";

// The XML routines' messages belong to the main window while a template is worked on.
class XmlOwner {
 public:
  XmlOwner() {
    const ApplDllVezMu* host = ModuleHost();
    xml::XmlErrorWindowSet(host ? host->MainWindowHandle : nullptr);
  }
  ~XmlOwner() { xml::XmlErrorWindowSet(nullptr); }
};

int NumberAttrib(char* attrs, size_t size, int32_t number) {
  char value[16];
  std::snprintf(value, sizeof value, "%i", number);
  attrs[0] = 0;
  return xml::AddAttrib(attrs, "N", value, static_cast<int>(size));
}

// One redirection: the source element holding the empty "To" with the target.
int RedirectWrite(const char* element, int32_t source, int32_t target) {
  char attrs[32];
  if (NumberAttrib(attrs, sizeof attrs, source) || xml::Begin(element, attrs)) return 1;
  if (NumberAttrib(attrs, sizeof attrs, target) || xml::XmlEmptyElementWrite("To", attrs)) return 1;
  return xml::End(element, 1);
}

template <typename Entries>
int RedirectsWrite(const char* group, const char* element, const Entries& entries) {
  if (xml::Begin(group, "")) return 1;
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].redirect > 0 && RedirectWrite(element, static_cast<int32_t>(i + 1), entries[i].redirect)) return 1;
  return xml::End(group, 1);
}

// The empty file: the declaration, the version and the empty groups.
int EmptyTemplateWrite(const char* path, const char* version, const char* first, const char* second) {
  if (xml::Open(path)) return 1;
  int failed = xml::Header() || xml::Comment(version);
  if (!failed) failed = xml::Begin(first, "") || xml::End(first, 1);
  if (!failed && second) failed = xml::Begin(second, "") || xml::End(second, 1);
  xml::Close();
  return failed;
}

enum class Kind { kNone, kType, kData, kSymbol };


// The redirections of the file; `apply` takes (kind, index, target).
template <typename Apply>
void TemplateReadInto(const char* path, const char* stopGroup, size_t firstSize, size_t secondSize,
                      const char* firstElement, const char* secondElement, Apply apply) {
  int writable = 0;
  if (xml::OpenRead(path, &writable)) return;
  Kind kind = Kind::kNone;
  int32_t index = -1;
  char name[64], attrs[256];
  int closing = 0;
  auto limited = [](int32_t n, size_t size) { return std::clamp<int32_t>(n, 1, static_cast<int32_t>(size)); };
  while (xml::GetTagWithAttributes(name, &closing, sizeof name, attrs, sizeof attrs) == 0) {
    int32_t n = 0;
    if (closing) {
      if (std::strcmp(name, stopGroup) == 0) break;
      if (std::strcmp(name, "To") == 0 && attrs[0] && kind != Kind::kNone && index >= 0) {
        const size_t size = kind == Kind::kData ? secondSize : firstSize;
        if (xml::AttribIntGet(attrs, "N", &n, 0, INT32_MIN, INT32_MAX) && static_cast<size_t>(index) < size)
          apply(kind, index, limited(n, size));
        continue;
      }
      kind = Kind::kNone;
      index = -1;
      continue;
    }
    const bool first = std::strcmp(name, firstElement) == 0;
    const bool second = secondElement && std::strcmp(name, secondElement) == 0;
    if ((first || second) && attrs[0] && xml::AttribIntGet(attrs, "N", &n, 0, INT32_MIN, INT32_MAX)) {
      kind = first ? (secondElement ? Kind::kType : Kind::kSymbol) : Kind::kData;
      index = limited(n, first ? firstSize : secondSize) - 1;
    }
  }
  xml::Close();
}

}  // namespace

void RedirectTemplatePath(const char* name, char* out, size_t size) {
  const ApplDllVezMu* host = ModuleHost();
  BoundedStrCopy(out, host ? host->InstallationRoot : "", size);
  BoundedStrCat(out, "TarvoWin32\\Template\\", size);
  BoundedStrCat(out, name, size);
}

void DeviceTemplateRead() {
  RedirectCatalogue& cache = RedirectCache();
  if (cache.types.empty() && cache.datas.empty()) return;
  XmlOwner owner;
  char path[MAX_PATH];
  RedirectTemplatePath(kDevicesFile, path, sizeof path);
  if (!xml::FileExists(path) && EmptyTemplateWrite(path, kDevicesVersion, "Devices", "Datas")) return;
  TemplateReadInto(path, "Datas", cache.types.size(), cache.datas.size(), "Device", "Data",
                   [&](Kind kind, int32_t index, int32_t target) {
                     if (kind == Kind::kType) {
                       cache.types[index].redirect = cache.types[index].redirectAtLoad = target;
                     } else {
                       cache.datas[index].redirect = cache.datas[index].redirectAtLoad = target;
                     }
                   });
}

void SymbolTemplateRead() {
  RedirectCatalogue& cache = RedirectCache();
  if (cache.symbols.empty()) return;
  XmlOwner owner;
  char path[MAX_PATH];
  RedirectTemplatePath(kSymbolsFile, path, sizeof path);
  if (!xml::FileExists(path) && EmptyTemplateWrite(path, kSymbolsVersion, "Symbols", nullptr)) return;
  TemplateReadInto(path, "Symbols", cache.symbols.size(), 0, "Symbol", nullptr,
                   [&](Kind, int32_t index, int32_t target) {
                     cache.symbols[index].redirect = cache.symbols[index].redirectAtLoad =
                         static_cast<int16_t>(target);
                   });
}

void DeviceTemplateWrite() {
  const RedirectCatalogue& cache = RedirectCache();
  XmlOwner owner;
  char path[MAX_PATH];
  RedirectTemplatePath(kDevicesFile, path, sizeof path);
  if (xml::Open(path)) return;
  if (!xml::Header() && !xml::Comment(kDevicesVersion) && !RedirectsWrite("Devices", "Device", cache.types))
    RedirectsWrite("Datas", "Data", cache.datas);
  xml::Close();
}

void SymbolTemplateWrite() {
  const RedirectCatalogue& cache = RedirectCache();
  XmlOwner owner;
  char path[MAX_PATH];
  RedirectTemplatePath(kSymbolsFile, path, sizeof path);
  if (xml::Open(path)) return;
  if (!xml::Header() && !xml::Comment(kSymbolsVersion)) RedirectsWrite("Symbols", "Symbol", cache.symbols);
  xml::Close();
}

bool DeviceRedirectsChanged() {
  const RedirectCatalogue& c = RedirectCache();
  for (const auto& e : c.types)
    if (e.redirect != e.redirectAtLoad) return true;
  for (const auto& e : c.datas)
    if (e.redirect != e.redirectAtLoad) return true;
  return false;
}

bool SymbolRedirectsChanged() {
  for (const auto& e : RedirectCache().symbols)
    if (e.redirect != e.redirectAtLoad) return true;
  return false;
}

}  // namespace circuit

// Resource libraries: finding the exported resource record of a module handle (the
// dlopen handle LoadLibraryA gives), parsing its script once, and the Win32 calls that
// read strings and files from it.
#include "resource_library.h"

#include <dlfcn.h>
#include <link.h>
#include <strings.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "modules.h"
#include "win32_gdi.h"
#include "win32_user.h"

namespace platform::user {
namespace {

struct ResourceCache {
  std::mutex lock;
  // Keyed by the record's address; a library loaded later at the same address is told
  // apart by its stamp. Sets are never freed: handles given out stay readable.
  std::unordered_map<const TarvoResourceImage*, std::shared_ptr<ModuleResourceSet>> sets;
  std::vector<std::shared_ptr<ModuleResourceSet>> retired;  // replaced by a newer build
  std::unordered_set<const ResourceBytes*> handles;  // every HRSRC given out
};

ResourceCache& Cache() {
  static ResourceCache* cache = new ResourceCache;
  return *cache;
}

// The module's own resource record: dlsym also searches a module's dependencies,
// so the symbol must lie in the module itself.
const TarvoResourceImage* ImageOf(void* handle) {
  void* symbol = dlsym(handle, TARVO_RESOURCE_SYMBOL);
  if (!symbol) return nullptr;
  Dl_info info;
  link_map* owner = nullptr;
  if (!dladdr1(symbol, &info, reinterpret_cast<void**>(&owner), RTLD_DL_LINKMAP) ||
      owner != handle)
    return nullptr;
  const auto* image = static_cast<const TarvoResourceImage*>(symbol);
  if (image->magic != TARVO_RESOURCE_MAGIC || image->version != TARVO_RESOURCE_VERSION)
    return nullptr;
  return image;
}

std::shared_ptr<ModuleResourceSet> Parse(const TarvoResourceImage* image) {
  auto set = std::make_shared<ModuleResourceSet>();
  set->image = image;
  set->stamp = image->stamp;
  rc::ParseError error;
  if (!image->script ||
      !rc::ParseScript(std::string_view(image->script, image->scriptSize), set->script, error))
    return set;  // the build checked it; a damaged record reads as empty
  for (const rc::FileResource& f : set->script.files) {
    ResourceBytes bytes;
    for (uint64_t i = 0; i < image->fileCount; ++i)
      if (image->files[i].name && f.file == image->files[i].name) {
        bytes.bytes = image->files[i].bytes;
        bytes.size = static_cast<DWORD>(image->files[i].size);
      }
    // Windows keeps a bitmap resource without the file header ("BM" and 12 bytes).
    if (f.kind == rc::FileKind::Bitmap && bytes.size >= 14 && bytes.bytes[0] == 'B' &&
        bytes.bytes[1] == 'M') {
      bytes.bytes += 14;
      bytes.size -= 14;
    }
    set->files.push_back(bytes);
  }
  return set;
}

const rc::FileResource* FindFileOf(const ModuleResourceSet& set, LPCSTR name, LPCSTR type,
                                   size_t& index) {
  // Clips are typed by the name "AVI", as the animation control asks for them.
  if (!IS_INTRESOURCE(type)) {
    if (strcasecmp(type, RT_AVI) != 0) return nullptr;
    const rc::FileResource* f = set.script.FindFile(name, rc::FileKind::Avi);
    if (f) index = static_cast<size_t>(f - set.script.files.data());
    return f;
  }
  rc::FileKind kind;
  switch (reinterpret_cast<uintptr_t>(type)) {
    case 2: kind = rc::FileKind::Bitmap; break;
    case 3: case 14: kind = rc::FileKind::Icon; break;
    case 1: case 12: kind = rc::FileKind::Cursor; break;
    default: return nullptr;
  }
  const rc::FileResource* f = set.script.FindFile(name, kind);
  if (f) index = static_cast<size_t>(f - set.script.files.data());
  return f;
}

}  // namespace

std::shared_ptr<const ModuleResourceSet> ModuleResources(HMODULE module) {
  if (!module) module = platform::ProgramModule();
  void* handle = static_cast<void*>(module);
  if (!platform::IsLoadedModule(module)) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  const TarvoResourceImage* image = ImageOf(handle);
  if (!image) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  ResourceCache& c = Cache();
  {
    std::lock_guard<std::mutex> guard(c.lock);
    auto it = c.sets.find(image);
    if (it != c.sets.end() && it->second->stamp == image->stamp) return it->second;
  }
  // Parsed outside the lock; two threads racing on a first load both parse, one wins.
  std::shared_ptr<ModuleResourceSet> parsed = Parse(image);
  std::lock_guard<std::mutex> guard(c.lock);
  auto& slot = c.sets[image];
  if (!slot || slot->stamp != image->stamp) {
    if (slot) c.retired.push_back(std::move(slot));
    slot = std::move(parsed);
  }
  return slot;
}

}  // namespace platform::user

using platform::user::ModuleResources;

TARVO_EXPORT int LoadStringA(HINSTANCE hInstance, UINT uID, LPSTR lpBuffer, int cchBufferMax) {
  // Windows writes a terminator before the buffer when cchBufferMax is 0; we refuse.
  if (!lpBuffer || cchBufferMax <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  auto set = ModuleResources(hInstance);
  if (!set) return 0;
  auto it = set->script.strings.find(uID);
  // A string table cannot hold an empty string: Windows reads one as missing.
  if (it == set->script.strings.end() || it->second.empty()) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return 0;
  }
  const size_t n = std::min(it->second.size(), static_cast<size_t>(cchBufferMax - 1));
  std::memcpy(lpBuffer, it->second.data(), n);
  lpBuffer[n] = 0;
  return static_cast<int>(n);
}

TARVO_EXPORT HRSRC FindResourceA(HMODULE hModule, LPCSTR lpName, LPCSTR lpType) {
  auto set = ModuleResources(hModule);
  if (!set) return nullptr;
  size_t index = 0;
  if (!lpName || !lpType || !platform::user::FindFileOf(*set, lpName, lpType, index) ||
      !set->files[index].bytes) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  const platform::user::ResourceBytes* entry = &set->files[index];
  auto& c = platform::user::Cache();
  std::lock_guard<std::mutex> guard(c.lock);
  c.handles.insert(entry);
  return reinterpret_cast<HRSRC>(const_cast<platform::user::ResourceBytes*>(entry));
}

namespace {

const platform::user::ResourceBytes* KnownResource(HRSRC hResInfo) {
  auto* entry = reinterpret_cast<const platform::user::ResourceBytes*>(hResInfo);
  auto& c = platform::user::Cache();
  std::lock_guard<std::mutex> guard(c.lock);
  return c.handles.count(entry) ? entry : nullptr;
}

}  // namespace

TARVO_EXPORT HGLOBAL LoadResource(HMODULE, HRSRC hResInfo) {
  const platform::user::ResourceBytes* entry = KnownResource(hResInfo);
  if (!entry) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  // The data lies in the loaded library, read-only, as a Windows resource does.
  return const_cast<unsigned char*>(entry->bytes);
}

TARVO_EXPORT LPVOID LockResource(HGLOBAL hResData) { return hResData; }

TARVO_EXPORT DWORD SizeofResource(HMODULE, HRSRC hResInfo) {
  const platform::user::ResourceBytes* entry = KnownResource(hResInfo);
  if (!entry) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return 0;
  }
  return entry->size;
}

TARVO_EXPORT BOOL FreeResource(HGLOBAL) { return FALSE; }

TARVO_EXPORT BOOL EnumResourceNamesA(HMODULE hModule, LPCSTR lpType, ENUMRESNAMEPROCA lpEnumFunc, LONG_PTR lParam) {
  auto set = ModuleResources(hModule);
  if (!set) return FALSE;
  std::vector<const rc::ResourceName*> names;
  if (lpType == RT_DIALOG)
    for (const rc::Dialog& d : set->script.dialogs) names.push_back(&d.name);
  if (lpType == RT_MENU)
    for (const rc::Menu& m : set->script.menus) names.push_back(&m.name);
  if (names.empty() || !lpEnumFunc) {
    SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return FALSE;
  }
  for (const rc::ResourceName* name : names) {
    std::string text = name->text;
    LPSTR given = name->id ? reinterpret_cast<LPSTR>(static_cast<uintptr_t>(name->id)) : text.data();
    if (!lpEnumFunc(hModule, lpType, given, lParam)) break;
  }
  return TRUE;
}

TARVO_EXPORT HBITMAP LoadBitmapA(HINSTANCE hInstance, LPCSTR lpBitmapName) {
  HRSRC found = FindResourceA(hInstance, lpBitmapName, RT_BITMAP);
  if (!found) return nullptr;
  const auto* dib = static_cast<const uint8_t*>(LockResource(LoadResource(hInstance, found)));
  const DWORD size = SizeofResource(hInstance, found);
  BITMAPINFOHEADER h{};
  if (!dib || size < sizeof h) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  std::memcpy(&h, dib, sizeof h);
  const int64_t height = h.biHeight < 0 ? -static_cast<int64_t>(h.biHeight) : h.biHeight;
  const bool uncompressed = h.biCompression == BI_RGB || h.biCompression == BI_BITFIELDS;
  if (h.biSize < sizeof h || h.biSize > size || h.biWidth <= 0 || h.biWidth > 32768 ||
      height == 0 || height > 32768 || h.biPlanes != 1 || !uncompressed) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  const uint64_t colours = h.biClrUsed ? h.biClrUsed : (h.biBitCount <= 8 ? 1u << h.biBitCount : 0);
  const uint64_t masks = (h.biCompression == BI_BITFIELDS && h.biSize == sizeof h) ? 12 : 0;
  const uint64_t offset = h.biSize + masks + colours * 4;
  const uint64_t stride = ((static_cast<uint64_t>(h.biWidth) * h.biBitCount + 31) / 32) * 4;
  if (offset > size || size - offset < stride * static_cast<uint64_t>(height)) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  // The header is copied out: the bytes in the library carry no alignment.
  std::vector<uint64_t> info((offset + 7) / 8);
  std::memcpy(info.data(), dib, offset);
  HBITMAP bitmap = CreateBitmap(h.biWidth, static_cast<int>(height), 1, 32, nullptr);
  if (!bitmap) return nullptr;
  if (!SetDIBits(nullptr, bitmap, 0, static_cast<UINT>(height), dib + offset,
                 reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS)) {
    DeleteObject(bitmap);
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  return bitmap;
}

// The function type catalogue file: read in two passes (count, then copy), written whole.
#include "catalogue/function_catalogue.h"

#include <algorithm>
#include <cstring>

#include "base_utils.h"
#include "frame/ell.h"
#include "frame/list_routines.h"
#include "frame/module_root.h"
#include "frame/module_shell.h"
#include "frame/xml_file.h"
#include "functions/function_types.h"
#include "stores/record_text.h"
#include "text_table_sort.h"

using namespace modulekit;

namespace {

constexpr const char* kFileName = "ANSIFunctions.Msf";
constexpr const char* kRoot = "FunctionTypes";
constexpr const char* kElement = "Function";
constexpr const char* kComment = "TarvoCAD VOLMARK +Planwise system: Function types list: V8.50.101010";
constexpr int kCentralPathAt = 18, kPathSize = 64;
constexpr int32_t kSortLimit = 4096, kKeySlot = 73;

struct CatalogueFile {
  std::string path;
  bool open = false;
};
CatalogueFile g_file;

// The child elements of a Function and the fields they fill.
constexpr const char* kChildren[4] = {"ANSICode", "ANSIText", "Text", "IEClNode"};

char* ChildField(logicalnodes::FunctionTypeEntry& e, int child, size_t* size) {
  switch (child) {
    case 0: *size = sizeof e.ANSICode; return e.ANSICode;
    case 1: *size = sizeof e.ANSIText; return e.ANSIText;
    case 2: *size = sizeof e.Text; return e.Text;
    default: *size = sizeof e.IEClNode; return e.IEClNode;
  }
}

// One Function's children up to its end tag; false when the file ended first.
bool FunctionRead(logicalnodes::FunctionTypeEntry& e) {
  e = logicalnodes::FunctionTypeEntry{};
  for (;;) {
    char tag[1024];
    int closing = 0;
    if (xml::TagNameRead(tag, &closing, sizeof tag) != 0) return false;
    if (closing) {
      if (std::strcmp(tag, kElement) == 0) return true;
      continue;
    }
    for (int child = 0; child < 4; ++child) {
      if (std::strcmp(tag, kChildren[child]) != 0) continue;
      char text[1024];
      int found = 0;
      xml::TagTextRead(text, &found, sizeof text);
      size_t size = 0;
      char* field = ChildField(e, child, &size);
      std::memset(field, 0, size);
      if (found) std::memcpy(field, text, strnlen(text, size - 1));
    }
  }
}

// The Function elements with a code below the root, each handed to `take` while it
// returns true; the root's other elements are passed over.
template <typename Take>
void FunctionsWalk(Take take) {
  if (xml::GetTagName(kRoot) != 0) return;
  for (;;) {
    char tag[1024];
    int closing = 0;
    if (xml::TagNameRead(tag, &closing, sizeof tag) != 0) return;
    if (closing && std::strcmp(tag, kRoot) == 0) return;
    if (closing || std::strcmp(tag, kElement) != 0) continue;
    logicalnodes::FunctionTypeEntry e;
    const bool ended = !FunctionRead(e);
    if (e.ANSICode[0] && !take(e)) return;
    if (ended) return;
  }
}

std::string Field(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

int ChildWrite(const char* name, const char* text, size_t size) {
  const std::string value = Field(text, size);
  if (xml::Begin(name, "") != 0 || xml::WriteStatment(value.c_str(), 0) != 0) return 1;
  return xml::End(name, 0);
}

const char* KeyOf(const logicalnodes::FunctionTypeEntry& e, int32_t key, int32_t* length) {
  switch (key) {
    case kSortByText: *length = sizeof e.ANSIText; return e.ANSIText;
    case kSortByDescription: *length = sizeof e.Text; return e.Text;
    case kSortByClass: *length = sizeof e.IEClNode; return e.IEClNode;
    default: *length = sizeof e.ANSICode; return e.ANSICode;
  }
}

struct SortContext {
  std::vector<uint8_t> keys;
  std::vector<int32_t> index;
  int32_t length = 0;
};

int32_t KeyCompare(void* context, int32_t i, int32_t j) {
  auto* c = static_cast<SortContext*>(context);
  return NaturalTextCompare(&c->keys[static_cast<size_t>(c->index[static_cast<size_t>(i)]) * kKeySlot],
                            &c->keys[static_cast<size_t>(c->index[static_cast<size_t>(j)]) * kKeySlot], c->length);
}

void KeySwap(void* context, int32_t i, int32_t j) { IndexSwap(static_cast<SortContext*>(context)->index.data(), i, j); }

}  // namespace

FunctionCatalogueImage& FunctionCatalogue() {
  static FunctionCatalogueImage image;
  return image;
}

int32_t& FunctionCatalogueWritable() {
  static int32_t writable = 0;
  return writable;
}

int32_t& FunctionSelectionMode() {
  static int32_t mode = -1;
  return mode;
}

FunctionChoice*& FunctionSelectionResult() {
  static FunctionChoice* result = nullptr;
  return result;
}

std::string FunctionCataloguePath() {
  std::string folder;
  if (const Ell* ell = ModuleEll()) {
    if (ell->SingleLineProjectKind > 0 && ell->UtilityCentreFolder[0])
      folder = Field(ell->UtilityCentreFolder, sizeof ell->UtilityCentreFolder);
    else if (ell->SystemPaths)
      folder = Field(reinterpret_cast<const char*>(ell->SystemPaths) + kCentralPathAt, kPathSize);
  }
  if (folder.empty()) folder = std::string(ModuleInstallRoot()) + "TarvoWin32\\Central\\";
  if (folder.back() != '\\') folder += '\\';
  return folder + kFileName;
}

int FunctionCatalogueRead(HWND owner) {
  int32_t& writable = FunctionCatalogueWritable();
  writable = 1;
  xml::XmlErrorWindowSet(owner);
  g_file.path = FunctionCataloguePath();
  int canWrite = 1;
  if (xml::OpenRead(g_file.path.c_str(), &canWrite) != 0) return 1;
  writable = canWrite;
  g_file.open = true;
  int32_t found = 0;
  FunctionsWalk([&](const logicalnodes::FunctionTypeEntry&) { return ++found, true; });
  FunctionCatalogueImage& image = FunctionCatalogue();
  image = FunctionCatalogueImage{};
  image.capacity = found + kCatalogueGrowth;
  image.entries.assign(static_cast<size_t>(image.capacity), logicalnodes::FunctionTypeEntry{});
  if (found == 0 || xml::RewindFile() != 0) return 0;
  FunctionsWalk([&](const logicalnodes::FunctionTypeEntry& e) {
    image.entries[static_cast<size_t>(image.count++)] = e;
    return image.count < found;
  });
  return 0;
}

void FunctionCatalogueClose() {
  if (g_file.open) xml::Close();
  g_file.open = false;
  xml::XmlErrorWindowSet(nullptr);
}

void FunctionCatalogueWrite() {
  if (!FunctionCatalogueWritable()) return;
  if (g_file.open) xml::Close();
  g_file.open = false;
  if (g_file.path.empty()) g_file.path = FunctionCataloguePath();
  if (xml::Open(g_file.path.c_str()) != 0) return;
  const FunctionCatalogueImage& image = FunctionCatalogue();
  int failed = xml::Header() || xml::Comment(kComment) || xml::Begin(kRoot, "");
  for (int32_t i = 0; !failed && i < image.count; ++i) {
    const logicalnodes::FunctionTypeEntry& e = image.entries[static_cast<size_t>(i)];
    if (!e.ANSICode[0]) continue;
    failed = xml::Begin(kElement, "") || ChildWrite("ANSICode", e.ANSICode, sizeof e.ANSICode);
    if (!failed && e.ANSIText[0]) failed = ChildWrite("ANSIText", e.ANSIText, sizeof e.ANSIText);
    if (!failed && e.Text[0]) failed = ChildWrite("Text", e.Text, sizeof e.Text);
    if (!failed && e.IEClNode[0]) failed = ChildWrite("IEClNode", e.IEClNode, sizeof e.IEClNode);
    if (!failed) failed = xml::End(kElement, 1);
  }
  if (!failed) failed = xml::End(kRoot, 1);
  // A failed step has closed the document and said why.
  if (!failed || xml::XmlDocumentOpen()) xml::Close();
}

void FunctionCatalogueGrow(FunctionCatalogueImage& image) {
  if (image.count + 2 < image.capacity) return;
  image.capacity += kCatalogueGrowth;
  image.entries.resize(static_cast<size_t>(image.capacity), logicalnodes::FunctionTypeEntry{});
}

int32_t FunctionCatalogueFind(const FunctionCatalogueImage& image, const logicalnodes::FunctionTypeEntry& entry, int32_t except) {
  for (int32_t i = 0; i < image.count; ++i)
    if (i != except && SameFunctionType(image.entries[static_cast<size_t>(i)], entry)) return i;
  return -1;
}

bool FunctionCatalogueDiffers(const FunctionCatalogueImage& a, const FunctionCatalogueImage& b) {
  if (a.count != b.count) return true;
  // The shared compare answers 1 for equal bytes.
  return a.count > 0 && IsDifferenceInThis(a.entries.data(), b.entries.data(),
                                           a.count * static_cast<int32_t>(sizeof(logicalnodes::FunctionTypeEntry))) == 0;
}

int FunctionTableSort(int32_t keyControl, int32_t directionControl, int32_t count, logicalnodes::FunctionTypeEntry* entries) {
  count = std::clamp(count, 0, kSortLimit);
  if (count < 2 || !entries) return 0;
  SortContext c;
  c.keys.assign(static_cast<size_t>(count) * kKeySlot, 0);
  for (int32_t i = 0; i < count; ++i) {
    int32_t length = 0;
    const char* key = KeyOf(entries[i], keyControl, &length);
    std::memcpy(&c.keys[static_cast<size_t>(i) * kKeySlot], key, static_cast<size_t>(length));
    c.length = length;
    c.index.push_back(i);
  }
  IndexBubbleSort(&c, count, directionControl == kSortAscending ? 1 : -1, KeyCompare, KeySwap);
  bool moved = false;
  for (int32_t i = 0; i < count && !moved; ++i) moved = c.index[static_cast<size_t>(i)] != i;
  if (!moved) return 0;
  const std::vector<logicalnodes::FunctionTypeEntry> copy(entries, entries + count);
  for (int32_t i = 0; i < count; ++i) entries[i] = copy[static_cast<size_t>(c.index[static_cast<size_t>(i)])];
  return 1;
}

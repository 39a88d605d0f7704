// Fuzzes the XML reader of the module library: tags, attributes, texts, the element
// query and the attribute records over any bytes, each within its buffers.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "frame/module_log.h"
#include "frame/xml_file.h"
#include "platform_paths.h"

using namespace modulekit;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = [] {
    ModuleSystemLogSet([](const char*, const char*) {});
    ModuleErrorListSet([](int, const char*) {});
    const auto file = std::filesystem::temp_directory_path() / "tarvo-fuzz.xml";
    char windows[4096];
    PlatformWindowsPath(file.string().c_str(), windows, sizeof windows);
    return std::string(windows);
  }();
  {
    char linux[4096];
    PlatformMapPath(path.c_str(), linux, sizeof linux);
    std::ofstream(linux, std::ios::binary).write(reinterpret_cast<const char*>(data),
                                                 static_cast<std::streamsize>(size));
  }
  int writable = 0;
  if (xml::OpenRead(path.c_str(), &writable) != 0) return 0;
  char name[32], attributes[256], text[128];
  for (int i = 0; i < 64; ++i) {
    int closing = 0, found = 0;
    if (xml::GetTagWithAttributes(name, &closing, sizeof name, attributes, sizeof attributes) != 0) break;
    if (std::strlen(name) >= sizeof name || std::strlen(attributes) >= sizeof attributes) __builtin_trap();
    LineAttrib line{};
    xml::XmlLineAttribRead(attributes, line);
    TextAttrib textAttrib{};
    xml::XmlTextAttribRead(attributes, textAttrib);
    char value[16];
    xml::AttribTextGet(attributes, "Name", value, sizeof value, "");
    xml::TagTextRead(text, &found, sizeof text);
    if (std::strlen(text) >= sizeof text) __builtin_trap();
  }
  xml::RewindFile();
  xml::XmlTagQuery query{};
  std::strcpy(query.element, "Item");
  std::strcpy(query.child[0], "Code");
  std::strcpy(query.child[1], "Name");
  query.capacity[0] = 4;
  query.capacity[1] = 300;  // more than the buffer: kept within it
  if (xml::GetTagName("List") == 0)
    for (int i = 0; i < 16 && xml::GetTag(query) == 0; ++i) {
    }
  xml::Close();
  return 0;
}

// The bindings of the shared record words.
#include "frame/module_words.h"

namespace modulekit {

namespace {
int32_t* g_words[kModuleWordKinds] = {};
int32_t* g_mirrors[kModuleWordKinds] = {};
}  // namespace

void ModuleWordsBind(int32_t* fieldWritable, int32_t* fieldWritableMirror,
                     int32_t* projectChanged, int32_t* projectWritable) {
  g_words[kModuleFieldWritable] = fieldWritable;
  g_mirrors[kModuleFieldWritable] = fieldWritableMirror;
  g_words[kModuleProjectChanged] = projectChanged;
  g_words[kModuleProjectWritable] = projectWritable;
}

int32_t* ModuleWordTarget(ModuleWordKind kind, bool mirror) {
  return mirror ? g_mirrors[kind] : g_words[kind];
}

}  // namespace modulekit

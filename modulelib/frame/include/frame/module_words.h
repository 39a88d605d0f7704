// The words of the shared records that the whole library reads and writes while a
// module runs: the field-writable word (with its mirror in the host record), the
// project-changed word and the project-writable word. Module start binds them to the records; until then, and in
// tests, each word keeps its value itself.
#pragma once

#include <cstdint>

#include "packed_field.h"

namespace modulekit {

enum ModuleWordKind {
  kModuleFieldWritable = 0,
  kModuleProjectChanged = 1,
  kModuleProjectWritable = 2,
  kModuleWordKinds = 3
};

// Binds the words to the records; null pointers return them to values of their own.
void ModuleWordsBind(int32_t* fieldWritable, int32_t* fieldWritableMirror,
                     int32_t* projectChanged, int32_t* projectWritable);
// The record word a kind is bound to (mirror: its host mirror), or null. The words are
// fields of packed records: they are read and written by their bytes.
int32_t* ModuleWordTarget(ModuleWordKind kind, bool mirror);

class ModuleWord {
 public:
  explicit ModuleWord(ModuleWordKind kind) : kind_(kind) {}
  ModuleWord(const ModuleWord& other) : kind_(other.kind_), own_(other.own_) {}
  // Copying a state copies the value, never where the word is bound.
  ModuleWord& operator=(const ModuleWord& other) { return *this = other.own_; }
  ModuleWord& operator=(int32_t value) {
    own_ = value;
    if (int32_t* word = ModuleWordTarget(kind_, false)) PackedStore(word, value);
    if (int32_t* mirror = ModuleWordTarget(kind_, true)) PackedStore(mirror, value);
    return *this;
  }
  operator int32_t() const {
    const int32_t* word = ModuleWordTarget(kind_, false);
    return word ? PackedLoad<int32_t>(word) : own_;
  }

 private:
  ModuleWordKind kind_;
  int32_t own_ = 0;
};

}  // namespace modulekit

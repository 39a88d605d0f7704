// A field of a packed record may lie at any address. Code that names the field reads
// and writes it through the record, and the compiler knows; code that holds only its
// address (a table of member pointers, a word bound to a field elsewhere) copies the
// value's bytes instead: a pointer or reference of the field's own type promises the
// type's alignment, and the compiler may load through it as if it were aligned.
// A call that takes its arguments by reference (std::min, std::clamp, a test's
// EXPECT_EQ) gets the field's value, `+record.Field`, never the field itself.
// Through `void*` the value's type is named: `PackedLoad<double>(field)`.
// Every record laid out under `#pragma pack` is marked [[gnu::packed]] as well, so that
// the compiler holds to the first rule: it refuses a reference bound to a field and
// passes a copy of it to a const reference (cmake/check_packed_records.py).
#pragma once

#include <cstring>
#include <type_traits>

template <class T>
T PackedLoad(const void* field) {
  static_assert(std::is_trivially_copyable_v<T>);
  T value;
  std::memcpy(&value, field, sizeof value);
  return value;
}

template <class T>
void PackedStore(void* field, std::type_identity_t<T> value) {
  static_assert(std::is_trivially_copyable_v<T>);
  std::memcpy(field, &value, sizeof value);
}

// An interface that hands out or takes a typed pointer (an exported call's out
// parameter) may be given a packed field's address: the pointer's type says how many
// bytes the value has, and the value is converted to it first.
template <class T>
T PackedLoad(const T* field) {
  return PackedLoad<T>(static_cast<const void*>(field));
}

template <class T>
void PackedStore(T* field, std::type_identity_t<T> value) {
  PackedStore<T>(static_cast<void*>(field), value);
}

// The same through a member pointer: `PackedGet(record, &Record::Field)`.
template <class Record, class T>
T PackedGet(const Record& record, T Record::*field) {
  return PackedLoad<T>(&(record.*field));
}

template <class Record, class T>
void PackedSet(Record& record, T Record::*field, std::type_identity_t<T> value) {
  PackedStore(&(record.*field), value);
}

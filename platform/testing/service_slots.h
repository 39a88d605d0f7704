// The slots of a service table (a struct of nothing but function pointers) as plain
// addresses, in order, for the tests that every production slot is a real function.
#pragma once

#include <cstring>
#include <vector>

template <class Table>
std::vector<const void*> ServiceSlots(const Table& table) {
  static_assert(sizeof(Table) % sizeof(void*) == 0, "a service table holds function pointers only");
  std::vector<const void*> slots(sizeof(Table) / sizeof(void*));
  std::memcpy(slots.data(), &table, sizeof table);
  return slots;
}

// Any function as an address to compare slots with.
template <class F>
const void* SlotOf(F* function) {
  const void* address = nullptr;
  static_assert(sizeof function == sizeof address);
  std::memcpy(&address, &function, sizeof address);
  return address;
}

// A function that a higher layer installs for a lower one to call: the lower layer
// tells the higher one of an event (a drawing was loaded, a record changed, a redraw is
// due) without calling up. A hook answers nothing: what the higher layer has to say
// back it hands down through a call of the lower layer. Until it is installed, a call
// does nothing.
#pragma once

#include <type_traits>

namespace drawbase {

template <typename>
inline constexpr bool kAnswersSomething = true;

template <typename Signature>
struct Hook {
  static_assert(!kAnswersSomething<Signature>, "a hook is a notification: only Hook<void(Args...)> exists");
};

template <typename... Args>
struct Hook<void(Args...)> {
  void (*fn)(Args...) = nullptr;

  void operator()(Args... args) const {
    if (fn) fn(args...);
  }
};

// Every hook slot is one function pointer: a table of slots is as many pointers long as
// it has slots, which the check of the installed slots relies on.
static_assert(sizeof(Hook<void()>) == sizeof(void (*)()));

}  // namespace drawbase

// A function that a higher layer installs for a lower one to call: the lower layer
// tells the higher one of an event (a drawing was loaded, a record changed, a redraw is
// due) without calling up. Until it is installed, a call does nothing and answers 0.
#pragma once

#include <type_traits>

namespace drawdb {

template <typename Signature>
struct Hook;

template <typename R, typename... Args>
struct Hook<R(Args...)> {
  R (*fn)(Args...) = nullptr;

  R operator()(Args... args) const {
    if (fn) return fn(args...);
    if constexpr (!std::is_void_v<R>) return R{};
  }
};

}  // namespace drawdb

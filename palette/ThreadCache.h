// SPDX-License-Identifier: MIT
#pragma once
// A cache kept per thread and destroyed when its thread ends: ThreadCache<T>() is the calling
// thread's T, made on first use. On POSIX it is a thread_local. mingw-w64's C++ runtime runs
// the destructor of a thread_local after the thread's storage for it was freed (and crashes),
// so on Windows the T lives on the heap, found through a fiber-local slot whose callback
// deletes it as the thread ends.

#include "palette/PaletteExport.h"

namespace tesmo {

#ifdef _WIN32
namespace thread_cache {
// A new slot whose values destroy() is given as their thread ends.
TESMO_PALETTE_EXPORT unsigned long NewSlot(void (*destroy)(void*));
TESMO_PALETTE_EXPORT void* Value(unsigned long slot);
TESMO_PALETTE_EXPORT void SetValue(unsigned long slot, void* value);
}  // namespace thread_cache
#endif

// Each T is one cache: give every cache a type of its own.
template <class T>
T& ThreadCache() {
#ifdef _WIN32
  static const unsigned long slot =
      thread_cache::NewSlot([](void* value) { delete static_cast<T*>(value); });
  auto* value = static_cast<T*>(thread_cache::Value(slot));
  if (value == nullptr) {
    value = new T();
    try {
      thread_cache::SetValue(slot, value);
    } catch (...) {
      delete value;
      throw;
    }
  }
  return *value;
#else
  thread_local T value;
  return value;
#endif
}

}  // namespace tesmo

// SPDX-License-Identifier: MIT
#include "palette/ThreadCache.h"

#ifdef _WIN32
#include <windows.h>

#include <new>

namespace tesmo::thread_cache {

unsigned long NewSlot(void (*destroy)(void*)) {
  const DWORD slot = ::FlsAlloc(destroy);
  if (slot == FLS_OUT_OF_INDEXES) throw std::bad_alloc();
  return slot;
}

void* Value(unsigned long slot) {
  return ::FlsGetValue(slot);
}

void SetValue(unsigned long slot, void* value) {
  if (!::FlsSetValue(slot, value)) throw std::bad_alloc();
}

}  // namespace tesmo::thread_cache
#endif

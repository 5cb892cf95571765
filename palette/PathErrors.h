// SPDX-License-Identifier: MIT
#pragma once
// Keeps error messages tied to the file being worked on.

#include <exception>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

#include "palette/BmpCodec.h"
#include "palette/FolderWriter.h"

namespace tesmo {

// Runs work() for the file at path. The readers' and writers' own errors already name the
// file, and so do the errors of the types Keep a caller names; anything else (running out of
// memory on a huge folder, say) gets the path put in front, so a one-line report still says
// which file failed.
template <class... Keep, class Work>
decltype(auto) WithPath(const std::string& path, Work&& work) {
  try {
    return std::forward<Work>(work)();
  } catch (const BmpError&) {
    throw;
  } catch (const FolderWriteError&) {
    throw;
  } catch (const std::system_error&) {
    throw;
  } catch (const std::bad_alloc&) {
    throw std::runtime_error(path + ": not enough memory");
  } catch (const std::exception& e) {
    if ((... || (dynamic_cast<const Keep*>(&e) != nullptr))) throw;
    throw std::runtime_error(path + ": " + e.what());
  }
}

}  // namespace tesmo

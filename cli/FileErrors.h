#pragma once
// Keeps error messages tied to the file being worked on.

#include <new>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

#include "formats/PaletteFormats.h"
#include "palette/BmpCodec.h"

namespace tesmo::cli {

// Runs work() for the file at path. The readers' and writers' own errors already name the
// file; anything else (running out of memory on a huge folder, say) gets the path prefixed
// so the one line we print still says which file failed.
template <class Work>
decltype(auto) ForFile(const std::string& path, Work&& work) {
  try {
    return std::forward<Work>(work)();
  } catch (const BmpError&) {
    throw;
  } catch (const formats::FormatError&) {
    throw;
  } catch (const std::system_error&) {
    throw;
  } catch (const std::bad_alloc&) {
    throw std::runtime_error(path + ": not enough memory");
  } catch (const std::exception& e) {
    throw std::runtime_error(path + ": " + e.what());
  }
}

}  // namespace tesmo::cli

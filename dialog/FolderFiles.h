#pragma once
// Reading and writing the folder files of the palette directory so that nothing is lost:
// the directory's folders share a memory budget, a save writes only folders that changed
// here (or whose file is not yet in the written form), and a file another program changed
// since it was read is never overwritten or deleted.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "palette/Blob.h"

namespace tesmo {

class TFolderFiles {
 public:
  // Decoded words all folders of one directory scan may take, in bytes.
  static constexpr std::uint64_t kDirectoryBudgetBytes = std::uint64_t{2} << 30;

  explicit TFolderFiles(std::uint64_t budgetBytes = kDirectoryBudgetBytes) : budget_(budgetBytes) {}

  // A new scan of the directory begins: the budget is whole again.
  void BeginScan() { used_ = 0; }

  // Binds the blob to an existing file: reads it (at most as many rows as a folder holds,
  // within what is left of the budget) and remembers the file as read. Throws (BmpError)
  // when the file cannot be read; the blob then keeps no file name and records the reason.
  void Read(TBlob& blob, const std::filesystem::path& path, int paletteSize);
  // Binds the blob to a file that does not exist yet: a folder without palettes.
  void Start(TBlob& blob, const std::filesystem::path& path, int paletteSize) const;

  // Whether a save must write the folder: its palettes changed since they were read or last
  // written, or its file is not in the written form.
  static bool NeedsWrite(const TBlob& blob);
  // Whether its palettes changed here since they were read or last written.
  static bool ChangedHere(const TBlob& blob);
  // Whether the file at the blob's name is still the one it was read from or last written
  // as (also when there was none and there is none).
  static bool UnchangedOnDisk(const TBlob& blob);
  // Writes the blob's palettes to its file and remembers the result. Throws on failure.
  static void Write(TBlob& blob);

 private:
  std::uint64_t budget_;
  std::uint64_t used_ = 0;
};

}  // namespace tesmo

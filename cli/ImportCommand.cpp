#include <algorithm>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "cli/FileErrors.h"
#include "cli/FolderWithNames.h"
#include "formats/PaletteFormats.h"
#include "palette/BmpCodec.h"
#include "palette/FolderFile.h"
#include "palette/NamesFile.h"

namespace tesmo::cli {

int RunImport(const CommandLine& line) {
  const std::string& into = *line.into;
  // Without --size the palettes take the folder's own length, so its rows stay as they are.
  FolderWithNames folder = ReadFolderWithNames(into, SizeOption(line), true);
  const int width = folder.bitmap.Width();

  // Every file is read before the folder is touched: a bad one leaves the folder as it was.
  std::vector<formats::NamedPalette> palettes;
  for (const std::string& path : line.files) {
    std::vector<formats::NamedPalette> read =
        ForFile(path, [&] { return formats::ReadPaletteFile(path, width); });
    formats::NameUnnamed(read, std::filesystem::path(path).stem().string());
    std::move(read.begin(), read.end(), std::back_inserter(palettes));
    if (palettes.size() + static_cast<std::size_t>(folder.bitmap.Height()) > kMaxFolderRows) {
      throw std::runtime_error(into + ": the import would give the folder more than " +
                               std::to_string(kMaxFolderRows) + " palettes");
    }
  }

  const int first = folder.bitmap.Height();
  folder.bitmap.SetHeight(first + static_cast<int>(palettes.size()));
  for (std::size_t i = 0; i < palettes.size(); ++i) {
    const std::vector<std::uint32_t>& words = palettes[i].words;
    std::copy(words.begin(), words.end(), folder.bitmap.Row(first + static_cast<int>(i)).begin());
    folder.names.push_back(CleanName(palettes[i].name));
  }
  ForFile(into, [&] { WriteFolderFile(into, folder.bitmap); });
  // Names beside a folder that was not there before would name the wrong rows, so an old
  // names file is rewritten even when no row has a name.
  if (AnyName(folder.names) || folder.namesFileExists) {
    const std::string names = FormatNames(folder.names);
    const std::string namesPath = NamesFileFor(into).string();
    ForFile(namesPath, [&] {
      WriteWholeFile(namesPath,
                     std::span(reinterpret_cast<const std::uint8_t*>(names.data()), names.size()));
    });
  }
  return 0;
}

}  // namespace tesmo::cli

#include "cli/Commands.h"
#include "cli/FileErrors.h"
#include "cli/FolderWithNames.h"
#include "palette/BmpCodec.h"
#include "tools/DeficiencySimulation.h"

namespace tesmo::cli {

int RunSimulate(const CommandLine& line) {
  const std::string& in = line.files.at(0);
  const std::string& out = line.files.at(1);
  Bitmap folder = ForFile(in, [&] {
    return ReadFolderWithNames(in, SizeOption(line), /*missingIsEmpty=*/false).bitmap;
  });
  const double severity = line.severity.value_or(1.0);
  for (int r = 0; r < folder.Height(); ++r) {
    const auto row = folder.Row(r);
    switch (*line.kind) {
      case SimulationKind::Protan:
        SimulateDeficiency(row, row, Deficiency::Protan, severity);
        break;
      case SimulationKind::Deutan:
        SimulateDeficiency(row, row, Deficiency::Deutan, severity);
        break;
      case SimulationKind::Tritan:
        SimulateDeficiency(row, row, Deficiency::Tritan, severity);
        break;
      case SimulationKind::Grey:
        GreyByLightness(row, row);
        break;
    }
  }
  ForFile(out, [&] { WriteFolderFile(out, folder); });
  return 0;
}

}  // namespace tesmo::cli

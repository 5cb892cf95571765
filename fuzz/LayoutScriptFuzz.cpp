// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes as a layout script. Every line must read as one statement or nothing,
// and running the statements against the palette form's controls, through the levels and the
// animation both ways, must stay inside the tables. A sanitizer report or a broken invariant
// stops the run.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "layout/FormLayout.h"
#include "layout/LayoutParser.h"
#include "tests/layout/FakeLayoutControls.h"

namespace {

// Enough ticks to pass every level of the built-in scripts and a few beyond, while a script
// with a huge level still takes bounded time.
constexpr int kMaxTicks = 10;

void Check(bool ok) {
  if (!ok) std::abort();
}

void CheckTable(const tesmo::TLayoutTable& table, int count) {
  Check(table.Count() == count);
  Check(table.Entry(count + 1).tag == tesmo::kEndMarkTag);
}

void Animate(tesmo::LayoutEngine& engine, tesmo::ILayoutControls& controls, int& level,
             int direction) {
  for (int tick = 0; tick < kMaxTicks; ++tick) {
    const tesmo::LayoutLevelStep next = tesmo::RunLayoutStep(engine, controls, level, direction);
    level = next.level;
    if (next.finished) return;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto lines = tesmo::SplitLayoutText(text);

  for (std::string_view line : lines) {
    const tesmo::LayoutLineRead read = tesmo::ReadLayoutLine(line);
    Check(read.line.level >= 0);
    Check(read.line.targetProperty <= tesmo::kSlotH);
    Check(read.line.sourceProperty <= tesmo::kConstantSource);
    Check(static_cast<int>(read.line.op) <= static_cast<int>(tesmo::LayoutOp::Subtract));
  }

  tesmo::testing::DesignForm form;
  tesmo::LayoutEngine engine;
  tesmo::LayOutNewForm(engine, form.controls, form.form, form.choiceBox);
  const int count = engine.BaseTable().Count();

  // The input takes the level script's place.
  engine.ParseLayoutScript(lines, engine.TargetTable());
  const int stored = engine.StatementCount();
  Check(stored >= 0 && stored <= tesmo::LayoutEngine::kMaxStatements);
  Check(engine.Line(stored + 1) == tesmo::TLayoutLine{});
  Check(static_cast<std::size_t>(stored) + engine.DroppedCount() <= lines.size());
  Check(engine.MaxLevel() >= 0);

  int level = 0;
  Animate(engine, form.controls, level, 1);
  Animate(engine, form.controls, level, -1);
  CheckTable(engine.BaseTable(), count);
  CheckTable(engine.TargetTable(), count);
  CheckTable(engine.FrameTable(), count);
  CheckTable(engine.StartTable(), count);

  tesmo::TLayoutTable table;
  tesmo::CopyLayout(engine.BaseTable(), table);
  engine.RunLines(table, INT_MIN, INT_MAX);
  engine.SetCurrentTable(table);
  engine.ApplyLevels(INT_MIN, INT_MAX);
  CheckTable(table, count);
  tesmo::ApplyLayout(form.controls, table);
  return 0;
}

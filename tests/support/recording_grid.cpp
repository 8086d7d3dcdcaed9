/*
 * Keeps texts and colours in maps keyed by row and column, so a later write replaces an earlier
 * one. Reading an unwritten cell gives empty text or colour 0 and adds no entry.
 */
#include "tests/support/recording_grid.h"

namespace jqx::test {

void RecordingGrid::SetCellText(int row, int column, const std::string& text) {
  texts[{row, column}] = text;
}

std::string RecordingGrid::CellText(int row, int column) const {
  const auto it = texts.find({row, column});
  return it == texts.end() ? std::string() : it->second;
}

void RecordingGrid::SetCellColour(int row, int column, std::uint32_t rgb) {
  colours[{row, column}] = rgb;
}

std::uint32_t RecordingGrid::Colour(int row, int column) const {
  const auto it = colours.find({row, column});
  return it == colours.end() ? 0 : it->second;
}

}  // namespace jqx::test

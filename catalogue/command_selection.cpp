/*
 * Keeps the two lists of a command picker. Open rebuilds the offered list from the availability
 * flags, Choose and Unchoose edit the chosen list, and Accept turns the chosen numbers into the
 * new flags. The running count starts from the value given to SetChosenCount, so it can be higher
 * than the size of the chosen list.
 */
#include "catalogue/command_selection.h"

#include <algorithm>

#include "model/command.h"

namespace jqx {

void CommandSelection::SetAvailable(int number, bool available) {
  if (number >= 0 && number < static_cast<int>(available_.size())) {
    available_[static_cast<std::size_t>(number)] = available ? 1 : 0;
  }
}

bool CommandSelection::Available(int number) const {
  return number >= 0 && number < static_cast<int>(available_.size()) &&
         available_[static_cast<std::size_t>(number)] == 1;
}

void CommandSelection::Open() {
  offered_.clear();
  for (int n = 0; n < static_cast<int>(available_.size()); ++n) {
    if (Available(n)) offered_.push_back({CommandName(n), n});
  }
}

std::string CommandSelection::Choose(int offeredIndex) {
  if (offeredIndex < 0 || offeredIndex >= static_cast<int>(offered_.size())) return {};
  const Entry& entry = offered_[static_cast<std::size_t>(offeredIndex)];
  // Duplicates are looked for before the limit, so choosing a listed command again returns empty
  // even at 128. With the count at 127, one new command is taken and the next gets the message.
  const bool already = std::any_of(chosen_.begin(), chosen_.end(),
                                   [&entry](const Entry& e) { return e.number == entry.number; });
  if (already) return {};
  if (chosenCount_ >= kMaxChosenCommands) return kTooManyCommands;
  chosen_.push_back(entry);
  ++chosenCount_;
  return {};
}

void CommandSelection::Unchoose(int chosenIndex) {
  if (chosenIndex < 0 || chosenIndex >= static_cast<int>(chosen_.size())) return;
  chosen_.erase(chosen_.begin() + chosenIndex);
  --chosenCount_;
}

void CommandSelection::Accept() {
  // Clearing first drops numbers that were available but not chosen. The chosen numbers came from
  // Open's loop over the same array, so they index it without a range check.
  available_.fill(0);
  for (const Entry& entry : chosen_) available_[static_cast<std::size_t>(entry.number)] = 1;
}

}  // namespace jqx

// The choice of HART commands to add to a node, as the selection dialog
// drives it: a list of offered command numbers on the left, the chosen ones
// on the right, and a limit of 128 commands on the bus.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace jqx {

inline constexpr int kMaxChosenCommands = 128;
inline constexpr const char* kTooManyCommands = "Command is more than 128";

class CommandSelection {
 public:
  struct Entry {
    std::string text;  // "Command ID<n>"
    int number;
  };

  CommandSelection() { available_.fill(1); }

  // Before opening: which numbers may be offered, and how many commands the
  // bus already has.
  void SetAvailable(int number, bool available);
  bool Available(int number) const;
  void SetChosenCount(int count) { chosenCount_ = count; }
  int ChosenCount() const { return chosenCount_; }

  // Opening: the left list, ascending.
  void Open();
  const std::vector<Entry>& Offered() const { return offered_; }
  const std::vector<Entry>& Chosen() const { return chosen_; }

  // ">>" or a double-click on the left entry at index: adds it to the right
  // list. Returns the message to show ("Command is more than 128") or empty.
  std::string Choose(int offeredIndex);
  // "<<" or a double-click on the right entry at index.
  void Unchoose(int chosenIndex);
  // "OK": exactly the chosen numbers become available.
  void Accept();

 private:
  std::array<int, 255> available_{};
  int chosenCount_ = 0;
  std::vector<Entry> offered_;
  std::vector<Entry> chosen_;
};

}  // namespace jqx

// The positional access rule shared by every list of the model: the element
// at a zero-based position; any position outside the list (past the end, or
// negative) gives the last element; an empty list gives none. Callers rely on
// the clamping, for example to read a list's last item one past its end.
#pragma once

#include <vector>

namespace jqx {

template <class T>
T* ClampedAt(const std::vector<T*>& list, int position) {
  if (list.empty()) return nullptr;
  if (position < 0 || static_cast<std::size_t>(position) >= list.size()) return list.back();
  return list[static_cast<std::size_t>(position)];
}

// Removes the first occurrence of element; true when it was there.
template <class T>
bool RemoveFirst(std::vector<T*>& list, const T* element) {
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (*it == element) {
      list.erase(it);
      return true;
    }
  }
  return false;
}

}  // namespace jqx

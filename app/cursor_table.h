#pragma once
// The program's three pointers, read at start-up from "\data\m1.cur" to
// "\data\m3.cur" and shared by the title screen and the game window. An
// entry whose file could not be read is null, which shows the system's
// pointer.
#include <array>
#include <cstddef>

#include "platform/cursor.h"

namespace kirrik {

// The entries in the order of their files: m1, m2, m3.
enum class PointerEntry : std::size_t {
  kNormal,      // the windows' surfaces
  kButton,      // over a push button or a title button
  kPictureBox,  // over the game window's picture boxes
};

class CursorTable {
 public:
  static constexpr std::size_t kEntries = 3;

  CursorRef& operator[](PointerEntry entry) { return entries_[std::size_t(entry)]; }
  const CursorRef& operator[](PointerEntry entry) const { return entries_[std::size_t(entry)]; }

 private:
  std::array<CursorRef, kEntries> entries_;
};

}  // namespace kirrik

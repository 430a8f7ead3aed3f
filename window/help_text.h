#pragma once
// The words of the game window's own help, in one place: plain strings in
// tables, so that a translation replaces them here and nothing painted in a
// picture has to change.
#include <string>
#include <vector>

namespace kirrik {

struct HelpLine {
  enum class Style {
    kHeading,  // the title of a part
    kText,     // a paragraph, broken into lines to fit
    kKey,      // a key or button and what it does, in two columns
  };
  Style style;
  std::string key;  // kKey only
  std::string text;
};

// The rules, with the points of small examples as the score display counts
// them (worked out by the rules themselves), the keys and the controller.
std::vector<HelpLine> helpLines();

// The panel's heading and the keys that work in it, shown at its foot.
inline constexpr const char* kHelpTitle = "How to play Kirrik";
inline constexpr const char* kHelpFooter =
    "Up, Down, Page Up, Page Down, Home, End, the wheel: scroll.  B: the help page in the "
    "web browser.  Escape, F1: close.";

}  // namespace kirrik

#pragma once
// The game window's controls, each at its place, size, container, z-order
// and starting state. Behaviour is wired elsewhere (window/form1*.cpp).
#include "platform/controls.h"
#include "platform/timer.h"
#include "platform/window.h"
#include "rules/board.h"
#include "window/push_button.h"

namespace kirrik {

inline constexpr int kFormWidth = 640;
inline constexpr int kFormHeight = 480;

// The ranking's rows start here in their panel and must end by the right
// edge of the slate's heading. Each row stands in four columns: the place
// and the name from the left, the score and the date up to the right.
inline constexpr int kRankingRowsLeft = 96;
inline constexpr int kRankingRowsRight = 420;
inline constexpr int kRankingPlaceWidth = 22;  // right-aligned
inline constexpr int kRankingNameLeft = 124;
inline constexpr int kRankingNameWidth = 116;  // a longer name is cut, with an ellipsis
inline constexpr int kRankingScoreRight = 318;
inline constexpr int kRankingDateWidth = 98;  // right-aligned, ending at kRankingRowsRight

// Board cell i (row 0 at the bottom, column 0 at the left) lies here.
inline constexpr int kCellSize = 25;
constexpr int cellLeft(int i) { return 26 + 28 * cellColumn(i); }
constexpr int cellTop(int i) { return 431 - 27 * cellRow(i); }

// The side panel's colours (0x00BBGGRR): its gold edges and words, its dark
// grounds, the cream of its light words; and the mode badge's word in Bomb
// Party, a bomb's warm red, beside the ranked mode's gold.
inline constexpr std::uint32_t kSideGold = 0x48C0F8;
inline constexpr std::uint32_t kSideDark = 0x160C48;
inline constexpr std::uint32_t kSideCream = 0xE2F7FF;
inline constexpr std::uint32_t kBombPartyRed = 0x7878FF;

// The indices of the switch and slider arrays. They run in opposite
// orders: the music's switch is Picture6(0) but its slider Picture70(1).
inline constexpr int kMusicSwitch = 0;    // Picture6
inline constexpr int kSoundSwitch = 1;    // Picture6: the sound effects
inline constexpr int kEffectsSlider = 0;  // Picture70 and its bar Picture80
inline constexpr int kMusicSlider = 1;    // Picture70 and its bar Picture80

// A picture drawn over the board cells, which the mouse passes through to
// the cell beneath: the keyboard cursor's ring.
class CellMarker final : public Image {
 public:
  using Image::Image;

 protected:
  bool windowless() const override { return false; }
};

struct Form1Controls {
  ControlArray<PictureBox> Picture1;  // the 256 board cells
  CellMarker* cursorRing = nullptr;   // the keyboard cursor, over the cells
  PictureBox* notice = nullptr;       // a short notice over the board, below the panels
  Label* noticeTitle = nullptr;       // in notice: its first line
  Label* noticeDetail = nullptr;      // in notice: its second line
  PictureBox* Picture7 = nullptr;     // cover panel over the board
  TextBox* Text1 = nullptr;           // name entry, in Picture7
  RuloBut* ok = nullptr;              // confirms the name, in Picture7
  ControlArray<Label> accountCaption;  // in Picture7: the board's account, rows 0 to 2
  ControlArray<Label> accountValue;
  Label* accountPlace = nullptr;       // in Picture7: the place the result took in the ranking
  PictureBox* Picture8 = nullptr;     // ranking panel
  // The ranking's rows 0 to 7, in Picture8, by column: Label4(i) is the
  // name of row i.
  ControlArray<Label> rankPlace;
  ControlArray<Label> Label4;
  ControlArray<Label> rankScore;
  ControlArray<Label> rankDate;
  PictureBox* Picture5 = nullptr;     // new-game screen
  RuloBut* iyes = nullptr;
  RuloBut* ino = nullptr;
  PictureBox* Picture9 = nullptr;  // exit screen
  RuloBut* yes = nullptr;
  RuloBut* no = nullptr;
  Label* gameKept = nullptr;  // in Picture9: the game in play will be kept too
  RuloBut* min = nullptr;
  RuloBut* close = nullptr;
  Label* Label3 = nullptr;  // best score of the ranking
  RuloBut* newgame = nullptr;
  RuloBut* undo = nullptr;
  RuloBut* ranking = nullptr;
  RuloBut* iexit = nullptr;
  Label* Label1 = nullptr;     // score display
  Label* movePoints = nullptr;  // what the move under the pointer would add, over Label1's caption
  ControlArray<Label> Label2;  // counts of codes 1 to 5 at 0 to 4
  ControlArray<Image> Image4;  // emblems of codes 1 to 5, shown during a pop
  RuloBut* help = nullptr;
  RuloBut* website = nullptr;
  RuloBut* nlqzp = nullptr;            // the gift page
  PictureBox* modeBadge = nullptr;     // the mode in play, under the side commands
  Label* modeText = nullptr;           // in modeBadge
  PictureBox* boardBadge = nullptr;    // the number of the board in play, beside the mode
  Label* boardText = nullptr;          // in boardBadge
  ControlArray<PictureBox> Picture6;   // switches: kMusicSwitch, kSoundSwitch
  ControlArray<PictureBox> Picture70;  // sliders: kEffectsSlider, kMusicSlider
  ControlArray<PictureBox> Picture80;  // the filled part of slider i
  Timer* Timer1 = nullptr;             // score count-up
  Timer* Timer2 = nullptr;             // colour cycle of the newest ranking row
  Timer* Timer4 = nullptr;             // twinkle of a random bubble
};

// Creates every control on `window` in its starting state.
void buildControls(Window& window, const PushButtonShared& buttons, Form1Controls& controls);

}  // namespace kirrik

#include "window/layout.h"

#include <string>

#include "window/sprites.h"

namespace kirrik {
namespace {

// Panels lie exactly over the board.
constexpr Rect kPanelBounds{23, 23, 452, 437};

constexpr std::uint32_t kWhite = 0xFFFFFF;
// The ink of the panels' words (0x00BBGGRR).
constexpr std::uint32_t kInk = 0x181E4A;

Label& addLabel(Container& parent, const Rect& bounds, std::string text, FontSpec font,
                std::uint32_t colour, Label::Align align) {
  Label& label = parent.add<Label>(bounds, std::move(text));
  label.setFont(std::move(font));
  label.setForeColour(colour);
  label.setAlignment(align);
  label.setTransparent(true);
  return label;
}

RuloBut& addButton(Container& parent, const Rect& bounds, const char* name,
                   const PushButtonShared& shared, bool visible) {
  RuloBut& button = parent.add<RuloBut>(bounds, name, shared);
  button.setVisible(visible);
  return button;
}

// A plate in the side panel's style: a ground of `ground` inside an edge of
// `edge`, with a line of text in `ink` across its middle. It is disabled, so
// that a press on it reaches the window beneath, which it drags.
Label& addPlate(Container& parent, const Rect& bounds, PictureBox** plate, std::uint32_t edge,
                std::uint32_t ground, std::uint32_t ink, FontSpec font, int textTop) {
  PictureBox& outer = parent.add<PictureBox>(bounds, edge);
  PictureBox& inner =
      outer.add<PictureBox>(Rect{1, 1, bounds.width - 2, bounds.height - 2}, ground);
  outer.setEnabled(false);
  inner.setEnabled(false);
  *plate = &outer;
  return addLabel(inner, {0, textTop, bounds.width - 2, bounds.height - 2 - textTop}, {},
                  std::move(font), ink, Label::Align::kCentre);
}

PictureBox& addPanel(Window& window) {
  PictureBox& panel = window.add<PictureBox>(kPanelBounds, kWhite);
  panel.setVisible(false);
  return panel;
}

}  // namespace

void buildControls(Window& window, const PushButtonShared& buttons, Form1Controls& c) {
  // The window's picture covers its own colour, which shows only in the bars
  // beside the picture when the player gives the window another shape: the
  // frame's broad band (0x00BBGGRR), so that the frame seems to go on.
  window.setBackColour(0x241A70);
  // The frame's thin gold line, which goes to the window's outer edges
  // when bars stand beside the picture.
  window.setFrameLine(0x1C6FB3, 1);
  // The board first, so that every panel lies above it; then the panels
  // from the bottom up: cover, ranking, new-game screen, exit screen.
  for (int i = 0; i < 256; ++i) {
    PictureBox& cell =
        window.add<PictureBox>(Rect{cellLeft(i), cellTop(i), kCellSize, kCellSize}, kWhite);
    cell.setVisible(false);
    c.Picture1.add(i, cell);
  }

  // Above the cells and below the panels, which hide it.
  c.cursorRing = &window.add<CellMarker>(Rect{0, 0, 0, 0}, sprites().cursorRing);
  c.cursorRing->setVisible(false);
  c.cursorRing->setPassesMouse(true);

  c.Picture7 = &window.add<PictureBox>(kPanelBounds, kWhite);
  c.Text1 = &c.Picture7->add<TextBox>(Rect{81, 375, 194, 29});
  c.Text1->setMaxLength(15);
  c.Text1->setFont({"Verdana", 15.75, true});
  c.Text1->setBackColour(0xF9F9F9);
  c.Text1->setForeColour(0x0080FF);
  c.Text1->setVisible(false);
  c.ok = &addButton(*c.Picture7, {287, 369, 40, 40}, "ok", buttons, false);
  // The account's rows lie on the card drawn into the end-of-board pictures.
  constexpr int kAccountTop = 258;
  constexpr int kAccountRow = 22;
  for (int i = 0; i < 3; ++i) {
    const int top = kAccountTop + kAccountRow * i;
    Label& caption = addLabel(*c.Picture7, {94, top, 170, 20}, {}, {"Quicksand", 11.25, true}, kInk,
                              Label::Align::kLeft);
    Label& value = addLabel(*c.Picture7, {262, top, 96, 20}, {}, {"Quicksand", 11.25, true}, kInk,
                            Label::Align::kRight);
    caption.setVisible(false);
    value.setVisible(false);
    c.accountCaption.add(i, caption);
    c.accountValue.add(i, value);
  }
  c.accountPlace = &addLabel(*c.Picture7, {0, 216, 452, 30}, {}, {"Quicksand", 18, true}, 0x1E64D2,
                             Label::Align::kCentre);
  c.accountPlace->setVisible(false);

  // Notices over the top rows of the board, which empty first: above the
  // cells, the ring and the cover panel (a notice also tells about a
  // cleared board under its picture), below the other panels, which cover
  // it as they cover the board. A click on one puts it away.
  PictureBox* notice = nullptr;
  c.noticeTitle = &addPlate(window, {89, 44, 320, 52}, &notice, kSideGold, kSideDark, kSideCream,
                            {"Quicksand", 12, true}, 6);
  c.notice = notice;
  c.notice->setEnabled(true);
  c.notice->setVisible(false);
  c.noticeDetail = &addLabel(*c.noticeTitle->parent(), {0, 27, 318, 20}, {},
                             {"Quicksand", 9.75, true}, kSideGold, Label::Align::kCentre);

  c.Picture8 = &addPanel(window);
  for (int i = 0; i < 8; ++i) {
    const int top = 207 + 24 * i;
    const std::uint32_t colour = i == 0 ? 0x0000FF : 0x0000F0;
    const auto column = [&](ControlArray<Label>& array, int left, int width, Label::Align align) {
      Label& label = addLabel(*c.Picture8, {left, top, width, 17}, {}, {"Tahoma", 10.5, true},
                              colour, align);
      // Disabled, so that a click on a row reaches the panel, which closes.
      label.setEnabled(false);
      array.add(i, label);
    };
    column(c.rankPlace, kRankingRowsLeft, kRankingPlaceWidth, Label::Align::kRight);
    column(c.Label4, kRankingNameLeft, kRankingNameWidth, Label::Align::kLeft);
    column(c.rankScore, kRankingNameLeft + kRankingNameWidth,
           kRankingScoreRight - kRankingNameLeft - kRankingNameWidth, Label::Align::kRight);
    column(c.rankDate, kRankingRowsRight - kRankingDateWidth, kRankingDateWidth,
           Label::Align::kRight);
  }

  c.Picture5 = &addPanel(window);
  c.iyes = &addButton(*c.Picture5, {47, 314, 89, 52}, "iyes", buttons, false);
  c.ino = &addButton(*c.Picture5, {228, 340, 63, 42}, "ino", buttons, false);
  c.Picture9 = &addPanel(window);
  c.yes = &addButton(*c.Picture9, {47, 314, 89, 52}, "yes", buttons, false);
  c.no = &addButton(*c.Picture9, {228, 340, 63, 42}, "no", buttons, false);
  // A third line under the two the picture says about the ranking.
  c.gameKept = &addLabel(*c.Picture9, {0, 275, 452, 24}, {}, {"Quicksand", 12.75, true}, kInk,
                         Label::Align::kCentre);
  c.gameKept->setVisible(false);

  c.min = &addButton(window, {597, 3, 21, 21}, "min", buttons, true);
  c.close = &addButton(window, {618, 3, 21, 21}, "close", buttons, true);
  // A little smaller than the design's 9.75 points, so that seven wide
  // digits keep clear of the box's edges at every scale.
  c.Label3 = &addLabel(window, {533, 4, 64, 16}, {}, {"Tahoma", 9, true}, 0x0000C0,
                       Label::Align::kCentre);
  c.newgame = &addButton(window, {524, 74, 64, 19}, "newgame", buttons, true);
  c.undo = &addButton(window, {524, 94, 64, 19}, "undo", buttons, true);
  c.ranking = &addButton(window, {524, 114, 64, 19}, "ranking", buttons, true);
  c.iexit = &addButton(window, {524, 134, 64, 19}, "iexit", buttons, true);

  c.Label1 = &addLabel(window, {560, 164, 0, 0}, "0000000", {"Verdana", 9.75, true}, 0xC8FFFF,
                       Label::Align::kCentre);
  c.Label1->setAutoSize(true);
  // The points of the move under the pointer stand in the score box, over
  // its caption, on the box's own dark red.
  c.movePoints = &addLabel(window, {489, 164, 70, 16}, {}, {"Verdana", 9.75, true}, kSideGold,
                           Label::Align::kLeft);
  c.movePoints->setTransparent(false);
  c.movePoints->setBackColour(kSideDark);
  c.movePoints->setVisible(false);
  constexpr int countTops[5] = {200, 230, 320, 290, 260};
  constexpr std::uint32_t countColours[5] = {0x0000FF, 0xC0FFFF, 0x004080, 0x808000, 0xE0E0E0};
  for (int i = 0; i < 5; ++i) {
    c.Label2.add(i, addLabel(window, {536, countTops[i], 40, 16}, "PASS", {"Verdana", 9.75, true},
                             countColours[i], Label::Align::kCentre));
  }
  constexpr Rect emblems[6] = {{},
                               {590, 195, 40, 33},
                               {486, 222, 40, 33},
                               {591, 309, 39, 33},
                               {487, 280, 39, 37},
                               {595, 247, 41, 42}};
  for (int code = 1; code <= 5; ++code) {
    Image& emblem = window.add<Image>(emblems[code], sprites().emblem[code]);
    emblem.setVisible(false);
    c.Image4.add(code, emblem);
  }

  // The mode and the board in play, on a row of their own under the side
  // commands, where the gift page's button lies when a language file shows
  // it (the button, made after them, then lies above them).
  c.modeText = &addPlate(window, {484, 402, 82, 18}, &c.modeBadge, kSideGold, kSideDark, kSideGold,
                         {"Quicksand", 9, true}, 1);
  c.boardText = &addPlate(window, {570, 402, 64, 18}, &c.boardBadge, kSideGold, kSideDark,
                          kSideCream, {"Quicksand", 9, true}, 1);
  c.help = &addButton(window, {518, 357, 86, 19}, "help", buttons, true);
  c.website = &addButton(window, {518, 379, 86, 19}, "website", buttons, true);
  c.nlqzp = &addButton(window, {518, 401, 86, 19}, "nlqzp", buttons, true);

  c.Picture6.add(kMusicSwitch, window.add<PictureBox>(Rect{500, 432, 39, 12}, kWhite));
  c.Picture6.add(kSoundSwitch, window.add<PictureBox>(Rect{500, 450, 39, 12}, kWhite));
  c.Picture70.add(kMusicSlider, window.add<PictureBox>(Rect{552, 432, 52, 13}, kWhite));
  c.Picture70.add(kEffectsSlider, window.add<PictureBox>(Rect{552, 448, 52, 13}, kWhite));
  for (int i = 0; i < 2; ++i) {
    // Disabled, so that a press on the bar reaches the slider around it.
    PictureBox& bar = c.Picture70[i].add<PictureBox>(Rect{0, 0, 30, 11}, 0x0080FF);
    bar.setPicture(sprites().volumeBar);
    bar.setEnabled(false);
    c.Picture80.add(i, bar);
  }

  c.Timer1 = &window.addTimer(1);
  c.Timer2 = &window.addTimer(80);
  c.Timer4 = &window.addTimer(1000);
}

}  // namespace kirrik

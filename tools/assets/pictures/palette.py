"""The look of Kirrik in one place: colours, fonts and every label that the
pictures carry. Change a value here and run `make assets` to redraw them all."""

# Fonts (Debian packages fonts-leckerli-one and fonts-quicksand).
FONT_DISPLAY = "Leckerli One"  # the name, headings and big button words
FONT_LABEL = "Quicksand"  # every small label, drawn bold
# Letter pairs that the display face joins too tightly, with the least room
# between their fills as a share of the font size: its script closes a
# double "r" up until "Kirrik" reads close to "Kinnik". An outlined pair
# stands one outline apart (canvas._extra_space).
DISPLAY_LOOSE_PAIRS = {"rr": 0.02}

# The board: its sandy tray is also the ground of every cell picture, so that
# a hidden cell and a bubble's corners look the same.
SAND = (238, 212, 158)
SAND_DARK = (214, 182, 122)
SAND_LIGHT = (250, 234, 196)

# The game window's cabinet and side panel. The emblems of the side panel are
# drawn on exactly this dark red, so they sit on it without a seam.
CABINET = (112, 26, 36)
CABINET_DARK = (72, 12, 22)
CABINET_LIGHT = (150, 46, 52)
GOLD = (248, 192, 72)
GOLD_DARK = (178, 112, 30)
CREAM = (255, 247, 226)
INK = (74, 30, 24)  # outlines and dark text

# The bubbles, by cell code: body colour and its shade.
BUBBLES = {
    1: {"name": "yellow", "body": (255, 210, 40), "shade": (214, 138, 10)},
    2: {"name": "red", "body": (236, 56, 50), "shade": (150, 18, 26)},
    3: {"name": "grey", "body": (172, 176, 186), "shade": (96, 100, 114)},
    4: {"name": "green", "body": (96, 198, 72), "shade": (34, 112, 36)},
}
BOMB = (40, 40, 48)
BOW = (255, 104, 170)
CHEEK = (255, 120, 120)
FACE = (58, 28, 22)
FIRE = (255, 170, 40)

# Push buttons: normal, pointer over, pressed.
BUTTON_FACE = [(255, 220, 120), (255, 238, 170), (226, 160, 56)]
YES_FACE = [(110, 206, 84), (150, 228, 120), (70, 160, 56)]
NO_FACE = [(240, 96, 84), (255, 136, 120), (190, 56, 50)]

# Labels of the game window's push buttons, by control name.
BUTTON_LABELS = {
    "newgame": "New game",
    "undo": "Undo",
    "ranking": "Ranking",
    "iexit": "Exit",
    "help": "Help",
    "website": "Website",
    "nlqzp": "Extras",
    "iyes": "Yes",
    "yes": "Yes",
    "ino": "No",
    "no": "No",
    "ok": "OK",
}

# Texts of the panels that cover the board.
PANELS = {
    "ready": {"title": "Ready?",
              "lines": ["Pop a group of two or more", "touching bubbles of one colour.",
                        "A bomb pops the four bubbles beside it;",
                        "bombs side by side go off together.",
                        "Clear the board for a big bonus!"],
              "footer": "Click here to start"},
    "youwin": {"title": "Board cleared!",
               "lines": ["Not a bubble left: bonus points!"],
               "footer": "Click for the next board"},
    "gameover": {"title": "Game over",
                 "lines": ["No group is left to pop."],
                 "footer": "Click to play again"},
    # The place itself ("New record!" for the first) is written by the game.
    "congratulation": {"title": "Well played!",
                       "lines": ["Type your name:"],
                       "footer": ""},
    "newgame": {"title": "New game?",
                "lines": ["Give up the game you are playing", "and start a fresh one?"],
                "captions": ["start afresh", "keep playing"], "footer": ""},
    "areyousuretoquit": {"title": "Leave Kirrik?",
                         "lines": ["Your ranking and sound settings", "will be kept for next time."],
                         "captions": ["leave now", "stay"], "footer": ""},
    "ranking": {"title": "Ranking", "lines": ["The eight best ranked games"], "footer": ""},
}

# The title screen's buttons: the word, the small line beneath it and the
# colour of the icon's disc.
TITLE_BUTTONS = [
    {"title": "Bomb Party", "sub": "more bombs, unranked", "disc": (255, 150, 60)},
    {"title": "Ranked", "sub": "fewer bombs, high scores", "disc": (110, 200, 90)},
    {"title": "Exit", "sub": "see you soon", "disc": (236, 80, 74)},
]
TITLE_SKY = [(120, 206, 240), (182, 232, 246), (255, 238, 206)]

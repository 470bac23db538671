"""The characters in list order and the packages that group them.

Packages do not share characters: a character listed twice would take the
state of whichever package is set last at start-up.
"""

from . import bodies, heads

# In the order of the game's character list; the index is the character's number.
CHARACTERS = [
    "cat", "dog", "rabbit", "mouse",
    "pig", "cow", "sheep", "chick",
    "fox", "owl", "deer", "bear",
    "lion", "elephant", "giraffe", "frog",
    "unicorn", "alien", "robot", "octopus",
]

# Package 0 is owned from the start, package 1 can be bought at once with the
# 100 starting coins, packages 2 to 4 unlock at levels 20, 35 and 50.
PACKAGES = [
    {"name": "Pets", "price": 0, "character": [0, 1, 2, 3]},
    {"name": "Farm", "price": 100, "character": [4, 5, 6, 7]},
    {"name": "Forest", "price": 250, "character": [8, 9, 10, 11]},
    {"name": "Wild", "price": 400, "character": [12, 13, 14, 15]},
    {"name": "Fantasy", "price": 600, "character": [16, 17, 18, 19]},
]

HEAD_SIZE = 256
BODY_SIZE = 256


def head_painter(name):
    return getattr(heads, name)


def body_painter(name):
    return getattr(bodies, name)

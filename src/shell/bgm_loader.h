// Music with its loop point: a piece under GameData/EffectData/BGM/ may have a
// text file beside it, named as the piece plus ".txt", whose first field is
// where a looped play goes back to, in milliseconds.
#pragma once

#include <string_view>

// Loads the music file (three voices) and, when path + ".txt" exists, sets the
// loop start from that file's first field (up to a comma, blank or line end,
// read as atoi). Returns the sound handle, or -1 when the music cannot be
// loaded. Without the text file the piece loops from its beginning.
int loadBgm(std::string_view path);

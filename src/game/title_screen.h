// The title screen and the opening menu: the framed banner with the game's
// title and the blinking prompt until the decide key goes down, then the
// opening menu's own frame loop until a save book is loaded or a new one made.
#pragma once

#include <string>

class PlayerParty;

// The game's title as the banner shows it, rows 2 and 4 inside the frame.
inline constexpr char kTitleLine[] = "ＨＡＫＯＮＩＷＡ";
inline constexpr char kSubtitleLine[] = "はこにわの　ぼうけん";
inline constexpr char kPressPrompt[] = "＊＊　ＰＲＥＳＳ　Ｘ　ＫＥＹ！！　＊＊";
// Where the banner and the prompt stand, in pixels.
inline constexpr int kBannerX = 80;
inline constexpr int kBannerY = 64;
inline constexpr int kPromptX = 96;
inline constexpr int kPromptY = 240;
// The prompt shows for 32 frames and hides for 33.
inline constexpr int kPromptShown = 32;
inline constexpr int kPromptCycle = 65;

// Row 0 to 6 of the banner: 21 full-width characters, frame included.
std::string titleBannerRow(int row);

// Draws the banner once, blinks the prompt until the decide key is pressed
// (a key held since before does not count), then runs the opening menu.
// Returns when a game has been loaded into the party.
void runTitleScreen(PlayerParty& party);

// The opening menu's frame loop; clears the screen and restarts the play
// clock at the end, so the time spent on the title is not play time.
void runOpening(PlayerParty& party);

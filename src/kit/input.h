// Keyboard, mouse and text input as the game reads them: 256 key states
// indexed by DirectInput scan codes, mouse buttons and position, and typed
// text (the IME switch) delivered as CP932.
#pragma once

#include <cstdint>
#include <string>

namespace kit {

// DirectInput scan codes of the keys the game names.
namespace key {
constexpr int Escape = 1;
constexpr int Num1 = 2;
constexpr int Num0 = 11;
constexpr int Backspace = 14;
constexpr int Tab = 15;
constexpr int Q = 16;
constexpr int W = 17;
constexpr int E = 18;
constexpr int R = 19;
constexpr int T = 20;
constexpr int Return = 28;
constexpr int LeftControl = 29;
constexpr int A = 30;
constexpr int S = 31;
constexpr int D = 32;
constexpr int LeftShift = 42;
constexpr int Z = 44;
constexpr int X = 45;
constexpr int C = 46;
constexpr int V = 47;
constexpr int B = 48;
constexpr int N = 49;
constexpr int M = 50;
constexpr int Space = 57;
constexpr int F1 = 59;
constexpr int Up = 200;
constexpr int Left = 203;
constexpr int Right = 205;
constexpr int Down = 208;
}  // namespace key

namespace mouse {
constexpr int Left = 1;
constexpr int Right = 2;
constexpr int Middle = 4;
}  // namespace mouse

// Fills keys with 1 for every key held down and 0 for the others; false when
// the keyboard cannot be read. A spent key reads 0 while it stays down.
bool getKeyStates(uint8_t keys[256]);
// Marks a held key's press as used up: the key reads as up until it is
// released, so one press does not act twice (answer a question and then end
// the text after it). Pressing it again counts as usual.
void spendKey(int code);
// The number of keyboard reads so far: one per key update of the game, so
// it tells apart the updates of the frames.
uint32_t keyReadCount();
// Bits of the mouse buttons down (mouse::Left, Right, Middle): those held
// now and those pressed since the last call, so a click pressed and released
// between two frames still reads as down once (and up at the next call). A
// press nobody reads is forgotten after the next present.
int getMouseButtons();
// Mouse position in screen pixels.
void getMousePosition(int& x, int& y);

// Turns text input (the IME) on or off; typed text is collected while on.
void setTextInput(bool on);
bool textInputOn();
// CP932 text typed since the last call.
std::string takeTextInput();

namespace detail {
// Called when a backend is installed: nothing of the last one's input (keys
// used up, presses carried, text input on) holds for the new one, even
// when it lands at the same address.
void forgetInput();
// Called at every present: presses that were not read during the frame are
// kept for one more frame, older ones are dropped.
void ageMousePresses();
}  // namespace detail

}  // namespace kit

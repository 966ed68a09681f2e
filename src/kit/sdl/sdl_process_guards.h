// How the game process ends when its surroundings go away, so that it never
// outlives them:
// - SIGTERM, SIGINT and SIGHUP end it at once, whatever it is doing, also
//   while a message box waits (SDL would turn them into a quit event that
//   only the game's own loop reads). Every file the game writes is written
//   whole under a temporary name and then renamed, so ending anywhere is safe.
// - A lost display connection ends it at once, writing one line to stderr
//   and touching the display no more (the X library's own handler calls exit,
//   whose handlers would call into SDL on the dead connection and spin).
// - An X protocol error (a request about a window already gone, say) is
//   written to stderr and the game goes on; the X library's default handler
//   would end the process.
#pragma once

struct SDL_Window;

namespace kit {

// Installs the signal handlers; call before SDL's events start (SDL then
// installs none of its own). Safe to call more than once.
void installEndSignals();

// Installs the X error and I/O error handlers for every X connection of the
// process (SDL's and any other); call after SDL's video starts, as SDL sets
// its own handler there. Does nothing where the video driver is not X11.
void installDisplayGuards();

// Whether any key of the keyboard is down now, as the display server sees
// it (not as the events so far tell). False where it cannot be asked.
bool anyKeyDownNow(SDL_Window* window);

// The lines the handlers write, for tests.
extern const char kDisplayLostLine[];

// Counts the X protocol errors the handler logged (for tests).
int loggedDisplayErrors();

}  // namespace kit

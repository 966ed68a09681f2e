// How the game process ends when its surroundings go away, so that it never
// outlives them:
// - SIGTERM, SIGINT and SIGHUP end it at once, whatever it is doing, also
//   while a message box waits (SDL would turn them into a quit event that
//   only the game's own loop reads). Every file the game writes is written
//   whole under a temporary name and then renamed, so ending anywhere is safe.
// - A lost display connection ends it at once, writing one line to stderr
//   and touching the display no more (the X library's own handler calls exit,
//   whose handlers would call into SDL on the dead connection and spin).
// - A display that cannot be opened ends it at once in the same way. SDL
//   then falls back to a video driver without a display, in which the game
//   would run on unseen for ever; such a driver serves only where it was
//   asked for (SDL_VIDEODRIVER, as the tests ask for "dummy").
// - An X protocol error (a request about a window already gone, say) is
//   written to stderr and the game goes on; the X library's default handler
//   would end the process.
#pragma once

namespace kit {

// Installs the signal handlers; call before SDL's events start (SDL then
// installs none of its own). Safe to call more than once.
void installEndSignals();

// Installs the X error and I/O error handlers for every X connection of the
// process (SDL's and any other; they touch nothing else). Call before SDL's
// video starts, so a display lost while SDL opens it ends the game too, and
// again after, as SDL sets its own error handler there.
void installDisplayGuards();

// Whether the game refuses the video driver SDL started (its name): one
// without a display that the requested drivers (SDL_VIDEODRIVER, a comma
// separated list, null when unset) do not name.
bool refusesVideoDriver(const char* current, const char* requested);

// Writes that no display could be opened (why: SDL's word on it, or null)
// and ends the process with status 1.
[[noreturn]] void endWithoutDisplay(const char* why);

// The lines the handlers write, for tests.
extern const char kDisplayLostLine[];
extern const char kNoDisplayLine[];

// Counts the X protocol errors the handler logged (for tests).
int loggedDisplayErrors();

}  // namespace kit

// The ways the loaded map is left or read again, or the game ends, as the
// question about unsaved map edits is asked about them. Only the walk off a
// map's edge and the end of the game can be called off: the other moves
// are made by a script (or by the field for one) that goes on as if they
// happened.
#pragma once

enum class MapLeave {
  Move,     // to another map: a script's move, a warp, a revival, a book's load
  Reload,   // the same map read again (a move onto it, a time set where time stands still)
  WalkOff,  // the party walks over the edge of a bounded map; may be called off
  Title,    // back to the title screen
  End,      // the game ends by the person's choice; may be called off
};

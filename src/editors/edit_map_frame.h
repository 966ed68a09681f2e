// The frame loop's work for the map editor in every field frame while the
// edit flag is set: the mouse buttons, the editor's drawing, the mouse
// position and the view cell, then the press, hold or release of the left
// and then the right button.
#pragma once

class MapEditer;
class PlayerParty;

void editMapFrame(PlayerParty& party, MapEditer& editor);

// What the edited map's folder holds, as far as the map editor knows: the
// texts the map writers make of the map as it was loaded or last saved.
// Comparing them with the texts of the map as it is now tells whether there
// are edits that no save has written yet (an edit undone by hand counts as
// none). A map read anew (another map, the same one again, or its placed
// objects alone, from the same object file or the other time of day's) is
// taken as it is when the editor next looks.
#pragma once

#include <string>

class FieldMap;

class MapSavedState {
 public:
  // map (not owned) may be null: nothing is ever unsaved then.
  explicit MapSavedState(const FieldMap* map);

  // Takes the map as it is now when it was read anew since the last look
  // (the objects alone when only they were). Cheap while it was not: called
  // by every editor frame.
  void follow();
  // The map as it is now is what its files hold: after a save of every file,
  // or (takeObjects) after the placed objects were read again.
  void takeAll();
  void takeObjects();
  // The edits so far are given up (the map is about to be left or read
  // again): they are not asked about again.
  void giveUp() { takeAll(); }

  // Placed objects (and their events) differ from the object file's.
  bool objectsChanged();
  // Anything a save would write differs from the files (never for a map
  // read anew since the last look).
  bool anyChanged();

 private:
  struct Texts {
    std::string tiles, mask, encount, kinds, objects, param;
    bool operator==(const Texts&) const = default;
  };
  static std::string objectsText(const FieldMap& map);
  static Texts textsOf(const FieldMap& map);
  const FieldMap* map_;
  // The map's load counts the texts were taken at.
  int loads_ = -1;
  int objectLoads_ = -1;
  Texts saved_;
};

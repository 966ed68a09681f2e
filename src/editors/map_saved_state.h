// What the edited map's folder holds, as far as the map editor knows: the
// texts the map writers make of the map as it was loaded or last saved.
// Comparing them with the texts of the map as it is now tells whether there
// are edits that no save has written yet (an edit undone by hand counts as
// none). A map loaded anew (another folder, another object file) is taken
// as it is when the editor next looks.
#pragma once

#include <string>

class FieldMap;

class MapSavedState {
 public:
  // map (not owned) may be null: nothing is ever unsaved then.
  explicit MapSavedState(const FieldMap* map);

  // Takes the map as it is now when it was loaded anew since the last look.
  // Cheap while it was not: called by every editor frame.
  void follow();
  // The map as it is now is what its files hold: after a save of every file,
  // or (takeObjects) after the placed objects were read again.
  void takeAll();
  void takeObjects();

  // Placed objects (and their events) differ from the object file's.
  bool objectsChanged();
  // Anything a save would write differs from the files.
  bool anyChanged();

 private:
  struct Texts {
    std::string tiles, mask, encount, kinds, objects, param;
    bool operator==(const Texts&) const = default;
  };
  static std::string objectsText(const FieldMap& map);
  static Texts textsOf(const FieldMap& map);
  bool isNewLoad() const;

  const FieldMap* map_;
  std::string folder_;
  std::string objectFile_;
  Texts saved_;
};

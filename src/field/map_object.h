// MapObject: one object placed on a map (a thing, a person, a door, a
// treasure): its kind, position and facing, start method, attribute word,
// the times and event flags under which it is present, its walking and
// animation state and its event script. Its id is its place in the map's
// object list; id -1 marks an empty slot.
#pragma once

#include <string>
#include <string_view>

#include "field/map_object_data.h"
#include "field/start_method.h"

class MapObject {
 public:
  MapObject() = default;
  // As copy() after the defaults: the walking and animation state starts anew.
  MapObject(const MapObject& other) { copy(other); }
  MapObject& operator=(const MapObject& other) {
    if (this != &other) {
      *this = MapObject();
      copy(other);
    }
    return *this;
  }
  MapObject(MapObject&&) = default;
  MapObject& operator=(MapObject&&) = default;
  virtual ~MapObject() = default;

  // The kind (none for a new object or an empty slot). setMOD also copies the
  // kind's default attribute word and start method.
  MapObjectData* getMOD() const { return kind_; }
  void setMOD(MapObjectData* kind);

  const StartMethod& getStartMethod() const { return start_; }
  StartMethod& getStartMethod() { return start_; }
  void setStartMethod(const StartMethod& start) { start_ = start; }
  int getAttr() const { return attr_; }
  void setAttr(int attr) { attr_ = attr; }
  int getId() const { return id_; }
  void setId(int id) { id_ = id; }
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool on) { enabled_ = on; }

  int getAppearFlag() const { return appearFlag_; }
  void setAppearFlag(int flag) { appearFlag_ = flag; }
  bool isAppearOn() const { return appearOn_; }
  void setAppearOn(bool on) { appearOn_ = on; }
  int getDisappearFlag() const { return disappearFlag_; }
  void setDisappearFlag(int flag) { disappearFlag_ = flag; }
  bool isDisappearOn() const { return disappearOn_; }
  void setDisappearOn(bool on) { disappearOn_ = on; }
  bool isAppearDay() const { return byDay_; }
  void setAppearDay(bool on) { byDay_ = on; }
  bool isAppearNight() const { return byNight_; }
  void setAppearNight(bool on) { byNight_ = on; }
  // by day + 2 x by night.
  int getDayNight() const { return (byDay_ ? 1 : 0) + (byNight_ ? 2 : 0); }
  void setDayNight(int bits) {
    byDay_ = (bits & 1) != 0;
    byNight_ = (bits & 2) != 0;
  }

  int getX() const { return x_; }
  int getY() const { return y_; }
  void setX(int x) { x_ = x; }
  void setY(int y) { y_ = y; }
  void setPosition(int x, int y) {
    x_ = x;
    y_ = y;
  }
  int getDir() const { return dir_; }
  void setDir(int dir) { dir_ = dir; }
  int getInitX() const { return initX_; }
  int getInitY() const { return initY_; }
  int getInitDir() const { return initDir_; }
  void setInitX(int x) { initX_ = x; }
  void setInitY(int y) { initY_ = y; }
  void setInitDir(int dir) { initDir_ = dir; }

  int getAnimCounter() const { return anim_; }
  int getWalkStep() const { return walkStep_; }
  void setWalkStep(int pixels) { walkStep_ = pixels; }
  // -1 still; 0..3 a step in that direction is animated; -2 a scripted step
  // is due; -3 a step of its own is due.
  int getMoveState() const { return moveState_; }
  void setMoveState(int state) { moveState_ = state; }
  int getWalkCount() const { return walkCount_; }
  void setWalkCount(int n) { walkCount_ = n; }
  // Returns the count before the decrement.
  int decWalkCount() { return walkCount_--; }
  int getSpeed() const { return speed_; }
  // 0 is stored as 1.
  void setSpeed(int speed) { speed_ = speed == 0 ? 1 : speed; }
  int getMoveDir() const { return moveDir_; }
  void setMoveDir(int dir) { moveDir_ = dir; }

  const std::string& getEvent() const { return event_; }
  void setEvent(std::string_view text) { event_ = std::string(text); }

  // The kind's type, -1 without a kind.
  int getType() const;
  bool isThing() const { return getType() == MapObjectData::kThing; }
  bool isPerson() const { return getType() == MapObjectData::kPerson; }
  bool isDoor() const { return getType() == MapObjectData::kDoor; }
  bool isTreasure() const { return getType() == MapObjectData::kTreasure; }
  // True for -1 or the object's type.
  bool isOfType(int type) const { return type == -1 || type == getType(); }
  // The kind's entry bits and its answer (0 and false without a kind).
  int getEnterMask() const;
  bool canEnter(int mask) const;

  // Attribute bits of things and persons (false for other types).
  bool isTalkThrough() const { return thingOrPerson() && (attr_ & 1) != 0; }
  bool isPushable() const { return thingOrPerson() && (attr_ & 2) != 0; }
  bool isWalker() const { return thingOrPerson() && (attr_ & 4) != 0; }
  bool isStepper() const { return thingOrPerson() && (attr_ & 8) != 0; }

  // The treasure word of a treasure: content kind (0 for other objects),
  // treasure index (-1 for none), content id and container.
  int getTreasureKind() const { return isTreasure() ? (attr_ & 7) : 0; }
  int getTreasureID() const;
  // Whether a treasure's index is past the flags the party keeps (256 to
  // 510): nothing can record that it was opened. Its file names it when read;
  // it is drawn closed, and searching it finds nothing.
  bool isTreasureIDPastFlags() const;
  int getTreasureContent() const { return (attr_ >> 12) & 0x1FF; }
  int getTreasureBox() const { return (attr_ >> 21) & 0xF; }
  bool isMonsterTreasure() const { return isTreasure() && getTreasureKind() == 1; }
  bool isKind3Treasure() const { return isTreasure() && getTreasureKind() == 3; }
  bool isXRayTarget() const { return isMonsterTreasure() || isKind3Treasure(); }

  bool hasStart(int kind) const { return start_.has(kind); }
  // Step-on bit (vehicle index + 1): -1 on foot.
  bool isStepOnBy(int vehicle) const;
  bool isFaceChange() const { return start_.isFaceChange(); }
  int getStartItem() const { return start_.getItem(); }

  // Id not -1, present at the time, and enabled.
  bool exists(int time) const;
  // Time -1: true; above 127: by night; else by day.
  bool isAppearAt(int time) const;
  // The object when one of its colliding cells is (x, y), else null. Cells
  // are compared as they are: no collision across the edge of a wrap-around map.
  const MapObject* hitTest(int x, int y) const;
  // The object when (x, y) lies in its kind's area from its origin (id not -1).
  const MapObject* isOver(int x, int y) const;
  // The object when (x, y) is its origin (the id is not tested).
  const MapObject* isAt(int x, int y) const;

  // One frame of animation and own walking; frameStep is the number of 16-ms
  // steps the last frame took (the screen effects' frame step by default).
  void update();
  void update(int frameStep);
  // Draws the object at pixel (x, y) of its cell, pulled back toward the cell
  // it is leaving while a step is animated. 0 when it does not exist at the
  // time, else 1.
  int draw(int x, int y, int time) const;
  // One cell in the move direction, wrapping at the map size.
  void moveStep(int width, int height);
  // Copies id, kind (with its defaults), position, facing, initial place,
  // start method, attribute word, times, flags and event text; the walking
  // and animation state is left as it is.
  void copy(const MapObject& source);
  // A taken treasure shows its open image (counter 16); closed again: 0.
  void setOpenImage() { anim_ = 16; }
  void setClosedImage() { anim_ = 0; }

 private:
  bool thingOrPerson() const {
    const int t = getType();
    return t == MapObjectData::kThing || t == MapObjectData::kPerson;
  }

  MapObjectData* kind_ = nullptr;
  StartMethod start_;
  int attr_ = 0;
  int id_ = 0;
  bool enabled_ = true;
  int appearFlag_ = -1;
  bool appearOn_ = false;
  int disappearFlag_ = -1;
  bool disappearOn_ = false;
  bool byDay_ = true;
  bool byNight_ = true;
  int x_ = 0;
  int y_ = 0;
  int dir_ = 0;
  int initX_ = 0;
  int initY_ = 0;
  int initDir_ = 0;
  int anim_ = 0;
  int walkStep_ = 0;
  int moveState_ = -1;
  int walkCount_ = 0;
  int speed_ = 2;
  int moveDir_ = -1;
  std::string event_;
};

// MetaMapObject: what tile kinds and map-object kinds share — up to eight
// graphics (by direction and frame, or by part of the day for tiles), the
// movement kinds that may enter, the kind's index and its image file name.
// It owns its graphics: replacing or destroying them deletes them.
#pragma once

#include <array>
#include <string>
#include <string_view>

class MetaMapObject {
 public:
  static constexpr int kGraphs = 8;
  // The longest image name that is loaded (the name field held 63 bytes).
  static constexpr size_t kImageNameMax = 63;
  static constexpr char kObjectImageFolder[] = "GameData/Map/Image/Object/";

  MetaMapObject();
  virtual ~MetaMapObject();
  MetaMapObject(const MetaMapObject&) = delete;
  MetaMapObject& operator=(const MetaMapObject&) = delete;

  // Draws graphic direction x 2 + frame at twice its size with transparency;
  // nothing for a direction outside 0..3 or a frame outside 0..1.
  virtual void Draw(int x, int y, int direction, int frame) const;

  // True when the mask is -1 or shares a bit with the entry bits (so entry
  // bits -1 admit every movement).
  bool canEnter(int mask) const { return mask == -1 || (mask & enterMask_) != 0; }
  int getEnterMask() const { return enterMask_; }
  void setEnterMask(int bits) { enterMask_ = bits; }
  int getId() const { return id_; }
  void setId(int id) { id_ = id; }
  const std::string& getImageName() const { return imageName_; }

  // Handle i, -1 outside 0..7 or when empty.
  int getGraph(int i) const;
  // Handle direction x 2 + frame; -1 for a direction outside 0..3 or a frame
  // outside 0..1.
  int getGraphAt(int direction, int frame) const;
  // Stores a handle in slot i (0..7); the handle it replaces is deleted unless
  // another slot still holds it.
  void setGraph(int i, int handle);

  // Keeps the name, then cuts GameData/Map/Image/Object/<name> into columns x
  // rows tiles of (width x 16) x (height x 16) pixels, left to right, top to
  // bottom, and stores tile r x columns + c as graphic r x 2 + c; every other
  // graphic is emptied. Returns 0, or -1 with the old graphics kept when the
  // image cannot be cut (missing, too small, a size outside 1..256 cells, or
  // a name that is no plain file name, which an error box reports).
  int loadImage(std::string_view imageName, int columns, int rows, int width, int height);

 protected:
  // Deletes every graphic (each distinct handle once) and empties the slots.
  void clearGraphs();
  void setImageName(std::string_view name) { imageName_ = std::string(name); }

 private:
  std::string imageName_;
  std::array<int, kGraphs> graphs_;
  int enterMask_ = 0;
  int id_ = 0;
};

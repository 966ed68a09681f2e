// A small world for the map writers and the map windows: the map folder
// "Mura", 5 x 4, written in exactly the form the writers write (so a save of
// the unchanged map gives the same bytes), with a mask layer, encounter
// areas, three object kinds (a person, a treasure, a door), a plain object
// file with an empty slot, a day file and a night file; and a dump of a
// loaded map that tells two maps apart.
#pragma once

#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "editors/editer_fixture.h"
#include "field/field_map.h"
#include "field/map_fixture.h"

namespace test::editers {

inline constexpr char kMura[] = "Mura";
inline constexpr char kMuraFolder[] = "GameData/Map/Mura/";

inline constexpr char kMuraKinds[] =
    "KZRVer.8.14.3.11,\\n\n"
    "3,\\n\n"
    "名前,画像,幅,高,Per,当,種,属,乗,話,調,具,\\n\n"
    "ひと,man.bmp,1,1,0,1,1,8,0,3,0,-1,\\n\n"
    "はこ,box.bmp,1,1,0,1,3,0,0,0,1,-1,\\n\n"
    "とびら,,1,1,-1,1,2,5,0,0,1,-1,\\n\n";

// A treasure word: content kind, treasure index, content id, container.
inline int treasureWord(int kind, int index, int content, int box) {
  return kind | (index << 3) | (content << 12) | (box << 21);
}

inline MapFolder muraFolder() {
  MapFolder f;
  f.param = {"-2,5,4,,,NULL列,",
             "1,",
             "1,",
             "0,",
             "0,Field,3,4,2,",
             "1,dark.bmp,,,,roof.bmp,",
             "1,",
             "2,",
             "1,",
             "ちか１,",
             "1,",
             "1,100,",
             "1,1,",
             "field.ogg,",
             "3,7,-1"};
  f.files["MapMask.txt"] = "00120\n00000\n30000\n00004\n";
  f.files["MonsterMap.txt"] = "00000\n01100\n02200\n00000\n";
  f.files["MetaMapObject.csv"] = kMuraKinds;
  f.files["MapObjectMap.txt"] = objectsC({
      record("0,1,1,2,1,3,1,4,8,10,1,11,0,1,") + "Init\nMsg やあ\nEOF\n",
      "-1\n",
      entryC(1, 3, 2, 3, "Init\nEOF", treasureWord(0, 5, 12, 2)),
      entryC(2, 4, 0, 3, "Init\nMsg かぎが　かかっている。\nEOF", 5),
  });
  f.files["DaytimeEvent.txt"] = objectsC({entryC(0, 2, 2, 1, "Init\nMsg ひるです\nEOF", 8)});
  f.files["Night.txt"] = objectsC({entryC(0, 2, 3, 2, "Init\nMsg よるです\nEOF", 8)});
  return f;
}

// Everything the map files carry, one value per line, to compare two loads.
inline std::string describe(const FieldMap& m) {
  std::ostringstream o;
  const LocatePoint& exit = m.getExitPoint();
  o << m.getID() << ' ' << m.getWidth() << 'x' << m.getHeight() << " enc " << m.isEncount()
    << " tel " << m.canTeleport() << " esc " << m.canEscape() << " out " << m.getOutsideKind()
    << " exit " << exit.getMapName() << ' ' << exit.getX() << ',' << exit.getY() << ' '
    << m.getExitType() << " mask " << m.isMaskUsed() << '\n';
  for (int i = 0; i < FieldMap::kMaskImages; ++i) o << "maskname " << m.getMaskName(i) << '\n';
  o << "sealed " << m.isSpellSealed() << " carriage " << m.getCarriageLevel() << " vehicle "
    << m.getVehicleFlag() << " floor " << m.getFloorName() << " coord " << m.isCoordShown()
    << " time " << m.isTimeFlow() << ',' << m.getFixedTime() << " events " << m.hasDayEvent()
    << m.hasNightEvent() << " bgm " << m.getBGM() << " forbidden";
  for (int i = 0; i < m.getForbiddenCount(); ++i) o << ' ' << m.getForbidden(i);
  o << '\n';
  for (int y = 0; y < m.getHeight(); ++y) {
    for (int x = 0; x < m.getWidth(); ++x)
      o << m.getCell(x, y).getId() << '/' << m.getMaskValue(x, y) << '/' << m.getEncountIndex(x, y)
        << ' ';
    o << '\n';
  }
  for (int i = 0; i < m.getKindCount(); ++i) {
    const MapObjectData& k = *m.getKind(i);
    const StartMethod& s = k.getStartMethod();
    o << "kind " << i << ' ' << k.getName() << ' ' << k.getImageName() << ' ' << k.getWidth() << ' '
      << k.getHeight() << ' ' << k.getEnterMask() << ' ' << k.getHitMask() << ' ' << k.getType()
      << ' ' << k.getAttr() << ' ' << s.getRide() << ' ' << s.getTalk() << ' ' << s.getSearch()
      << ' ' << s.getItem() << '\n';
  }
  for (int i = 0; i < m.getMapObjectCount(); ++i) {
    const MapObject& ob = *m.getMapObject(i);
    o << "object " << ob.getId();
    if (ob.getId() != -1) {
      const StartMethod& s = ob.getStartMethod();
      int kind = -1;
      for (int k = 0; k < m.getKindCount(); ++k)
        if (m.getKind(k) == ob.getMOD()) kind = k;
      o << " kind " << kind << " at " << ob.getInitX() << ',' << ob.getInitY() << ','
        << ob.getInitDir() << " start " << s.getRide() << ' ' << s.getTalk() << ' ' << s.getSearch()
        << ' ' << s.getItem() << " attr " << ob.getAttr() << " flags " << ob.getAppearFlag()
        << ob.isAppearOn() << ' ' << ob.getDisappearFlag() << ob.isDisappearOn() << " daynight "
        << ob.getDayNight() << " event " << ob.getEvent();
    }
    o << '\n';
  }
  return o.str();
}

class MapEditerTest : public EditerTest {
 protected:
  void SetUp() override {
    EditerTest::SetUp();
    writeMapCommon(dir());
  }
  // The map loaded at the time of day.
  static std::unique_ptr<FieldMap> load(int time = 100, const char* name = kMura) {
    auto m = std::make_unique<FieldMap>();
    m->setMapData(name, time);
    return m;
  }
  // The files of a map folder by name, as they are on disk now.
  std::map<std::string, std::string> folderFiles(const std::string& folder = kMuraFolder) {
    std::map<std::string, std::string> out;
    for (const char* name :
         {"MapParam.csv", "MetaData.csv", "MapData.txt", "MapMask.txt", "MonsterMap.txt",
          "MetaMapObject.csv", "MapObjectMap.txt", "DaytimeEvent.txt", "Night.txt"})
      if (dir().exists(folder + name)) out[name] = dir().read(folder + name);
    return out;
  }
};

}  // namespace test::editers

// The window factory of the command sets: each special type name makes its
// window class, any other name a plain window.
#include <gtest/gtest.h>

#include <typeindex>
#include <typeinfo>

#include "menus/aggregate_command.h"
#include "menus/detail_status.h"
#include "menus/equip_cmd.h"
#include "menus/file_data_cmd.h"
#include "menus/lite_msg_cmd.h"
#include "menus/map_cmd.h"
#include "menus/mid_status_cmd.h"
#include "menus/mons_dic_cmd.h"
#include "menus/number_cmd.h"
#include "menus/soft_keyboard_cmd.h"
#include "menus/sort_party_cmd.h"
#include "window_fixture.h"

namespace {

class PlainSet : public AggregateCommand {
 public:
  void open() override {}
  void close() override {}
};

class WindowFactoryTest : public test::WindowTest {};

TEST_F(WindowFactoryTest, EachTypeNameMakesItsWindowClass) {
  const struct {
    const char* type;
    std::type_index made;
  } cases[] = {
      {"Sort", typeid(SortPartyCmd)},
      {"Detail", typeid(DetailStatus)},
      {"Equip", typeid(EquipCmd)},
      {"MidStatus", typeid(MidStatusCmd)},
      {"Map", typeid(MapCmd)},
      {"LiteMsg", typeid(LiteMsgCmd)},
      {"Number", typeid(NumberCmd)},
      {"SoftKeyboard", typeid(SoftKeyboardCmd)},
      {"FileData", typeid(FileDataCmd)},
      {"MD_Contents", typeid(MonsDicContentsCmd)},
      {"MD_Page", typeid(MonsDicPageCmd)},
      // Type names are not kinds, and compare whole and with their case.
      {"DetailStatus", typeid(MetaCmd)},
      {"sort", typeid(MetaCmd)},
      {"", typeid(MetaCmd)},
  };
  PlainSet set;
  set.setCmdNum(2);
  for (const auto& c : cases) {
    MetaCmd* w = set.changeCmd(1, c.type);
    ASSERT_NE(w, nullptr) << c.type;
    EXPECT_EQ(std::type_index(typeid(*w)), c.made) << c.type;
    EXPECT_EQ(set.getCmd(1), w) << c.type;
  }
}

}  // namespace

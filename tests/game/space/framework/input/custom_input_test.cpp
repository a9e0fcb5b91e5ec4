/*
 * Checks input bindings: how they read as menu text, how keys, buttons and axes report presses and
 * values, and how event items pass these on to listeners. Input state is set through the fixture
 * and becomes visible once a frame has run, after which a binding is read against the input
 * service passed to it. The last part runs the two components that process their items every
 * frame, one of which stays silent until it is given a vehicle.
 */
#include "game/space/framework/input/custom_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/space/framework/controls/custom_input_components.h"
#include "game/space/framework/space_fixture.h"
#include "game/space/framework/vehicles/vehicle.h"

namespace game::zeltra {
namespace {

using Events = std::vector<std::string>;

TEST(CustomInputText, BindingsReadAsMenusShowThem) {
  struct Row {
    CustomInput binding;
    std::string text;
  };
  // Begins as an axis binding and then gets a kind outside the ones the other rows use; its text
  // still comes out in the axis form.
  CustomInput unknownKind("Test", "Odd", std::string("Throttle"));
  unknownKind.inputType = static_cast<CustomInputType>(7);
  // The third constructor argument picks the kind: a Key, an int for a mouse button or a string
  // for an axis. That is why axis names are wrapped in std::string. Key names are split at
  // capitals, and Digit2 shows only its digit.
  const std::vector<Row> rows = {
      {{"Flight Controls", "Boost", engine::Key::Tab}, "Tab"},
      {{"First Person Character", "Run", engine::Key::LeftShift}, "Left Shift"},
      {{"Camera Controls", "Cycle camera view forward.", engine::Key::RightBracket}, "Right Bracket"},
      {{"General Controls", "Land/Take Off", engine::Key::L}, "L"},
      {{"Test", "Pick", engine::Key::Digit2}, "2"},
      {{"Test", "Fire", 1}, "Mouse 1"},
      {{"Flight Controls", "Pitch", std::string("Vertical")}, "Vertical Axis"},
      {{"Camera Controls", "Free look horizontal.", std::string("Mouse X")}, "Mouse X Axis"},
      {unknownKind, "Throttle Axis"},
  };
  for (const Row& row : rows) EXPECT_EQ(row.binding.GetInputAsString(), row.text) << row.binding.action;
  // The first capital gets no space before it, while a single capital at the end still counts as a
  // word: "KeyA" becomes "Key A".
  EXPECT_EQ(CustomInput::AddSpacesBeforeCapitals("LeftShiftKeyA"), "Left Shift Key A");
  EXPECT_EQ(CustomInput::AddSpacesBeforeCapitals(""), "");
}

class CustomInputTest : public testing::SpaceFixture {
 protected:
  CustomInputTest() {
    build([](engine::Scene&) {});
  }
  const engine::Input* in() { return engine_.system<engine::Input>(); }
  // Down, Up, Pressed and the value, as one line.
  std::string read(const CustomInput& b) {
    // to_string writes six decimals and substr cuts without rounding, so 0.049 reads as "0.04".
    return std::string(b.Down(in()) ? "D" : "-") + (b.Up(in()) ? "U" : "-") + (b.Pressed(in()) ? "P" : "-") +
           " " + std::to_string(b.FloatValue(in())).substr(0, 4);
  }
};

TEST_F(CustomInputTest, KeysAndButtonsGiveTheirEdgesAndAxesTheirHalfwayMark) {
  const CustomInput key("T", "Key", engine::Key::F);
  const CustomInput button("T", "Button", 0);
  // The raw flag changes only the value that is read; Down, Up and Pressed still follow the
  // smoothed axis.
  CustomInput rawAxis("T", "Axis", std::string("Vertical"));
  rawAxis.getAxisRaw = true;
  const CustomInput axis("T", "Axis", std::string("Vertical"));
  // Keeps the key but has a kind that matches none of the others, so it reads as no press and 0.
  CustomInput none = key;
  none.inputType = static_cast<CustomInputType>(9);

  EXPECT_EQ(read(key), "--- 0.00");
  EXPECT_EQ(read(axis), "-U- 0.00") << "an axis at rest is up on every frame";
  keys().setKey(engine::Key::F, true);
  keys().pressPointer();
  keys().setAxis("Vertical", 0.75f);
  frames(1);
  EXPECT_EQ(read(key), "D-P 1.00");
  EXPECT_EQ(read(button), "D-P 1.00");
  EXPECT_EQ(read(rawAxis), "-U- 0.75") << "the edges read the smoothed value, still below the half";
  // The smoothed axis climbs by nearly 0.05 a frame, so the sixteen frames run since it was set
  // are enough to reach 0.75. An axis has no true edge: Down was first met when the value passed
  // the half and is still reported here, whereas the key's Down is gone after its first frame.
  frames(15);
  EXPECT_EQ(read(key), "--P 1.00");
  EXPECT_EQ(read(axis), "D-P 0.75");
  keys().setKey(engine::Key::F, false);
  keys().releasePointer();
  frames(1);
  EXPECT_EQ(read(key), "-U- 0.00");
  EXPECT_EQ(read(button), "-U- 0.00");
  EXPECT_EQ(read(none), "--- 0.00");
  EXPECT_FALSE(key.Down(nullptr)) << "no input service, nothing pressed";
}

TEST_F(CustomInputTest, AnEventItemReportsItsAxisOrItsEdges) {
  CustomInputEventItem keyItem;
  keyItem.customInput = CustomInput("T", "Key", engine::Key::Space);
  CustomInputEventItem axisItem;
  axisItem.customInput = CustomInput("T", "Axis", std::string("Horizontal"));
  // Raw, so the full 1.0 is there after a single frame instead of building up.
  axisItem.customInput.getAxisRaw = true;
  Events events;
  keyItem.onInputDown.subscribe([&] { events.push_back("down"); });
  keyItem.onInputUp.subscribe([&] { events.push_back("up"); });
  axisItem.onInputAxis.subscribe(
      [&](float v) { events.push_back("axis " + std::to_string(v).substr(0, 3)); });

  keys().setKey(engine::Key::Space, true);
  keys().setAxis("Horizontal", 1.0f);
  frames(1);
  // Nothing processes these items by itself, and a key's edge lasts one frame, so the call has to
  // come between the two frames or the "down" would be lost. The axis item is processed only once
  // and so reports once.
  keyItem.ProcessEvents(in());
  axisItem.ProcessEvents(in());
  keys().setKey(engine::Key::Space, false);
  frames(1);
  keyItem.ProcessEvents(in());
  EXPECT_EQ(events, (Events{"down", "axis 1.0", "up"}));
}

// The two free-form components, each with a key item and an axis item recording into `events_`.
class FreeFormInputTest : public testing::SpaceFixture {
 protected:
  // Items are pushed first and heard afterwards: an event copied with its item keeps no listeners.
  template <class T>
  static void items(T& input, Events& events, const std::string& who) {
    input.inputItems.resize(2);
    input.inputItems[0].customInput = CustomInput("T", "Key", engine::Key::G);
    input.inputItems[1].customInput = CustomInput("T", "Axis", std::string("Vertical"));
    input.inputItems[1].customInput.getAxisRaw = true;
    input.inputItems[0].onInputDown.subscribe([&events, who] { events.push_back(who + " down"); });
    input.inputItems[0].onInputUp.subscribe([&events, who] { events.push_back(who + " up"); });
    input.inputItems[1].onInputAxis.subscribe([&events, who](float v) {
      // The axis event is raised at every processing, also at rest; without this test the lists
      // would fill with zero readings.
      if (v != 0.0f) events.push_back(who + " axis " + std::to_string(v).substr(0, 4));
    });
  }

  Events events_;
};

TEST_F(FreeFormInputTest, TheGenericOneAlwaysRunsAndTheVehicleOneOnlyAboard) {
  build([this](engine::Scene& s) {
    items(s.createObject("Generic").addComponent<CustomInputGeneric>(), events_, "generic");
    items(s.createObject("Aboard").addComponent<CustomVehicleInput>(), events_, "aboard");
    s.createObject("Ship").addComponent<Vehicle>();
  });
  // Drops whatever was recorded while the scene was being built, so that only the tap counts.
  events_.clear();
  tapKey(engine::Key::G);
  EXPECT_EQ(events_, (Events{"generic down", "generic up"})) << "the vehicle input has no vehicle yet";

  component<CustomVehicleInput>("Aboard").SetVehicle(&component<Vehicle>("Ship"));
  events_.clear();
  // The axis stays held through both frames of the tap, so each component reports it twice. The
  // generic one comes first in each frame, as it was created first.
  keys().setAxis("Vertical", 0.75f);
  tapKey(engine::Key::G);
  // The generic item reads the raw value; the vehicle one always reads the smoothed value.
  EXPECT_EQ(events_, (Events{"generic down", "generic axis 0.75", "aboard down", "aboard axis 0.04",
                             "generic up", "generic axis 0.75", "aboard up", "aboard axis 0.09"}));
}

}  // namespace
}  // namespace game::zeltra

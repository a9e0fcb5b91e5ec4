/*
 * Tests how a slider limits, rounds and reports its value, whether code or the pointer sets it.
 * The fixture collects each value that onValueChanged reports, so a test can also tell which
 * changes stayed silent.
 */
#include "engine/ui/slider.h"

#include <gtest/gtest.h>

#include <vector>

#include "ui_fixture.h"

namespace engine {
namespace {

// A slider 200 pixels wide, from x = 100 to 300.
class SliderTest : public testing::UiFixture {
 protected:
  SliderTest() {
    slider_.onValueChanged.add([this](float v) { changes_.push_back(v); });
  }
  Slider& slider_ = element("Volume", {200.0f, 50.0f}, {200.0f, 20.0f}).addComponent<Slider>();
  std::vector<float> changes_;
};

TEST_F(SliderTest, ValuesAreClampedRoundedAndReportedOnlyWhenTheyChange) {
  slider_.setRange(-10.0f, 10.0f);
  slider_.setValue(25.0f);
  // The 25 was already cut to 10, so this changes nothing and must not be reported.
  slider_.setValue(10.0f);
  slider_.setWholeNumbers(true);
  slider_.setValue(2.6f);
  slider_.setValueWithoutNotify(-3.2f);
  EXPECT_EQ(slider_.value(), -3.0f);
  EXPECT_EQ(changes_, (std::vector<float>{10.0f, 3.0f}));
  // From -10 to -3 is 7 of the 20 in the range: 0.35.
  EXPECT_FLOAT_EQ(slider_.normalizedValue(), 0.35f);
}

TEST_F(SliderTest, PressingAndDraggingAcrossSetsTheValue) {
  slider_.setRange(0.0f, 100.0f);
  press({150.0f, 50.0f});
  // x = 150 is 50 of the 200 pixels from the left end, hence 25 of 100.
  EXPECT_FLOAT_EQ(slider_.value(), 25.0f);
  // The pointer leaves the slider both sideways and vertically, but the drag goes on and the value
  // stops at the end of the range.
  input_.movePointer({400.0f, 80.0f});
  frames(1);
  EXPECT_FLOAT_EQ(slider_.value(), 100.0f);
  release();
  slider_.interactable = false;
  press({100.0f, 50.0f});
  EXPECT_FLOAT_EQ(slider_.value(), 100.0f);
  EXPECT_EQ(changes_, (std::vector<float>{25.0f, 100.0f}));
}

}  // namespace
}  // namespace engine

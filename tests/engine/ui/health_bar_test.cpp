/*
 * Tests that a health bar keeps its value within 0 to 1 and shows it as the fill amount of an
 * image, its own object's unless another is assigned.
 */
#include "engine/ui/health_bar.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/ui/image.h"
#include "ui_fixture.h"

namespace engine {
namespace {

class HealthBarTest : public testing::UiFixture {};

TEST_F(HealthBarTest, ShowsItsValueAsTheFillOfItsImage) {
  SceneObject& bar = element("Health", {100.0f, 700.0f}, {200.0f, 10.0f});
  Image& own = bar.addComponent<Image>();
  own.fillMethod = FillMethod::Horizontal;
  HealthBar& health = bar.addComponent<HealthBar>();
  // Value set, then value expected. NaN compares false with everything, so it can slip through a
  // plain clamp; here it must read as 0.
  const std::pair<float, float> rows[] = {
      {0.25f, 0.25f}, {1.5f, 1.0f}, {-2.0f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
  for (auto [value, shown] : rows) {
    health.setValue(value);
    EXPECT_EQ(own.fillAmount(), shown) << value;
    EXPECT_EQ(health.value(), shown) << value;
  }

  Image& other = element("Fill", {0.0f, 0.0f}, {1.0f, 1.0f}).addComponent<Image>();
  health.fill = Handle<Image>(&other);
  health.setValue(0.5f);
  EXPECT_EQ(other.fillAmount(), 0.5f);
  // The NaN row ran last and left this image at 0, so the 0.5 went to the assigned image alone.
  EXPECT_EQ(own.fillAmount(), 0.0f);

  scene().destroy(other.object());
  frames(1);
  health.setValue(0.75f);  // its fill is gone: the value is kept, nothing breaks
  EXPECT_EQ(health.value(), 0.75f);
}

}  // namespace
}  // namespace engine

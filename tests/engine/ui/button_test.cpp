/*
 * Tests which click handlers a button runs, in what order, and when it refuses a click. The
 * handlers append to one shared list; a test clicks with the simulated pointer or calls click()
 * directly, then compares the list with what should have run.
 */
#include "engine/ui/button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "ui_fixture.h"

namespace engine {
namespace {

class ButtonTest : public testing::UiFixture {
 protected:
  Button& button_ = element("Ok", {200.0f, 100.0f}, {80.0f, 40.0f}).addComponent<Button>();
  std::vector<std::string> calls_;
};

TEST_F(ButtonTest, HandlersRunInTheOrderAddedAndTwiceWhenAddedTwice) {
  auto first = [this] { calls_.push_back("first"); };
  button_.addClickHandler(first);
  button_.addClickHandler([this] { calls_.push_back("second"); });
  button_.addClickHandler(first);
  clickAt({200.0f, 100.0f});
  EXPECT_EQ(calls_, (std::vector<std::string>{"first", "second", "first"}));
}

TEST_F(ButtonTest, AFailingHandlerIsLoggedAndTheNextStillRuns) {
  // Using the missing handle fails inside the handler, yet click() still returns true and the log
  // gets one line naming the object.
  button_.addClickHandler([] { Handle<SceneObject>::missing("object \"Gone\"")->name(); });
  button_.addClickHandler([this] { calls_.push_back("after"); });
  EXPECT_TRUE(button_.click());
  EXPECT_EQ(calls_, (std::vector<std::string>{"after"}));
  ASSERT_EQ(logLines_.size(), 1u);
  EXPECT_NE(logLines_[0].find("Gone"), std::string::npos) << logLines_[0];
}

TEST_F(ButtonTest, ClicksNeedAnInteractableEnabledButton) {
  button_.addClickHandler([this] { calls_.push_back("click"); });
  button_.interactable = false;
  clickAt({200.0f, 100.0f});
  EXPECT_FALSE(button_.click());
  button_.interactable = true;
  button_.setEnabled(false);
  clickAt({200.0f, 100.0f});
  EXPECT_TRUE(calls_.empty());
  button_.setEnabled(true);
  EXPECT_TRUE(button_.click());
  // A single entry shows that the clicks refused earlier were dropped, not kept until the button
  // came back on.
  EXPECT_EQ(calls_.size(), 1u);
}

}  // namespace
}  // namespace engine

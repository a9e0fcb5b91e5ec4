#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

class LookupTest : public testing::EngineFixture {
 protected:
  Scene& scene_ = load("Lookup", [](Scene& s) {
    SceneObject& a = s.createObject("Dup");
    a.setTag("First");
    SceneObject& holder = s.createObject("Holder");
    s.createObject("Dup", &holder).setTag("Second");
    s.createObject("Odd.Name | with/slash");
  });
};

TEST_F(LookupTest, FindsTheFirstActiveMatchInSceneOrderAndNamesAreLiteral) {
  EXPECT_EQ(scene_.find("Dup")->tag(), "First");
  EXPECT_TRUE(scene_.find("Odd.Name | with/slash"));
  EXPECT_FALSE(scene_.find("dup")) << "case-sensitive";
  EXPECT_FALSE(scene_.find("with"));

  scene_.findObject("Dup")->setActive(false);
  EXPECT_EQ(scene_.find("Dup")->tag(), "Second");
  scene_.findObject("Holder")->setActive(false);
  EXPECT_FALSE(scene_.find("Dup")) << "a child of an inactive parent is not found";
}

TEST_F(LookupTest, StaysRightThroughRenameAddAndDestroy) {
  SceneObject& holder = *scene_.findObject("Holder");
  holder.setName("Renamed");
  EXPECT_FALSE(scene_.find("Holder"));
  EXPECT_EQ(scene_.findObject("Renamed"), &holder);

  SceneObject& added = scene_.createObject("Added");
  EXPECT_EQ(scene_.findObject("Added"), &added);

  scene_.destroy(*scene_.findObject("Dup"));
  EXPECT_EQ(scene_.find("Dup")->tag(), "First") << "still there until the end of the frame";
  frames(1);
  EXPECT_EQ(scene_.find("Dup")->tag(), "Second");

  // A replacement made during play is found on the next lookup.
  scene_.destroy(added);
  SceneObject& replacement = scene_.createObject("Added");
  frames(1);
  EXPECT_EQ(scene_.findObject("Added"), &replacement);
}

TEST_F(LookupTest, ReparentingChangesSceneOrder) {
  SceneObject& first = *scene_.findObject("Dup");
  first.setParent(scene_.findObject("Holder"));  // now after the other "Dup" among Holder's children
  EXPECT_EQ(scene_.find("Dup")->tag(), "Second");
}

TEST_F(LookupTest, HandlesAreCheckedAndEmptyAfterDestroy) {
  Handle<SceneObject> missing = scene_.find("Nothing");
  EXPECT_FALSE(missing);
  try {
    (void)missing->name();
    FAIL() << "a checked use of an empty handle throws";
  } catch (const MissingReference& e) {
    EXPECT_STREQ(e.what(), "object \"Nothing\"");
  }
  Handle<SceneObject> odd = scene_.find("Odd.Name | with/slash");
  scene_.destroy(*odd);
  frames(1);
  EXPECT_FALSE(odd);
  // The freed slot is reused; the old handle must not see the newcomer.
  SceneObject& newcomer = scene_.createObject("Newcomer");
  EXPECT_FALSE(odd);
  EXPECT_TRUE(newcomer.handle());
}

TEST_F(LookupTest, TagsAndComponentsAreFoundAmongActiveObjects) {
  struct Marker : ComponentOf<Marker> {};
  scene_.findObject("Holder")->addComponent<Marker>();
  EXPECT_EQ(scene_.findWithTag("Second")->name(), "Dup");
  EXPECT_EQ(scene_.findAllWithTag("First").size(), 1u);
  EXPECT_NE(scene_.findComponent<Marker>(), nullptr);
  scene_.findObject("Holder")->setActive(false);
  EXPECT_FALSE(scene_.findWithTag("Second"));
  EXPECT_EQ(scene_.findComponent<Marker>(), nullptr);
}

// Component searches are served from lists kept per type; each step below changes the tree or the
// components in a way such a list must follow on the very next search.
TEST_F(LookupTest, ComponentSearchesFollowEveryChangeOfTheTree) {
  struct Marker : ComponentOf<Marker> {};
  struct Special : ComponentOf<Special, Marker> {};
  struct Other : ComponentOf<Other> {};
  auto names = [this] {
    std::vector<std::string> found;
    for (const Marker* m : scene_.findComponents<Marker>()) found.push_back(m->object().name());
    return found;
  };
  auto visited = [this] {
    std::vector<std::string> found;
    scene_.forEachComponent<Marker>([&](const Marker& m) { found.push_back(m.object().name()); });
    return found;
  };
  using Names = std::vector<std::string>;
  EXPECT_EQ(scene_.findComponent<Marker>(), nullptr) << "none yet";

  SceneObject& holder = *scene_.findObject("Holder");
  holder.addComponent<Marker>();
  EXPECT_EQ(names(), Names{"Holder"}) << "added after a search that found none";
  EXPECT_EQ(scene_.findComponent<Other>(), nullptr) << "another type's list";

  SceneObject& later = scene_.createObject("Later");
  later.addComponent<Special>();
  EXPECT_EQ(names(), (Names{"Holder", "Later"})) << "a derived type is found through its base";
  EXPECT_EQ(visited(), names());

  SceneObject& firstRoot = *scene_.findObject("Dup");
  later.setParent(&firstRoot);  // now ahead of Holder in scene order
  EXPECT_EQ(names(), (Names{"Later", "Holder"}));
  EXPECT_EQ(scene_.findComponent<Marker>(), later.getComponent<Special>());

  firstRoot.setActive(false);
  EXPECT_EQ(names(), Names{"Holder"}) << "under an inactive parent";
  firstRoot.setActive(true);

  SceneObject& copy = scene_.instantiate(holder);
  copy.setName("Copy");
  EXPECT_EQ(names(), (Names{"Later", "Holder", "Copy"}));

  scene_.destroy(*holder.getComponent<Marker>());
  EXPECT_EQ(names(), (Names{"Later", "Copy"})) << "a component being destroyed is no longer found";
  scene_.destroy(later);
  frames(1);
  EXPECT_EQ(names(), Names{"Copy"});
  EXPECT_EQ(visited(), names());

  // A type the component has beside its Component base sits at another address in the object; each
  // one found must be that view, also for a second component of the same class.
  struct Numbered {
    virtual ~Numbered() = default;
    virtual int number() const = 0;
  };
  struct Ear : ComponentOf<Ear>, Numbered {
    int number() const override { return 7; }
  };
  EXPECT_TRUE(scene_.findComponents<Numbered>().empty());
  copy.addComponent<Ear>();
  holder.addComponent<Ear>();
  const std::vector<Numbered*> numbered = scene_.findComponents<Numbered>();
  ASSERT_EQ(numbered.size(), 2u);
  EXPECT_EQ(numbered[0], static_cast<Numbered*>(holder.getComponent<Ear>()));
  EXPECT_EQ(numbered[1], static_cast<Numbered*>(copy.getComponent<Ear>()));
  EXPECT_EQ(numbered[1]->number(), 7);
}

// What moves into the next scene alive is searched there, with that scene's own, in its order.
TEST_F(LookupTest, ComponentsKeptAcrossALoadAreFoundInTheNextScene) {
  struct Marker : ComponentOf<Marker> {};
  SceneObject& kept = *scene_.findObject("Holder");
  kept.addComponent<Marker>();
  ASSERT_EQ(scene_.findComponents<Marker>().size(), 1u);
  engine_.keepAcrossLoads(kept);
  Scene& next = load("Next", [](Scene& s) { s.createObject("Native").addComponent<Marker>(); });
  std::vector<std::string> found;
  for (const Marker* m : next.findComponents<Marker>()) found.push_back(m->object().name());
  EXPECT_EQ(found, (std::vector<std::string>{"Native", "Holder"}));
}

// A name looked up in vain is remembered with its label; that must not hide an object given the name
// later, nor outlive it wrongly.
TEST_F(LookupTest, AMissedNameIsFoundOnceItExistsAndMissedAgainOnceItIsGone) {
  EXPECT_EQ(scene_.find("Later").describe(), "object \"Later\"");
  EXPECT_EQ(scene_.findObject("Later"), nullptr);

  SceneObject& made = scene_.createObject("Later");
  EXPECT_EQ(scene_.find("Later").get(), &made) << "created after a miss";
  SceneObject& renamed = scene_.createObject("Other");
  renamed.setName("Later");
  EXPECT_EQ(scene_.find("Later").get(), &made) << "the first in scene order of two";

  scene_.destroy(made);
  frames(1);
  EXPECT_EQ(scene_.find("Later").get(), &renamed) << "the other one takes its place";
  renamed.setActive(false);
  EXPECT_EQ(scene_.find("Later").describe(), "object \"Later\"") << "inactive: missed again, same label";
  EXPECT_EQ(scene_.findAny("Later"), &renamed);
  renamed.setName("Gone");
  EXPECT_EQ(scene_.findAny("Later"), nullptr);
  EXPECT_FALSE(scene_.find("Later"));
}

// A caller that keeps what it found reuses it while the tree version stands still: every change that
// could alter a lookup's or a search's answer must move it, and a frame that changes none of them must
// leave it, or the keeping would save nothing.
TEST_F(LookupTest, TheTreeVersionMovesWithEveryChangeALookupCouldSee) {
  struct Marker : ComponentOf<Marker> {};
  SceneObject& holder = *scene_.findObject("Holder");
  SceneObject& dup = *scene_.findObject("Dup");
  struct Change {
    const char* what;
    std::function<void()> make;
  };
  const std::vector<Change> changes = {
      {"an object made", [&] { scene_.createObject("Made"); }},
      {"an object renamed", [&] { scene_.findObject("Made")->setName("Renamed"); }},
      {"an object hidden", [&] { holder.setActive(false); }},
      {"an object shown", [&] { holder.setActive(true); }},
      {"an object moved in the tree", [&] { dup.setParent(&holder); }},
      {"a template instantiated", [&] { scene_.instantiate(holder); }},
      {"a component added", [&] { holder.addComponent<Marker>(); }},
      {"a component removed",
       [&] {
         scene_.destroy(*holder.getComponent<Marker>());
         frames(1);
       }},
      {"an object destroyed",
       [&] {
         scene_.destroy(*scene_.findObject("Renamed"));
         frames(1);
       }},
  };
  for (const Change& change : changes) {
    const std::uint64_t before = scene_.treeVersion();
    change.make();
    EXPECT_NE(scene_.treeVersion(), before) << change.what;
  }

  const std::uint64_t still = scene_.treeVersion();
  holder.setLocalPosition({1.0f, 2.0f, 3.0f});
  holder.setTag("Moved");
  holder.setActive(true);    // already active
  holder.setName("Holder");  // already its name
  EXPECT_FALSE(scene_.find("Nowhere"));
  EXPECT_TRUE(scene_.find("Holder"));
  frames(2);
  EXPECT_EQ(scene_.treeVersion(), still) << "nothing a lookup sees has changed";
}

// The lookup version serves lookups by name alone: what happens under a name nobody has looked up (a
// round made and spent) leaves it, what happens under one that has been looked up, found or not, moves
// it, and so does any object shown, hidden or moved in the tree.
TEST_F(LookupTest, TheLookupVersionMovesOnlyWithChangesANameLookupCouldSee) {
  struct Marker : ComponentOf<Marker> {};
  SceneObject& holder = *scene_.findObject("Holder");
  EXPECT_FALSE(scene_.findObject("Later"));  // looked up in vain
  SceneObject& quiet = scene_.createObject("Quiet");
  SceneObject* round = nullptr;
  SceneObject* later = nullptr;
  struct Change {
    const char* what;
    bool seen;
    std::function<void()> make;
  };
  const std::vector<Change> changes = {
      {"an object made under a new name", false, [&] { round = &scene_.createObject("Round"); }},
      {"a component added to it", false, [&] { round->addComponent<Marker>(); }},
      {"a copy of it made", false, [&] { scene_.instantiate(quiet); }},
      {"a component taken from an object nobody looked up", false,
       [&] {
         scene_.destroy(quiet.addComponent<Marker>());
         frames(1);
       }},
      {"an object nobody looked up destroyed", false,
       [&] {
         scene_.destroy(quiet);
         frames(1);
       }},
      {"an object made under a name missed before", true, [&] { later = &scene_.createObject("Later"); }},
      {"a component added to an object looked up", true, [&] { holder.addComponent<Marker>(); }},
      {"a component taken from it", true,
       [&] {
         scene_.destroy(*holder.getComponent<Marker>());
         frames(1);
       }},
      {"an object renamed to a name looked up", true,
       [&] { scene_.createObject("Other").setName("Holder"); }},
      {"an object renamed away from one", true, [&] { later->setName("Gone"); }},
      {"an object of no name looked up hidden", true, [&] { round->setActive(false); }},
      {"an object of no name looked up moved in the tree", true, [&] { round->setParent(&holder); }},
      {"an object looked up destroyed", true,
       [&] {
         scene_.destroy(holder);
         frames(1);
       }},
  };
  for (const Change& change : changes) {
    const std::uint64_t before = scene_.lookupVersion();
    change.make();
    EXPECT_EQ(scene_.lookupVersion() != before, change.seen) << change.what;
  }
}

}  // namespace
}  // namespace engine

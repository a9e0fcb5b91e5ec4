/*
 * Holds the order a scene keeps of its objects and components against one read afresh from the
 * tree, after every change in a set of named sequences. Each sequence loads a small scene and
 * applies its changes one after another, so each starts from what the earlier ones left. After
 * each change the kept order, the pairwise object comparison, the typed searches and the three
 * kinds of step are all compared with the tree. The components report each step by adding
 * themselves to lists the fixture owns, which are cleared before each comparison.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "support/engine_fixture.h"
#include "support/tree_order.h"

namespace engine {
namespace {

using Order = std::vector<const Component*>;

// Which components each step reached, in the order it reached them.
struct Steps {
  Order physics;
  Order frame;
  Order late;
};

// Overrides all three steps, so once started and active it belongs in each of the lists.
class AllSteps : public ComponentOf<AllSteps> {
 public:
  explicit AllSteps(Steps* steps) : steps_(steps) {}
  void onPhysicsStep() override { steps_->physics.push_back(this); }
  void onFrame() override { steps_->frame.push_back(this); }
  void onLateFrame() override { steps_->late.push_back(this); }

 private:
  Steps* steps_;
};

class FrameStep : public ComponentOf<FrameStep> {
 public:
  explicit FrameStep(Steps* steps) : steps_(steps) {}
  void onFrame() override { steps_->frame.push_back(this); }

 protected:
  // Protected because LateStep records its late step through the same pointer.
  Steps* steps_;
};

// Found by a search for its base as well as for itself.
class LateStep : public ComponentOf<LateStep, FrameStep> {
 public:
  using ComponentOf<LateStep, FrameStep>::ComponentOf;
  // The inherited onFrame stays in place, so one LateStep can turn up in both the frame list and
  // the late list.
  void onLateFrame() override { steps_->late.push_back(this); }
};

// Has a place in the component order but overrides no step, so it shows up in the searches and
// never in the step lists.
class Quiet : public ComponentOf<Quiet> {};

// Its destroy step fires another copy of `round`, while its own tree is still in the scene.
class Refire : public ComponentOf<Refire> {
 public:
  explicit Refire(const SceneObject* round) : round_(round) {}
  // The new copy comes from the template, which has no Refire of its own, so one destroy fires one
  // round and the chain stops. The fixed name lets a later change find that copy.
  void onDestroy() override { scene().instantiate(*round_).setName("Refired"); }

 private:
  const SceneObject* round_;
};

// Keeps the relative order of what passes, so filtering the tree's order gives the order a search
// or step must have.
template <class Keep>
Order filtered(const Order& order, Keep keep) {
  Order kept;
  for (const Component* c : order) {
    if (keep(*c)) kept.push_back(c);
  }
  return kept;
}

template <class T>
Order found(const Scene& scene) {
  Order got;
  for (const T* c : scene.findComponents<T>()) got.push_back(c);
  return got;
}

std::string names(const Order& order) {
  std::string named;
  for (const Component* c : order) named += " " + c->object().name() + ":" + c->typeName();
  return named;
}

// Compared as components, not names: two rounds have parts of the same names.
void expectSame(const char* what, const Order& got, const Order& wanted) {
  // The names are put together only on a mismatch, to make the failure readable.
  if (got != wanted) ADD_FAILURE() << what << ":\n got   " << names(got) << "\n wanted" << names(wanted);
}

struct Step {
  const char* what;
  std::function<void(Scene&)> make;
};
struct Sequence {
  const char* name;
  std::vector<Step> steps;
};

// The scene's order is kept current as trees come and go rather than rebuilt; after every change of
// every sequence it must be exactly the order read off the tree, for the components, the objects, each
// step and each component search.
class SceneOrderTest : public testing::EngineFixture {
 protected:
  SceneOrderTest() {
    // A round as the game fires them: a root with children and grandchildren, components on most.
    round_.addComponent<AllSteps>(&steps_);
    round_.addComponent<Quiet>();
    // The template's parts are made in the template scene, so they never count in the scene under
    // test. Each fired copy brings four objects and five components, in this order: AllSteps and
    // Quiet on the root, FrameStep on Trail, then LateStep and AllSteps on Spark.
    SceneObject& trail = engine_.resources().templateScene().createObject("Trail", &round_);
    trail.addComponent<FrameStep>(&steps_);
    SceneObject& spark = engine_.resources().templateScene().createObject("Spark", &trail);
    spark.addComponent<LateStep>(&steps_);
    spark.addComponent<AllSteps>(&steps_);
    // Tail has no component, so a round's last object is not where its last component sits. Later
    // changes add components and children to it.
    engine_.resources().templateScene().createObject("Tail", &round_);
  }

  // Only the root is renamed; Trail, Spark and Tail keep their names in every copy, so looking one
  // up with several rounds present gives just one of them. Without a parent the copy becomes a
  // root.
  SceneObject& fire(Scene& scene, const std::string& name, SceneObject* parent = nullptr) {
    SceneObject& copy = scene.instantiate(round_, parent);
    copy.setName(name);
    return copy;
  }
  // The name must be in the scene, since the result is dereferenced unchecked. Inactive objects
  // have to be found too: "C" is destroyed by name while it is hidden.
  static SceneObject& at(Scene& scene, std::string_view name) { return *scene.findAny(name); }

  void expectOrderOfTheTree(Scene& scene) {
    const testing::TreeOrder tree = testing::treeOrder(scene);
    const std::vector<const SceneObject*>& objects = tree.objects;
    const Order& components = tree.components;

    expectSame("components", Order(scene.orderedComponents().begin(), scene.orderedComponents().end()),
               components);
    // Every ordered pair is asked, an object with itself included, where the answer must be false.
    // With three rounds fired there are 3 + 3 * 4 = 15 objects and so 225 questions. The first
    // wrong answer ends the whole check, because one misplaced object would spoil many pairs.
    for (std::size_t i = 0; i < objects.size(); ++i) {
      for (std::size_t j = 0; j < objects.size(); ++j) {
        if (scene.before(*objects[i], *objects[j]) != (i < j)) {
          ADD_FAILURE() << objects[i]->name() << " before " << objects[j]->name() << " should be " << (i < j);
          return;
        }
      }
    }

    // Searches leave out components on inactive objects, but unlike the steps they do not ask
    // whether a component has started or is enabled.
    auto searched = [](const Component& c) { return c.object().activeInHierarchy(); };
    // The argument is a null pointer that only carries the type to look for. The cast accepts
    // derived types, so a LateStep is expected in the search for FrameStep.
    auto ofType = [&](auto* typed) {
      return filtered(components, [&](const Component& c) {
        return searched(c) && dynamic_cast<decltype(typed)>(&c) != nullptr;
      });
    };
    expectSame("frame step search", found<FrameStep>(scene), ofType(static_cast<const FrameStep*>(nullptr)));
    expectSame("all steps search", found<AllSteps>(scene), ofType(static_cast<const AllSteps*>(nullptr)));
    expectSame("component search", found<Component>(scene), filtered(components, searched));

    // Every step reaches the started, active components that declare it, in scene order.
    scene.runPendingStarts();
    // Cleared right before the runs, because a change that runs a frame has filled the lists
    // already, perhaps with components that are gone by now.
    steps_ = {};
    scene.runPhysicsSteps();
    scene.runFrameSteps();
    scene.runLateFrameSteps();
    // The inner lambda copies the member pointer, since it is called after this parameter has gone
    // out of scope.
    auto stepped = [](bool Component::DeclaredSteps::*declared) {
      return [declared](const Component& c) {
        return c.declaredSteps().*declared && c.started() && c.isActiveAndEnabled();
      };
    };
    expectSame("physics step", steps_.physics,
               filtered(components, stepped(&Component::DeclaredSteps::physics)));
    expectSame("frame step", steps_.frame, filtered(components, stepped(&Component::DeclaredSteps::frame)));
    expectSame("late frame step", steps_.late,
               filtered(components, stepped(&Component::DeclaredSteps::lateFrame)));
  }

  Steps steps_;
  // Set up before the constructor's body runs, which then fills the template with components
  // pointing at steps_.
  SceneObject& round_ = engine_.resources().addTemplate("Prefabs/Round", "Round");
};

TEST_F(SceneOrderTest, StaysTheOrderOfTheTreeThroughEveryChange) {
  // A destroyed object leaves the scene at the end of a frame, so one frame is run before the
  // order is compared.
  auto destroyNow = [this](Scene& s, std::string_view name) {
    s.destroy(at(s, name));
    frames(1);
  };
  // The changes hold destroyNow by reference and must be run inside this body. Their order matters
  // too, as many look up objects by names that an earlier change brought in.
  const std::vector<Sequence> sequences = {
      {"rounds fired and spent",
       {{"three fired",
         [&](Scene& s) {
           fire(s, "A");
           fire(s, "B");
           fire(s, "C");
         }},
        {"the middle one spent", [&](Scene& s) { destroyNow(s, "B"); }},
        {"the last one spent", [&](Scene& s) { destroyNow(s, "C"); }},
        {"another fired", [&](Scene& s) { fire(s, "D"); }},
        {"one spent and one fired in a frame",
         [&](Scene& s) {
           // A is still in the scene while E is added behind D, so the order first grows at its
           // end and then loses a stretch from its middle.
           s.destroy(at(s, "A"));
           fire(s, "E");
           frames(1);
         }},
        {"a part of a round spent", [&](Scene& s) { destroyNow(s, "Trail"); }},
        {"the world's first root spent", [&](Scene& s) { destroyNow(s, "Ground"); }},
        {"everything spent",
         [&](Scene& s) {
           // Walking the roots while destroying them relies on the list staying as it is until the
           // frame below ends.
           for (const auto& root : s.roots()) s.destroy(*root);
           frames(1);
         }},
        {"fired into an empty world", [&](Scene& s) { fire(s, "F"); }}}},
      {"children added",
       {{"a round fired", [&](Scene& s) { fire(s, "A"); }},
        {"a child under the last object",
         [&](Scene& s) { s.createObject("Late", &at(s, "Tail")).addComponent<AllSteps>(&steps_); }},
        {"a child under the last root",
         [&](Scene& s) { s.createObject("Later", &at(s, "A")).addComponent<FrameStep>(&steps_); }},
        {"a child under an earlier object",
         [&](Scene& s) { s.createObject("Early", &at(s, "Ground")).addComponent<LateStep>(&steps_); }},
        {"a bare child under an earlier object", [&](Scene& s) { s.createObject("Hidden", &at(s, "Post")); }},
        {"a round fired under an earlier object", [&](Scene& s) { fire(s, "Held", &at(s, "Ground")); }},
        {"a round fired under the last root", [&](Scene& s) { fire(s, "Nested", &at(s, "A")); }},
        {"a bare root", [&](Scene& s) { s.createObject("Bare"); }},
        {"a round fired after it", [&](Scene& s) { fire(s, "B"); }}}},
      {"objects moved",
       {{"two fired",
         [&](Scene& s) {
           // A is fired first and so stands ahead of B; moving it under B carries its whole
           // subtree backwards, past B itself.
           fire(s, "A");
           fire(s, "B");
         }},
        {"a round moved under the other", [&](Scene& s) { at(s, "A").setParent(&at(s, "B")); }},
        {"another fired", [&](Scene& s) { fire(s, "C"); }},
        {"an inner object made a root", [&](Scene& s) { at(s, "Post").setParent(nullptr); }},
        {"a component on it, now last", [&](Scene& s) { at(s, "Post").addComponent<Quiet>(); }},
        {"a round hidden", [&](Scene& s) { at(s, "C").setActive(false); }},
        {"one fired while it is hidden", [&](Scene& s) { fire(s, "D"); }},
        {"the hidden one spent", [&](Scene& s) { destroyNow(s, "C"); }}}},
      {"components added and removed",
       {{"a round fired", [&](Scene& s) { fire(s, "A"); }},
        {"one added to the last object", [&](Scene& s) { at(s, "Tail").addComponent<LateStep>(&steps_); }},
        {"one added to the last root, ahead of its children",
         [&](Scene& s) { at(s, "A").addComponent<FrameStep>(&steps_); }},
        {"one added to the first object", [&](Scene& s) { at(s, "Ground").addComponent<AllSteps>(&steps_); }},
        {"one in the middle removed",
         [&](Scene& s) {
           // Only the component goes. Post stays as a bare object and must keep its place in the
           // object order.
           s.destroy(*at(s, "Post").getComponent<FrameStep>());
           frames(1);
         }},
        {"the last one removed",
         [&](Scene& s) {
           s.destroy(*at(s, "Tail").getComponent<LateStep>());
           frames(1);
         }},
        {"a component and its object removed in a frame",
         [&](Scene& s) {
           // Spark lies under Trail, so this component is due to go twice in one frame, by itself
           // and with the tree above it, and must be taken out of the order once.
           s.destroy(*at(s, "Spark").getComponent<AllSteps>());
           s.destroy(at(s, "Trail"));
           frames(1);
         }},
        {"another fired", [&](Scene& s) { fire(s, "B"); }},
        // The frame's steps put the order back together before its end removes the round: the searches'
        // lists are then still to be sorted.
        {"one added to the first object in the frame the last round is spent",
         [&](Scene& s) {
           at(s, "Ground").addComponent<Quiet>();
           s.destroy(at(s, "B"));
           frames(1);
         }}}},
      {"destroy steps that fire",
       {{"a round that fires again as it goes",
         [&](Scene& s) { fire(s, "A").addComponent<Refire>(&round_); }},
        {"a plain one after it", [&](Scene& s) { fire(s, "B"); }},
        {"the first spent", [&](Scene& s) { destroyNow(s, "A"); }},
        {"one that fires again on the last object",
         [&](Scene& s) { at(s, "Refired").findChild("Tail")->addComponent<Refire>(&round_); }},
        {"that one spent", [&](Scene& s) { destroyNow(s, "Refired"); }}}},
  };

  for (const Sequence& sequence : sequences) {
    SCOPED_TRACE(sequence.name);
    // Each sequence gets a scene of its own, but all share the one template; the changes touch
    // only copies of it, so no sequence alters what the next one fires.
    Scene& scene = load(sequence.name, [this](Scene& s) {
      // The starting order is AllSteps on Ground, FrameStep on Post, LateStep on Sky: a child
      // between two roots, so an order that listed all roots first would already fail.
      SceneObject& ground = s.createObject("Ground");
      ground.addComponent<AllSteps>(&steps_);
      s.createObject("Post", &ground).addComponent<FrameStep>(&steps_);
      s.createObject("Sky").addComponent<LateStep>(&steps_);
    });
    // Compared once before any change, so that a later failure can be put down to the change named
    // in the trace.
    expectOrderOfTheTree(scene);
    for (const Step& step : sequence.steps) {
      SCOPED_TRACE(step.what);
      step.make(scene);
      expectOrderOfTheTree(scene);
    }
  }
}

}  // namespace
}  // namespace engine

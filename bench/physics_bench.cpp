#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/install.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/settings/memory_settings.h"

namespace {

constexpr int kColliders = 1000;
constexpr int kRow = 10;  // a 10 x 10 x 10 block of boxes and spheres, 3 units apart

// One scene of a thousand static colliders, half boxes and half spheres, built once for every run.
engine::PhysicsWorld& crowdedWorld() {
  static std::unique_ptr<engine::Engine> e = [] {
    auto made = std::make_unique<engine::Engine>(std::make_unique<engine::MemorySettings>(),
                                                 std::make_unique<engine::DesktopPermissions>());
    made->log().clearSinks();
    engine::installPhysics(*made);
    made->scenes().add("Crowd", [](engine::Scene& s) {
      for (int i = 0; i < kColliders; ++i) {
        engine::SceneObject& o = s.createObject("Thing" + std::to_string(i));
        o.setPosition(engine::Vec3(i % kRow, (i / kRow) % kRow, i / (kRow * kRow)) * 3.0f);
        if (i % 2 == 0)
          o.addComponent<engine::BoxCollider>(engine::Vec3(1.0f));
        else
          o.addComponent<engine::SphereCollider>(0.5f);
      }
    });
    made->loadScene("Crowd");
    return made;
  }();
  return *e->system<engine::PhysicsWorld>();
}

// Rays across the block from outside, slightly tilted so each crosses several rows.
engine::Ray rayNumber(int i) {
  const float x = static_cast<float>(i % kRow) * 3.0f;
  const float y = static_cast<float>((i / kRow) % kRow) * 3.0f;
  return engine::Ray{{x, y, -10.0f}, glm::normalize(engine::Vec3(0.05f, 0.02f, 1.0f))};
}

void rayCastClosest(benchmark::State& state) {
  engine::PhysicsWorld& world = crowdedWorld();
  int i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(world.raycast(rayNumber(i++)));
}
BENCHMARK(rayCastClosest);

void rayCastAll(benchmark::State& state) {
  engine::PhysicsWorld& world = crowdedWorld();
  int i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(world.raycastAll(rayNumber(i++)));
}
BENCHMARK(rayCastAll);

void sphereCastClosest(benchmark::State& state) {
  engine::PhysicsWorld& world = crowdedWorld();
  int i = 0;
  for (auto _ : state) {
    const engine::Ray ray = rayNumber(i++);
    benchmark::DoNotOptimize(world.sphereCast(ray.origin, 0.4f, ray.direction));
  }
}
BENCHMARK(sphereCastClosest);

void sphereCastAll(benchmark::State& state) {
  engine::PhysicsWorld& world = crowdedWorld();
  int i = 0;
  for (auto _ : state) {
    const engine::Ray ray = rayNumber(i++);
    benchmark::DoNotOptimize(world.sphereCastAll(ray.origin, 0.4f, ray.direction));
  }
}
BENCHMARK(sphereCastAll);

// The fights' queries. In the same crowd: a ship (a kinematic body of a hull box and two wing spheres)
// on layer 6 with a pilot's trigger on layer 7, and the player's body on layer 9, 6 units off.
constexpr int kShipLayer = 6;
constexpr int kPilotLayer = 7;
constexpr int kPlayerLayer = 9;
const engine::Vec3 kShipAt{13.5f, 13.5f, 13.5f};
const engine::Vec3 kPlayerAt = kShipAt + engine::Vec3(6.0f, 0.0f, 0.0f);

struct Fight {
  engine::PhysicsWorld* world = nullptr;
  engine::Rigidbody* ship = nullptr;
  engine::Rigidbody* player = nullptr;
};

Fight& fight() {
  static std::unique_ptr<engine::Engine> e;
  static Fight f;
  if (e) return f;
  e = std::make_unique<engine::Engine>(std::make_unique<engine::MemorySettings>(),
                                       std::make_unique<engine::DesktopPermissions>());
  e->log().clearSinks();
  engine::installPhysics(*e);
  e->scenes().add("Fight", [](engine::Scene& s) {
    for (int i = 0; i < kColliders; ++i) {
      engine::SceneObject& o = s.createObject("Thing" + std::to_string(i));
      o.setPosition(engine::Vec3(i % kRow, (i / kRow) % kRow, i / (kRow * kRow)) * 3.0f +
                    engine::Vec3(40.0f, 0, 0));
      o.addComponent<engine::BoxCollider>(engine::Vec3(1.0f));
    }
    engine::SceneObject& ship = s.createObject("Ship");
    ship.setPosition(kShipAt);
    ship.setLayer(kShipLayer);
    ship.addComponent<engine::BoxCollider>(engine::Vec3(2.0f, 1.0f, 4.0f));
    ship.addComponent<engine::Rigidbody>().setKinematic(true);
    for (float side : {-1.5f, 1.5f}) {
      engine::SceneObject& wing = s.createObject("Wing", &ship);
      wing.setLocalPosition({side, 0.0f, 0.0f});
      wing.setLayer(kShipLayer);
      wing.addComponent<engine::SphereCollider>(0.8f);
    }
    engine::SceneObject& pilot = s.createObject("Pilot", &ship);
    pilot.setLayer(kPilotLayer);
    pilot.addComponent<engine::SphereCollider>(3.0f).setTrigger(true);
    engine::SceneObject& player = s.createObject("Player");
    player.setPosition(kPlayerAt);
    player.setLayer(kPlayerLayer);
    player.addComponent<engine::CapsuleCollider>(0.5f, 2.0f);
    player.addComponent<engine::Rigidbody>().setKinematic(true);
  });
  e->loadScene("Fight");
  engine::Scene& scene = *e->activeScene();
  f.world = e->system<engine::PhysicsWorld>();
  f.ship = scene.findObject("Ship")->getComponent<engine::Rigidbody>();
  f.player = scene.findObject("Player")->getComponent<engine::Rigidbody>();
  f.world->syncTransforms();
  return f;
}

// A soldier's look for the player: a sphere of 16 around it, on the player's layer only.
void checkSphereForThePlayer(benchmark::State& state) {
  Fight& f = fight();
  for (auto _ : state)
    benchmark::DoNotOptimize(f.world->checkSphere(kShipAt, 16.0f, engine::layerBit(kPlayerLayer)));
}
BENCHMARK(checkSphereForThePlayer);

// The same look with the player's body left out of the scene's layers asked for: what the query costs
// when there is nothing on them to find.
void checkSphereForNothing(benchmark::State& state) {
  Fight& f = fight();
  for (auto _ : state)
    benchmark::DoNotOptimize(f.world->checkSphere(kShipAt, 16.0f, engine::layerBit(kPlayerLayer + 1)));
}
BENCHMARK(checkSphereForNothing);

// The mothership's look: a sphere of 2000 that holds everything, on the player's layer.
void checkSphereHoldingEverything(benchmark::State& state) {
  Fight& f = fight();
  for (auto _ : state)
    benchmark::DoNotOptimize(f.world->checkSphere(kShipAt, 2000.0f, engine::layerBit(kPlayerLayer)));
}
BENCHMARK(checkSphereHoldingEverything);

// The full contact test the check used to be: every collider in the sphere, with its deepest contact.
void overlapSphereForThePlayer(benchmark::State& state) {
  Fight& f = fight();
  for (auto _ : state)
    benchmark::DoNotOptimize(f.world->overlapSphere(kShipAt, 16.0f, engine::layerBit(kPlayerLayer)));
}
BENCHMARK(overlapSphereForThePlayer);

// A ship's obstacle sweep from its own centre, inside its hull: with the ship in the query, Bullet
// works out how deep the sweep starts inside it and the hits are dropped afterwards...
void sweepFromInsideTheShip(benchmark::State& state) {
  Fight& f = fight();
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        f.world->sphereCastAll(kShipAt, 1.0f, engine::kForward, 40.0f,
                               {.mask = engine::layerBit(kShipLayer) | engine::layerBit(kPlayerLayer)}));
  }
}
BENCHMARK(sweepFromInsideTheShip);

// ...and with the ship left out of the query, as the ships ask now.
void sweepWithTheShipLeftOut(benchmark::State& state) {
  Fight& f = fight();
  const engine::QueryFilter ship{.mask = engine::layerBit(kShipLayer) | engine::layerBit(kPlayerLayer),
                                 .ignoredBody = f.ship};
  for (auto _ : state) {
    benchmark::DoNotOptimize(f.world->sphereCastAll(kShipAt, 1.0f, engine::kForward, 40.0f, ship));
  }
}
BENCHMARK(sweepWithTheShipLeftOut);

// A volley in flight over the ground: 30 weightless rounds of radius 0.12 at 4 units a second, `spacing`
// apart along their way. Side by side (0.32 apart, as a swarm's stacked units fire them) the spheres'
// own bounds meet while the rounds never touch; 5 units apart they make no pairs at all. Each run is a
// frame of one physics step; the volley starts again before it leaves the ground.
constexpr int kRounds = 30;
constexpr float kRoundRadius = 0.12f;
constexpr float kRoundSpeed = 4.0f;
constexpr float kRoundFrame = 0.02f;
constexpr int kFramesPerVolley = 500;

struct Volley {
  std::unique_ptr<engine::Engine> engine;
  std::vector<engine::Rigidbody*> rounds;
  float spacing = 0.0f;
  engine::PhysicsWorld* world = nullptr;

  void restart() {
    const engine::Vec3 along = glm::normalize(engine::Vec3(-1.0f, 0.0f, 0.9f));
    for (int i = 0; i < kRounds; ++i) {
      engine::Rigidbody& round = *rounds[static_cast<std::size_t>(i)];
      round.object().setPosition(engine::Vec3(0.0f, 0.7f, 0.0f) + along * (spacing * static_cast<float>(i)));
      round.setVelocity(along * kRoundSpeed);
    }
  }
};

Volley volley(float spacing, bool hulls = true) {
  Volley v;
  v.spacing = spacing;
  v.engine = std::make_unique<engine::Engine>(std::make_unique<engine::MemorySettings>(),
                                              std::make_unique<engine::DesktopPermissions>());
  v.engine->log().clearSinks();
  v.world = &engine::installPhysics(*v.engine);
  v.engine->scenes().add("Volley", [hulls](engine::Scene& s) {
    engine::SceneObject& ground = s.createObject("Ground");
    ground.setPosition({0.0f, -0.5f, 0.0f});
    ground.addComponent<engine::BoxCollider>(engine::Vec3(800.0f, 1.0f, 800.0f));
    for (int i = 0; i < kRounds; ++i) {
      engine::SceneObject& round = s.createObject("Round" + std::to_string(i));
      if (hulls) round.addComponent<engine::SphereCollider>(kRoundRadius);
      auto& body = round.addComponent<engine::Rigidbody>();
      body.setMass(0.05f);
      body.setUseGravity(false);
    }
  });
  v.engine->loadScene("Volley");
  for (int i = 0; i < kRounds; ++i) {
    v.rounds.push_back(
        v.engine->activeScene()->findObject("Round" + std::to_string(i))->getComponent<engine::Rigidbody>());
  }
  v.restart();
  return v;
}

void flyVolley(benchmark::State& state, float spacing) {
  Volley v = volley(spacing);
  int frame = 0;
  for (auto _ : state) {
    v.engine->frame(kRoundFrame);
    if (++frame == kFramesPerVolley) {
      state.PauseTiming();
      v.restart();
      frame = 0;
      state.ResumeTiming();
    }
  }
}

void roundsSideBySide(benchmark::State& state) {
  flyVolley(state, 0.32f);
}
BENCHMARK(roundsSideBySide);

// 0.45 apart the broadphase still pairs neighbours (their bounds reach ahead of them), but no part of
// one comes near the other: the pairs hold no algorithm.
void roundsPairedApart(benchmark::State& state) {
  flyVolley(state, 0.45f);
}
BENCHMARK(roundsPairedApart);

void roundsFarApart(benchmark::State& state) {
  flyVolley(state, 5.0f);
}
BENCHMARK(roundsFarApart);

// The space fight's rounds: bodies with no collider, 0.45 apart, each casting a ray along its next step
// every frame, as a round looks for what it strikes. The broadphase holds none of them (nothing could
// meet or find them), so each ray walks past none of the others.
void raysOfRoundsWithoutColliders(benchmark::State& state) {
  Volley v = volley(0.45f, false);
  int frame = 0;
  for (auto _ : state) {
    v.engine->frame(kRoundFrame);
    for (const engine::Rigidbody* round : v.rounds) {
      const engine::Vec3 step = round->velocity() * kRoundFrame;
      benchmark::DoNotOptimize(v.world->raycastAll(
          engine::Ray{round->object().position(), glm::normalize(step)}, glm::length(step) + 0.01f));
    }
    if (++frame == kFramesPerVolley) {
      state.PauseTiming();
      v.restart();
      frame = 0;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(raysOfRoundsWithoutColliders);

// The floor of a physics step: a world with one ground box and nothing moving, stepped at 1/60 s. Bare
// Bullet (the version the engine links) beside the engine's world and scene of the same box; each step is
// a function of its own, so that callgrind counts it alone (bench/README.md gives the command): the
// step's instructions are the total over the number of calls.
constexpr float kIdleStep = 1.0f / 60.0f;
const engine::Vec3 kGroundSize{800.0f, 1.0f, 800.0f};

struct BareBulletWorld {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  btBoxShape groundShape{btVector3(kGroundSize.x, kGroundSize.y, kGroundSize.z) * 0.5f};
  btRigidBody ground{btRigidBody::btRigidBodyConstructionInfo(0.0f, nullptr, &groundShape)};

  BareBulletWorld() {
    ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0.0f, -0.5f, 0.0f)));
    world.addRigidBody(&ground);
  }
};

[[gnu::noinline]] void idleStepOfBareBullet(BareBulletWorld& bare) {
  // One step of exactly kIdleStep, as the engine steps its own world.
  bare.world.stepSimulation(kIdleStep, 0, kIdleStep);
}

void idleStepBareBullet(benchmark::State& state) {
  auto bare = std::make_unique<BareBulletWorld>();
  for (auto _ : state) idleStepOfBareBullet(*bare);
}
BENCHMARK(idleStepBareBullet);

[[gnu::noinline]] void idleStepOfPhysicsWorld(engine::Engine& e, engine::PhysicsWorld& world) {
  // What the engine's fixed step asks of the physics: the step, then its events.
  world.onSimulate(e, kIdleStep);
  world.onDispatch(e);
}

void idleStepPhysicsWorld(benchmark::State& state) {
  auto e = std::make_unique<engine::Engine>(std::make_unique<engine::MemorySettings>(),
                                            std::make_unique<engine::DesktopPermissions>());
  e->log().clearSinks();
  engine::PhysicsWorld& world = engine::installPhysics(*e);
  e->scenes().add("Ground", [](engine::Scene& s) {
    engine::SceneObject& ground = s.createObject("Ground");
    ground.setPosition({0.0f, -0.5f, 0.0f});
    ground.addComponent<engine::BoxCollider>(kGroundSize);
  });
  e->loadScene("Ground");
  for (auto _ : state) idleStepOfPhysicsWorld(*e, world);
}
BENCHMARK(idleStepPhysicsWorld);

}  // namespace

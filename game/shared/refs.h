#pragma once

#include "engine/core/handle.h"

namespace engine {
class Animator;
class Button;
class Camera;
class Light;
class Material;
class Renderer;
class Rigidbody;
class SceneObject;
class SoundSource;
class TextLabel;
}  // namespace engine

namespace game {

// The handles every subsystem keeps of what it found in the scene.
using ObjectRef = engine::Handle<engine::SceneObject>;
using SoundRef = engine::Handle<engine::SoundSource>;
using LightRef = engine::Handle<engine::Light>;
using MaterialRef = engine::Handle<engine::Material>;
using TextRef = engine::Handle<engine::TextLabel>;
using ButtonRef = engine::Handle<engine::Button>;
using CameraRef = engine::Handle<engine::Camera>;
using AnimatorRef = engine::Handle<engine::Animator>;
using RendererRef = engine::Handle<engine::Renderer>;
using RigidbodyRef = engine::Handle<engine::Rigidbody>;

}  // namespace game

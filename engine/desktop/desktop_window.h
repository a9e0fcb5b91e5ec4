#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/rgba_image.h"
#include "engine/desktop/gl_objects.h"
#include "engine/engine.h"
#include "engine/window/window.h"

namespace engine {

class ScreenCapture;
class ScenePainter;
class UiPainter;
class VideoOverlay;

// The desktop's window: an SDL window with an OpenGL 3.3 core context. It feeds the Input service from
// SDL's events (polled when Input gathers its sources, so a click counts in the frame it came before)
// and draws the active scene and its UI at each frame's end, into a picture of its own that the screen
// capture reads and the window shows. F11 switches it between a window and the whole screen. It lives in
// the desktop module (window.h).
class DesktopWindow : public Window {
 public:
  // Null, with `error` set, when SDL has no video or no GL 3.3 context can be made.
  static std::unique_ptr<DesktopWindow> open(Engine& engine, const WindowSettings& settings,
                                             std::string& error);
  DesktopWindow() = default;  // closed; open() makes a working one
  ~DesktopWindow() override;
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  bool quitRequested() const override;
  bool vsync() const override { return vsync_; }
  bool fullscreen() const { return fullscreen_; }
  int width() const { return width_; }
  int height() const { return height_; }

  void attachCapture(ScreenCapture& capture) override;
  // The last drawn frame, rows from the top.
  RgbaImage readPixels() const;

  // Whether each frame is drawn at its end, as a window someone looks at must be, or only when its
  // picture is asked for (the screen capture reads it): a hidden window taking a screenshot has no one to
  // see the frames between, and drawing them is most of a frame's cost. Either way the picture read is the
  // scene as the latest frame left it. Every frame is drawn unless told otherwise.
  bool drawsEveryFrame() const override { return drawsEveryFrame_; }
  void setDrawsEveryFrame(bool every) override { drawsEveryFrame_ = every; }

  void onFrameEnd(Engine& engine) override;
  // A scene about to go is drawn first if its latest frame was not, so that a picture asked for later
  // shows the frame the old scene ended on, as a window drawing every frame would.
  void onSceneEnding(Engine& engine, Scene& scene) override;

  struct Events;  // what the event source shares with the window

 private:
  bool makeTarget(std::string& error);
  void followInputWishes(Engine& engine);
  void draw(Engine& engine);
  bool drawnLatestFrame(const Engine& engine) const;

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool videoStarted_ = false;
  bool vsync_ = false;
  bool relative_ = false;
  bool cursorShown_ = true;
  bool fullscreen_ = false;
  int width_ = 0;
  int height_ = 0;
  std::shared_ptr<Events> events_;
  GlFramebuffer target_;
  GlRenderbuffer colour_;
  GlRenderbuffer depth_;
  std::unique_ptr<ScenePainter> scenePainter_;
  std::unique_ptr<UiPainter> uiPainter_;
  std::unique_ptr<VideoOverlay> videoOverlay_;  // null where its shaders do not build: no pictures, no crash
  ScreenCapture* capture_ = nullptr;
  Engine* engine_ = nullptr;
  bool drawsEveryFrame_ = true;
  std::optional<std::int64_t> drawnFrame_;  // the engine's frame count when the picture was drawn
};

}  // namespace engine

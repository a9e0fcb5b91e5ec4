/*
 * Opens an SDL window with a GL context, turns SDL events into engine input and paints the scene
 * into a frame buffer that is then copied to the window. While Input gathers its sources, the
 * event source drains SDL's queue and leaves flags in the shared Events; `onFrameEnd` acts on the
 * full screen and resize flags before it draws. The frame number in `drawnFrame_` lets a capture
 * or an ending scene draw only when the picture is out of date.
 */
#include "engine/desktop/desktop_window.h"

#include <cstring>

#include "engine/capture/screen_capture.h"
#include "engine/desktop/scene_painter.h"
#include "engine/desktop/sdl_event_translator.h"
#include "engine/desktop/ui_painter.h"
#include "engine/desktop/video_overlay.h"
#include "engine/input/input.h"

namespace engine {

// Written by the event source and read by the window. Both hold it through a shared_ptr, so either
// may be destroyed first.
struct DesktopWindow::Events {
  explicit Events(Vec2 size) : translator(size), openedSize(size) {}
  SdlEventTranslator translator;
  Vec2 openedSize;
  bool sizeTold = false;  // SDL sends no resize for the size a window opens at
  bool quit = false;
  bool resized = false;
  bool fullscreenAsked = false;  // F11, the window's own key: no scene sees it
};

namespace {

// Polls SDL when the Input service gathers its sources at the start of a frame.
class WindowEventSource : public InputSource {
 public:
  explicit WindowEventSource(std::shared_ptr<DesktopWindow::Events> events) : events_(std::move(events)) {}

  // Empties SDL's queue in one go. Quit and resize events set their flags and still reach the
  // translator; an F11 press, repeats included, is held back.
  void drain(std::vector<InputEvent>& into) override {
    if (!events_->sizeTold) {
      events_->sizeTold = true;
      into.emplace_back(ScreenResized{events_->openedSize});
    }
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
      if (event.type == SDL_QUIT) events_->quit = true;
      if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        events_->resized = true;
      if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_F11) {
        // Toggled rather than set, so two presses within one frame cancel out; a held key's
        // repeats change nothing.
        if (event.key.repeat == 0) events_->fullscreenAsked = !events_->fullscreenAsked;
        continue;
      }
      events_->translator.translate(event, into);
    }
  }

 private:
  std::shared_ptr<DesktopWindow::Events> events_;
};

}  // namespace

// Each step needs the one before: video, window, context, then GL objects. A failed step just
// returns null and the destructor undoes what was reached, which is why each handle is stored in
// `window` as soon as it exists.
std::unique_ptr<DesktopWindow> DesktopWindow::open(Engine& engine, const WindowSettings& settings,
                                                   std::string& error) {
  auto window = std::make_unique<DesktopWindow>();
  // Without a display only the offscreen driver can draw; asking for it spares SDL trying the others.
  if (settings.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no video: ") + SDL_GetError();
    return nullptr;
  }
  window->videoStarted_ = true;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  const Uint32 flags =
      SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | (settings.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
  window->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     settings.width, settings.height, flags);
  if (window->window_ == nullptr) {
    error = std::string("no window: ") + SDL_GetError();
    return nullptr;
  }
  window->context_ = SDL_GL_CreateContext(window->window_);
  if (window->context_ == nullptr) {
    error = std::string("no OpenGL 3.3 context: ") + SDL_GetError();
    return nullptr;
  }
  window->vsync_ = settings.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!settings.vsync) SDL_GL_SetSwapInterval(0);
  SDL_GL_GetDrawableSize(window->window_, &window->width_, &window->height_);
  if (!window->makeTarget(error)) return nullptr;
  window->scenePainter_ = ScenePainter::create(error);
  if (!window->scenePainter_) return nullptr;
  window->uiPainter_ = UiPainter::create(engine.log(), error);
  if (!window->uiPainter_) return nullptr;
  std::string overlayError;
  window->videoOverlay_ = VideoOverlay::create(overlayError);
  if (!window->videoOverlay_) engine.log().error("videos play without pictures: " + overlayError);

  window->engine_ = &engine;
  const Vec2 size{static_cast<float>(window->width_), static_cast<float>(window->height_)};
  window->events_ = std::make_shared<Events>(size);
  Input& input = installInput(engine);
  input.addSource(std::make_unique<WindowEventSource>(window->events_));
  return window;
}

// GL objects must go while their context lives. Left to themselves the members would be destroyed
// after this body, with the context already deleted, so they are reset here first. The null checks
// cover a window that failed part-way through `open`.
DesktopWindow::~DesktopWindow() {
  if (context_ != nullptr) {
    SDL_GL_MakeCurrent(window_, context_);
    videoOverlay_.reset();
    uiPainter_.reset();
    scenePainter_.reset();
    target_.reset();
    colour_.reset();
    depth_.reset();
    SDL_GL_DeleteContext(context_);
  }
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool DesktopWindow::quitRequested() const {
  return events_ && events_->quit;
}

// Makes the colour and depth buffers at the current width and height. After a resize, assigning to
// the members deletes the previous objects.
bool DesktopWindow::makeTarget(std::string& error) {
  GLuint names[2] = {0, 0};
  glGenRenderbuffers(2, names);
  colour_ = GlRenderbuffer(names[0]);
  depth_ = GlRenderbuffer(names[1]);
  glBindRenderbuffer(GL_RENDERBUFFER, colour_.get());
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_.get());
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
  GLuint framebuffer = 0;
  glGenFramebuffers(1, &framebuffer);
  target_ = GlFramebuffer(framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_.get());
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_.get());
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) error = "no frame buffer of " + std::to_string(width_) + "x" + std::to_string(height_);
  return complete;
}

// The callback keeps `this`, so the capture must not ask for pixels once the window is gone. It
// draws first when the latest frame has no picture yet, so reading twice in a frame draws at most
// once.
void DesktopWindow::attachCapture(ScreenCapture& capture) {
  capture_ = &capture;
  capture.setScreenSize(width_, height_);
  capture.setPixelSource([this] {
    if (!drawnLatestFrame(*engine_)) draw(*engine_);
    return readPixels();
  });
}

RgbaImage DesktopWindow::readPixels() const {
  RgbaImage image = RgbaImage::filled(width_, height_, 0);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, target_.get());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  std::vector<std::uint8_t> bottomUp(image.pixels.size());
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  const std::size_t row = static_cast<std::size_t>(width_) * 4;
  // GL's first row is the bottom one, so rows are copied in reverse: with a height of 3, row 0
  // takes source row 2 and row 2 takes source row 0.
  for (int y = 0; y < height_; ++y) {
    std::memcpy(&image.pixels[static_cast<std::size_t>(y) * row],
                &bottomUp[static_cast<std::size_t>(height_ - 1 - y) * row], row);
  }
  return image;
}

// Compares Input's wishes with what was last applied, so SDL is called only on a change. Relative
// mode goes to the translator as well, to keep it in step with SDL.
void DesktopWindow::followInputWishes(Engine& engine) {
  const Input* input = engine.system<Input>();
  if (input == nullptr) return;
  if (input->pointerLocked() != relative_) {
    relative_ = input->pointerLocked();
    SDL_SetRelativeMouseMode(relative_ ? SDL_TRUE : SDL_FALSE);
    events_->translator.setRelativeMotion(relative_);
  }
  if (input->pointerVisible() != cursorShown_) {
    cursorShown_ = input->pointerVisible();
    SDL_ShowCursor(cursorShown_ ? SDL_ENABLE : SDL_DISABLE);
  }
}

void DesktopWindow::onFrameEnd(Engine& engine) {
  if (events_->fullscreenAsked) {
    events_->fullscreenAsked = false;
    // The desktop's own resolution, so the switch is quick and leaves the display mode alone; the resize
    // event it brings remakes the picture at the new size.
    fullscreen_ = !fullscreen_;
    if (SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
      engine.log().error(std::string("cannot switch the window to or from full screen: ") + SDL_GetError());
      fullscreen_ = !fullscreen_;
    }
  }
  // Done before drawing, so this frame's picture already has the new size. Several resize events
  // in one frame cost a single remake.
  if (events_->resized) {
    events_->resized = false;
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    std::string error;
    if (!makeTarget(error)) engine.log().error(error);
    drawnFrame_.reset();  // the new picture is empty until it is drawn
    if (capture_ != nullptr) capture_->setScreenSize(width_, height_);
  }
  followInputWishes(engine);
  if (drawsEveryFrame_) draw(engine);
}

void DesktopWindow::onSceneEnding(Engine& engine, Scene& scene) {
  if (!drawsEveryFrame_ && engine.activeScene() == &scene && !drawnLatestFrame(engine)) draw(engine);
}

// An empty `drawnFrame_` equals no frame number, so this is false before the first draw and after
// a resize.
bool DesktopWindow::drawnLatestFrame(const Engine& engine) const {
  return drawnFrame_ == engine.time().frameCount;
}

void DesktopWindow::draw(Engine& engine) {
  drawnFrame_ = engine.time().frameCount;
  const Vec2 size{static_cast<float>(width_), static_cast<float>(height_)};
  glBindFramebuffer(GL_FRAMEBUFFER, target_.get());
  if (const Scene* scene = engine.activeScene()) {
    // The UI is gathered before the scene is drawn because `drawWorld` runs inside the scene
    // painter, after each camera. Video pictures come next and the screen UI last, on top of both.
    uiPainter_->gather(*scene);
    scenePainter_->draw(*scene, size, [this](const Camera& camera) { uiPainter_->drawWorld(camera); });
    if (videoOverlay_) videoOverlay_->draw(*scene, size);
    uiPainter_->drawScreen(size);
  } else {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  // Copies the finished picture to the window. The target keeps its contents, whereas the back
  // buffer's are undefined after the swap, which is why `readPixels` reads the target.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, target_.get());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  SDL_GL_SwapWindow(window_);
}

}  // namespace engine

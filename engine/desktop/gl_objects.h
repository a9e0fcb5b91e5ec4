#pragma once

#include <epoxy/gl.h>

#include <string>
#include <utility>

namespace engine {

// One GL object name owned like a unique_ptr: deleted with its context still current, moved, never
// copied. `Delete` is the matching glDelete* call.
template <void (*Delete)(GLuint)>
class GlName {
 public:
  GlName() = default;
  explicit GlName(GLuint name) : name_(name) {}
  GlName(GlName&& other) noexcept : name_(std::exchange(other.name_, 0)) {}
  GlName& operator=(GlName&& other) noexcept {
    if (this != &other) {
      reset();
      name_ = std::exchange(other.name_, 0);
    }
    return *this;
  }
  GlName(const GlName&) = delete;
  GlName& operator=(const GlName&) = delete;
  ~GlName() { reset(); }

  GLuint get() const { return name_; }
  explicit operator bool() const { return name_ != 0; }
  void reset() {
    if (name_ != 0) Delete(name_);
    name_ = 0;
  }

 private:
  GLuint name_ = 0;
};

void deleteGlBuffer(GLuint name);
void deleteGlVertexArray(GLuint name);
void deleteGlTexture(GLuint name);
void deleteGlFramebuffer(GLuint name);
void deleteGlRenderbuffer(GLuint name);
void deleteGlProgram(GLuint name);

using GlBuffer = GlName<deleteGlBuffer>;
using GlVertexArray = GlName<deleteGlVertexArray>;
using GlTexture = GlName<deleteGlTexture>;
using GlFramebuffer = GlName<deleteGlFramebuffer>;
using GlRenderbuffer = GlName<deleteGlRenderbuffer>;
using GlProgram = GlName<deleteGlProgram>;

GlBuffer makeGlBuffer();
GlVertexArray makeGlVertexArray();
GlTexture makeGlTexture();

// Compiles and links a vertex and a fragment shader; an empty program with `error` set when either
// fails (our shaders are fixed, so that is a driver problem worth one log line).
GlProgram linkGlProgram(const char* vertexSource, const char* fragmentSource, std::string& error);

}  // namespace engine

/*
 * Supplies the delete functions behind the GL name wrappers, makers for buffers, vertex arrays and
 * textures, and a shader builder. All of it needs a current context. The builder compiles both
 * stages, links them and hands back an owned program, or an empty one with the driver's log as the
 * error.
 */
#include "engine/desktop/gl_objects.h"

#include <vector>

namespace engine {

// epoxy's GL entry points are function pointers filled in at run time, which cannot be template
// arguments; these plain functions can.
void deleteGlBuffer(GLuint name) {
  glDeleteBuffers(1, &name);
}
void deleteGlVertexArray(GLuint name) {
  glDeleteVertexArrays(1, &name);
}
void deleteGlTexture(GLuint name) {
  glDeleteTextures(1, &name);
}
void deleteGlFramebuffer(GLuint name) {
  glDeleteFramebuffers(1, &name);
}
void deleteGlRenderbuffer(GLuint name) {
  glDeleteRenderbuffers(1, &name);
}
void deleteGlProgram(GLuint name) {
  glDeleteProgram(name);
}

GlBuffer makeGlBuffer() {
  GLuint name = 0;
  glGenBuffers(1, &name);
  return GlBuffer(name);
}

GlVertexArray makeGlVertexArray() {
  GLuint name = 0;
  glGenVertexArrays(1, &name);
  return GlVertexArray(name);
}

GlTexture makeGlTexture() {
  GLuint name = 0;
  glGenTextures(1, &name);
  return GlTexture(name);
}

namespace {

GLuint compile(GLenum kind, const char* source, std::string& error) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // At least one zeroed byte, so that a driver reporting no log still gives a terminated, empty
  // string.
  std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
  glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
  error = text.data();
  glDeleteShader(shader);
  return 0;
}

}  // namespace

GlProgram linkGlProgram(const char* vertexSource, const char* fragmentSource, std::string& error) {
  const GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource, error);
  if (vertex == 0) return {};
  const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
  if (fragment == 0) {
    glDeleteShader(vertex);
    return {};
  }
  GlProgram program(glCreateProgram());
  glAttachShader(program.get(), vertex);
  glAttachShader(program.get(), fragment);
  glLinkProgram(program.get());
  // The linked program no longer needs them: GL only marks an attached shader and frees it along
  // with the program.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program.get(), GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    std::vector<char> text(1024, '\0');
    glGetProgramInfoLog(program.get(), static_cast<GLsizei>(text.size()), nullptr, text.data());
    error = text.data();
    return {};
  }
  return program;
}

}  // namespace engine

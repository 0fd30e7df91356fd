#pragma once

#include <epoxy/gl.h>
#include <string>

namespace platform {

// A linked vertex + fragment shader pair. Sources are written in the common
// subset of GLSL 3.30 and GLSL ES 3.00; the version line is added here.
class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  bool TryBuild(const char* vertexSource, const char* fragmentSource, std::string& error);
  GLuint Id() const { return program; }
  // Forgets the program without deleting it: its context is gone or not current.
  void Abandon() { program = 0; }
  GLint Uniform(const char* name) const { return glGetUniformLocation(program, name); }
  void Use() const { glUseProgram(program); }

 private:
  GLuint program = 0;
};

}  // namespace platform

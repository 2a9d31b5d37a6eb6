#pragma once
// A compiled and linked GLSL ES 3.00 program; compile and link logs go to the platform log.
#include "Gl.h"

namespace engine {

class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  bool Build(const char* name, const char* vertexSource, const char* fragmentSource);
  bool valid() const { return _program != 0 && gl::Valid(_generation); }
  void Use() const { glUseProgram(_program); }
  /// -1 when the uniform is absent or optimised away; GL ignores writes to -1.
  GLint Uniform(const char* name) const { return glGetUniformLocation(_program, name); }

 private:
  GLuint _program = 0;
  uint32_t _generation = 0;
};

}  // namespace engine

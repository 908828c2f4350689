#include <algorithm>
#include <cstring>

#include "platform/GlRendererImpl.h"
#include "platform/HashBytes.h"
#include "platform/ProgramBinaryFile.h"

namespace {

const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in float aSlot;
layout(location = 2) in vec4 aCol;
layout(location = 3) in vec2 aUv;
uniform vec3 uRow0;
uniform vec3 uRow1;
out vec4 vCol;
out vec2 vUv;
flat out int vSlot;
void main() {
  vec3 p = vec3(aPos, 1.0);
  gl_Position = vec4(dot(uRow0, p), dot(uRow1, p), 0.0, 1.0);
  vCol = aCol.bgra;  // the bytes of an ARGB word are B, G, R, A
  vUv = aUv;
  vSlot = int(aSlot);
}
)";

// The pixel shader of one colour mode: the vertex colour multiplies the texel, or is added
// to it (alpha always multiplies). With one texture per batch it is the plain
// texture-times-colour that software rasterisers have fast paths for; with several, each
// vertex names its texture unit, sampled with an explicit LOD since the branches need not
// agree across a 2 x 2 pixel block.
std::string FragmentShader(int slots, bool colorAdd) {
  std::string header = "#version 330 core\nin vec4 vCol;\nin vec2 vUv;\nflat in int vSlot;\n";
  std::string sample;
  if (slots == 1) {
    header += "uniform sampler2D uTex0;\n";
    sample = "  vec4 t = texture(uTex0, vUv);\n";
  } else {
    header += "uniform sampler2D uTex[" + std::to_string(slots) + "];\n";
    sample = "  vec4 t = vec4(1.0);\n  switch (vSlot) {\n";
    for (int i = 0; i < slots; ++i) {
      const std::string n = std::to_string(i);
      sample += "    case " + n + ": t = textureLod(uTex[" + n + "], vUv, 0.0); break;\n";
    }
    sample += "  }\n";
  }
  const std::string combine =
      colorAdd ? "  oCol = vec4(t.rgb + vCol.rgb, t.a * vCol.a);\n" : "  oCol = t * vCol;\n";
  return header + "out vec4 oCol;\nvoid main() {\n" + sample + combine + "}\n";
}

GLuint CompileShader(GLenum type, const char* source, std::string* error) {
  GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    *error = std::string("shader: ") + log;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

// Both programs share one vertex shader: compiling costs the start-up, and the driver's first
// compile more still. Programs kept by an earlier run skip the compiler.
bool GlRenderer::Impl::CreatePrograms() {
  const std::uint64_t key = ProgramKey();
  if (LoadPrograms(key)) return true;
  const GLuint vs = CompileShader(GL_VERTEX_SHADER, kVertexShader, &error);
  if (!vs) return false;
  bool made = true;
  for (int add = 0; add < 2 && made; ++add) made = CreateProgram(vs, add == 1, &programs[add]);
  glDeleteShader(vs);
  if (made) {
    glUseProgram(programs[0].id);
    SavePrograms(key);
  }
  return made;
}

bool GlRenderer::Impl::CreateProgram(GLuint vs, bool add, Program* p) {
  const std::string fsSource = FragmentShader(slotLimit, add);
  const GLuint fs = CompileShader(GL_FRAGMENT_SHADER, fsSource.c_str(), &error);
  if (!fs) return false;
  p->id = glCreateProgram();
  glAttachShader(p->id, vs);
  glAttachShader(p->id, fs);
  if (keepsPrograms) glProgramParameteri(p->id, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
  glLinkProgram(p->id);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p->id, GL_LINK_STATUS, &ok);
  if (!ok) {
    error = "shader program does not link";
    return false;
  }
  FindUniforms(p);
  return true;
}

void GlRenderer::Impl::FindUniforms(Program* p) {
  glUseProgram(p->id);
  p->row0 = glGetUniformLocation(p->id, "uRow0");
  p->row1 = glGetUniformLocation(p->id, "uRow1");
  if (slotLimit == 1) {
    glUniform1i(glGetUniformLocation(p->id, "uTex0"), 0);
  }
  for (int i = 0; slotLimit > 1 && i < slotLimit; ++i) {
    const std::string name = "uTex[" + std::to_string(i) + "]";
    glUniform1i(glGetUniformLocation(p->id, name.c_str()), i);
  }
}

// The programs' sources and the driver that builds them.
std::uint64_t GlRenderer::Impl::ProgramKey() const {
  std::uint64_t key = HashBytes(kVertexShader, std::strlen(kVertexShader));
  for (int add = 0; add < 2; ++add) {
    const std::string fs = FragmentShader(slotLimit, add == 1);
    key = HashBytes(fs.data(), fs.size(), key);
  }
  for (const GLenum name : {GL_VENDOR, GL_RENDERER, GL_VERSION}) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    if (text) key = HashBytes(text, std::strlen(text), key);
  }
  return key;
}

// The binary formats the driver reads; none without program binaries.
std::vector<GLint> GlRenderer::Impl::BinaryFormats() const {
  GLint count = 0;
  if (keepsPrograms) glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &count);
  std::vector<GLint> formats(static_cast<std::size_t>(std::max(count, 0)));
  if (!formats.empty()) glGetIntegerv(GL_PROGRAM_BINARY_FORMATS, formats.data());
  return formats;
}

// Both programs from the file; false, with none made, when it holds none the driver takes.
bool GlRenderer::Impl::LoadPrograms(std::uint64_t key) {
  const std::vector<GLint> formats = BinaryFormats();
  const std::vector<ProgramBinary> kept =
      formats.empty() ? std::vector<ProgramBinary>{} : ReadProgramBinaries(programFile, key);
  if (kept.size() != std::size(programs)) return false;
  for (std::size_t i = 0; i < kept.size(); ++i) {
    const auto format = static_cast<GLint>(kept[i].format);
    GLint ok = 0;
    programs[i].id = glCreateProgram();
    if (std::find(formats.begin(), formats.end(), format) != formats.end()) {
      glProgramBinary(programs[i].id, kept[i].format, kept[i].bytes.data(),
                      static_cast<GLsizei>(kept[i].bytes.size()));
      glGetProgramiv(programs[i].id, GL_LINK_STATUS, &ok);
    }
    if (!ok) {
      for (Program& p : programs) {
        glDeleteProgram(p.id);
        p = Program{};
      }
      return false;
    }
    FindUniforms(&programs[i]);
  }
  glUseProgram(programs[0].id);
  return true;
}

// Best effort: without the file the next start compiles again.
void GlRenderer::Impl::SavePrograms(std::uint64_t key) {
  if (BinaryFormats().empty()) return;
  std::vector<ProgramBinary> binaries(std::size(programs));
  for (std::size_t i = 0; i < binaries.size(); ++i) {
    GLint length = 0;
    glGetProgramiv(programs[i].id, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0) return;
    binaries[i].bytes.resize(static_cast<std::size_t>(length));
    GLsizei written = 0;
    GLenum format = 0;
    glGetProgramBinary(programs[i].id, length, &written, &format, binaries[i].bytes.data());
    if (written <= 0) return;
    binaries[i].bytes.resize(static_cast<std::size_t>(written));
    binaries[i].format = format;
  }
  WriteProgramBinaries(programFile, key, binaries);
}

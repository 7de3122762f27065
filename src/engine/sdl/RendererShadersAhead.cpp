#include "engine/sdl/RendererShadersAhead.hpp"

#if defined(__EMSCRIPTEN__)

#include <emscripten.h>

#include <string>

// The shader texts of the SDL this program is linked with, from SDL's own
// GLES2 renderer (SDL_shaders_gles2.c): its shader kinds are numbered from 0
// (the vertex shader) and the list ends where there is no text.
extern "C" {
const char* GLES2_GetShaderPrologue(int type);
const char* GLES2_GetShaderInclude(int include);
const char* GLES2_GetShader(int type);
int GLES2_GetTexCoordPrecisionEnumFromHint(void);
}

EM_JS(void, kidwords_compile_ahead, (const char* source, bool fragment), {
  if (Module['kidwordsCompileAhead']) Module['kidwordsCompileAhead'](UTF8ToString(source), fragment);
});

namespace engine::sdl {

void CompileRendererShadersAhead() {
  // As the renderer puts each text together: its prologue, for a fragment
  // shader the texture coordinates' precision, then its body.
  const int precision = GLES2_GetTexCoordPrecisionEnumFromHint();
  for (int type = 0;; ++type) {
    const char* body = GLES2_GetShader(type);
    if (!body) break;
    const bool fragment = type != 0;
    std::string text = GLES2_GetShaderPrologue(type);
    if (fragment) text += GLES2_GetShaderInclude(precision);
    text += body;
    kidwords_compile_ahead(text.c_str(), fragment);
  }
}

}  // namespace engine::sdl

#else

namespace engine::sdl {

void CompileRendererShadersAhead() {}

}  // namespace engine::sdl

#endif

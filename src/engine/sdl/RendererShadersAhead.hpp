#pragma once
// SDL's GLES2 renderer compiles every one of its shaders as it is made and
// waits for each: in a browser that is a round trip to the GPU process and a
// compile per shader, most of the renderer's step of the start. Handed the
// very same texts a few steps earlier, the page's WebGL context has the GPU
// process compile them while the start does other work, and the renderer's
// own compiles then come back from the browser's shader cache.

namespace engine::sdl {

/// Hands every shader SDL's GLES2 renderer will compile, as it will compile
/// it, to the page's WebGL context (web/kidwords-web.js); nothing waits for
/// them. Only in a browser; elsewhere nothing is done.
void CompileRendererShadersAhead();

}  // namespace engine::sdl

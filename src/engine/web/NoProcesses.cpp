// A page cannot start programs. The desktop platform's link opener (shared
// with the window backend) refers to posix_spawnp, which Emscripten's C
// library declares but does not define; the browser build installs
// WebPlatform instead, so this only has to fail cleanly if ever reached.

#include <spawn.h>

#include <cerrno>

extern "C" int posix_spawnp(pid_t*, const char*, const posix_spawn_file_actions_t*, const posix_spawnattr_t*,
                            char* const[], char* const[]) {
  return ENOSYS;
}

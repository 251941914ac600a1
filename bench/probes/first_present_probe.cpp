// Loaded into a program with LD_PRELOAD by the start-up bench: notes the moment its first
// SDL_RenderPresent returns (CLOCK_MONOTONIC nanoseconds) in the file named by
// RESORTERA_FIRST_PRESENT_FILE, so that start-up is timed to the first presented frame, not to
// the program's exit. Every call goes on to SDL's own function.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

struct SDL_Renderer;

extern "C" __attribute__((visibility("default"))) void SDL_RenderPresent(SDL_Renderer* renderer) {
  using Present = void (*)(SDL_Renderer*);
  static const Present real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
  static bool noted = false;
  if (real != nullptr) real(renderer);
  if (noted) return;
  noted = true;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const char* path = std::getenv("RESORTERA_FIRST_PRESENT_FILE");
  if (path == nullptr) return;
  if (std::FILE* f = std::fopen(path, "w")) {
    std::fprintf(
        f, "%lld\n",
        static_cast<long long>(now.tv_sec) * 1000000000LL + static_cast<long long>(now.tv_nsec));
    std::fclose(f);
  }
}

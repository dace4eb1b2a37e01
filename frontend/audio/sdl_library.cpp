// Loading SDL2 with dlopen and resolving the speaker's functions by name.
#include "frontend/audio/sdl_library.h"

#include <dlfcn.h>

#include <mutex>

namespace kaudio {
namespace {

constexpr const char* runtime_library = "libSDL2-2.0.so.0";

// Stores the function named name into slot; false when the library has none by that name.
template <typename Function>
bool resolve(void* handle, const char* name, Function& slot) {
  slot = reinterpret_cast<Function>(::dlsym(handle, name));
  return slot != nullptr;
}

bool load(SdlLibrary& lib) {
  void* handle = ::dlopen(runtime_library, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return false;
  const bool all = resolve(handle, "SDL_SetHint", lib.set_hint) &&
      resolve(handle, "SDL_LogSetOutputFunction", lib.log_set_output_function) &&
      resolve(handle, "SDL_InitSubSystem", lib.init_sub_system) &&
      resolve(handle, "SDL_QuitSubSystem", lib.quit_sub_system) &&
      resolve(handle, "SDL_OpenAudioDevice", lib.open_audio_device) &&
      resolve(handle, "SDL_PauseAudioDevice", lib.pause_audio_device) &&
      resolve(handle, "SDL_CloseAudioDevice", lib.close_audio_device);
  // The handle stays open for the life of the process: SDL's threads may still run its code.
  return all;
}

}  // namespace

const SdlLibrary* sdl_library() {
  static SdlLibrary lib;
  static bool loaded = false;
  static std::once_flag once;
  std::call_once(once, [] { loaded = load(lib); });
  return loaded ? &lib : nullptr;
}

}  // namespace kaudio

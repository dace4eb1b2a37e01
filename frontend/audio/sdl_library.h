// SDL2 loaded at run time: the runtime library (libSDL2-2.0.so.0) is opened with dlopen at its
// first use and the few functions the speaker calls are resolved by name, so a run that sounds
// no tone never loads SDL2 nor the many libraries it brings. The header of SDL2 gives only the
// functions' types; nothing links against the library.
#pragma once

#include <SDL.h>

namespace kaudio {

// The SDL2 functions the sound output calls, found in the library loaded at run time; null
// until loaded.
struct SdlLibrary {
  decltype(&SDL_SetHint) set_hint = nullptr;
  decltype(&SDL_LogSetOutputFunction) log_set_output_function = nullptr;
  decltype(&SDL_InitSubSystem) init_sub_system = nullptr;
  decltype(&SDL_QuitSubSystem) quit_sub_system = nullptr;
  decltype(&SDL_OpenAudioDevice) open_audio_device = nullptr;
  decltype(&SDL_PauseAudioDevice) pause_audio_device = nullptr;
  decltype(&SDL_CloseAudioDevice) close_audio_device = nullptr;
};

// The library's functions, loaded at the first call (from any one thread at a time) and kept
// for the life of the process; null when SDL2 is not installed or lacks one of them.
const SdlLibrary* sdl_library();

}  // namespace kaudio

// Switching the machine on and off, the program's exit, and its heap.
#include "platform/machine.h"

#include <array>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <vector>

#include "platform/internal.h"
#include "platform/speaker.h"
#include "platform/video.h"

namespace {

pc::FrontEnd* current_front = nullptr;
std::vector<void (*)()> exit_routines;
bool exit_routines_ran = false;

// Every part of the PC, in the order it is switched on. A part left out of this list would
// carry one run's state into the next, so each reset is reached from here and nowhere else.
constexpr std::array<void (*)(const pc::MachineConfig&), 11> parts = {
    pc::internal::reset_exit,      pc::internal::reset_heap,         pc::internal::reset_video,
    pc::internal::reset_console,   pc::internal::reset_keyboard,     pc::internal::reset_speaker,
    pc::internal::reset_clock,     pc::internal::reset_dos_files,    pc::internal::reset_dos_dirs,
    pc::internal::reset_file_lock, pc::internal::reset_memory_files,
};

// The resets of the layers above, added as the program starts; built on first use, as those
// statics may be initialised before this file's.
std::vector<void (*)()>& program_resets() {
  static std::vector<void (*)()> resets;
  return resets;
}

void reset_all(const pc::MachineConfig& config) {
  for (const auto reset : parts) reset(config);
  for (const auto reset : program_resets()) reset();
}

}  // namespace

namespace pc {

Machine::Machine(FrontEnd& front, MachineConfig config) {
  if (current_front != nullptr) throw std::logic_error("one pc::Machine at a time");
  current_front = &front;
  reset_all(config);
}

Machine::~Machine() {
  if (speaker_divisor() != 0) current_front->speaker(0);
  current_front->power_off(internal::video_state());
  reset_all(MachineConfig{});
  current_front = nullptr;
}

VideoState& Machine::video() { return internal::video_state(); }

bool add_program_reset(void (*reset)()) {
  program_resets().push_back(reset);
  return true;
}

FrontEnd& front_end() {
  if (current_front == nullptr) throw std::logic_error("no pc::Machine is running");
  return *current_front;
}

void show_screen() { front_end().show(internal::video_state()); }

void mark_screen(Mark what, std::string_view text) { front_end().mark(what, text, internal::video_state()); }

namespace internal {

void reset_exit(const MachineConfig&) {
  exit_routines.clear();
  exit_routines_ran = false;
}

}  // namespace internal
}  // namespace pc

void dos_atexit(void (*routine)()) { exit_routines.push_back(routine); }

void dos_run_exit_routines() {
  if (exit_routines_ran) return;
  exit_routines_ran = true;
  for (auto it = exit_routines.rbegin(); it != exit_routines.rend(); ++it) (*it)();
}

void dos_exit(int status) {
  dos_run_exit_routines();
  tone_off();
  pc::show_screen();
  throw pc::ProgramExit{status};
}

// The heap: every block carries a header linking it into the list of live blocks, so that
// switching the machine off gives back whatever the program still held.
namespace {

struct alignas(std::max_align_t) BlockHeader {
  BlockHeader* prev;
  BlockHeader* next;
  std::size_t bytes;
};

BlockHeader* live_blocks = nullptr;
std::size_t heap_limit = 0;  // 0: unlimited
std::size_t heap_used = 0;

}  // namespace

namespace pc::internal {

// Switching on and off alike give back every block still held.
void reset_heap(const MachineConfig& config) {
  while (live_blocks != nullptr) {
    BlockHeader* next = live_blocks->next;
    std::free(live_blocks);
    live_blocks = next;
  }
  heap_used = 0;
  heap_limit = config.heap_bytes;
}

}  // namespace pc::internal

void* dos_alloc(std::size_t bytes) {
  if (heap_limit != 0 && (bytes > heap_limit || heap_used > heap_limit - bytes)) return nullptr;
  auto* block = static_cast<BlockHeader*>(std::malloc(sizeof(BlockHeader) + bytes));
  if (block == nullptr) return nullptr;
  block->prev = nullptr;
  block->next = live_blocks;
  block->bytes = bytes;
  if (live_blocks != nullptr) live_blocks->prev = block;
  live_blocks = block;
  heap_used += bytes;
  return block + 1;
}

void dos_free(void* pointer) {
  if (pointer == nullptr) return;
  BlockHeader* block = static_cast<BlockHeader*>(pointer) - 1;
  if (block->prev != nullptr) block->prev->next = block->next;
  else live_blocks = block->next;
  if (block->next != nullptr) block->next->prev = block->prev;
  heap_used -= block->bytes;
  std::free(block);
}

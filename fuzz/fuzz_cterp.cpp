// Fuzz target: any bytes as marked-up text through the character and command interpreters.
// The first byte chooses whether the text goes in whole or one character per call (as the
// teletype directive prints it); the text lies in a block of its exact size, so a read past
// its NUL is caught. cterp.dict beside it lists the codes and command names (-dict=).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "frontend/headless/headless.h"
#include "platform/machine.h"
#include "screen/cterp.h"
#include "screen/window.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  pc::Headless front;
  // Every key wait (error messages, ~GUK, a failed image) gets a key.
  front.on_key_wait = [&front](const pc::VideoState&) { front.add_keys("k"); };
  pc::Machine machine(front);
  wndo_init();

  const bool per_char = (data[0] & 1) != 0;
  const std::size_t n = size - 1;
  const std::unique_ptr<char[]> text(new char[n + 1]);
  std::memcpy(text.get(), data + 1, n);
  text[n] = '\0';  // a NUL inside the input ends the text there
  if (per_char) {
    for (std::size_t i = 0; i < n && text[i] != '\0'; ++i) {
      const std::unique_ptr<char[]> one(new char[2]{text[i], '\0'});
      cterp_puts(one.get());
    }
  } else {
    cterp_puts(text.get());
  }
  return 0;
}

// The keyboard: the front end delivers whole keys; the program reads them byte by byte.
#include "platform/keyboard.h"

#include "platform/internal.h"
#include "platform/machine.h"

namespace {
int pending_scan = -1;  // the second byte of an extended key, once its 0 has been read
}

namespace pc::internal {
void reset_keyboard(const MachineConfig&) { pending_scan = -1; }
}  // namespace pc::internal

int key_read() {
  if (pending_scan >= 0) {
    const int scan = pending_scan;
    pending_scan = -1;
    return scan;
  }
  pc::show_screen();
  pc::internal::end_schedule();  // however long the key took, it is no work of the program's
  const pc::Key key = pc::front_end().wait_key();
  if (key.ch == 0) {
    pending_scan = key.scan;
    return 0;
  }
  return key.ch;
}

int key_ready() { return pending_scan >= 0 || pc::front_end().key_waiting() ? 1 : 0; }

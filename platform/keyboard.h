// The keyboard: bytes of keys. An extended key reads as 0 and then its scan code.
#pragma once

// Waits for one byte of a key, without echo (the screen is shown first).
int key_read();
// Nonzero while a byte is waiting.
int key_ready();

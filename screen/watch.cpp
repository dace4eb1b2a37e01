// The screen manager's one watcher: none until a tool installs one.
#include "screen/watch.h"

ScreenWatch* screen_watch = nullptr;

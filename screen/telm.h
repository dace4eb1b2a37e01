// The TELM screen manager, whole.
#pragma once

#include "screen/attrib.h"
#include "screen/command.h"
#include "screen/cterp.h"
#include "screen/keys.h"
#include "screen/output.h"
#include "screen/popup.h"
#include "screen/window.h"

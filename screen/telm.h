// The TELM screen manager, whole.
#pragma once

#include "screen/attrib.h"
#include "screen/command.h"
#include "screen/cterp.h"
#include "screen/cterp_args.h"
#include "screen/cterp_attr.h"
#include "screen/cterp_ctrl.h"
#include "screen/image.h"
#include "screen/keys.h"
#include "screen/marquee.h"
#include "screen/output.h"
#include "screen/popup.h"
#include "screen/window.h"
#include "screen/window_info.h"

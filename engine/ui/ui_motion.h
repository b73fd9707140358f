#pragma once
// UI motions: the opening and closing of views (open_close_motion.h) and the press feel of
// buttons (press_motion.h).
#include "engine/ui/open_close_motion.h"
#include "engine/ui/press_motion.h"

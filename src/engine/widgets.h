#pragma once

// The engine and the behaviours that nearly every screen uses.
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

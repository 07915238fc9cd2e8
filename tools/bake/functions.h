#pragma once

#include "bake/expression.h"

namespace bake {

// The functions that every source may call. `randomState` belongs to the picture being made.
Value callFunction(const std::string& name, const Value& arguments, std::uint32_t& randomState);

} // namespace bake

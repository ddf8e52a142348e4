#pragma once

// The vector value forms of the text object format are the engine's math types.
#include "brask/math/Vector2.h"
#include "brask/math/Vector2i.h"
#include "brask/math/Vector3.h"
#include "brask/math/Vector3i.h"
#include "brask/math/Vector4.h"

#pragma once
// Component's member templates need GameObject, so the public header brings both.
#include "engine/core/GameObject.h"

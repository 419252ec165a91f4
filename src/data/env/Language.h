#pragma once
// The language type of the data layer is the platform's, so `--lang` and the
// locale reach the string table unchanged.

#include "engine/app/Application.h"

namespace tldata {
using SystemLanguage = engine::Application::SystemLanguage;
}

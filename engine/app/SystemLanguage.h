#pragma once
// The player's language: all that fonts (and anything else that only follows the language)
// need of the application, without the rest of its services.
namespace engine {

enum class SystemLanguage { Korean, Japanese, English, ChineseSimplified, ChineseTraditional, Other };

// Application::systemLanguage(): the `--lang` override if set, else the locale.
SystemLanguage CurrentSystemLanguage();

}  // namespace engine

/*
 * Turns the command line into option values and prints the help, both driven by the same list of
 * option specs. Parsing goes from left to right and stops at the first fault. Each accepted option
 * is stored twice: in a map where the last value wins, and in a list that keeps repetitions for
 * options such as --objekt.
 */
#include "cli/arguments.h"

#include <algorithm>

#include "base/quoted_excerpt.h"
#include "table/utf8.h"

namespace zelvaro::cli {

Result<Arguments> parse_arguments(const std::vector<std::string>& args, const std::vector<OptionSpec>& specs) {
    Arguments parsed;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Specs without a letter are skipped, and the argument must be exactly two characters, so
        // "-hx" is refused further down.
        auto letter = std::find_if(specs.begin(), specs.end(), [&](const OptionSpec& s) {
            return s.letter && arg.size() == 2 && arg[0] == '-' && arg[1] == s.letter;
        });
        if (letter != specs.end()) {
            parsed.values[letter->name] = "";
            parsed.given.emplace_back(letter->name, "");
            continue;
        }
        if (arg.rfind("--", 0) != 0)
            return Result<Arguments>::failure("Unerwartetes Argument " + quoted_excerpt(valid_utf8(arg)) + ".");
        std::string name = arg.substr(2);
        std::optional<std::string> inline_value;
        if (auto eq = name.find('='); eq != std::string::npos) {
            // The value is taken first, because the next line cuts `name` off at the "=".
            inline_value = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        auto spec = std::find_if(specs.begin(), specs.end(), [&](const OptionSpec& s) { return s.name == name; });
        if (spec == specs.end()) return Result<Arguments>::failure("Unbekannte Option " + quoted_excerpt("--" + valid_utf8(name)) + ".");
        if (spec->value_name.empty()) {
            if (inline_value)
                return Result<Arguments>::failure("Die Option „--" + name + "“ nimmt keinen Wert an.");
            inline_value = "";
        } else if (!inline_value) {
            if (i + 1 >= args.size())
                return Result<Arguments>::failure("Der Option „--" + name + "“ fehlt ihr Wert " + spec->value_name + ".");
            // Advancing `i` consumes the value, so the loop doesn't read it as an option.
            inline_value = args[++i];
        }
        parsed.values[name] = *inline_value;
        parsed.given.emplace_back(name, *inline_value);
    }
    return parsed;
}

std::string options_help(const std::vector<OptionSpec>& specs) {
    std::string text;
    for (const OptionSpec& s : specs) {
        std::string head = std::string(s.letter ? "  -" + std::string(1, s.letter) + ", --" : "  --") + s.name +
                           (s.value_name.empty() ? "" : " " + s.value_name);
        // Help starts at column 28; a longer head moves it to the next line.
        if (head.size() < 28) head.append(28 - head.size(), ' ');
        else head += "\n" + std::string(28, ' ');
        text += head + s.help + "\n";
    }
    return text;
}

}  // namespace zelvaro::cli

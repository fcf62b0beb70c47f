#pragma once
// Command-line options of zelvaro-cli: "--name value", "--name=value", a bare flag, or a flag's
// one-letter form ("-h").
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/result.h"

namespace zelvaro::cli {

struct OptionSpec {
    std::string name;        // without the leading "--"
    std::string value_name;  // empty for a flag
    std::string help;
    char letter = 0;         // the one-letter form of a flag, or none
};

struct Arguments {
    std::map<std::string, std::string> values;  // option name → value ("" for flags); the last one given
    std::vector<std::pair<std::string, std::string>> given;  // every option in order, repeated ones too
    std::vector<std::string> words;  // what a command takes before its options ("projekt plan Herbst")
    bool has(const std::string& name) const { return values.count(name) > 0; }
    std::optional<std::string> get(const std::string& name) const {
        auto it = values.find(name);
        return it == values.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    std::vector<std::string> all(const std::string& name) const {
        std::vector<std::string> found;
        for (const auto& [option, value] : given)
            if (option == name) found.push_back(value);
        return found;
    }
};

// The value after an option is always its value, even when it starts with "-" ("--sonne -18").
// A failure is a wrong call: the message says what is wrong, without the usage.
Result<Arguments> parse_arguments(const std::vector<std::string>& args, const std::vector<OptionSpec>& specs);

std::string options_help(const std::vector<OptionSpec>& specs);

}  // namespace zelvaro::cli

// The options table read with CLI11: it splits the line into options,
// their arguments (--scale 2 and --scale=2 alike) and other words; the
// rows' own take functions then check and keep each option in the order
// given, so of --fullscreen and --window the last one stands.
#include "host/launch/options.h"

#include "base/utf8_path.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <map>
#include <system_error>
#include <vector>

namespace {

std::string namesOf(const option_T& option) {
    return option.alias != nullptr ? std::string(option.alias) + "," + option.name : option.name;
}

bool named(const option_T& option, const std::string& word) {
    return word == option.name || (option.alias != nullptr && word == option.alias);
}

// CLI11 says only that an option and its argument do not match; this finds
// which one, and says it in the table's terms.
std::string mismatchOf(int argc, const char* const* argv) {
    for (int i = 1; i < argc; i++) {
        const std::string word = argv[i];
        if (word == "--") break;
        const std::size_t equals = word.find('=');
        const std::string name = word.substr(0, equals);
        for (const option_T& option : launchOptions()) {
            if (!named(option, name)) continue;
            if (option.argument == nullptr && equals != std::string::npos)
                return std::string(option.name) + " takes no argument";
            if (option.argument != nullptr &&
                (equals == std::string::npos ? i + 1 >= argc : equals + 1 == word.size()))
                return std::string(option.name) + " needs its argument " + option.argument;
        }
    }
    return "the options do not match their arguments";
}

}  // namespace

parsed_options_T parseLaunchOptions(int argc, const char* const* argv) {
    CLI::App app;
    app.set_help_flag();  // --help is a row of the table like any other
    app.allow_extras(true);
    app.allow_windows_style_options(false);  // "/fullscreen" is a word, as everywhere
    std::map<const CLI::Option*, const option_T*> rows;
    for (const option_T& option : launchOptions()) {
        CLI::Option* parsed = option.argument == nullptr
                                  ? app.add_flag(namesOf(option))->disable_flag_override()
                                  : app.add_option(namesOf(option))
                                        ->type_size(1)
                                        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
        rows[parsed] = &option;
    }
    std::vector<std::string> words;
    app.add_option("words", words);

    parsed_options_T parsed;
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError&) {
        parsed.error = mismatchOf(argc, argv);
        return parsed;
    }
    for (const std::string& extra : app.remaining()) {
        if (extra == "--") continue;
        parsed.error = "unknown option " + extra;
        return parsed;
    }
    // An option appears in the parse order once for each time it was
    // given, and its results are its arguments in that order.
    std::map<const CLI::Option*, std::size_t> taken;
    for (const CLI::Option* given : app.parse_order()) {
        const auto row = rows.find(given);
        if (row == rows.end()) continue;  // a word
        const option_T& option = *row->second;
        const std::size_t appearance = taken[given]++;
        const std::string argument = option.argument != nullptr && appearance < given->results().size()
                                         ? given->results()[appearance]
                                         : "";
        parsed.error = option.take(parsed.options, argument);
        if (!parsed.error.empty()) return parsed;
    }
    return parsed;
}

std::string optionLines() {
    std::string lines;
    for (const option_T& option : launchOptions()) {
        std::string names = option.name;
        if (option.argument != nullptr) names += std::string(" ") + option.argument;
        if (option.alias != nullptr) names += std::string(", ") + option.alias;
        names.resize(std::max<std::size_t>(names.size() + 2, 17), ' ');
        lines += "  " + names + option.help + "\n";
    }
    return lines;
}

std::string absolutePath(const std::string& path) {
    std::error_code failed;
    const std::filesystem::path absolute = std::filesystem::absolute(utf8Path(path), failed);
    return failed ? std::string() : absolute.lexically_normal().string();
}

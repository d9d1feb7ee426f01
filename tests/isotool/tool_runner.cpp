#include "tests/isotool/tool_runner.h"

#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string slurp(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

tool_result_T runTool(const std::vector<std::string>& arguments) {
    const fs::path base = fs::temp_directory_path() / ("isotool-run-" + std::to_string(::getpid()));
    std::string command = quoted(ISOTOOL_PATH);
    for (const auto& a : arguments) command += " " + quoted(a);
    command += " >" + quoted(base.string() + ".out") + " 2>" + quoted(base.string() + ".err");
    const int raw = std::system(command.c_str());
    tool_result_T result;
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = slurp(base.string() + ".out");
    result.err = slurp(base.string() + ".err");
    fs::remove(base.string() + ".out");
    fs::remove(base.string() + ".err");
    return result;
}

std::vector<std::string> temporaryFilesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".isotool-") != std::string::npos) names.push_back(name);
    }
    return names;
}

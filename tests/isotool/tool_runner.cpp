/*
 * Runs the isotool binary through the shell and hands back its exit status and both output
 * streams, and reads files and folders for the tests to compare. A run sends the streams to two
 * files in the temporary folder, named after the test's process id, then reads and deletes them.
 * Runs within one process share those names, so they must not overlap.
 */
#include "tests/isotool/tool_runner.h"

#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Inside single quotes the shell takes a quote as the end, so each one closes the string, adds an
// escaped quote and opens it again: it's becomes 'it'\''s'.
std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// A file that cannot be opened reads as empty text.
std::string slurp(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

tool_result_T runTool(const std::vector<std::string>& arguments) {
    return runToolWithFileLimit(arguments, 0);
}

tool_result_T runToolWithFileLimit(const std::vector<std::string>& arguments, long largest_file) {
    const fs::path base = fs::temp_directory_path() / ("isotool-run-" + std::to_string(::getpid()));
    // A command that waits for ever (on a named pipe, say) fails the test
    // with status 124 instead of holding it up.
    std::string command = "timeout -k 5 60 " + quoted(ISOTOOL_PATH);
    // A disk that fills part way: no file may grow past the limit, and the
    // signal that would end the process is ignored, so write says EFBIG.
    if (largest_file > 0) {
        // The word sh after the script fills $0, so "$@" starts at timeout and keeps the arguments
        // whole. An ignored signal stays ignored across exec, which is how the trap reaches
        // isotool.
        command = "sh -c 'trap \"\" XFSZ; exec prlimit --fsize=" + std::to_string(largest_file) +
                  " -- \"$@\"' sh " + command;
    }
    for (const auto& a : arguments) command += " " + quoted(a);
    command += " >" + quoted(base.string() + ".out") + " 2>" + quoted(base.string() + ".err") + " </dev/null";
    const int raw = std::system(command.c_str());
    tool_result_T result;
    // -1 means that the shell did not exit normally, so there is no exit code to report.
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

std::map<std::string, std::string> folderSnapshot(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        if (entry.is_directory()) files[name + "/"] = "";
        else files[name] = slurp(entry.path());
    }
    return files;
}

std::vector<byte> fileBytes(const std::string& path) {
    const std::string text = slurp(path);
    return {text.begin(), text.end()};
}

png_picture_T pngFile(const std::string& path) {
    return readPng(path, png_limits_T{1 << 16, 1 << 16, "too wide for a test", "too tall for a test"});
}

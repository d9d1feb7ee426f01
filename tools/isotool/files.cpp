#include "tools/isotool/files.h"

#include "tools/isotool/tool.h"

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

std::string reason() { return std::strerror(errno); }

// A name no other run picks at the same moment: the process id makes it unique.
std::string temporaryName(const std::string& path) {
    return path + ".isotool-" + std::to_string(::getpid()) + ".tmp";
}

}  // namespace

std::vector<byte> readWholeFile(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) failData("cannot open " + path + ": " + reason());
    std::vector<byte> bytes;
    byte chunk[65536];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) failData("cannot read " + path);
    return bytes;
}

void writeFileAtomically(const std::string& path, const std::vector<byte>& bytes) {
    const std::string temporary = temporaryName(path);
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) failData("cannot write " + path + ": " + reason());
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
        const std::string why = reason();
        std::remove(temporary.c_str());
        failData("cannot write " + path + ": " + why);
    }
}

void writeTextAtomically(const std::string& path, const std::string& text) {
    writeFileAtomically(path, std::vector<byte>(text.begin(), text.end()));
}

void makeFolder(const std::string& path) {
    if (::mkdir(path.c_str(), 0777) == 0 || errno == EEXIST) {
        struct stat info {};
        if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return;
        failData(path + " exists and is not a folder");
    }
    failData("cannot make the folder " + path + ": " + reason());
}

std::string joinPath(const std::string& folder, const std::string& name) {
    if (folder.empty() || folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

std::string baseName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

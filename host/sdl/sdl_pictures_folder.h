#pragma once
// Where screenshots go: the user's pictures folder.
#include <string>

struct pictures_folder_T {
    std::string path;
    // Why a folder the user named (or ~/Pictures, on the way to the current
    // folder) is not the one used: "the pictures folder /srv/shots
    // (XDG_PICTURES_DIR) is not a folder"; "" when none was passed over.
    std::string passed_over;
};

// The first of these that is a folder, or that can be made as one (its
// parent must exist): XDG_PICTURES_DIR from the environment, else from the
// user's xdg user-dirs file (XDG_CONFIG_HOME/user-dirs.dirs, or
// ~/.config/user-dirs.dirs), else ~/Pictures. When none is, the current
// folder, as its absolute path.
pictures_folder_T picturesFolder();

// The pictures folder a user-dirs.dirs text names: the last
// XDG_PICTURES_DIR="..." line, "$HOME/..." read against `home`; empty when
// it names none, or a folder neither absolute nor under "$HOME".
std::string userDirsPictures(const std::string& text, const std::string& home);

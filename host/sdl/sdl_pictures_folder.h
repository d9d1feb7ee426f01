#pragma once
// Where screenshots go: the user's pictures folder.
#include <string>

// The first of these that is a folder, or that can be made as one (its
// parent must exist): XDG_PICTURES_DIR from the environment, else from the
// user's xdg user-dirs file (XDG_CONFIG_HOME/user-dirs.dirs, or
// ~/.config/user-dirs.dirs), else ~/Pictures. When none is, the current
// folder, as its absolute path.
std::string picturesFolder();

// The pictures folder a user-dirs.dirs text names: the last
// XDG_PICTURES_DIR="..." line, "$HOME/..." read against `home`; empty when
// it names none, or a folder neither absolute nor under "$HOME".
std::string userDirsPictures(const std::string& text, const std::string& home);

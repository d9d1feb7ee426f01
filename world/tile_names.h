#pragma once
// The six ground kinds by name, as the shipped art draws them
// (art/tiles.txt): tiles 0 to 5 of the map, set with 1 to 6 in isoedit.
// Help, status and messages name them so.
constexpr int GROUND_KINDS = 6;
inline constexpr const char* GROUND_NAMES[GROUND_KINDS] = {"water", "rock", "sand", "grass", "path", "snow"};

#pragma once
// The ballpark list STADIUM.TXT in the home folder: one line per photo with
// the camera the field diagram projects from, the park, its city and a photo
// credit. Lines beginning with "*" are comments.
#include <string>
#include <vector>

#include "shared/session.h"

namespace krv::console {

constexpr const char* StadiumFileName = "STADIUM.TXT";
constexpr const char* NoStadium = "--NONE--";
constexpr int MaxStadiumLines = 200; // "--NONE--" and 199 parks

// The list of the ballpark menu: "--NONE--", then per park its photo name (20 columns), "park, city"
// in 35 columns and the credit; count is the number of lines. A missing file gives "--NONE--" alone.
void LoadStadiums(const Session& s, std::vector<std::string>& list, int& count);

// Looks up BackgroundPhoto in the list and sets the field camera, the photo credit and GraphicsOn.
void FindStadiumPhoto(Session& s);

} // namespace krv::console

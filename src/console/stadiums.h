#pragma once
// The ballpark list STADIUM.TXT in the home folder: one line per photo with
// the camera the field diagram projects from, the park, its city and a photo
// credit. Lines beginning with "*" are comments.
//
// The park photos themselves: the game photo under the game area, the field
// photo behind the title screen and the menus, and the in-game choice of
// another ballpark.
#include <string>
#include <vector>

#include "platform/picture.h"
#include "shared/session.h"

namespace krv::console {

constexpr const char* StadiumFileName = "STADIUM.TXT";
constexpr const char* NoStadium = "--NONE--";
constexpr int MaxStadiumLines = 200; // "--NONE--" and 199 parks

// The camera used while no photo is shown: high above and behind home plate.
constexpr float OverheadCamera[5] = {-130, 0, 350, -50, 0};

// The list of the ballpark menu: "--NONE--", then per park its photo name (20 columns), "park, city"
// in 35 columns and the credit; count is the number of lines. A missing file gives "--NONE--" alone.
void LoadStadiums(const Session& s, std::vector<std::string>& list, int& count);

// Looks up BackgroundPhoto in the list and sets the field camera, the photo credit and GraphicsOn.
// Graphics are on only where a photo can be shown: a console that draws pictures, larger than
// 80 x 25, not in retro mode, and a photo file that is there and whole.
void FindStadiumPhoto(Session& s);

// Draws BackgroundPhoto under the game area (rows 6 to the second-last) with its credit line; a
// photo that is missing or cannot be drawn switches graphics off and sets the overhead camera.
void ShowParkPhoto(Session& s);
// Draws FieldPhoto over the whole console (title screen and main menu); the text holes stay.
void ShowParkPhotoNoClear(Session& s);
// The in-game choice of another ballpark photo. True when the photo or the graphics changed, so
// that the caller redraws the game screen.
bool ChooseParkPhoto(Session& s);

// Shows the graphics window with the photo drawn into it (mode 5 and a full refresh) while graphics
// are on: the photo steps draw with the window hidden.
void RevealPhoto(Session& s);
// Redraws the photo after a window over it has gone, unless the graphics window is hidden (mode 0,
// as during the set-up before a game starts).
void RefreshShownPhoto(Session& s);
// Closes text holes 1 to 32 (before a new photo is drawn).
void CloseTextHoles(Session& s);
// Hides the graphics window when it is in use (all holes closed) and leaves graphics off.
void HidePhoto(Session& s);

// A window's text hole in the park photo for as long as the window is open: opened over its
// rectangle when made (with graphics on), closed and the photo redrawn when it goes.
class WindowHole {
public:
    WindowHole(Session& s, int hole, int top, int left, int bottom, int right);
    ~WindowHole();
    WindowHole(const WindowHole&) = delete;
    WindowHole& operator=(const WindowHole&) = delete;

private:
    Session& s_;
    int hole_;
};

// Whether this console can show a photo at all: it draws pictures, it is larger than the small
// 80 x 25 console, and retro mode is off.
bool GraphicsPossible(const Session& s);
// A picture file of the home folder (a plain name or one with "\" separators) as a path on disk.
std::string PicturePath(const Session& s, const std::string& name);
// True when the file is there and is a whole picture of a kind the graphics window can draw.
using platform::PictureFileWhole;

} // namespace krv::console

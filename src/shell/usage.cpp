/*
 * Recognises a request for help and supplies the text that answers it. Neither function prints or
 * ends the program; that is left to the caller.
 */
#include "shell/usage.h"

namespace krv::shell {

// Compares whole arguments, case included, at any position: "/X:Y" followed by "--help" counts as
// a request, while "--HELP" does not. No arguments give false.
bool WantsUsage(const std::vector<std::string>& args) {
    for (const std::string& a : args)
        if (a == "--help" || a == "-h") return true;
    return false;
}

std::string UsageText() {
    // The raw string begins right after its opening parenthesis, so there is no blank first line,
    // and its indentation and line breaks come out exactly as typed. The text ends with a newline.
    return R"(Usage: krv [/OPTION:VALUE ...]

Started without options, KRV shows its title screen and main menu; the
options below start a run at once. Run it in its home folder (BASEBALL.CFG,
BASEBALL.MSG, STADIUM.TXT and the team, schedule and series files).

  A single game, a person manages both teams:
      krv /V:<visitors> /H:<home>            (team files without .DAT)
      add /VAM:Y and/or /HAM:Y to let the computer manage a team
  A run of games between two teams, the computer managing:
      krv /V:<visitors> /H:<home> /N:<games> [/ST:<stem>]
  A season replayed from a schedule file:
      krv /SCH:<file>.SCH /ST:<stem> [/X:Y]
  A series of pairings from a series file:
      krv /SER:<file>.SER /ST:<stem> [/X:Y]

Common options:
  /ST:<stem>      keep statistics in the files <stem>.*
  /P:<folder>     folder of the team, schedule and series files
  /PW:<folder>    folder of every file written
  /DEL:<0..7>     play-by-play speed; 0 is quick play
  /DH:<Y|N|H|E>   designated-hitter rule; /AUR:<Y|N|H> automatic runner
  /AL /ABO        automatic line-ups and batting orders for both teams
  /BX: /LS: /SC: /STB:<file>   box-score, line-score, score-card, StarBox files
  /X:Y            end the program when the run is over
  /CMD:<file>     read the options from the first line of a file

Environment: KRV_HEADLESS=1 runs without a terminal (keys from standard
input); KRV_SEED=<n> repeats a run exactly.
)";
}

} // namespace krv::shell

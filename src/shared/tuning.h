#pragma once
// Tuning counters of the "/DEBUG" report, raised by the engine and the managers.
namespace krv {

struct TuningCounters {
    // Raised by the computer manager (report label in the comment).
    int IWalk1Count = 0;           // "I-Walk1 (load bases):"
    int IWalk2Count = 0;           // "I-Walk2 (get2pit):"
    int IWalk3Count = 0;           // "I-Walk3:(general)"
    int PitchArndGet2PitCount = 0; // "Pitch Arnd (get2pit):"
    int PitchArndOtherCount = 0;   // "Pitch Arnd (other)  :"
    int PHitCount = 0;             // "P-Hit:"
    int StAttPCount = 0;           // "St-Att-P:"
    int DoubleSwitchCount = 0;     // double switches made
    // 1 "Bombed early", 2 "Bombed (7+)", 3 "Bombed other", 4 "Pitch Count",
    // 5 "C.G. Reduction", 6 "PH - Gen Reliever", 7 "PH - Closer", 8 "PH (All)".
    int ChangeReasons[9] = {};
    // Raised by the plate-appearance model and the plays (report label in the comment).
    int RBatRPit = 0;          // "R bat vs R pit:"
    int RBatLPit = 0;          // "R bat vs L pit:"
    int LBatRPit = 0;          // "L bat vs R pit:"
    int LBatLPit = 0;          // "L bar vs L pit:"
    int Tight = 0;             // "Tight:    "
    int NonTight = 0;          // "Non-Tight:"
    int WalkAdj = 0;           // "Walk Adj:   "
    int NoWalkAdj = 0;         // "No Walk Adj:"
    int PitchAroundMin = 0;    // "Pitch Arnd min exceeded:"
    int PitchAroundMax = 0;    // "Pitch Arnd max exceeded:"
    int PitchAroundNorm = 0;   // "Pitch Around norm range:"
    int BrkPt6Over08 = 0;      // "BrkPt6 > .8:"
    int BrkPt6Over10 = 0;      // "BrkPt6 > 1.0:"
    int TotMatchUps = 0;       // "Tot MatchUps:"
    int PAWalks = 0;           // "PA Walks    :"
    int HBP = 0;               // "HBP:"
    int SacOK = 0;             // "SacOK:"
    int SacFail = 0;           // "SacFail:"
    int SB = 0;                // "SB:"
    int CS = 0;                // "CS:"
    int CatcherThrowErrs = 0;  // "Catcher Throw. Errs:"
    int StealSucPitcher = 0;   // "St-Suc-P:"
    int PitchOut = 0;          // "PitchOut:"
    int NoPitchOut = 0;        // "No PitchOut:"
    int PitchOutBand[7] = {};  // "< 40%", "40-50:", "50-60:", "60-70:", "70-80:", "80-90:", "90-99:"
    // Raised by the game loop.
    int LostIWalkCount = 0;    // intentional walks the computer manager called off
    int PinchRunCount = 0;
    int WildPitchCount = 0, PassedBallCount = 0;
    int DoublePlayCount = 0;
    int ShutoutCount = 0;
    double TeamSpeedSum = 0;   // "/DEBUG" only; "AvgTeamSpeed:" = TeamSpeedSum / TeamSpeedCount
    int TeamSpeedCount = 0;
    long AssistsByPosition[10] = {}, PutoutsByPosition[10] = {}; // positions 1..9, "/DEBUG" only
    float PitchFactorSum = 0;  // "Pit-p-Game(DAT):" = PitchFactorSum / PitchFactorGames
    int PitchFactorGames = 0;
};

} // namespace krv

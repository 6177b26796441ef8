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
};

} // namespace krv

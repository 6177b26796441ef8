// Stand-in until the plate-appearance model is built: every batter is out.
#include "engine/plate_appearance.h"

namespace krv::engine {

void PlateAppearance(Session& s) { ++s.g.gs.Outs; }

} // namespace krv::engine

// The table maker's own engine has no tables: every series is fitted at its first use.
#include "engine/fittables.h"

namespace zervo {

const FitTables* fitTables() { return nullptr; }

}  // namespace zervo

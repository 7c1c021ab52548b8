/*
 * Returns the version text the build supplies as WAVELUMINA_VERSION.
 */
#include "storage/ProgramVersion.h"

namespace wl {

const char* programVersion() {
    return WAVELUMINA_VERSION;
}

}  // namespace wl

#include "sound/engine_libraries.h"

namespace tenlio {

EngineLibraries& EngineLibraryNames() {
    static EngineLibraries names;
    return names;
}

}  // namespace tenlio

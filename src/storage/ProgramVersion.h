#pragma once

namespace wl {

// The program's version as the build names it ("0.1.0"): printed by --version and shown in About.
//
// Thread: any. Never allocates.
const char* programVersion();

}  // namespace wl

#pragma once

namespace platform {

// True when standard error is an interactive terminal (progress that rewrites its line
// is shown only there).
bool stderrIsTerminal();

} // namespace platform

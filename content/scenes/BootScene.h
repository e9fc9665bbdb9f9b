#pragma once

namespace content {

// The boot screen: a progress bar and the loader that brings in "Main".
void BuildBootScene();

}  // namespace content

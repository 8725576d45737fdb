#pragma once

#include <string>

// Whether a file an export is about to write is the ROM that is open (the same file,
// whatever the spelling: "../", a link, another name for it), and the refusal to show
// when it is; empty when it is another file or no ROM is open. A picture or palette
// written there would replace the game.
std::string openRomTargetRefusal(const std::string& target, const std::string& romPath);

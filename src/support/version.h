// The project's version: the one the version box shows and every program's --version prints.
#pragma once

#include <string>

namespace tenlio {

struct ProgramVersion {
    int Major;
    int Minor;
    int Patch;
};

ProgramVersion TenlioVersion();
// "major.minor.patch".
std::string TenlioVersionNumber();

}  // namespace tenlio

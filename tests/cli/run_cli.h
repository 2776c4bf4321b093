// korvane-cli run in-process, as a script would run it: its exit code and both streams.
#pragma once

#include "cli/cli.h"

#include <sstream>
#include <string>
#include <vector>

namespace korvane::cli {

struct Result {
    int code;
    std::string out, err;
};

inline Result RunCli(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int code = Run(args, out, err);
    return {code, out.str(), err.str()};
}

} // namespace korvane::cli

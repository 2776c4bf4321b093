#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace korvane::cli {

// `korvane-cli picture`: one pattern of the list drawn to a picture file.
int PictureCommand(const std::vector<std::string>& args, std::ostream& out);

extern const char* const PictureHelp;

} // namespace korvane::cli

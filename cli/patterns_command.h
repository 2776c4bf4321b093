#pragma once

#include "calc/pattern_list.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace korvane::cli {

// `korvane-cli patterns`: the pattern list as a table, CSV or JSON.
int PatternsCommand(const std::vector<std::string>& args, std::ostream& out);

// Output formats, exposed for the tests.
std::string FormatTable(const TPatternList& list);
std::string FormatCsv(const TPatternList& list);
std::string FormatJson(const TPatternList& list);

extern const char* const PatternsHelp;

} // namespace korvane::cli

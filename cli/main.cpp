#include "cli/cli.h"

#include <iostream>

int main(int argc, char** argv) {
    return korvane::cli::Run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}

/*
 * Parses the command line, ends with exit code 2 when it is wrong, and otherwise lets App run with
 * the options and returns its result.
 */
#include "app/App.h"
#include "app/CommandLine.h"

#include <iostream>

int main(int argc, char** argv) {
    auto parsed = game::CommandLine::parse(argc, argv);
    if (!parsed.options) {
        std::cerr << parsed.error << '\n';
        return 2;
    }
    return game::App(std::move(*parsed.options), std::cout, std::cerr).run();
}

#include "app/DumpSave.h"
#include "app/ValidateContent.h"

#include <cstdio>
#include <iostream>
#include <string_view>

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "--validate-content")
        return game::validateContent(argc > 2 ? argv[2] : DOWNBEAT_CONTENT_DIR, std::cout);
    if (argc > 1 && std::string_view(argv[1]) == "--dump-save") {
        if (argc != 3) {
            std::cerr << "usage: downbeat --dump-save FILE\n";
            return 2;
        }
        return game::dumpSave(argv[2], std::cout, std::cerr);
    }
    std::puts("downbeat: the game is being assembled");
    return 0;
}

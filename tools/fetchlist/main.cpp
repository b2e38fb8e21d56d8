// Lists the songs the page leaves out of its first download, with each one's length, so the game knows
// a song and how long it runs before its file is fetched.
//
//   downbeat-fetchlist OUT.json CONTENT_DIR MOUNT FILE...
//
// FILE is relative to CONTENT_DIR; the page serves it, and the game finds it, as MOUNT/FILE.
#include "engine/OggInfo.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: downbeat-fetchlist OUT.json CONTENT_DIR MOUNT FILE...\n";
        return 2;
    }
    const std::filesystem::path out = argv[1], content = argv[2];
    const std::string mount = argv[3];
    nlohmann::json files = nlohmann::json::array();
    for (int i = 4; i < argc; ++i) {
        const auto seconds = engine::oggLengthSeconds(content / argv[i]);
        if (!seconds) {
            std::cerr << "downbeat-fetchlist: " << (content / argv[i]).string()
                      << " is not an Ogg Vorbis song\n";
            return 1;
        }
        files.push_back({{"file", mount + "/" + argv[i]}, {"seconds", *seconds}});
    }
    std::ofstream file(out);
    file << nlohmann::json{{"files", files}}.dump(1) << "\n";
    if (!file) {
        std::cerr << "downbeat-fetchlist: cannot write " << out.string() << "\n";
        return 1;
    }
    return 0;
}

#pragma once

#include "app/CommandLine.h"

#include <iosfwd>
#include <memory>
#include <string>

namespace game {

class GameRun;

// The `downbeat` program: runs the command the options ask for, or the game, headless or in a window,
// until the player closes it or the asked-for game time has passed; then writes the screenshot.
class App {
public:
    App(Options options, std::ostream& out, std::ostream& err);
    ~App();

    // The exit code: 0 when all went well, 1 when something could not be done, 2 for a wrong request.
    int run();

private:
    int play();
    bool done();
    int runHeadless();
    int runWindowed();
    int writeScreenshot();

    Options options_;
    std::ostream& out_;
    std::ostream& err_;
    std::unique_ptr<GameRun> game_;
    std::string scene_;
};

} // namespace game

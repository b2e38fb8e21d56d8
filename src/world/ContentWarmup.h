#pragma once

#include "engine/Component.h"

#include <string>
#include <vector>

namespace game {

// Reads the authored data files into the resource cache a few per frame, so the first battle and the
// map open without a stall and the loading screen can show real progress. The art is left to the art
// library, which reads its files once into a form of its own and lets their JSON go: cached here, the
// art's JSON stayed in memory for the whole run (5 MB).
class ContentWarmup : public engine::Component {
public:
    static constexpr const char* kArtFolder = "Art";
    int filesPerFrame = 6;

    float progress() const;
    bool done() const { return next_ >= paths_.size(); }

protected:
    void onCreate() override;
    void onUpdate() override;

private:
    std::vector<std::string> paths_;
    size_t next_ = 0;
};

} // namespace game

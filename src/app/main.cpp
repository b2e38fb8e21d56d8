#include <cstdio>

int main() {
    std::puts("downbeat: the game is being assembled");
    return 0;
}

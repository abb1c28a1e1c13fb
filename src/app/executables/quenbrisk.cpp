#include "app/game.h"

int main(int argc, char** argv) {
    return Wexmoral::App::RunGame(argc, argv, Wexmoral::Core::BuildSwitches{});
}

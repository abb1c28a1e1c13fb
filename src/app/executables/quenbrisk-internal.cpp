/*
 * Runs the shared game with the internal switches and the configured servers.
 */
#include "app/executables/configured_servers.h"
#include "app/game.h"
#include "app/internal_switches.h"

int main(int argc, char** argv) {
    return Wexmoral::App::RunGame(argc, argv, Wexmoral::App::WithConfiguredServers(Wexmoral::App::InternalSwitches));
}

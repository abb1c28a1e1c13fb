#include "app/executables/configured_servers.h"
#include "app/game.h"

int main(int argc, char** argv) {
    // The shipped switches leave every networked feature off, whatever servers are configured.
    return Wexmoral::App::RunGame(argc, argv, Wexmoral::App::WithConfiguredServers({}));
}

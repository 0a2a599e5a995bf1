#pragma once

#include "state/app_handle.h"
#include "state/app_state.h"

namespace kd {

// Starts the move of the plain secrets that older data left in app_config on a worker of its own,
// so that no window command waits for what follows it. When the move changed a row that held a
// secret, app.db is written anew: nothing an older version wrote of either secret stays in it. A
// rebuild that another connection's write is in the way of is tried again a second later, for up
// to a minute.
void spawn_plain_secret_move(AppHandle& app);

// The move and, when it changed a row that held a secret, the rebuild. False when another
// connection was writing and the rebuild is to be tried again; any other failure is logged.
bool move_plain_secrets_and_rebuild(AppState& state);

}  // namespace kd

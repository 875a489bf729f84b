#pragma once
// The group of admin windows registered by a file of its own and called by the area's
// registration.

namespace vexqz {

void register_user_windows();

}  // namespace vexqz

#pragma once

// The command bridge the host places into documents of the page's own origin
// as `window.__MORVENNA_IPC__`. It carries the per-run key and sends each call
// as one POST on the `ipc` scheme; raw bodies go as ArrayBuffer/Uint8Array
// (a Blob body crashes WebKitGTK 2.50). The host delivers events to listeners
// by calling its `deliver`.

#include <string>

#include "channel/command_channel.h"

namespace morvenna::channel {

inline constexpr const char* BRIDGE_GLOBAL = "__MORVENNA_IPC__";

std::string bridge_script(const std::string& key);

// The script the host runs to deliver one event to the page's listener `id`.
std::string deliver_event_script(int listener_id, const std::string& event_json);

}  // namespace morvenna::channel

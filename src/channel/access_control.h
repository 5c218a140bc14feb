#pragma once

// The access record of the command channel: which service commands the page
// may call, from which window and origin. Built once from literal data and
// never changed while the program runs.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace morvenna::channel {

// Where a request came from: the page the host serves itself (local), or any
// other page (remote, with its URL).
struct RequestOrigin {
    enum class Kind { Local, Remote };
    Kind kind = Kind::Remote;
    std::string url;

    static RequestOrigin local() { return {Kind::Local, {}}; }
    static RequestOrigin remote(std::string url) { return {Kind::Remote, std::move(url)}; }
};

struct CommandGrant {
    RequestOrigin::Kind origin = RequestOrigin::Kind::Local;
    std::string remote_url_pattern;                  // only for a remote grant
    std::vector<std::string> window_label_patterns;  // glob patterns
    std::vector<std::string> webview_label_patterns;
};

using GrantMap = std::map<std::string, std::vector<CommandGrant>>;

struct AccessAuthority {
    GrantMap allowed;  // CommandAllowList: exact command text -> grants
    GrantMap denied;
    bool check_app_commands = false;
};

// The program's access record: the 106 service commands the page of window
// "main" may call, nothing denied, own commands unchecked.
const AccessAuthority& access_authority();

// The grants under which a command may run, or none when it is refused.
// Command texts are compared byte for byte.
std::optional<std::vector<CommandGrant>> check_command_access(const AccessAuthority& authority,
                                                              const std::string& command,
                                                              const std::string& window_label,
                                                              const std::string& webview_label,
                                                              const RequestOrigin& origin);

// "plugin:<service>|<command>[|...]" split into its parts; a text without the
// prefix names one of the program's own commands.
struct CommandKind {
    bool is_service = false;
    std::string service;
    std::string command;
};
CommandKind classify_command(const std::string& text);

}  // namespace morvenna::channel

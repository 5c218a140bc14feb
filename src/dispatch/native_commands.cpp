/*
 * Builds the table of native commands and runs requests against it. with_bodies wraps each
 * CommandBodies entry in a NativeCommand that records its run mode and the text keys its arguments
 * need; an empty body answers the not-available text. Dispatcher::invoke_handler finds a command
 * by name and runs Sync commands on the calling thread, answering at once. Async requests move
 * into shared ownership and go to a worker pool made on first need, which reads the arguments and
 * runs the body, then posts the answer back through post_to_main. A command with a deferred body
 * instead gets a responder that posts whenever the body calls it.
 */
#include "dispatch/native_commands.h"

#include <exception>

#include "dispatch/messages.h"

namespace morvenna::dispatch {

std::atomic<bool> ALLOW_EXIT{false};

const std::string* CommandRequest::header(std::string_view header_name) const {
    return find_header(headers, header_name);
}

std::string not_available_text(const std::string& command) {
    return messages::not_available(command);
}

namespace {

std::string argument_error(const std::string& key, const std::string& command, std::string_view reason) {
    return messages::argument_error(key, command, reason);
}

// The error's detail is dropped; only its message reaches the page. Success without a value
// becomes JSON null.
Answer answer_of(const Status& status) {
    if (!status) return Answer::failure(status.error().message);
    return Answer::null();
}

// An empty optional becomes null; a present text becomes a JSON string.
Answer answer_of(const Result<OptionalText>& result) {
    if (!result) return Answer::failure(result.error().message);
    if (!result.value()) return Answer::null();
    return Answer::value(*result.value());
}

Answer answer_of(const Result<nlohmann::json>& result) {
    if (!result) return Answer::failure(result.error().message);
    return Answer::value(result.value());
}

// Takes an rvalue so the bytes move into the answer instead of being copied.
Answer answer_of(Result<Bytes>&& result) {
    if (!result) return Answer::failure(result.error().message);
    return Answer::bytes(std::move(result).value());
}

// A body that is not wired answers the not-available text.
template <typename F, typename... A>
Answer call(const F& body, const std::string& name, A&&... args) {
    // The body's return type picks the answer_of overload.
    if (!body) return Answer::failure(not_available_text(name));
    return answer_of(body(std::forward<A>(args)...));
}

}  // namespace

// Checks run in this order: raw bytes, non-object, missing key, non-text. For example, {"path": 3}
// for set_root fails with "wartość nie jest tekstem".
Result<std::string> string_argument(const Payload& payload, const std::string& key, const std::string& command) {
    const auto* json = std::get_if<nlohmann::json>(&payload);
    if (json == nullptr)
        return make_error(argument_error(key, command, messages::RAW_BODY_INSTEAD_OF_JSON));
    if (!json->is_object()) return make_error(argument_error(key, command, messages::NOT_A_JSON_OBJECT));
    auto found = json->find(key);
    if (found == json->end()) return make_error(argument_error(key, command, messages::MISSING_KEY));
    if (!found->is_string()) return make_error(argument_error(key, command, messages::NOT_TEXT));
    return found->get<std::string>();
}

// Missing JSON, a non-object, an absent key or null all give the fallback; only a present
// non-boolean value fails. {} gives the fallback, while {"x": "yes"} is an error.
Result<bool> flag_argument(const Payload& payload, const std::string& key, const std::string& command, bool fallback) {
    const auto* json = std::get_if<nlohmann::json>(&payload);
    if (json == nullptr || !json->is_object()) return fallback;
    auto found = json->find(key);
    if (found == json->end() || found->is_null()) return fallback;
    if (!found->is_boolean()) return make_error(argument_error(key, command, messages::NOT_BOOLEAN));
    return found->get<bool>();
}

// Stops at the first failing key. On success every key in command.keys has an entry, which the
// bodies' a.at calls rely on.
Result<Arguments> obtain_arguments(const NativeCommand& command, const Payload& payload) {
    Arguments arguments;
    for (const auto& key : command.keys) {
        auto value = string_argument(payload, key, command.name);
        if (!value) return value.error();
        arguments.emplace(key, std::move(value).value());
    }
    return arguments;
}

// A second command with the same name is refused and the first one stays.
Status NativeCommands::add(NativeCommand command) {
    if (m_commands.contains(command.name))
        return make_error(messages::duplicate_command(command.name));
    // Copies the name before the command is moved, since the order in which emplace's arguments
    // are evaluated is unspecified.
    std::string name = command.name;
    m_commands.emplace(std::move(name), std::move(command));
    return Ok{};
}

const NativeCommand* NativeCommands::find(const std::string& name) const {
    auto found = m_commands.find(name);
    return found == m_commands.end() ? nullptr : &found->second;
}

NativeCommands NativeCommands::with_bodies(CommandBodies b, std::atomic<bool>& allow_exit_flag) {
    // All command lambdas share this one const copy of the bodies, kept alive by whichever lambda
    // still holds it.
    auto bodies = std::make_shared<const CommandBodies>(std::move(b));
    NativeCommands table;
    auto add = [&table](std::string name, Runs runs, std::vector<std::string> keys,
                        std::function<Answer(const Arguments&, const CommandRequest&)> body) {
        // The twelve names are distinct literals; a clash would be a programming error.
        (void)table.add(NativeCommand{std::move(name), runs, std::move(keys), std::move(body)});
    };
    add("get_root", Runs::Sync, {}, [bodies](const Arguments&, const CommandRequest&) {
        return call(bodies->get_root, "get_root");
    });
    add("set_root", Runs::Sync, {"path"}, [bodies](const Arguments& a, const CommandRequest&) {
        return call(bodies->set_root, "set_root", a.at("path"));
    });
    add("machine_id", Runs::Sync, {}, [bodies](const Arguments&, const CommandRequest&) {
        return call(bodies->machine_id, "machine_id");
    });
    add("allow_folder", Runs::Sync, {"path"}, [bodies](const Arguments& a, const CommandRequest&) {
        return call(bodies->allow_folder, "allow_folder", a.at("path"));
    });
    add("pick_folder", Runs::Async, {"title"}, [bodies](const Arguments& a, const CommandRequest&) {
        return call(bodies->pick_folder, "pick_folder", a.at("title"));
    });
    // The deferred body is attached only when one was given; otherwise pick_folder runs its plain
    // body on a worker.
    if (bodies->pick_folder_deferred) {
        auto* pick = const_cast<NativeCommand*>(table.find("pick_folder"));  // NOLINT: the table's own entry
        pick->deferred_body = [bodies](const Arguments& a, const CommandRequest&, Responder respond) {
            // The result's callback owns the responder, and that responder itself posts the answer
            // through post_to_main.
            bodies->pick_folder_deferred(a.at("title"), [respond = std::move(respond)](Result<nlohmann::json> result) {
                respond(answer_of(result));
            });
        };
    }
    add("reveal_folder", Runs::Sync, {"path"}, [bodies](const Arguments& a, const CommandRequest&) {
        return call(bodies->reveal_folder, "reveal_folder", a.at("path"));
    });
    add("fetch_image", Runs::Async, {"url"}, [bodies](const Arguments& a, const CommandRequest&) {
        return call(bodies->fetch_image, "fetch_image", a.at("url"));
    });
    add("reveal_media", Runs::Sync, {"path"}, [bodies](const Arguments& a, const CommandRequest&) {
        return call(bodies->reveal_media, "reveal_media", a.at("path"));
    });
    add("open_url", Runs::Sync, {"url"}, [bodies](const Arguments& a, const CommandRequest&) {
        return call(bodies->open_url, "open_url", a.at("url"));
    });
    add("save_file", Runs::Async, {}, [bodies](const Arguments&, const CommandRequest& request) {
        return call(bodies->save_file, "save_file", request.payload, request.headers);
    });
    if (bodies->save_file_deferred) {
        auto* save = const_cast<NativeCommand*>(table.find("save_file"));  // NOLINT: the table's own entry
        save->deferred_body = [bodies](const Arguments&, const CommandRequest& request, Responder respond) {
            bodies->save_file_deferred(request.payload, request.headers,
                                       [respond = std::move(respond)](Result<OptionalText> result) {
                                           respond(answer_of(result));
                                       });
        };
    }
    add("reveal_saved", Runs::Sync, {"path"}, [bodies](const Arguments& a, const CommandRequest&) {
        return call(bodies->reveal_saved, "reveal_saved", a.at("path"));
    });
    // The flag is captured by reference, so it must outlive the table and every command taken from
    // it.
    add("allow_exit", Runs::Sync, {}, [&allow_exit_flag](const Arguments&, const CommandRequest&) {
        allow_exit_flag.exchange(true, std::memory_order_seq_cst);
        return Answer::null();
    });
    return table;
}

namespace {

// Arguments, then the body; anything thrown becomes a generic error so that
// nothing unwinds into the caller.
Answer run_command(const NativeCommand& command, const CommandRequest& request) {
    // Any throw, including an out_of_range from a.at, becomes the internal-error answer, so
    // nothing unwinds into invoke_handler.
    try {
        auto arguments = obtain_arguments(command, request.payload);
        if (!arguments) return Answer::failure(arguments.error().message);
        return command.body(*arguments, request);
    } catch (const std::exception&) {
        return Answer::failure(messages::internal_error(command.name));
    } catch (...) {
        return Answer::failure(messages::internal_error(command.name));
    }
}

}  // namespace

// No pool is made here; threads start only with the first Async request.
Dispatcher::Dispatcher(NativeCommands commands, PostToMain post_to_main, unsigned worker_threads)
    : m_commands(std::move(commands)), m_post_to_main(std::move(post_to_main)), m_worker_threads(worker_threads) {}

Dispatcher::~Dispatcher() = default;

WorkerPool& Dispatcher::pool() {
    // call_once builds the pool exactly once, even when first requests arrive on several threads
    // at once.
    std::call_once(m_pool_once, [this] { m_pool = std::make_unique<WorkerPool>(m_worker_threads); });
    return *m_pool;
}

// Answers false only for an unknown name, leaving the request untouched. On an Async command the
// request has been moved from by the time it returns.
bool Dispatcher::invoke_handler(CommandRequest& request) {
    const NativeCommand* command = m_commands.find(request.name);
    if (command == nullptr) return false;
    if (command->runs == Runs::Sync) {
        Answer answer = run_command(*command, request);
        request.respond(std::move(answer));
        return true;
    }
    // Shared ownership keeps the request, and its responder, alive across the worker task and the
    // posted reply.
    auto owned = std::make_shared<CommandRequest>(std::move(request));
    if (command->deferred_body) {
        // The body answers later through the responder; the worker is free
        // again as soon as the body has started its wait.
        pool().post([command, owned, post = m_post_to_main] {
            Responder respond = [owned, post](Answer answer) {
                // Holding the Answer in a shared_ptr means that copying the posted closure does
                // not copy its JSON or bytes.
                auto shared = std::make_shared<Answer>(std::move(answer));
                post([owned, shared] { owned->respond(std::move(*shared)); });
            };
            try {
                auto arguments = obtain_arguments(*command, owned->payload);
                // respond returns void, so this both answers the error and ends the task.
                if (!arguments) return respond(Answer::failure(arguments.error().message));
                command->deferred_body(*arguments, *owned, respond);
            } catch (...) {
                // Covers throws from reading arguments and from starting the body.
                respond(Answer::failure(messages::internal_error(command->name)));
            }
        });
        return true;
    }
    // The answer is made on the worker, but respond is called only inside the closure handed to
    // post_to_main.
    pool().post([command, owned, post = m_post_to_main] {
        auto answer = std::make_shared<Answer>(run_command(*command, *owned));
        post([owned, answer] { owned->respond(std::move(*answer)); });
    });
    return true;
}

}  // namespace morvenna::dispatch

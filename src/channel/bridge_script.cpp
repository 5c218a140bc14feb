/*
 * Builds the page bridge by putting the run key and the two header names into a JavaScript
 * template, and builds the one-line script that hands an event to a page listener. The bridge
 * defines itself once on window, frozen and not reconfigurable. invoke encodes the payload, POSTs
 * it on the ipc scheme with the key header, reads the answer according to its content type, and
 * throws that answer unless the status header says ok. listen stores a handler under the id the
 * host returns, and the event script calls deliver with that id.
 */
#include "channel/bridge_script.h"

namespace morvenna::channel {

namespace {

// Binary views are sent as raw bytes, and a plain array is also sent raw, as one byte per element,
// not as JSON. An undefined payload is sent as {}. The early return keeps a second injection from
// replacing the frozen bridge.
constexpr const char* TEMPLATE = R"JS((() => {
  'use strict';
  if (Object.prototype.hasOwnProperty.call(window, '__MORVENNA_IPC__')) return;
  const KEY = '@KEY@';
  const IPC = 'ipc://localhost/';
  const ASSET = 'asset://localhost/';
  const listeners = new Map();

  function encodeBody(payload) {
    if (payload instanceof ArrayBuffer) return { raw: true, body: payload };
    if (ArrayBuffer.isView(payload)) {
      return { raw: true, body: new Uint8Array(payload.buffer, payload.byteOffset, payload.byteLength) };
    }
    if (Array.isArray(payload)) return { raw: true, body: Uint8Array.from(payload) };
    return { raw: false, body: JSON.stringify(payload === undefined ? {} : payload) };
  }

  async function invoke(command, payload, headers) {
    const { raw, body } = encodeBody(payload);
    const sent = Object.assign({}, headers || {});
    sent['Content-Type'] = raw ? 'application/octet-stream' : 'application/json';
    sent['@KEY_HEADER@'] = KEY;
    const response = await fetch(IPC + encodeURIComponent(command), { method: 'POST', body, headers: sent });
    const type = (response.headers.get('content-type') || '').split(';')[0].trim().toLowerCase();
    let value;
    if (type === 'application/json') value = await response.json();
    else if (type === 'text/plain') value = await response.text();
    else value = await response.arrayBuffer();
    if (response.headers.get('@STATUS_HEADER@') !== 'ok') throw value;
    return value;
  }

  async function listen(event, target, handler) {
    const id = await invoke('plugin:event|listen', { event, target });
    listeners.set(id, handler);
    return id;
  }

  function deliver(id, payload) {
    const handler = listeners.get(id);
    if (handler) handler(payload);
  }

  function convertFileSrc(path) {
    return ASSET + encodeURIComponent(path);
  }

  Object.defineProperty(window, '__MORVENNA_IPC__', {
    value: Object.freeze({ invoke, listen, deliver, convertFileSrc }),
    writable: false, configurable: false, enumerable: false,
  });
})();
)JS";

// The search resumes after the inserted text, so a replacement that contains the placeholder is
// not expanded again.
void replace_all(std::string& text, const std::string& what, const std::string& with) {
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

}  // namespace

// The placeholders "@KEY_HEADER@" and "@STATUS_HEADER@" do not contain "@KEY@", so replacing the
// key first leaves them intact.
std::string bridge_script(const std::string& key) {
    std::string script = TEMPLATE;
    // The key is lowercase hex: nothing in it needs escaping.
    replace_all(script, "@KEY@", key);
    replace_all(script, "@KEY_HEADER@", KEY_HEADER);
    replace_all(script, "@STATUS_HEADER@", STATUS_HEADER);
    return script;
}

// event_json is inserted verbatim as a JavaScript expression, so it must already be valid JSON
// text. The guard turns the call into a no-op in a document without the bridge.
std::string deliver_event_script(int listener_id, const std::string& event_json) {
    return "window.__MORVENNA_IPC__ && window.__MORVENNA_IPC__.deliver(" + std::to_string(listener_id) + ", " +
           event_json + ");";
}

}  // namespace morvenna::channel

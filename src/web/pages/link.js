// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The pages' link to Q58: one WebSocket to /ws, opened again whenever it closes. The token in the
// page's own address goes with it, so a page opened with the token may drive the board.
"use strict";
const TenlioLink = (() => {
  const query = new URLSearchParams(location.search);
  const token = query.get("token") || "";

  function withToken(path, params) {
    const q = new URLSearchParams(params || {});
    if (token) q.set("token", token);
    const text = q.toString();
    return text ? path + "?" + text : path;
  }

  // onMessage(message) for every message; onLink(true|false) as the link opens and closes.
  function open(view, onMessage, onLink) {
    let socket = null;
    let nextId = 1;
    let retry = 250;
    const pending = new Map();
    function connect() {
      const scheme = location.protocol === "https:" ? "wss://" : "ws://";
      socket = new WebSocket(scheme + location.host + withToken("/ws", view ? { view } : {}));
      socket.onopen = () => {
        retry = 250;
        if (onLink) onLink(true);
      };
      socket.onmessage = (event) => {
        const message = JSON.parse(event.data);
        if (message.id !== undefined && pending.has(message.id)) {
          pending.get(message.id)(message);
          pending.delete(message.id);
        }
        onMessage(message);
      };
      socket.onclose = (event) => {
        if (onLink) onLink(false, event.reason);
        for (const answer of pending.values()) answer({ ok: false, message: "接続が切れました" });
        pending.clear();
        setTimeout(connect, retry);
        retry = Math.min(retry * 2, 5000);
      };
    }
    connect();
    // Sends a command; the promise gives its reply.
    function send(command) {
      return new Promise((resolve) => {
        if (!socket || socket.readyState !== WebSocket.OPEN) {
          resolve({ ok: false, message: "Q58 につながっていません" });
          return;
        }
        const id = nextId++;
        pending.set(id, resolve);
        socket.send(JSON.stringify(Object.assign({ id }, command)));
      });
    }
    return { send };
  }

  return { query, token, withToken, open };
})();

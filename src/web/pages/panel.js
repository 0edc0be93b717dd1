// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The control panel for a tablet or a phone: each button sends the remote control's command, so
// the panel's own control is pressed, and a refusal shows its reason.
"use strict";
(() => {
  const $ = (id) => document.getElementById(id);
  let state = null;

  function show(s) {
    state = s;
    $("name").textContent = s.row > 0 ? (s.prefix ? "次は " : "") + s.stop_name : s.resetting ? "系統選別中" : "\u00a0";
    $("detail").textContent =
      s.row > 0 ? `系統 ${s.route}  区間 ${s.section}  ${s.row} 番目  整理券 ${s.ticket_no}` : "リセットを押してください";
    $("late-night").classList.toggle("on", s.late_night);
    $("clear").classList.toggle("on", s.display_clear);
    for (let i = 0; i < 3; ++i) $("backlight-" + i).classList.toggle("on", s.backlight === i);
  }

  function say(text, ok) {
    $("message").textContent = text;
    $("message").classList.toggle("ok", !!ok);
  }

  const link = TenlioLink.open("", (message) => {
    if (message.type === "state") show(message.state);
  }, (open, reason) => {
    $("link").textContent = open
      ? TenlioLink.token ? "Q58 とつながっています" : "表示のみ: このアドレスにはトークンがありません (Q58 --web-token)"
      : "Q58 との接続が切れました" + (reason ? ": " + reason : "") + "。つなぎ直しています…";
    $("link").classList.toggle("off", !open || !TenlioLink.token);
  });

  function commandOf(button) {
    const command = { do: button.dataset.do };
    if (command.do === "reset") {
      command.route = $("route").value.trim();
      command.section = $("section").value.trim();
    } else if (command.do === "late-night") {
      command.on = !(state && state.late_night);
    } else if (command.do === "clear") {
      command.on = !(state && state.display_clear);
    } else if (command.do === "backlight") {
      command.state = Number(button.dataset.state);
    }
    return command;
  }

  for (const button of document.querySelectorAll("button[data-do]")) {
    button.addEventListener("click", async () => {
      say("");
      const reply = await link.send(commandOf(button));
      if (!reply.ok) say(reply.message || "できませんでした");
    });
  }
  window.tenlioPanel = { link, state: () => state };
})();

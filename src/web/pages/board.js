// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The board drawn live from what Q58 sends: the layer with the panel picture and the
// ticket-number labels, the stop-name line's dot surface at the place the frame shows it, and each
// seven-segment cell from its lit segments and the segments' pixels. Every pixel is set as the
// window sets it; ?scale=N enlarges the picture without smoothing, ?transparent=1 leaves the panel
// picture out and ?part=line|fares shows one part.
"use strict";
(() => {
  const query = TenlioLink.query;
  const transparent = query.get("transparent") === "1";
  const scale = Math.max(0.25, Math.min(16, Number(query.get("scale")) || 1));
  const part = query.get("part") || "";
  const canvas = document.getElementById("board");
  const context = canvas.getContext("2d", { alpha: true });

  const board = { width: 624, height: 425, rows: {}, geometries: {}, line: null, at: 0, layer: "" };
  let layerImage = null;
  let surface = null; // the line's dot surface as a canvas
  const cells = new Map(); // a cell's look and lit segments to its picture
  let drawPending = false;
  // For tests and measurements: what was drawn last and when.
  const shown = { frames: 0, state: null, drawnAt: 0, drawnState: null };
  window.tenlioBoard = shown;
  shown.rows = board.rows;

  function colourOf(css) {
    return [parseInt(css.slice(1, 3), 16), parseInt(css.slice(3, 5), 16), parseInt(css.slice(5, 7), 16)];
  }

  // A cell: the unlit "8" over the back colour, the lit segments over it, a run a row above its
  // place and clipped to the cell, as the row draws it.
  function cellPicture(row, lit) {
    const key = [row.geometry, row.back, row.unlit, row.lit, lit].join("|");
    let picture = cells.get(key);
    if (picture) return picture;
    picture = document.createElement("canvas");
    picture.width = row.width;
    picture.height = row.height;
    const c = picture.getContext("2d");
    c.fillStyle = row.back;
    c.fillRect(0, 0, row.width, row.height);
    const segments = board.geometries[row.geometry] || [];
    const paint = (mask, colour) => {
      c.fillStyle = colour;
      for (let s = 0; s < 7; ++s) {
        if (!(mask & (1 << s)) || !segments[s]) continue;
        for (const [y0, x0, w] of segments[s]) {
          const y = y0 - 1;
          if (y < 0 || y >= row.height) continue;
          const from = Math.max(x0, 0), to = Math.min(x0 + w, row.width);
          if (to > from) c.fillRect(from, y, to - from, 1);
        }
      }
    };
    paint(0x7f, row.unlit);
    paint(lit, row.lit);
    cells.set(key, picture);
    return picture;
  }

  function surfacePicture(bits) {
    const picture = document.createElement("canvas");
    picture.width = bits.width;
    picture.height = bits.height;
    const c = picture.getContext("2d");
    const image = c.createImageData(bits.width, bits.height);
    const data = atob(bits.data);
    const colours = bits.colours.map(colourOf);
    const rowBytes = Math.ceil((bits.width * bits.bits) / 8);
    const mask = (1 << bits.bits) - 1;
    for (let y = 0; y < bits.height; ++y) {
      for (let x = 0; x < bits.width; ++x) {
        const bit = x * bits.bits;
        const byte = data.charCodeAt(y * rowBytes + (bit >> 3));
        const colour = colours[(byte >> (8 - bits.bits - (bit & 7))) & mask] || [0, 0, 0];
        const o = (y * bits.width + x) * 4;
        image.data[o] = colour[0];
        image.data[o + 1] = colour[1];
        image.data[o + 2] = colour[2];
        image.data[o + 3] = 255;
      }
    }
    c.putImageData(image, 0, 0);
    return picture;
  }

  // The stop-name line, and the fare cells with the labels over them.
  function lineArea() {
    return board.line ? { x: board.line.x, y: board.line.y, w: board.line.width, h: board.line.height } : null;
  }
  function faresArea() {
    let left = Infinity, top = Infinity, right = 0, bottom = 0;
    for (let i = 1; i <= 60; ++i) {
      const row = board.rows[i];
      if (!row || row.hidden) continue;
      left = Math.min(left, row.x);
      top = Math.min(top, row.y);
      right = Math.max(right, row.x + row.width * row.segments.length);
      bottom = Math.max(bottom, row.y + row.height);
    }
    return right > 0 ? { x: left - 4, y: top - 18, w: right - left + 8, h: bottom - top + 22 } : null;
  }
  shown.areas = () => {
    const box = (a) => (a ? [a.x, a.y, a.w, a.h] : null);
    return { line: box(lineArea()), fares: box(faresArea()) };
  };

  // The part of the board the page shows.
  function shownArea() {
    const area = part === "line" ? lineArea() : part === "fares" ? faresArea() : null;
    return area || { x: 0, y: 0, w: board.width, h: board.height };
  }

  function draw() {
    drawPending = false;
    const area = shownArea();
    if (canvas.width !== area.w || canvas.height !== area.h) {
      canvas.width = area.w;
      canvas.height = area.h;
    }
    canvas.style.width = area.w * scale + "px";
    canvas.style.height = area.h * scale + "px";
    context.setTransform(1, 0, 0, 1, -area.x, -area.y);
    context.clearRect(area.x, area.y, area.w, area.h);
    if (layerImage) context.drawImage(layerImage, 0, 0);
    const line = board.line;
    if (line) {
      context.save();
      context.beginPath();
      context.rect(line.x, line.y, line.width, line.height);
      context.clip();
      context.fillStyle = line.back;
      context.fillRect(line.x, line.y, line.width, line.height);
      // The frame shows the surface a row up.
      if (surface) context.drawImage(surface, line.x + board.at, line.y - 1);
      context.restore();
    }
    for (const key of Object.keys(board.rows)) {
      const row = board.rows[key];
      if (row.hidden) continue;
      row.segments.forEach((lit, i) => context.drawImage(cellPicture(row, lit), row.x + i * row.width, row.y));
    }
    shown.frames += 1;
    shown.drawnAt = performance.now();
    shown.drawnState = shown.state;
  }

  function redraw() {
    if (drawPending) return;
    drawPending = true;
    requestAnimationFrame(draw);
  }

  function loadLayer(version) {
    const image = new Image();
    image.onload = () => {
      if (board.layer !== version) return;
      layerImage = image;
      shown.layerShown = true;
      redraw();
    };
    const params = { v: version };
    if (transparent) params.transparent = "1";
    image.src = TenlioLink.withToken("/board/layer.png", params);
  }

  function take(message) {
    if (message.type === "state") {
      shown.state = message.state;
      shown.stateAt = performance.now();
      return redraw();
    }
    if (message.type !== "board") return;
    // The whole board, on each connection: nothing of an earlier one stays.
    if (message.width) {
      board.rows = {};
      shown.rows = board.rows;
      board.width = message.width;
    }
    if (message.height) board.height = message.height;
    if (message.geometries) Object.assign(board.geometries, message.geometries);
    if (message.rows) Object.assign(board.rows, message.rows);
    if (message.line) {
      board.line = message.line;
      surface = surfacePicture(message.line.surface);
    }
    if (message.at !== undefined) board.at = message.at;
    if (message.layer !== undefined && message.layer !== board.layer) {
      board.layer = message.layer;
      shown.layerShown = false; // until the new one is drawn
      loadLayer(message.layer);
    }
    if (cells.size > 4096) cells.clear();
    redraw();
  }

  const link = TenlioLink.open("board", take);
  // A step sent from the page and the time until the page has drawn its row: the latency a
  // viewer sees, the command's own way there included.
  shown.step = (command) =>
    new Promise((resolve, reject) => {
      const before = shown.drawnState ? shown.drawnState.row : -1;
      const started = performance.now();
      link.send({ do: command || "next" }).then((reply) => {
        if (!reply.ok) return reject(new Error(reply.message));
        const wait = () => {
          if (shown.drawnState && shown.drawnState.row !== before && !drawPending) resolve(shown.drawnAt - started);
          else requestAnimationFrame(wait);
        };
        wait();
      });
    });
})();

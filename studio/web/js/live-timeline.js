// The followed agent's last 30 seconds: a lane per node that ran, with a bar for each time it ran
// (coloured by how it ended), a lane of aborts and a lane of key changes, and below it the same
// events as text, newest first.

import { element } from './forms.js';
import { TIMELINE_SECONDS } from './live.js';

const LABEL_WIDTH = 190;
const LANE_HEIGHT = 15;
const AXIS_HEIGHT = 18;
const LIST_LIMIT = 160;
const ENDED = { success: '#2f9e5b', failure: '#d64541', aborted: '#e0861a', left: '#9aa3b2' };

function seconds(t) {
  return `${t.toFixed(2)} s`;
}

/** The text of an entry, as the event list shows it. */
export function describe(entry) {
  switch (entry.kind) {
    case 'enter':
      return `▶ ${entry.label} runs`;
    case 'finish':
      return `${entry.state === 'success' ? '✓' : entry.state === 'failure' ? '✗' : '■'} ${entry.label}: ${entry.state}`;
    case 'key':
      return `${entry.key} = ${entry.value}`;
    case 'abort': {
      const asked = entry.observerLabel ? ` asked by ${entry.observerLabel} (aborts ${entry.mode})` : '';
      const ended = entry.endedLabels.length ? `; ended ${entry.endedLabels.join(', ')}` : '';
      return `⚡ abort ${entry.did === 'self' ? 'of its own branch' : 'of a lower-priority branch'}${asked}: back to ${entry.label}${ended}`;
    }
    case 'notice':
      return `${entry.ok ? '⟳' : '⚠'} ${entry.message}`;
    case 'follow':
      return `following ${entry.name}`;
    default:
      return entry.kind;
  }
}

export class LiveTimeline {
  constructor(canvas, list, tip, filters, lastAbort) {
    this.canvas = canvas;
    this.lastAbort = lastAbort;
    this.list = list;
    this.tip = tip;
    this.filters = filters;
    this.marks = [];  // what the last drawing put where, for the pointer
    canvas.addEventListener('mousemove', (event) => this.hover(event));
    canvas.addEventListener('mouseleave', () => { this.tip.hidden = true; });
    for (const box of Object.values(filters)) box.addEventListener('change', () => this.draw(this.session));
  }

  draw(session) {
    this.session = session;
    if (!session || !session.live) return;
    const now = session.live.time;
    const start = now - TIMELINE_SECONDS;
    const version = session.follow?.version ?? -1;
    const showNodes = this.filters.nodes.checked;
    const showKeys = this.filters.keys.checked;
    const showAborts = this.filters.aborts.checked;

    // The runs of each node: from its entering to its end, or to now while it still runs.
    const runs = new Map();
    const open = new Map();
    for (const entry of session.timeline) {
      if (entry.v !== version || (entry.kind !== 'enter' && entry.kind !== 'finish')) continue;
      if (!runs.has(entry.slot)) runs.set(entry.slot, { label: entry.label, bars: [] });
      const lane = runs.get(entry.slot);
      if (entry.kind === 'enter') {
        const previous = open.get(entry.slot);
        if (previous) previous.end = entry.t;
        const bar = { start: entry.t, end: null, state: null, entry };
        lane.bars.push(bar);
        open.set(entry.slot, bar);
      } else {
        const bar = open.get(entry.slot) || { start: entry.t, end: entry.t, state: null, entry };
        if (!open.has(entry.slot)) lane.bars.push(bar);
        bar.end = entry.t;
        bar.state = entry.state;
        bar.entry = entry;
        open.delete(entry.slot);
      }
    }
    for (const [slot, bar] of open) {
      if (session.states[slot] === 'r') bar.end = now;
      else bar.end = Math.max(bar.start, session.leftAt.get(slot) ?? bar.start);
      if (session.states[slot] !== 'r') bar.state = bar.state || 'left';
    }
    const lanes = showNodes ? [...runs.entries()].sort((a, b) => a[0] - b[0]) : [];
    const rows = (showAborts ? 1 : 0) + (showKeys ? 1 : 0) + lanes.length;

    const width = Math.max(300, this.canvas.clientWidth);
    const height = AXIS_HEIGHT + Math.max(1, rows) * LANE_HEIGHT + 4;
    const ratio = window.devicePixelRatio || 1;
    this.canvas.width = Math.round(width * ratio);
    this.canvas.height = Math.round(height * ratio);
    this.canvas.style.height = `${height}px`;
    const g = this.canvas.getContext('2d');
    g.setTransform(ratio, 0, 0, ratio, 0, 0);
    g.clearRect(0, 0, width, height);
    g.font = '11px "DejaVu Sans", sans-serif';
    const span = width - LABEL_WIDTH - 8;
    const xOf = (t) => LABEL_WIDTH + ((t - start) / TIMELINE_SECONDS) * span;
    this.marks = [];

    // The time axis: a tick every five seconds, counted back from now.
    g.fillStyle = '#667085';
    g.strokeStyle = '#e3e7ee';
    for (let back = 0; back <= TIMELINE_SECONDS; back += 5) {
      const x = xOf(now - back);
      g.beginPath();
      g.moveTo(x, AXIS_HEIGHT - 4);
      g.lineTo(x, height);
      g.stroke();
      g.fillText(back === 0 ? 'now' : `−${back} s`, x - (back === 0 ? 20 : 12), 12);
    }

    let y = AXIS_HEIGHT;
    const laneLabel = (text, color = '#1d2330') => {
      g.fillStyle = color;
      const clipped = text.length > 30 ? `${text.slice(0, 29)}…` : text;
      g.fillText(clipped, 6, y + LANE_HEIGHT - 4);
    };
    if (showAborts) {
      laneLabel('aborts', '#b35c00');
      for (const entry of session.timeline) {
        if (entry.kind !== 'abort' || entry.t < start) continue;
        const x = xOf(entry.t);
        const mid = y + LANE_HEIGHT / 2;
        g.fillStyle = '#e0861a';
        g.beginPath();
        g.moveTo(x, mid - 6);
        g.lineTo(x + 5, mid);
        g.lineTo(x, mid + 6);
        g.lineTo(x - 5, mid);
        g.closePath();
        g.fill();
        this.marks.push({ x0: x - 5, x1: x + 5, y0: y, y1: y + LANE_HEIGHT, entry });
      }
      y += LANE_HEIGHT;
    }
    if (showKeys) {
      laneLabel('keys', '#138a72');
      for (const entry of session.timeline) {
        if ((entry.kind !== 'key' && entry.kind !== 'notice') || entry.t < start) continue;
        const x = xOf(entry.t);
        g.fillStyle = entry.kind === 'notice' ? (entry.ok ? '#2f6fdf' : '#c9302c') : '#138a72';
        g.beginPath();
        g.arc(x, y + LANE_HEIGHT / 2, 3.5, 0, 2 * Math.PI);
        g.fill();
        this.marks.push({ x0: x - 4, x1: x + 4, y0: y, y1: y + LANE_HEIGHT, entry });
      }
      y += LANE_HEIGHT;
    }
    for (const [slot, lane] of lanes) {
      const running = session.states[slot] === 'r';
      laneLabel(lane.label, running ? '#2f6fdf' : '#1d2330');
      for (const bar of lane.bars) {
        const end = bar.end ?? now;
        if (end < start) continue;
        const x0 = xOf(Math.max(bar.start, start));
        const x1 = Math.max(x0 + 2, xOf(end));
        g.fillStyle = bar.state ? '#c8d6f2' : '#2f6fdf';
        g.fillRect(x0, y + 3, x1 - x0, LANE_HEIGHT - 6);
        if (bar.state) {
          g.fillStyle = ENDED[bar.state] || ENDED.left;
          g.fillRect(x1 - 2, y + 1, 3, LANE_HEIGHT - 2);
        }
        this.marks.push({ x0, x1: x1 + 1, y0: y, y1: y + LANE_HEIGHT, entry: bar.entry, bar });
      }
      y += LANE_HEIGHT;
    }
    if (!rows) {
      g.fillStyle = '#667085';
      g.fillText(session.follow ? 'Nothing happened yet.' : 'Follow an agent to see what it does.', 6, y + 11);
    }
    this.drawList(session, { showNodes, showKeys, showAborts });
    // Why the agent does what it does now: the last abort, kept in sight above the lanes.
    let last = null;
    for (let i = session.timeline.length - 1; i >= 0 && !last; i--) {
      if (session.timeline[i].kind === 'abort') last = session.timeline[i];
    }
    const text = last ? `last abort ${(now - last.t).toFixed(1)} s ago: ${describe(last).replace(/^⚡ /, '')}` : '';
    if (this.lastAbort.textContent !== text) this.lastAbort.textContent = text;
  }

  drawList(session, { showNodes, showKeys, showAborts }) {
    const shown = [];
    // A node entered and finished at the same moment (a task done in one tick) is one line.
    const finished = new Set();
    for (let i = session.timeline.length - 1; i >= 0 && shown.length < LIST_LIMIT; i--) {
      const entry = session.timeline[i];
      const kind = entry.kind;
      if (kind === 'finish') finished.add(`${entry.slot}|${entry.t}`);
      if (kind === 'enter' && finished.has(`${entry.slot}|${entry.t}`)) continue;
      if ((kind === 'enter' || kind === 'finish') && !showNodes) continue;
      if (kind === 'key' && !showKeys) continue;
      if (kind === 'abort' && !showAborts) continue;
      shown.push(element('li', { class: `event ${kind}${entry.state ? ` ${entry.state}` : ''}${entry.ok === false ? ' bad' : ''}` },
        element('span', { class: 'event-time', text: seconds(entry.t) }),
        element('span', { class: 'event-text', text: describe(entry) })));
    }
    this.list.replaceChildren(...shown);
  }

  hover(event) {
    const box = this.canvas.getBoundingClientRect();
    const x = event.clientX - box.left;
    const y = event.clientY - box.top;
    const mark = this.marks.find((m) => x >= m.x0 - 1 && x <= m.x1 + 1 && y >= m.y0 && y <= m.y1);
    if (!mark) {
      this.tip.hidden = true;
      return;
    }
    const bar = mark.bar;
    let text = `${seconds(mark.entry.t)}: ${describe(mark.entry)}`;
    if (bar) {
      const end = bar.end ?? this.session.live.time;
      text = `${bar.entry.label}: ran from ${seconds(bar.start)} for ${(end - bar.start).toFixed(2)} s` +
             (bar.state ? `, ${bar.state === 'left' ? 'left' : bar.state}` : ', still running');
    }
    this.tip.textContent = text;
    this.tip.hidden = false;
    this.tip.style.left = `${Math.min(event.clientX + 12, window.innerWidth - 380)}px`;
    this.tip.style.top = `${event.clientY + 14}px`;
  }
}

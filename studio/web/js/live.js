// The running game as the page knows it: the studio's event stream (server-sent events) folded
// into one state, and the requests that steer the game. The server pushes; the page never polls.

import * as api from './api.js';

export const TIMELINE_SECONDS = 30;
const base = new URL('./', window.location.href);

/** True when the studio serves a running game (shooter --studio, ostrel run --studio). */
export async function liveAvailable() {
  const answer = await api.get('api/live/status');
  return answer.ok && answer.body?.live === true;
}

export class LiveSession {
  /** `handlers`: `update(session, changes)` after every message, `connection(open)`, and
   *  `notice(entry)` for every notice (a tree reloaded, a file that did not load). */
  constructor(handlers) {
    this.handlers = handlers;
    this.live = null;        // frame, time, paused, pace, slowMotion, followed, ticks
    this.agents = [];
    this.hero = null;
    this.level = null;
    this.follow = null;      // the followed agent's structure: document, nodes, keys, trees
    this.states = '';        // a letter per slot: r s f a .
    this.current = -1;
    this.keys = [];          // value texts by key index
    this.keyChangedAt = [];  // page time of each key's last change
    this.eqs = null;
    this.timeline = [];      // entries of the last 30 s, oldest first
    this.leftAt = new Map(); // slot -> game time at which it was last seen leaving the running path
    this.source = null;
  }

  connect() {
    this.source = new EventSource(new URL('api/live/events', base));
    this.source.addEventListener('snapshot', (event) => this.apply(JSON.parse(event.data), true));
    this.source.addEventListener('update', (event) => this.apply(JSON.parse(event.data), false));
    this.source.addEventListener('open', () => this.handlers.connection(true));
    // The browser reconnects by itself; the first message after that is a snapshot.
    this.source.addEventListener('error', () => this.handlers.connection(false));
  }

  apply(message, snapshot) {
    const changes = { snapshot, follow: false, level: false, keys: false, eqs: false, timeline: false };
    this.live = message.live;
    this.agents = message.agents || [];
    this.hero = message.hero || null;
    if ('level' in message) {
      this.level = message.level;
      changes.level = true;
    }
    if ('follow' in message) {
      const before = this.follow;
      this.follow = message.follow;
      changes.follow = true;
      if (snapshot || !before || !this.follow || before.agent !== this.follow.agent) {
        this.timeline = [];
        this.leftAt.clear();
      }
      this.keyChangedAt = [];
      this.states = '';
    } else if (snapshot) {
      this.timeline = [];
    }
    if ('keys' in message) {
      const now = performance.now();
      message.keys.forEach((value, index) => {
        if (!changes.follow && this.keys[index] !== undefined && this.keys[index] !== value) this.keyChangedAt[index] = now;
      });
      this.keys = message.keys;
      changes.keys = true;
    }
    if ('eqs' in message) {
      this.eqs = message.eqs;
      changes.eqs = true;
    }
    const states = message.states || '';
    if (this.follow && states.length === this.states.length) {
      for (let slot = 0; slot < states.length; slot++) {
        if (this.states[slot] === 'r' && states[slot] !== 'r') this.leftAt.set(slot, this.live.time);
      }
    }
    this.states = states;
    this.current = message.current ?? -1;
    const version = this.follow?.version ?? 0;
    for (const entry of message.timeline || []) {
      entry.v = version;
      this.timeline.push(entry);
      if (entry.kind === 'notice') this.handlers.notice(entry);
      changes.timeline = true;
    }
    const oldest = this.live.time - TIMELINE_SECONDS;
    let drop = 0;
    while (drop < this.timeline.length && this.timeline[drop].t < oldest) drop++;
    if (drop) this.timeline.splice(0, drop);
    this.handlers.update(this, changes);
  }

  /** The agent followed now, or null. */
  followedAgent() {
    return this.agents.find((agent) => agent.id === this.live?.followed) || null;
  }

  command(name, extra = {}) {
    return api.post('api/live/command', { command: name, ...extra });
  }

  followAgent(id) {
    return api.post('api/live/follow', { agent: id });
  }

  setKey(key, value) {
    return api.post('api/live/key', { agent: this.live?.followed ?? 0, key, value });
  }
}

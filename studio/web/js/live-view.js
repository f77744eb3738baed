// The live view: the running agents, the followed agent's tree with every node's state, its
// blackboard with values as they change, the map and the timeline; and the controls that steer
// the game (pause, step, slow motion, a key's value).

import { element } from './forms.js';
import { valueAt } from './json-path.js';
import { LiveMap } from './live-map.js';
import { LiveSession } from './live.js';
import { LiveTimeline } from './live-timeline.js';
import { TreeView } from './tree-view.js';

const STATE_NAMES = { r: 'running', s: 'succeeded', f: 'failed', a: 'aborted', '.': 'idle' };
const REDRAW_MS = 100;
const FLASH_MS = 1200;
// The scale a followed tree is first shown at: its cards readable, the running part in the middle.
const READABLE_SCALE = 0.8;
// After the designer moves the view by hand, it is not moved for them for this long.
const HANDS_OFF_MS = 5000;

const $ = (selector) => document.querySelector(selector);

function shortTree(path) {
  return path.replace(/^.*\//, '').replace(/\.tree\.json$/, '');
}

export class LiveView {
  /** `openInEditor(file, path)` switches to the editor with `file` open at the node `path`;
   *  `status(text, kind)` writes the status line; `reloadProblem(entry)` shows or clears a
   *  reload's problem. */
  constructor(catalog, { openInEditor, status, reloadProblem }) {
    this.catalog = catalog;
    this.openInEditor = openInEditor;
    this.status = status;
    this.reloadProblem = reloadProblem;
    this.selected = null;   // slot of the node shown in the inspector
    this.drawnVersion = -1;
    this.pinned = new Set();  // hosts of sub-trees the designer opened
    this.followNode = element('input', { type: 'checkbox', id: 'live-follow-node', checked: true });
    this.openHosts = '';      // the hosts whose sub-trees the drawing shows, as drawn
    this.active = false;
    this.pending = null;
    this.session = new LiveSession({
      update: (session, changes) => this.update(changes),
      connection: (open) => this.connection(open),
      notice: (entry) => this.notice(entry),
    });
    this.map = new LiveMap($('#map'), (id) => this.follow(id));
    this.timeline = new LiveTimeline($('#timeline'), $('#events'), $('#timeline-tip'), {
      nodes: $('#show-nodes'), keys: $('#show-keys'), aborts: $('#show-aborts'),
    }, $('#last-abort'));
    this.tree = new TreeView($('#live-canvas'), {
      select: (selection) => this.select(selection),
      contextMenu: () => {},
      edit: () => {},
    }, { readOnly: true });
    $('#live-pause').addEventListener('click', () => this.togglePause());
    $('#live-step').addEventListener('click', () => this.step());
    $('#live-slow').addEventListener('change', (event) => this.session.command('slow-motion', { factor: Number(event.target.value) }));
    $('#live-fit').addEventListener('click', () => this.tree.fit());
    window.addEventListener('keydown', (event) => {
      if (!this.active || event.target.closest('input, textarea, select')) return;
      if (event.key === ' ') { event.preventDefault(); this.togglePause(); }
      else if (event.key === '.') this.step();
      else if (event.key === 'f') this.tree.fit();
    });
    window.addEventListener('resize', () => this.schedule({}));
  }

  start() {
    this.session.connect();
  }

  show(active) {
    this.active = active;
    if (active) {
      this.drawnVersion = -1;
      this.schedule({ follow: true, level: true, keys: true });
    }
  }

  connection(open) {
    const clock = $('#live-clock');
    if (!open) clock.textContent = 'reconnecting to the game…';
  }

  notice(entry) {
    this.status(entry.message, entry.ok ? 'ok' : 'error');
    this.reloadProblem(entry);
  }

  // ---- steering ------------------------------------------------------------------------------

  async togglePause() {
    const paused = this.session.live?.paused;
    await this.session.command(paused ? 'resume' : 'pause');
  }

  async step() {
    if (this.session.live?.paused) await this.session.command('step', { count: 1 });
  }

  async follow(id) {
    const answer = await this.session.followAgent(id);
    if (!answer.ok) this.status(answer.body?.message || answer.body?.error || 'The game did not follow that agent.', 'error');
  }

  async setKey(name, value, row) {
    const answer = await this.session.setKey(name, value);
    if (answer.status === 200) {
      row?.classList.remove('refused');
      this.status(`${name} set to ${value}.`, 'ok');
    } else {
      row?.classList.add('refused');
      this.status(answer.body?.message || answer.body?.error || `${name} was not set.`, 'error');
    }
  }

  // ---- drawing -------------------------------------------------------------------------------

  /** Draws at most every REDRAW_MS, whatever comes in meanwhile. */
  schedule(changes) {
    if (this.pending) {
      for (const [name, value] of Object.entries(changes)) this.pending[name] = this.pending[name] || value;
      return;
    }
    this.pending = { ...changes };
    setTimeout(() => {
      const pending = this.pending;
      this.pending = null;
      if (this.active) this.draw(pending);
    }, REDRAW_MS);
  }

  update(changes) {
    if (changes.level) this.map.setLevel(this.session.level);
    this.schedule(changes);
  }

  draw(changes) {
    const session = this.session;
    if (!session.live) return;
    this.drawToolbar();
    this.drawAgents();
    this.map.update(session);
    const version = session.follow?.version ?? 0;
    if (version !== this.drawnVersion) {
      const sameAgent = this.drawnAgent === session.follow?.agent;
      this.drawnVersion = version;
      this.drawnAgent = session.follow?.agent;
      if (!sameAgent) this.pinned.clear();
      this.drawTree(!sameAgent);
      this.drawBlackboard();
    } else {
      if (this.openHostsNow() !== this.openHosts) this.drawTree(false);
      this.drawValues();
    }
    this.drawStates();
    this.keepCurrentInView();
    this.drawHead();
    this.drawNode();
    this.timeline.draw(session);
  }

  drawToolbar() {
    const live = this.session.live;
    const pause = $('#live-pause');
    pause.textContent = live.paused ? 'Resume' : 'Pause';
    pause.classList.toggle('primary', live.paused);
    $('#live-step').disabled = !live.paused;
    const slow = $('#live-slow');
    if (document.activeElement !== slow) slow.value = String(live.slowMotion);
    const pace = live.pace === 0 ? 'as fast as it goes' : live.pace * live.slowMotion === 1 ? 'real time'
      : `${+(live.pace * live.slowMotion).toFixed(2)}× real time`;
    $('#live-clock').textContent = `frame ${live.frame} · ${live.time.toFixed(2)} s · ${live.paused ? 'paused' : pace}`;
  }

  drawAgents() {
    const table = $('#agents');
    const session = this.session;
    if (!this.agentRows) {
      this.agentRows = new Map();
      table.replaceChildren(element('tr', {},
        element('th', { text: '' }), element('th', { text: 'Agent' }), element('th', { text: 'Tree' }),
        element('th', { class: 'number', text: 'Hero' })));
      this.noAgents = element('tr', {}, element('td', { colspan: 4, class: 'hint', text: 'No agent runs a tree in this scene.' }));
    }
    // Rows are kept and changed in place, so a click is never lost to a redraw.
    const seen = new Set();
    for (const agent of session.agents) {
      seen.add(agent.id);
      let row = this.agentRows.get(agent.id);
      if (!row) {
        row = element('tr', { class: 'agent', 'data-agent': agent.id, onclick: () => this.follow(agent.id) },
          element('td', { class: 'alive' }), element('td', { class: 'agent-name' }), element('td', { class: 'agent-tree' }),
          element('td', { class: 'number' }));
        this.agentRows.set(agent.id, row);
      }
      if (row.parentNode !== table) table.append(row);
      const [alive, name, tree, distance] = row.children;
      row.title = agent.tree;
      row.classList.toggle('followed', agent.id === session.live.followed);
      row.classList.toggle('dead', !agent.alive);
      alive.textContent = agent.alive ? '●' : '✕';
      alive.title = agent.alive ? 'alive' : 'dead';
      name.textContent = agent.name;
      tree.textContent = shortTree(agent.tree);
      distance.textContent = agent.distance === null ? '–' : `${agent.distance.toFixed(1)} m`;
    }
    for (const [id, row] of this.agentRows) {
      if (seen.has(id)) continue;
      row.remove();
      this.agentRows.delete(id);
    }
    if (!session.agents.length) table.append(this.noAgents);
    else this.noAgents.remove();
  }

  drawHead() {
    const head = $('#live-head');
    const follow = this.session.follow;
    const version = follow?.version ?? 0;
    if (this.headVersion !== version) {
      this.headVersion = version;
      if (!follow) {
        head.replaceChildren(element('span', { class: 'hint', text: 'Pick an agent in the list or on the map to follow it.' }));
      } else {
        const file = follow.trees[0]?.file;
        this.ticks = element('span', { class: 'hint' });
        head.replaceChildren(
          element('strong', { class: 'followed-name', text: follow.name }),
          element('span', { class: 'hint', text: ` runs ${file || 'a tree made in code'}` }), this.ticks,
          file ? element('button', { class: 'link', text: 'Open in the editor', onclick: () => this.openInEditor(file, '$') }) : null,
          element('label', { class: 'follow-node', title: 'Move the view to the node that runs when it leaves the view' },
            this.followNode, document.createTextNode(' keep the running node in view')));
      }
    }
    if (follow && this.ticks) this.ticks.textContent = ` · tick ${this.session.live.ticks}`;
  }

  /** The slots of the sub-tree tasks whose trees are drawn: those on the running path and those
   *  the designer opened. Every other sub-tree is drawn as its task alone. */
  openHostsNow() {
    const follow = this.session.follow;
    if (!follow) return '';
    const open = [];
    for (const tree of follow.trees) {
      if (tree.host >= 0 && (this.session.states[tree.host] === 'r' || this.pinned.has(tree.host))) open.push(tree.host);
    }
    return open.join(',');
  }

  drawTree(fit) {
    const follow = this.session.follow;
    const canvas = $('#live-canvas');
    if (fit) this.selected = null;
    if (!follow) {
      this.tree.render({ type: 'BehaviourTree', root: null }, this.catalog, { nodes: [] }, null, null);
      this.paths = [];
      this.parts = [];
      this.openHosts = '';
      canvas.classList.add('nothing');
      return;
    }
    canvas.classList.remove('nothing');
    this.openHosts = this.openHostsNow();
    const open = new Set(this.openHosts ? this.openHosts.split(',').map(Number) : []);
    const document = JSON.parse(JSON.stringify(follow.document));
    for (const tree of follow.trees) {
      if (tree.host < 0 || open.has(tree.host)) continue;
      const host = valueAt(document, follow.nodes[tree.host].path);
      if (host) delete host.children;
    }
    this.tree.render(document, this.catalog, { nodes: follow.nodes }, null, null);
    if (fit) this.focusFirst = true;
    // Each slot's parts of the drawing: its card body (or decorator/service row) and its edge.
    this.paths = follow.nodes.map((node) => node.path);
    this.parts = follow.nodes.map((node) => {
      const selector = CSS.escape(node.path);
      const world = this.tree.world;
      return {
        part: world.querySelector(`.aux[data-path="${selector}"]`) || world.querySelector(`.body[data-path="${selector}"]`),
        edge: world.querySelector(`path[data-child="${selector}"]`),
      };
    });
    // A sub-tree task can show the tree it runs, or hide it again.
    for (const tree of follow.trees) {
      if (tree.host < 0) continue;
      const part = this.parts[tree.host]?.part;
      if (!part) continue;
      const shown = open.has(tree.host);
      const button = element('button', {
        class: 'expand', title: shown ? 'Show the task alone' : `Show the nodes of ${tree.file || 'the tree it runs'}`,
        text: shown ? `▾ ${shortTree(tree.file || 'nested tree')}` : `▸ ${shortTree(tree.file || 'nested tree')}`,
      });
      button.addEventListener('mousedown', (event) => event.stopPropagation());
      button.addEventListener('click', () => {
        if (this.pinned.has(tree.host)) this.pinned.delete(tree.host);
        else if (!shown) this.pinned.add(tree.host);
        this.drawTree(false);
        this.drawStates();
      });
      part.append(button);
    }
    if (this.selected !== null) this.parts[this.selected]?.part?.classList.add('selected');
  }

  /** Keeps the node that runs now in view, unless the designer has just moved the view. */
  keepCurrentInView() {
    const current = this.parts?.[this.session.current]?.part;
    if (this.focusFirst) {
      this.focusFirst = false;
      if (current) this.tree.focus(current, READABLE_SCALE);
      else this.tree.fit();
      return;
    }
    if (!this.followNode.checked || !current || this.tree.isFocusing()) return;
    if (performance.now() - (this.tree.movedByHandAt ?? -Infinity) < HANDS_OFF_MS) return;
    if (!this.tree.shows(current)) this.tree.focus(current);
  }

  drawStates() {
    const session = this.session;
    if (!session.follow || !this.parts) return;
    const states = session.states;
    session.follow.nodes.forEach((node, slot) => {
      const { part, edge } = this.parts[slot] || {};
      if (!part) return;
      const letter = states[slot] || '.';
      if (part.dataset.live !== letter) part.dataset.live = letter;
      part.classList.toggle('live-current', slot === session.current);
      if (edge) edge.classList.toggle('live-path', letter === 'r');
    });
  }

  drawBlackboard() {
    const table = $('#blackboard');
    const follow = this.session.follow;
    if (!follow) {
      table.replaceChildren();
      return;
    }
    const rows = [];
    follow.keys.forEach((key, index) => {
      const input = element('input', { type: 'text', class: 'key-input', 'aria-label': `New value of ${key.name}`,
                                       placeholder: key.type === 'BoolKey' ? 'true or false, Enter sets it' : 'a new value, Enter sets it' });
      const row = element('tr', { 'data-key': key.name, class: 'key' },
        element('td', { class: 'key-name' }, element('div', { text: key.name }),
          element('div', { class: 'key-type', text: `${key.type.replace(/Key$/, '')}${key.sync ? ' · synced' : ''}` })),
        element('td', { class: 'key-cell' }, element('div', { class: 'key-value', 'data-index': index }),
          element('div', { class: 'key-edit' }, input)));
      input.addEventListener('keydown', (event) => {
        if (event.key === 'Enter' && input.value.trim() !== '') this.setKey(key.name, input.value.trim(), row);
        if (event.key === 'Escape') input.value = '';
      });
      if (key.type === 'BoolKey') {
        row.querySelector('.key-edit').append(element('button', {
          class: 'toggle', text: 'Toggle', title: `Set ${key.name} to the other value`,
          onclick: () => this.setKey(key.name, this.session.keys[index] === 'true' ? 'false' : 'true', row),
        }));
      }
      rows.push(row);
    });
    table.replaceChildren(...rows);
    this.drawValues();
  }

  drawValues() {
    const now = performance.now();
    for (const cell of document.querySelectorAll('#blackboard .key-value')) {
      const index = Number(cell.dataset.index);
      const value = this.session.keys[index] ?? '';
      if (cell.textContent !== value) cell.textContent = value;
      const changed = this.session.keyChangedAt[index];
      cell.classList.toggle('changed', changed !== undefined && now - changed < FLASH_MS);
    }
  }

  select(selection) {
    const slot = selection ? this.paths.indexOf(selection.path) : -1;
    this.selected = slot >= 0 ? slot : null;
    for (const part of this.tree.world.querySelectorAll('.selected')) part.classList.remove('selected');
    if (this.selected !== null) this.parts[this.selected]?.part?.classList.add('selected');
    this.drawNode();
  }

  drawNode() {
    const panel = $('#live-node');
    const follow = this.session.follow;
    const shown = `${follow?.version}|${this.selected}|${this.session.states[this.selected]}|${this.session.current === this.selected}`;
    if (shown === this.nodeShown) return;
    this.nodeShown = shown;
    if (!follow || this.selected === null) {
      panel.replaceChildren(element('p', { class: 'hint', text: follow
        ? 'Click a node to see it here. Blue runs now (the current path); green succeeded, red failed, orange was aborted when it last ran.'
        : '' }));
      return;
    }
    const node = follow.nodes[this.selected];
    const letter = this.session.states[this.selected] || '.';
    panel.replaceChildren(
      element('h2', { text: node.displayName || node.type }),
      element('div', { class: 'class-name', text: `${node.type}${node.nodeName ? ` · "${node.nodeName}"` : ''} · order ${node.order}` }),
      element('div', { class: `live-state state-${letter}`, text: this.selected === this.session.current ? 'running: the current node' : STATE_NAMES[letter] }),
      node.description ? element('div', { class: 'description', text: node.description }) : null,
      node.file ? element('div', { class: 'hint', text: `${node.file} ${node.filePath}` }) : null,
      node.file ? element('button', { text: 'Open in the editor', onclick: () => this.openInEditor(node.file, node.filePath) }) : null);
  }
}

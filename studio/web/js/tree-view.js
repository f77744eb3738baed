// A tree drawn as a graph: the root on top, children left to right in priority order, each node's
// decorators stacked above it and its services below it; groups as titled frames and notes as text
// boxes. Pan and zoom come from d3-zoom, the automatic layout from d3-flextree.

import { element } from './forms.js';
import { nearest } from './json-path.js';
import { listNodes, ROOT_PATH } from './tree-model.js';

const CARD_WIDTH = 230;
const GAP_X = 36;
const GAP_Y = 64;
const DEFAULT_HEIGHT = 64;
const GROUP_PADDING = 24;

export class TreeView {
  /** `host` is the element the view fills; `events` has `select(selection)`, `contextMenu(event,
   *  selection)` and `edit(label, change)`. A `readOnly` view (the live view of a running tree)
   *  draws the same cards but offers no editing: a click selects, nothing is dragged. */
  constructor(host, events, { readOnly = false } = {}) {
    this.host = host;
    this.events = events;
    this.readOnly = readOnly;
    this.sizes = new Map();
    this.viewport = element('div', { class: 'viewport', tabindex: '0' });
    this.world = element('div', { class: 'world' });
    this.edges = document.createElementNS('http://www.w3.org/2000/svg', 'svg');
    this.edges.classList.add('edges');
    this.world.append(this.edges);
    this.viewport.append(this.world);
    host.replaceChildren(this.viewport);
    this.transform = d3.zoomIdentity;
    this.zoom = d3.zoom().scaleExtent([0.2, 2.5]).on('zoom', (event) => {
      this.transform = event.transform;
      if (event.sourceEvent) this.movedByHandAt = performance.now();
      this.world.style.transform = `translate(${event.transform.x}px, ${event.transform.y}px) scale(${event.transform.k})`;
    });
    d3.select(this.viewport).call(this.zoom).on('dblclick.zoom', null);
    this.viewport.addEventListener('mousedown', (event) => {
      if (event.target === this.viewport || event.target === this.world || event.target === this.edges) {
        this.events.select(null);
      }
    });
    this.viewport.addEventListener('contextmenu', (event) => {
      event.preventDefault();
      if (!this.readOnly && (event.target === this.viewport || event.target === this.world || event.target === this.edges)) {
        this.events.contextMenu(event, { type: 'canvas', at: this.toWorld(event) });
      }
    });
  }

  /** The point of the world under a mouse event. */
  toWorld(event) {
    const box = this.viewport.getBoundingClientRect();
    const [x, y] = this.transform.invert([event.clientX - box.left, event.clientY - box.top]);
    return [Math.round(x), Math.round(y)];
  }

  /** Draws `document`: `check` gives descriptions and orders by path, `selection` the selected
   *  item, `problem` the loader's problem in this file (or null). */
  render(document, catalog, check, selection, problem) {
    this.document = document;
    this.catalog = catalog;
    this.lastCheck = check;
    this.lastProblem = problem;
    const entries = listNodes(document, catalog);
    this.entries = entries;
    const described = new Map((check?.nodes || []).map((node) => [node.path, node]));
    const problemAt = problem ? nearest(problem.jsonPath, entries.map((e) => e.path)) : null;

    for (const card of this.world.querySelectorAll('.card, .group, .note')) card.remove();
    this.cards = new Map();
    for (const entry of entries) {
      if (entry.role === 'decorator' || entry.role === 'service') continue;
      const card = this.card(entry, described, selection, problemAt, problem);
      this.cards.set(entry.path, { entry, card });
      this.world.append(card);
    }
    for (const [path, { card }] of this.cards) this.sizes.set(path, [card.offsetWidth, card.offsetHeight]);
    this.positions = this.place(document);
    for (const [path, { card }] of this.cards) {
      const [x, y] = this.positions.get(path);
      card.style.left = `${x}px`;
      card.style.top = `${y}px`;
    }
    this.drawEdges();
    this.drawGroups(document, selection);
    this.drawNotes(document, selection);
  }

  card(entry, described, selection, problemAt, problem) {
    const { catalog } = this;
    const roleClass = `card role-${entry.role}`;
    const card = element('div', { class: roleClass, 'data-path': entry.path });
    for (const aux of entry.decorators) card.append(this.auxiliary(aux, described, selection, problemAt, problem));
    const node = entry.node;
    const type = node ? node.type : 'RootNode';
    const info = described.get(entry.path);
    const body = element('div', { class: 'body', 'data-path': entry.path },
      element('div', { class: 'title' },
        info ? element('span', { class: 'order', text: `${info.order}` }) : null,
        element('span', { class: 'name', text: catalog.displayName(type) }),
        node?.nodeName ? element('span', { class: 'node-name', text: `"${node.nodeName}"` }) : null),
      info?.description ? element('div', { class: 'description', text: info.description }) : null);
    if (!catalog.info(type)) body.append(element('div', { class: 'description', text: `unknown class ${type}` }));
    this.markable(body, entry.path, selection, problemAt, problem);
    card.append(body);
    for (const aux of entry.services) card.append(this.auxiliary(aux, described, selection, problemAt, problem));
    if (!this.readOnly && (entry.role === 'composite' || (entry.role === 'root' && !entry.children.length))) {
      card.append(element('button', { class: 'add-child', title: 'Add a child', text: '+',
                                      onclick: (event) => this.events.contextMenu(event, { type: 'add-child', path: entry.path }) }));
    }
    card.addEventListener('mousedown', (event) => {
      if (!this.readOnly) {
        this.startNodeDrag(event, entry);
        return;
      }
      if (event.button !== 0) return;
      event.stopPropagation();
      const part = event.target.closest('[data-path]');
      this.events.select({ type: 'node', path: part ? part.dataset.path : entry.path });
    });
    card.addEventListener('contextmenu', (event) => {
      event.preventDefault();
      event.stopPropagation();
      if (this.readOnly) return;
      const target = event.target.closest('[data-path]');
      this.events.contextMenu(event, { type: 'node', path: target ? target.dataset.path : entry.path });
    });
    return card;
  }

  auxiliary(aux, described, selection, problemAt, problem) {
    const info = described.get(aux.path);
    const row = element('div', { class: `aux ${aux.role}`, 'data-path': aux.path },
      element('div', { class: 'title' },
        element('span', { class: 'badge', text: aux.role === 'decorator' ? 'D' : 'S' }),
        info ? element('span', { class: 'order', text: `${info.order}` }) : null,
        element('span', { class: 'name', text: this.catalog.displayName(aux.node.type) }),
        aux.node.nodeName ? element('span', { class: 'node-name', text: `"${aux.node.nodeName}"` }) : null),
      info?.description ? element('div', { class: 'description', text: info.description }) : null);
    this.markable(row, aux.path, selection, problemAt, problem);
    return row;
  }

  markable(part, path, selection, problemAt, problem) {
    if (selection?.type === 'node' && selection.path === path) part.classList.add('selected');
    if (problemAt === path) {
      part.classList.add('has-problem');
      part.append(element('div', { class: 'problem-note', text: problem.text }));
    }
  }

  /** Every wrap node's top left corner: its own position, or, in a tree whose nodes are placed
   *  by hand, its parent's plus the automatic layout's offset, or the automatic layout's. */
  place(document) {
    const auto = this.autoLayout();
    const placed = new Map();
    const pinned = this.isPinned(document);
    const visit = (entry, parentEntry) => {
      const own = entry.node?.graphPosition;
      let at;
      if (Array.isArray(own)) {
        at = [own[0], own[1]];
      } else if (pinned && parentEntry && placed.has(parentEntry.path)) {
        const [px, py] = placed.get(parentEntry.path);
        const [ax, ay] = auto.get(entry.path);
        const [bx, by] = auto.get(parentEntry.path);
        at = [px + ax - bx, py + ay - by];
      } else {
        at = auto.get(entry.path);
      }
      placed.set(entry.path, at);
      for (const child of entry.children) visit(child, entry);
    };
    const top = this.entries.find((e) => e.role !== 'decorator' && e.role !== 'service' && e.parent === null);
    if (!top) return placed;
    visit(top, null);
    // The implicit root has no position of its own: it stands above its child.
    if (top.path === ROOT_PATH && pinned && top.children.length) {
      const child = top.children[0];
      const [cx, cy] = placed.get(child.path);
      const [ax, ay] = auto.get(child.path);
      const [rx, ry] = auto.get(ROOT_PATH);
      placed.set(ROOT_PATH, [cx - ax + rx, cy - ay + ry]);
    }
    return placed;
  }

  isPinned(document) {
    return this.entries.some((entry) => Array.isArray(entry.node?.graphPosition));
  }

  autoLayout() {
    const top = this.entries.find((e) => e.role !== 'decorator' && e.role !== 'service' && e.parent === null);
    const positions = new Map();
    if (!top) return positions;
    const size = (path) => this.sizes.get(path) || [CARD_WIDTH, DEFAULT_HEIGHT];
    const layout = d3.flextree({
      nodeSize: (node) => {
        const [w, h] = size(node.data.path);
        return [w + GAP_X, h + GAP_Y];
      },
      spacing: 0,
    });
    const tree = layout.hierarchy(top, (entry) => entry.children);
    layout(tree);
    tree.each((node) => {
      const [w] = size(node.data.path);
      positions.set(node.data.path, [Math.round(node.x - w / 2), Math.round(node.y)]);
    });
    return positions;
  }

  /** Fills in `graphPosition` of every node that has none from where it is drawn now (called
   *  inside an edit, when a tree starts to be placed by hand or gains nodes). */
  pinAll(document) {
    const entries = listNodes(document, this.catalog);
    const saved = this.entries;
    this.entries = entries;
    const placed = this.place(document);
    this.entries = saved;
    for (const entry of entries) {
      if (!entry.node || entry.role === 'decorator' || entry.role === 'service') continue;
      if (!Array.isArray(entry.node.graphPosition) && placed.has(entry.path)) {
        entry.node.graphPosition = placed.get(entry.path).slice();
      }
    }
  }

  drawEdges() {
    const paths = [];
    let maxX = 0;
    let maxY = 0;
    for (const [path, { entry }] of this.cards) {
      const [x, y] = this.positions.get(path);
      const [w, h] = this.sizes.get(path);
      maxX = Math.max(maxX, x + w);
      maxY = Math.max(maxY, y + h);
      entry.children.forEach((child, index) => {
        const [cx, cy] = this.positions.get(child.path);
        const [cw] = this.sizes.get(child.path);
        const x1 = x + w / 2;
        const y1 = y + h;
        const x2 = cx + cw / 2;
        const y2 = cy;
        const mid = (y1 + y2) / 2;
        paths.push(`<path data-child="${child.path}" d="M${x1},${y1} C${x1},${mid} ${x2},${mid} ${x2},${y2}"/>`);
        if (entry.children.length > 1) {
          paths.push(`<text x="${x2}" y="${y2 - 6}" class="priority">${index + 1}</text>`);
        }
      });
    }
    this.edges.setAttribute('width', `${maxX + 200}`);
    this.edges.setAttribute('height', `${maxY + 200}`);
    this.edges.innerHTML = paths.join('');
  }

  drawGroups(document, selection) {
    (document.groups || []).forEach((group, index) => {
      const [x, y] = group.position || [0, 0];
      const [w, h] = group.size || [200, 120];
      const frame = element('div', { class: `group${selection?.type === 'group' && selection.index === index ? ' selected' : ''}`,
                                     'data-group': index },
        element('div', { class: 'group-title', text: group.title || 'Group' }),
        element('div', { class: 'resize', title: 'Drag to resize' }));
      Object.assign(frame.style, { left: `${x}px`, top: `${y}px`, width: `${w}px`, height: `${h}px` });
      this.world.prepend(frame);
      this.world.prepend(this.edges);
      this.boxDrag(frame, 'groups', index);
    });
  }

  drawNotes(document, selection) {
    (document.notes || []).forEach((note, index) => {
      const [x, y] = note.position || [0, 0];
      const [w, h] = note.size || [200, 100];
      const box = element('div', { class: `note${selection?.type === 'note' && selection.index === index ? ' selected' : ''}`,
                                   'data-note': index },
        element('div', { class: 'note-title', text: note.title || 'Note' }),
        element('div', { class: 'note-contents', text: note.contents || '' }),
        element('div', { class: 'resize', title: 'Drag to resize' }));
      Object.assign(box.style, { left: `${x}px`, top: `${y}px`, width: `${w}px`, height: `${h}px` });
      this.world.append(box);
      this.boxDrag(box, 'notes', index);
    });
  }

  /** Moving a group or note by its frame, resizing it by its corner. A group takes along the
   *  nodes inside it. */
  boxDrag(box, list, index) {
    box.addEventListener('mousedown', (event) => {
      if (event.button !== 0) return;
      event.stopPropagation();
      const resizing = event.target.classList.contains('resize');
      const start = [event.clientX, event.clientY];
      const item = this.document[list][index];
      const origin = (resizing ? item.size : item.position) || (resizing ? [200, 120] : [0, 0]);
      const members = list === 'groups' && !resizing ? this.nodesInside(item) : [];
      let delta = [0, 0];
      const move = (e) => {
        delta = [(e.clientX - start[0]) / this.transform.k, (e.clientY - start[1]) / this.transform.k];
        if (resizing) {
          box.style.width = `${Math.max(60, origin[0] + delta[0])}px`;
          box.style.height = `${Math.max(40, origin[1] + delta[1])}px`;
        } else {
          box.style.left = `${origin[0] + delta[0]}px`;
          box.style.top = `${origin[1] + delta[1]}px`;
          for (const path of members) {
            const [x, y] = this.positions.get(path);
            const card = this.cards.get(path).card;
            card.style.left = `${x + delta[0]}px`;
            card.style.top = `${y + delta[1]}px`;
          }
        }
      };
      const up = () => {
        window.removeEventListener('mousemove', move);
        window.removeEventListener('mouseup', up);
        const kind = list === 'groups' ? 'group' : 'note';
        if (Math.abs(delta[0]) + Math.abs(delta[1]) < 3) {
          this.events.select({ type: kind, index });
          return;
        }
        const rounded = [Math.round(delta[0]), Math.round(delta[1])];
        this.events.edit(resizing ? `Resize ${kind}` : `Move ${kind}`, (d) => {
          const target = d[list][index];
          if (resizing) {
            target.size = [Math.max(60, Math.round(origin[0] + rounded[0])), Math.max(40, Math.round(origin[1] + rounded[1]))];
          } else {
            target.position = [origin[0] + rounded[0], origin[1] + rounded[1]];
            if (members.length) {
              this.pinAll(d);
              this.moveNodes(d, members, rounded);
            }
          }
        });
        this.events.select({ type: kind, index });
      };
      window.addEventListener('mousemove', move);
      window.addEventListener('mouseup', up);
    });
    box.addEventListener('contextmenu', (event) => {
      event.preventDefault();
      event.stopPropagation();
      this.events.contextMenu(event, { type: list === 'groups' ? 'group' : 'note', index });
    });
  }

  /** The paths of the wrap nodes whose top left corner lies in the group's frame. */
  nodesInside(group) {
    const [x, y] = group.position || [0, 0];
    const [w, h] = group.size || [0, 0];
    const inside = [];
    for (const [path, at] of this.positions) {
      if (path === ROOT_PATH) continue;
      if (at[0] >= x && at[1] >= y && at[0] <= x + w && at[1] <= y + h) inside.push(path);
    }
    return inside;
  }

  moveNodes(document, paths, delta) {
    for (const entry of listNodes(document, this.catalog)) {
      if (paths.includes(entry.path) && Array.isArray(entry.node?.graphPosition)) {
        entry.node.graphPosition = [entry.node.graphPosition[0] + delta[0], entry.node.graphPosition[1] + delta[1]];
      }
    }
  }

  /** Drags a node with its branch (Alt: the node alone); dropping it left or right of a sibling
   *  reorders the children, since a composite's children run left to right. */
  startNodeDrag(event, entry) {
    if (event.button !== 0 || event.target.closest('button')) return;
    event.stopPropagation();
    const part = event.target.closest('[data-path]');
    const clicked = part ? part.dataset.path : entry.path;
    const start = [event.clientX, event.clientY];
    const alone = event.altKey;
    const branch = [];
    const collect = (e) => {
      branch.push(e.path);
      if (!alone) e.children.forEach(collect);
    };
    collect(entry);
    let delta = [0, 0];
    const move = (e) => {
      delta = [(e.clientX - start[0]) / this.transform.k, (e.clientY - start[1]) / this.transform.k];
      for (const path of branch) {
        const [x, y] = this.positions.get(path);
        const { card } = this.cards.get(path);
        card.style.left = `${x + delta[0]}px`;
        card.style.top = `${y + delta[1]}px`;
      }
    };
    const up = () => {
      window.removeEventListener('mousemove', move);
      window.removeEventListener('mouseup', up);
      if (Math.abs(delta[0]) + Math.abs(delta[1]) < 3 || entry.path === ROOT_PATH) {
        this.events.select({ type: 'node', path: clicked });
        this.render(this.document, this.catalog, this.lastCheck, { type: 'node', path: clicked }, this.lastProblem);
        return;
      }
      const rounded = [Math.round(delta[0]), Math.round(delta[1])];
      let moved = entry.path;
      this.events.edit('Move node', (d) => {
        this.pinAll(d);
        this.moveNodes(d, branch, rounded);
        moved = reorderByPosition(d, entry.path, this.catalog);
      });
      this.events.select({ type: 'node', path: moved });
    };
    window.addEventListener('mousemove', move);
    window.addEventListener('mouseup', up);
  }

  /** Zooms so that everything drawn fits the view (a small tree a little larger than life). */
  fit() {
    const boxes = [...this.world.querySelectorAll('.card, .group, .note')];
    if (!boxes.length) return;
    let [x0, y0, x1, y1] = [Infinity, Infinity, -Infinity, -Infinity];
    for (const box of boxes) {
      const x = parseFloat(box.style.left) || 0;
      const y = parseFloat(box.style.top) || 0;
      x0 = Math.min(x0, x);
      y0 = Math.min(y0, y);
      x1 = Math.max(x1, x + box.offsetWidth);
      y1 = Math.max(y1, y + box.offsetHeight);
    }
    const width = this.viewport.clientWidth;
    const height = this.viewport.clientHeight;
    const k = Math.min(1.25, (width - 2 * GROUP_PADDING) / (x1 - x0), (height - 2 * GROUP_PADDING) / (y1 - y0));
    const tx = (width - (x1 - x0) * k) / 2 - x0 * k;
    const ty = GROUP_PADDING - y0 * k;
    d3.select(this.viewport).call(this.zoom.transform, d3.zoomIdentity.translate(tx, ty).scale(k));
  }

  /** Moves the view so that the card holding `part` (a card or a decorator's or service's row)
   *  stands in the middle across and `down` of the way down (a little low, so that the nodes above
   *  it show), at scale `k` (default: as it is). */
  focus(part, k = this.transform.k, down = 0.62) {
    const card = part?.closest('.card');
    if (!card) return;
    const x = parseFloat(card.style.left) + card.offsetWidth / 2;
    const y = parseFloat(card.style.top) + card.offsetHeight / 2;
    const width = this.viewport.clientWidth;
    const height = this.viewport.clientHeight;
    const target = d3.zoomIdentity.translate(width / 2 - x * k, height * down - y * k).scale(k);
    this.focusingUntil = performance.now() + 400;
    d3.select(this.viewport).transition().duration(350).call(this.zoom.transform, target);
  }

  /** True while a `focus` moves the view. */
  isFocusing() {
    return performance.now() < (this.focusingUntil ?? 0);
  }

  /** True when the card holding `part` is inside the view, a margin away from its edges. */
  shows(part, margin = 40) {
    const card = part?.closest('.card');
    if (!card) return true;
    const box = card.getBoundingClientRect();
    const view = this.viewport.getBoundingClientRect();
    return box.left >= view.left + margin && box.right <= view.right - margin &&
           box.top >= view.top + margin && box.bottom <= view.bottom - margin;
  }

  /** Remembers what the last render showed, for redraws the view makes itself. */
  remember(check, problem) {
    this.lastCheck = check;
    this.lastProblem = problem;
  }
}

/** Puts the children of the moved node's composite in the order of their positions, left to right;
 *  returns the moved node's path afterwards. */
function reorderByPosition(document, path, catalog) {
  const match = /^(.*)\.children\[(\d+)\]$/.exec(path);
  if (!match) return path;
  const entries = listNodes(document, catalog);
  const parent = entries.find((e) => e.path === match[1]);
  if (!parent || !parent.node || !Array.isArray(parent.node.children)) return path;
  const children = parent.node.children;
  const moved = children[Number(match[2])];
  const order = children.map((child, index) => ({ child, index, x: child?.graphPosition?.[0] ?? index }));
  order.sort((a, b) => a.x - b.x || a.index - b.index);
  parent.node.children = order.map((o) => o.child);
  return `${match[1]}.children[${parent.node.children.indexOf(moved)}]`;
}

// The tree studio's page: the folder's files, the open file drawn and edited, every edit checked
// by the server with the loader the game uses, and saves that never overwrite a file changed on disk.

import * as api from './api.js';
import { Catalog } from './catalog.js';
import { closeCreationMenu, showCreationMenu } from './creation-menu.js';
import { EditorDocument } from './document.js';
import { markProblem, renderBlackboard, renderQuery } from './file-forms.js';
import { element, renderFields } from './forms.js';
import { valueAt } from './json-path.js';
import { addAuxiliary, addChild, childSlot, listNodes, moveAmongSiblings, nodeAt, removeNode, ROOT_PATH,
         subtreeObjects } from './tree-model.js';
import { TreeView } from './tree-view.js';
import { liveAvailable } from './live.js';
import { LiveView } from './live-view.js';

const KINDS = [
  { kind: 'BehaviourTree', title: 'Trees', folder: 'Trees', ending: '.tree.json',
    template: (files) => ({ type: 'BehaviourTree', ...firstBlackboard(files), root: null }) },
  { kind: 'Blackboard', title: 'Blackboards', folder: 'Blackboards', ending: '.blackboard.json',
    template: () => ({ type: 'Blackboard', keys: [] }) },
  { kind: 'EnvironmentQuery', title: 'Queries', folder: 'Queries', ending: '.query.json',
    template: () => ({ type: 'EnvironmentQuery', generator: { type: 'EQCircleGenerator' }, tests: [] }) },
];
const CHECK_DELAY_MS = 200;
const POLL_MS = 2500;

const state = {
  catalog: null,
  files: [],
  open: null,         // the EditorDocument
  check: null,        // the latest check of the open document
  known: { nodes: [], keys: [] },  // descriptions and keys of the last check that had them
  selection: null,
  clipboard: null,
  view: null,
  drawnOnce: false,
  describedOnce: false,
  conflict: null,     // the hash of a newer file on disk, while the open one has unsaved edits
  live: null,         // the live view, when the studio serves a running game
  mode: 'edit',
};

const $ = (selector) => document.querySelector(selector);

function firstBlackboard(files) {
  const blackboard = files.find((file) => file.kind === 'Blackboard');
  return blackboard ? { blackboard: blackboard.path } : {};
}

function status(text, kind = 'info') {
  const line = $('#status');
  line.textContent = text;
  line.className = `status ${kind}`;
}

// ---- files -------------------------------------------------------------------------------------

function renderFileList() {
  const list = $('#files');
  list.replaceChildren();
  for (const { kind, title, folder, ending, template } of KINDS) {
    const section = element('section', { class: 'file-section' },
      element('h2', {}, document.createTextNode(title),
        element('button', { class: 'new-file', title: `New ${title.toLowerCase().replace(/s$/, '')}`, text: '+',
                            onclick: () => newFile(folder, ending, kind, template) })));
    const items = element('ul', {});
    for (const file of state.files.filter((f) => f.kind === kind)) {
      const current = state.open && state.open.path === file.path;
      items.append(element('li', {},
        element('a', { href: `#${file.path}`, class: current ? 'current' : '', 'data-file': file.path, text: file.path })));
    }
    section.append(items);
    list.append(section);
  }
}

async function refreshFiles() {
  const listed = await api.get('api/files');
  if (!listed.ok) return;
  state.files = listed.body.files;
  renderFileList();
  const open = state.open;
  if (!open || !open.baseHash) return;
  const onDisk = state.files.find((file) => file.path === open.path);
  if (!onDisk || onDisk.hash === open.baseHash || onDisk.hash === state.conflict) return;
  if (!open.dirty) {
    await openFile(open.path, { keepView: true });
    status(`${open.path} changed on disk and was reloaded.`, 'notice');
  } else {
    state.conflict = onDisk.hash;
    showConflict(`${open.path} changed on disk while you edited it.`);
  }
}

function showConflict(message) {
  const banner = $('#conflict');
  banner.replaceChildren(element('span', { text: `${message} ` }),
    element('button', { text: 'Reload from disk (drop my edits)', onclick: () => { hideConflict(); openFile(state.open.path); } }),
    element('button', { text: 'Keep my edits', onclick: hideConflict }));
  banner.hidden = false;
}

function hideConflict() {
  $('#conflict').hidden = true;
}

function newFile(folder, ending, kind, template) {
  if (!confirmLeave()) return;
  const name = window.prompt(`Name of the new file (saved as ${folder}/NAME${ending})`);
  if (!name) return;
  if (!/^[A-Za-z0-9_][A-Za-z0-9_ -]*$/.test(name)) {
    status('A file name holds letters, digits, spaces, "-" and "_" only.', 'error');
    return;
  }
  const path = `${folder}/${name}${ending}`;
  if (state.files.some((file) => file.path === path)) {
    status(`${path} exists already.`, 'error');
    return;
  }
  startEditing(new EditorDocument(path, kind, template(state.files), ''));
  status(`${path} is new: it is written when you save.`);
}

function confirmLeave() {
  return !state.open || !state.open.dirty || window.confirm(`${state.open.path} has unsaved changes. Drop them?`);
}

/** The answer the boot script already asked for when it is for `path`, once. */
function takeBoot(path, part) {
  const boot = window.studioBoot;
  if (!boot || boot.path !== path || !boot[part]) return null;
  const answer = boot[part];
  boot[part] = null;
  return answer;
}

async function openFile(path, { keepView = false } = {}) {
  const read = (await takeBoot(path, 'file')) || (await api.get('api/file', { path }));
  if (!read.ok) {
    status(read.body?.error || `Cannot open ${path}`, 'error');
    return;
  }
  let parsed;
  try {
    parsed = api.parseJson(read.body.text);
  } catch (error) {
    status(`${path} is not valid JSON (${error.message}); fix it in a text editor first.`, 'error');
    return;
  }
  hideConflict();
  state.conflict = null;
  const selection = keepView ? state.selection : null;
  startEditing(new EditorDocument(path, read.body.kind, parsed, read.body.hash), selection, keepView,
               takeBoot(path, 'check'));
}

function startEditing(editorDocument, selection = null, keepView = false, earlyCheck = null) {
  state.open = editorDocument;
  state.selection = selection;
  state.check = null;
  state.known = { nodes: [], keys: [] };
  editorDocument.onChange(() => {
    render();
    scheduleCheck();
  });
  if (state.mode === 'edit' && window.location.hash !== `#${editorDocument.path}`) {
    history.replaceState(null, '', `#${editorDocument.path}`);
  }
  renderFileList();
  const fresh = !keepView || !state.view;
  render();
  if (fresh && state.view) state.view.fit();
  check(earlyCheck, fresh);
}

// ---- checking ----------------------------------------------------------------------------------

let checkTimer = null;
let checkNumber = 0;

function scheduleCheck() {
  clearTimeout(checkTimer);
  checkTimer = setTimeout(check, CHECK_DELAY_MS);
}

/** Checks the open document; `early` is a check of the same text already under way. `refit`: the
 *  file was just opened, and the descriptions the check adds make its cards taller and wider than
 *  when the view was first fitted, so it is fitted again. */
async function check(early = null, refit = false) {
  const open = state.open;
  if (!open) return;
  const number = ++checkNumber;
  const answer = (await early) || (await api.post('api/check', { path: open.path, document: open.document }));
  if (number !== checkNumber || open !== state.open) return;  // a later edit's check will answer
  if (!answer.ok) {
    status(answer.body?.error || 'The check failed', 'error');
    return;
  }
  state.check = answer.body;
  if (answer.body.nodes) state.known.nodes = answer.body.nodes;
  if (answer.body.keys) state.known.keys = answer.body.keys;
  render();
  if (refit && state.view) state.view.fit();
}

function problemOf() {
  return state.check && !state.check.ok ? state.check.problem : null;
}

function renderProblem() {
  const banner = $('#problem');
  const problem = problemOf();
  if (!problem || state.mode !== 'edit') {
    banner.hidden = true;
    return;
  }
  banner.hidden = false;
  const where = problem.here ? '' : ` (in ${problem.file}, which this file uses)`;
  banner.replaceChildren(element('strong', { text: 'Problem: ' }),
    element('code', { class: 'problem-message', text: problem.message }),
    document.createTextNode(where));
}

// ---- drawing -----------------------------------------------------------------------------------

function editContext() {
  return {
    catalog: state.catalog,
    keys: state.known.keys,
    files: state.files,
    edit: (label, change) => state.open.edit(label, change),
  };
}

function render() {
  const open = state.open;
  $('#file-name').textContent = open ? open.path : 'No file open';
  $('#dirty').hidden = !open || !open.dirty;
  $('#undo').disabled = !open || !open.undoStack.length;
  $('#redo').disabled = !open || !open.redoStack.length;
  $('#save').disabled = !open;
  $('#fit').disabled = !open || open.kind !== 'BehaviourTree';
  renderProblem();
  const canvas = $('#canvas');
  if (!open) {
    canvas.replaceChildren(element('div', { class: 'empty', text: 'Open a tree, a blackboard or a query on the left.' }));
    $('#inspector').replaceChildren();
    return;
  }
  const problem = problemOf();
  const here = problem && problem.here ? problem : null;
  if (open.kind === 'BehaviourTree') {
    if (!state.view || !canvas.contains(state.view.viewport)) {
      state.view = new TreeView(canvas, {
        select: (selection) => { state.selection = selection; renderInspector(); },
        contextMenu: (event, target) => showContextMenu(event, target),
        edit: (label, change) => open.edit(label, change),
      });
    }
    state.view.remember({ nodes: state.known.nodes }, here);
    state.view.render(open.document, state.catalog, { nodes: state.known.nodes }, state.selection, here);
    // For the benchmark: the tree drawn, then drawn with the descriptions the check gave.
    if (!state.drawnOnce) {
      state.drawnOnce = true;
      performance.mark('studio-tree-drawn');
    }
    if (!state.describedOnce && state.known.nodes.length) {
      state.describedOnce = true;
      performance.mark('studio-tree-described');
    }
  } else {
    state.view = null;
    if (open.kind === 'Blackboard') {
      const inherited = state.known.keys.filter((key) => key.inherited);
      renderBlackboard(canvas, editContext(), open.document, here, inherited);
    } else {
      renderQuery(canvas, editContext(), open.document, here);
    }
  }
  renderInspector();
}

function renderInspector() {
  const panel = $('#inspector');
  const open = state.open;
  panel.replaceChildren();
  if (!open) return;
  const problem = problemOf();
  const here = problem && problem.here ? problem : null;
  if (open.kind !== 'BehaviourTree') {
    panel.append(element('h2', { text: open.kind === 'Blackboard' ? 'Blackboard' : 'Environment query' }),
      element('p', { class: 'hint', text: 'Edit on the left; every change is checked as ostrel check checks the file. Ctrl+S saves, Ctrl+Z undoes.' }));
    return;
  }
  const selection = state.selection;
  const context = editContext();
  if (selection?.type === 'node' && selection.path !== ROOT_PATH && nodeAt(open.document, selection.path)) {
    const node = nodeAt(open.document, selection.path);
    const described = state.known.nodes.find((n) => n.path === selection.path);
    const role = state.catalog.role(node.type);
    panel.append(element('h2', { text: state.catalog.displayName(node.type) }),
      element('div', { class: 'class-name', text: `${node.type} · ${role}${described ? ` · order ${described.order}` : ''}` }));
    if (described?.description) panel.append(element('div', { class: 'description', text: described.description }));
    panel.append(nodeActions(selection.path, role));
    const fields = element('div', { class: 'fields' });
    renderFields({ ...context, owner: node.type }, node.type, selection.path, node, fields);
    // The designer's name for the node comes first.
    const nodeName = fields.querySelector('[data-field="nodeName"]');
    if (nodeName) fields.prepend(nodeName);
    panel.append(fields);
    markProblem(panel, here);
    return;
  }
  if (selection?.type === 'group' || selection?.type === 'note') {
    const list = selection.type === 'group' ? 'groups' : 'notes';
    const item = open.document[list]?.[selection.index];
    if (item) {
      const className = selection.type === 'group' ? 'Group' : 'Note';
      panel.append(element('h2', { text: className }));
      const fields = element('div', { class: 'fields' });
      for (const member of selection.type === 'group' ? ['title'] : ['title', 'contents']) {
        const input = element(member === 'contents' ? 'textarea' : 'input',
                              { type: 'text', 'aria-label': member, rows: member === 'contents' ? 6 : undefined });
        input.value = item[member] ?? '';
        input.addEventListener('change', () => open.edit(`Edit ${className.toLowerCase()} ${member}`,
                                                         (d) => { d[list][selection.index][member] = input.value; }));
        fields.append(element('div', { class: 'field' }, element('label', { text: member }), input));
      }
      panel.append(fields, element('button', {
        class: 'danger', text: `Delete the ${className.toLowerCase()}`,
        onclick: () => { open.edit(`Delete ${className.toLowerCase()}`, (d) => d[list].splice(selection.index, 1)); state.selection = null; },
      }));
      return;
    }
  }
  // Nothing selected: the tree's own settings.
  panel.append(element('h2', { text: 'Tree' }),
    element('p', { class: 'hint', text: 'Click a node to edit it; right-click for its menu. Drag nodes to arrange them (Alt drags one node without its branch), drag the background to pan, scroll to zoom.' }));
  if (selection?.path === ROOT_PATH && !open.document.root) panel.append(nodeActions(ROOT_PATH, 'root'));
  const fields = element('div', { class: 'fields' });
  renderFields({ ...context, owner: 'BehaviourTree' }, 'BehaviourTree', '$', open.document, fields);
  panel.append(fields);
  markProblem(panel, here);
}

function nodeActions(path, role) {
  const bar = element('div', { class: 'actions' });
  const open = state.open;
  if (childSlot(open.document, path, state.catalog)) {
    bar.append(element('button', { class: 'add-child-action', text: 'Add child…',
                                   onclick: (e) => addNodeMenu(e, path, ['composite', 'task'], 'children') }));
  }
  if (role === 'composite' || role === 'task') {
    bar.append(element('button', { text: 'Add decorator…', onclick: (e) => addNodeMenu(e, path, ['decorator'], 'decorators') }),
               element('button', { text: 'Add service…', onclick: (e) => addNodeMenu(e, path, ['service'], 'services') }));
  }
  if (path !== ROOT_PATH) {
    bar.append(element('button', { text: '◀ Earlier', title: 'Move before its previous sibling', onclick: () => moveNode(path, -1) }),
               element('button', { text: 'Later ▶', title: 'Move after its next sibling', onclick: () => moveNode(path, 1) }),
               element('button', { class: 'danger', text: 'Delete', onclick: () => deleteNode(path) }));
  }
  return bar;
}

// ---- editing the tree --------------------------------------------------------------------------

function pinIfPlaced(d) {
  if (state.view && listNodes(d, state.catalog).some((e) => Array.isArray(e.node?.graphPosition))) state.view.pinAll(d);
}

function addNodeMenu(event, path, roles, list) {
  const box = event.target.getBoundingClientRect ? event.target.getBoundingClientRect() : { left: event.clientX, bottom: event.clientY };
  const title = list === 'children' ? 'Add a child' : list === 'decorators' ? 'Add a decorator' : 'Add a service';
  showCreationMenu(box.left, box.bottom + 4, title, state.catalog.menuEntries(roles), (name) => {
    let added = null;
    state.open.edit(`Add ${state.catalog.displayName(name)}`, (d) => {
      const node = state.catalog.create(name);
      added = list === 'children' ? addChild(d, path, node, state.catalog) : addAuxiliary(d, path, list, node);
      pinIfPlaced(d);
    });
    if (added) {
      state.selection = { type: 'node', path: added };
      render();
    }
  });
}

function moveNode(path, delta) {
  let moved = path;
  state.open.edit('Reorder', (d) => {
    moved = moveAmongSiblings(d, path, delta);
    // A hand-placed tree draws children in their order: swap their places too.
    if (moved !== path) {
      const a = valueAt(d, path);
      const b = valueAt(d, moved);
      if (Array.isArray(a?.graphPosition) && Array.isArray(b?.graphPosition)) {
        [a.graphPosition, b.graphPosition] = [b.graphPosition, a.graphPosition];
      }
    }
  });
  state.selection = { type: 'node', path: moved };
  render();
}

function deleteNode(path) {
  state.open.edit('Delete node', (d) => removeNode(d, path));
  state.selection = null;
  render();
}

function roleOfPath(path) {
  if (/\.decorators\[\d+\]$/.test(path)) return 'decorator';
  if (/\.services\[\d+\]$/.test(path)) return 'service';
  return 'node';
}

function copyNode(path, cut) {
  const node = nodeAt(state.open.document, path);
  if (!node) return;
  const copy = JSON.parse(JSON.stringify(node));
  for (const object of subtreeObjects(copy)) delete object.graphPosition;
  state.clipboard = { role: roleOfPath(path), node: copy };
  if (cut) deleteNode(path);
  status(`${cut ? 'Cut' : 'Copied'} ${state.catalog.displayName(node.type)}${cut ? '' : ''}.`);
}

function pasteInto(path) {
  const clip = state.clipboard;
  if (!clip) return;
  let added = null;
  state.open.edit('Paste', (d) => {
    const node = JSON.parse(JSON.stringify(clip.node));
    if (clip.role === 'node') added = addChild(d, path, node, state.catalog);
    else if (nodeAt(d, path)) added = addAuxiliary(d, path, clip.role === 'decorator' ? 'decorators' : 'services', node);
    pinIfPlaced(d);
  });
  if (added) {
    state.selection = { type: 'node', path: added };
    render();
  } else {
    status(clip.role === 'node' ? 'Paste a node onto a composite (or an empty root).' : 'Paste a decorator or service onto a task or composite.', 'error');
  }
}

// ---- menus -------------------------------------------------------------------------------------

function showContextMenu(event, target) {
  closeContextMenu();
  if (target.type === 'add-child') {
    addNodeMenu(event, target.path, ['composite', 'task'], 'children');
    return;
  }
  const items = [];
  const open = state.open;
  if (target.type === 'node') {
    state.selection = { type: 'node', path: target.path };
    render();
    const node = nodeAt(open.document, target.path);
    const role = node ? state.catalog.role(node.type) : 'root';
    if (childSlot(open.document, target.path, state.catalog)) items.push(['Add child…', (e) => addNodeMenu(e, target.path, ['composite', 'task'], 'children')]);
    if (role === 'composite' || role === 'task') {
      items.push(['Add decorator…', (e) => addNodeMenu(e, target.path, ['decorator'], 'decorators')]);
      items.push(['Add service…', (e) => addNodeMenu(e, target.path, ['service'], 'services')]);
    }
    if (target.path !== ROOT_PATH) {
      items.push(['Cut', () => copyNode(target.path, true)], ['Copy', () => copyNode(target.path, false)]);
    }
    if (state.clipboard) items.push(['Paste', () => pasteInto(target.path)]);
    if (target.path !== ROOT_PATH) {
      items.push(['Move earlier', () => moveNode(target.path, -1)], ['Move later', () => moveNode(target.path, 1)],
                 ['Delete', () => deleteNode(target.path)]);
    }
  } else if (target.type === 'canvas') {
    items.push(['New group here', () => addBox('groups', target.at)], ['New note here', () => addBox('notes', target.at)]);
  } else if (target.type === 'group' || target.type === 'note') {
    const list = target.type === 'group' ? 'groups' : 'notes';
    items.push([`Delete the ${target.type}`, () => { open.edit(`Delete ${target.type}`, (d) => d[list].splice(target.index, 1)); state.selection = null; render(); }]);
  }
  if (!items.length) return;
  const menu = element('div', { class: 'context-menu', role: 'menu' },
    ...items.map(([label, action]) => element('button', { role: 'menuitem', text: label,
                                                          onclick: (e) => { closeContextMenu(); action(e); } })));
  document.body.append(menu);
  menu.style.left = `${Math.min(event.clientX, window.innerWidth - 200)}px`;
  menu.style.top = `${Math.min(event.clientY, window.innerHeight - items.length * 30 - 10)}px`;
}

function closeContextMenu() {
  document.querySelectorAll('.context-menu').forEach((menu) => menu.remove());
}

function addBox(list, at) {
  const index = (state.open.document[list] || []).length;
  state.open.edit(list === 'groups' ? 'New group' : 'New note', (d) => {
    // Groups hold nodes by where they are drawn, so the tree's nodes get their places first.
    if (list === 'groups') state.view.pinAll(d);
    d[list] = d[list] || [];
    d[list].push(list === 'groups' ? { title: 'Group', position: at, size: [320, 200] }
                                   : { title: 'Note', contents: '', position: at, size: [220, 120] });
  });
  state.selection = { type: list === 'groups' ? 'group' : 'note', index };
  render();
}

// ---- saving ------------------------------------------------------------------------------------

async function save({ force = false, overwrite = null } = {}) {
  const open = state.open;
  if (!open) return;
  const answer = await api.post('api/save', {
    path: open.path, baseHash: overwrite ?? open.baseHash, document: open.document, force,
  });
  if (answer.status === 409) {
    const newer = answer.body.hash;
    if (window.confirm(`${answer.body.error}.\n\nOK overwrites the file on disk with yours; Cancel keeps both as they are (reload to see the other).`)) {
      await save({ force, overwrite: newer });
    } else {
      showConflict(answer.body.error);
    }
    return;
  }
  if (answer.status === 422) {
    if (window.confirm(`The file has a problem:\n\n${answer.body.check.problem.message}\n\nThe game cannot load it like this. Save anyway?`)) {
      await save({ force: true, overwrite });
    } else {
      state.check = answer.body.check;
      render();
    }
    return;
  }
  if (!answer.ok) {
    status(answer.body?.error || 'The save failed', 'error');
    return;
  }
  hideConflict();
  state.conflict = null;
  open.markSaved(answer.body.hash, api.parseJson(JSON.stringify(open.document)));
  state.check = answer.body.check;
  status(answer.body.written ? `Saved ${open.path}.` : `${open.path} has no changes to save.`, 'ok');
  await refreshFiles();
  render();
}

// ---- start -------------------------------------------------------------------------------------

function typing(event) {
  const target = event.target;
  return target.closest && target.closest('input, textarea, select, [contenteditable]');
}

function installKeys() {
  window.addEventListener('keydown', (event) => {
    const open = state.open;
    const command = event.ctrlKey || event.metaKey;
    if (command && event.key.toLowerCase() === 's') {
      event.preventDefault();
      save();
      return;
    }
    if (!open || typing(event) || state.mode !== 'edit') return;
    const selected = state.selection?.type === 'node' ? state.selection.path : null;
    if (command && event.key.toLowerCase() === 'z' && !event.shiftKey) { event.preventDefault(); open.undo(); }
    else if (command && (event.key.toLowerCase() === 'y' || (event.key.toLowerCase() === 'z' && event.shiftKey))) { event.preventDefault(); open.redo(); }
    else if (command && event.key.toLowerCase() === 'c' && selected && selected !== ROOT_PATH) copyNode(selected, false);
    else if (command && event.key.toLowerCase() === 'x' && selected && selected !== ROOT_PATH) copyNode(selected, true);
    else if (command && event.key.toLowerCase() === 'v' && selected) pasteInto(selected);
    else if ((event.key === 'Delete' || event.key === 'Backspace') && selected && selected !== ROOT_PATH) deleteNode(selected);
    else if (event.key === 'f' && state.view) state.view.fit();
    else if (event.key === 'a' && selected && childSlot(open.document, selected, state.catalog)) {
      const card = document.querySelector(`.card[data-path="${CSS.escape(selected)}"]`);
      const box = card ? card.getBoundingClientRect() : { left: 100, bottom: 100 };
      addNodeMenu({ target: { getBoundingClientRect: () => box } }, selected, ['composite', 'task'], 'children');
      event.preventDefault();
    } else if (event.key === 'Escape') { closeContextMenu(); closeCreationMenu(); }
  });
  window.addEventListener('mousedown', (event) => {
    if (!event.target.closest('.context-menu')) closeContextMenu();
  });
  window.addEventListener('beforeunload', (event) => {
    if (state.open && state.open.dirty) event.preventDefault();
  });
  window.addEventListener('hashchange', () => {
    const path = decodeURIComponent(window.location.hash.slice(1));
    if (path === 'live') {
      if (state.live) setMode('live');
      return;
    }
    if (path && state.mode !== 'edit') setMode('edit');
    if (path && (!state.open || path !== state.open.path)) {
      if (confirmLeave()) openFile(path);
      else history.replaceState(null, '', `#${state.open.path}`);
    }
  });
}

async function start() {
  $('#undo').addEventListener('click', () => state.open?.undo());
  $('#redo').addEventListener('click', () => state.open?.redo());
  $('#save').addEventListener('click', () => save());
  $('#fit').addEventListener('click', () => state.view?.fit());
  const boot = window.studioBoot;
  let catalog;
  let files;
  try {
    [catalog, files] = await Promise.all([boot.catalog, boot.files]);
  } catch {
    catalog = null;
  }
  if (!catalog?.classes || !files?.files) {
    status('The studio does not answer; start it again and open the address it prints.', 'error');
    return;
  }
  state.catalog = new Catalog(catalog);
  state.files = files.files;
  renderFileList();
  installKeys();
  render();
  performance.mark('studio-ready');
  const path = decodeURIComponent(window.location.hash.slice(1));
  if (path && path !== 'live') await openFile(path);
  setInterval(refreshFiles, POLL_MS);
  window.addEventListener('focus', refreshFiles);
  await startLive(!path || path === 'live');
}

// ---- the live view of a running game -----------------------------------------------------------

async function startLive(showFirst) {
  if (!(await liveAvailable())) return;
  state.live = new LiveView(state.catalog, {
    openInEditor: async (file, path) => {
      setMode('edit');
      if (!state.open || state.open.path !== file) {
        if (!confirmLeave()) return;
        await openFile(file);
      }
      state.selection = path && path !== ROOT_PATH ? { type: 'node', path } : null;
      render();
    },
    status,
    reloadProblem: showReloadProblem,
  });
  $('#modes').hidden = false;
  $('#mode-edit').addEventListener('click', () => setMode('edit'));
  $('#mode-live').addEventListener('click', () => setMode('live'));
  state.live.start();
  setMode(showFirst ? 'live' : 'edit');
}

function setMode(mode) {
  state.mode = mode;
  const live = mode === 'live';
  $('#editor').hidden = live;
  $('#live').hidden = !live;
  document.querySelector('.edit-tools').hidden = live;
  document.querySelector('.live-tools').hidden = !live;
  $('#problem').hidden = live || !problemOf();
  $('#mode-edit').classList.toggle('current', !live);
  $('#mode-live').classList.toggle('current', live);
  $('#mode-edit').setAttribute('aria-selected', String(!live));
  $('#mode-live').setAttribute('aria-selected', String(live));
  if (live) history.replaceState(null, '', '#live');
  else if (state.open) history.replaceState(null, '', `#${state.open.path}`);
  state.live?.show(live);
  if (!live) render();
}

/** A saved file that did not load into the running game stays shown until it loads. */
function showReloadProblem(entry) {
  const banner = $('#reload-problem');
  if (entry.ok) {
    if (banner.dataset.file === entry.file) banner.hidden = true;
    return;
  }
  banner.dataset.file = entry.file;
  banner.replaceChildren(element('strong', { text: 'Not reloaded: ' }),
    element('code', { class: 'problem-message', text: entry.message }),
    element('button', { text: 'Dismiss', onclick: () => { banner.hidden = true; } }));
  banner.hidden = false;
}

start();

// The node structure of a tree document, read and edited in its file form: "root" (the child of
// the implicit root) or "rootNode" (written out), then "children", "decorators" and "services".

import { joinPath, parsePath, valueAt } from './json-path.js';

export const ROOT_PATH = '$';

/** The path of the root node's child, and whether the root is the implicit one. */
function rootForm(document) {
  if (document.rootNode && typeof document.rootNode === 'object') return { explicit: true, path: '$.rootNode' };
  return { explicit: false, path: '$.root' };
}

/**
 * Every node of the tree in execution order: `{path, node, role, parent, list, index, auxiliaries}`
 * where `parent` is the path of the node above (a decorator's and service's: its container) and
 * `list`/`index` say where the node sits in its parent ("children", "decorators", "services",
 * "root", "child"). The implicit root is `{path: "$", node: null}`.
 */
export function listNodes(document, catalog) {
  const out = [];
  const form = rootForm(document);
  const visit = (node, path, parent, list, index) => {
    if (!node || typeof node !== 'object') return;
    const role = catalog.role(node.type);
    const entry = { path, node, role, parent, list, index, decorators: [], services: [], children: [] };
    (node.decorators || []).forEach((decorator, i) => {
      if (!decorator) return;
      const aux = { path: joinPath(joinPath(path, 'decorators'), i), node: decorator, role: 'decorator', parent: path,
                    list: 'decorators', index: i };
      entry.decorators.push(aux);
      out.push(aux);
    });
    out.push(entry);
    (node.services || []).forEach((service, i) => {
      if (!service) return;
      const aux = { path: joinPath(joinPath(path, 'services'), i), node: service, role: 'service', parent: path,
                    list: 'services', index: i };
      entry.services.push(aux);
      out.push(aux);
    });
    if (role === 'root') {
      const childPath = joinPath(path, 'child');
      if (node.child) entry.children.push(visit(node.child, childPath, path, 'child', -1));
    }
    (node.children || []).forEach((child, i) => {
      if (child) entry.children.push(visit(child, joinPath(joinPath(path, 'children'), i), path, 'children', i));
    });
    return entry;
  };
  if (form.explicit) {
    visit(document.rootNode, form.path, null, 'rootNode', -1);
  } else {
    const root = { path: ROOT_PATH, node: null, role: 'root', parent: null, list: null, index: -1, decorators: [],
                   services: [], children: [] };
    out.push(root);
    if (document.root) root.children.push(visit(document.root, '$.root', ROOT_PATH, 'root', -1));
  }
  return out;
}

/** The array or object holding the node at `path` and the key it sits under. */
function slotOf(document, path) {
  const steps = parsePath(path);
  const last = steps.pop();
  let holder = document;
  for (const step of steps) holder = holder[step];
  return { holder, key: last };
}

export function nodeAt(document, path) {
  return path === ROOT_PATH ? null : valueAt(document, path);
}

/** Where new children of the node at `path` go, or null when it takes none (a task, a full root). */
export function childSlot(document, path, catalog) {
  if (path === ROOT_PATH) return document.root ? null : { kind: 'root' };
  const node = nodeAt(document, path);
  if (!node) return null;
  const role = catalog.role(node.type);
  if (role === 'composite') return { kind: 'children', node };
  if (role === 'root') return node.child ? null : { kind: 'child', node };
  return null;
}

/** Adds `child` under the node at `parentPath`; returns the new node's path, or null. */
export function addChild(document, parentPath, child, catalog, index = -1) {
  const slot = childSlot(document, parentPath, catalog);
  if (!slot) return null;
  if (slot.kind === 'root') {
    document.root = child;
    return '$.root';
  }
  if (slot.kind === 'child') {
    slot.node.child = child;
    return joinPath(parentPath, 'child');
  }
  const children = slot.node.children || (slot.node.children = []);
  const at = index < 0 || index > children.length ? children.length : index;
  children.splice(at, 0, child);
  return joinPath(joinPath(parentPath, 'children'), at);
}

/** Adds a decorator or service (`list`) to the wrap node at `path`; returns its path. */
export function addAuxiliary(document, path, list, auxiliary) {
  const node = nodeAt(document, path);
  if (!node) return null;
  const entries = node[list] || (node[list] = []);
  entries.push(auxiliary);
  return joinPath(joinPath(path, list), entries.length - 1);
}

/** Removes the node at `path` with everything below it; returns the removed node. */
export function removeNode(document, path) {
  if (path === ROOT_PATH) return null;
  const { holder, key } = slotOf(document, path);
  const removed = holder[key];
  if (Array.isArray(holder)) {
    holder.splice(key, 1);
  } else if (key === 'root') {
    holder.root = null;
  } else {
    delete holder[key];
  }
  return removed;
}

/** Moves the node at `path` by `delta` places among its siblings; returns its new path. */
export function moveAmongSiblings(document, path, delta) {
  const { holder, key } = slotOf(document, path);
  if (!Array.isArray(holder)) return path;
  const target = key + delta;
  if (target < 0 || target >= holder.length) return path;
  const [node] = holder.splice(key, 1);
  holder.splice(target, 0, node);
  return path.replace(/\[\d+\]$/, `[${target}]`);
}

/** Every node object below and including `node` (auxiliaries too). */
export function subtreeObjects(node, out = []) {
  if (!node || typeof node !== 'object') return out;
  out.push(node);
  for (const list of ['decorators', 'services', 'children']) (node[list] || []).forEach((n) => subtreeObjects(n, out));
  if (node.child) subtreeObjects(node.child, out);
  return out;
}

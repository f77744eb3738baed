// Editors for the persisted fields of an object, chosen by each field's kind as the catalog
// describes it: numbers within their limits, enumerations as choices, key fields offering only the
// blackboard's keys that fit, parts (queries, receivers, operations, query parts) by class, assets
// as a choice of files. Every row carries the JSON path of its value, so a problem the loader
// reports can be shown on it.

import { joinPath, valueAt } from './json-path.js';

const ASSET_KINDS = new Set(['BehaviourTree', 'EnvironmentQuery', 'Blackboard']);
const INTEGER_LIMITS = {
  Int16: [-32768, 32767],
  Int32: [-2147483648, 2147483647],
  Int64: [Number.MIN_SAFE_INTEGER, Number.MAX_SAFE_INTEGER],
};
const VECTOR_SIZES = { Vector2: 2, Vector3: 3, Quaternion: 4, Color: 4 };

export function element(tag, attributes = {}, ...children) {
  const node = document.createElement(tag);
  for (const [name, value] of Object.entries(attributes)) {
    if (value === undefined || value === null || value === false) continue;
    if (name === 'class') node.className = value;
    else if (name === 'text') node.textContent = value;
    else if (name.startsWith('on')) node.addEventListener(name.slice(2), value);
    else node.setAttribute(name, value === true ? '' : value);
  }
  for (const child of children) if (child) node.append(child);
  return node;
}

/** Sets `holder[key]` of the object at `holderPath` inside `document`. */
function setAt(document, holderPath, key, value) {
  const holder = holderPath === '$' ? document : valueAt(document, holderPath);
  if (holder && typeof holder === 'object') holder[key] = value;
}

function removeAt(document, holderPath, key) {
  const holder = holderPath === '$' ? document : valueAt(document, holderPath);
  if (Array.isArray(holder)) holder.splice(key, 1);
  else if (holder && typeof holder === 'object') delete holder[key];
}

/**
 * The editing context: `catalog`, `keys` (the blackboard's keys, `{name, type}`), `files` (the
 * folder's files, `{path, kind}`), `edit(label, change)` (one undoable change of the document)
 * and `owner` (the class whose key-type limits apply).
 */
export function renderFields(context, className, objectPath, object, container) {
  for (const field of context.catalog.editableFields(className)) {
    container.append(fieldRow(context, className, field, objectPath, object));
  }
}

function fieldRow(context, className, field, objectPath, object) {
  const path = joinPath(objectPath, field.name);
  const present = object && Object.prototype.hasOwnProperty.call(object, field.name);
  const value = present ? object[field.name] : field.default;
  const set = (next, label = `Set ${field.name}`) => context.edit(label, (d) => setAt(d, objectPath, field.name, next));
  const row = element('div', { class: `field kind-${field.kind}`, 'data-jpath': path, 'data-field': field.name });
  const label = element('label', { text: field.name, title: `${field.name} (${describeKind(field)})` });
  const reset = present && field.name !== 'type'
    ? element('button', { class: 'reset', title: 'Back to the default (leaves the field out of the file)', text: '↺',
                          onclick: () => context.edit(`Reset ${field.name}`, (d) => removeAt(d, objectPath, field.name)) })
    : null;
  row.append(label, valueEditor(context, className, field, path, value, set, object), reset || '');
  return row;
}

function describeKind(field) {
  if (field.kind === 'ObjectRef' || field.kind === 'SceneRef') return field.type;
  if (field.kind === 'Enum') return field.enum.name;
  return field.kind;
}

function valueEditor(context, ownerClass, field, path, value, set, owner) {
  switch (field.kind) {
    case 'Bool':
      return element('input', { type: 'checkbox', checked: value === true, onchange: (e) => set(e.target.checked) });
    case 'Int16':
    case 'Int32':
    case 'Int64':
    case 'Float':
    case 'Double':
      return numberInput(field, value, set);
    case 'String':
      if (field.name === 'methodName') return messageInput(context, value, set);
      return element('input', { type: 'text', value: value ?? '', onchange: (e) => set(e.target.value) });
    case 'Vector2':
    case 'Vector3':
    case 'Quaternion':
    case 'Color':
      return vectorInput(field, value, set);
    case 'Enum':
      return enumInput(field, value, set);
    case 'ObjectRef':
      if (context.catalog.isA(field.type, 'Key')) return keyInput(context, ownerClass, field, path, value, set);
      return objectInput(context, ownerClass, field, path, value, set, owner);
    case 'Struct':
      return structInput(context, field, path, value, set);
    case 'List':
      return listInput(context, ownerClass, field, path, value, set, owner);
    default:
      return jsonInput(value, set);
  }
}

let messageLists = 0;

/** A method called by name on the agent: any text, with the registered messages offered. */
function messageInput(context, value, set) {
  const list = `messages-${++messageLists}`;
  const known = context.catalog.messages;
  const input = element('input', { type: 'text', value: value ?? '', list, onchange: (e) => set(e.target.value),
                                    title: known.includes(value) ? undefined : 'Not a message any registered class answers' });
  if (value && !known.includes(value)) input.classList.add('unknown');
  return element('span', { class: 'message-field' }, input,
                 element('datalist', { id: list }, ...known.map((name) => element('option', { value: name }))));
}

function numberInput(field, value, set) {
  const integer = field.kind in INTEGER_LIMITS;
  const [low, high] = integer ? INTEGER_LIMITS[field.kind] : [-Infinity, Infinity];
  const min = Math.max(field.min ?? low, low);
  const max = Math.min(field.max ?? high, high);
  const input = element('input', {
    type: 'number', step: integer ? '1' : 'any', value: typeof value === 'number' ? value : (value ?? ''),
    min: Number.isFinite(min) ? min : undefined, max: Number.isFinite(max) ? max : undefined,
    title: rangeText(min, max),
  });
  input.addEventListener('change', () => {
    let number = Number(input.value);
    if (input.value === '' || Number.isNaN(number)) {
      input.value = value ?? '';
      return;
    }
    if (integer) number = Math.round(number);
    number = Math.min(Math.max(number, min), max);
    input.value = number;
    set(number);
  });
  return input;
}

function rangeText(min, max) {
  if (Number.isFinite(min) && Number.isFinite(max)) return `from ${min} to ${max}`;
  if (Number.isFinite(min)) return `at least ${min}`;
  if (Number.isFinite(max)) return `at most ${max}`;
  return undefined;
}

function vectorInput(field, value, set) {
  const size = VECTOR_SIZES[field.kind];
  const current = Array.isArray(value) ? value.slice(0, size) : new Array(size).fill(0);
  const box = element('span', { class: 'vector' });
  const names = field.kind === 'Color' ? ['r', 'g', 'b', 'a'] : ['x', 'y', 'z', 'w'];
  for (let i = 0; i < size; i++) {
    const input = element('input', { type: 'number', step: 'any', value: current[i] ?? 0, title: names[i],
                                      'aria-label': names[i] });
    input.addEventListener('change', () => {
      const next = current.slice();
      next[i] = Number(input.value) || 0;
      set(next);
    });
    box.append(input);
  }
  return box;
}

function enumInput(field, value, set) {
  const members = field.enum.members;
  if (field.enum.flags) {
    const chosen = new Set(Array.isArray(value) ? value : (typeof value === 'string' ? [value] : []));
    const box = element('span', { class: 'flags' });
    for (const member of members) {
      const input = element('input', { type: 'checkbox', checked: chosen.has(member) });
      input.addEventListener('change', () => {
        if (input.checked) chosen.add(member); else chosen.delete(member);
        set(members.filter((m) => chosen.has(m)));
      });
      box.append(element('label', { class: 'flag' }, input, document.createTextNode(member)));
    }
    return box;
  }
  const select = element('select', { onchange: (e) => set(e.target.value) });
  for (const member of members) select.append(element('option', { value: member, text: member, selected: member === value }));
  if (typeof value === 'string' && !members.includes(value)) {
    select.append(element('option', { value, text: `${value} (unknown)`, selected: true }));
  }
  return select;
}

/** A key field: one of the blackboard's keys that fit, a constant of the field's class, or none. */
function keyInput(context, ownerClass, field, path, value, set) {
  const { catalog } = context;
  const nonLocal = (field.flags || []).includes('nonLocal');
  const box = element('span', { class: 'key-field' });
  const select = element('select', { 'aria-label': field.name });
  select.append(element('option', { value: '\u0000none', text: '— none —', selected: value === null || value === undefined }));
  const fitting = context.keys.filter((key) => catalog.acceptsKey(context.owner || ownerClass, field, key.type));
  for (const key of fitting) {
    select.append(element('option', { value: `key:${key.name}`, text: `${key.name} (${key.type})`,
                                      selected: value === key.name }));
  }
  if (typeof value === 'string' && !fitting.some((key) => key.name === value)) {
    const known = context.keys.find((key) => key.name === value);
    select.append(element('option', { value: `key:${value}`, selected: true,
                                      text: known ? `${value} (${known.type}, does not fit)` : `${value} (not in the blackboard)` }));
  }
  const constant = value && typeof value === 'object';
  if (!nonLocal) select.append(element('option', { value: '\u0000constant', text: 'Constant value…', selected: constant }));
  select.addEventListener('change', () => {
    if (select.value === '\u0000none') set(null);
    else if (select.value === '\u0000constant') set(defaultConstant(catalog, field, ownerClass, context));
    else set(select.value.slice(4));
  });
  box.append(select);
  if (constant) box.append(constantInput(context, ownerClass, field, path, value, set));
  return box;
}

function constantClasses(catalog, field, ownerClass, context) {
  return catalog.concrete(field.type).filter(
    (name) => catalog.acceptsKey(context.owner || ownerClass, field, name) && !catalog.isA(name, 'SelfKey') &&
              catalog.field(name, 'value') && catalog.field(name, 'value').kind !== 'SceneRef');
}

function defaultConstant(catalog, field, ownerClass, context) {
  const classes = catalog.info(field.type)?.abstract ? constantClasses(catalog, field, ownerClass, context) : [field.type];
  const keyClass = classes[0] || field.type;
  const valueField = catalog.field(keyClass, 'value');
  const constant = { value: valueField ? valueField.default : null };
  if (keyClass !== field.type) constant.type = keyClass;
  return constant;
}

function constantInput(context, ownerClass, field, path, value, set) {
  const { catalog } = context;
  const keyClass = value.type || field.type;
  const box = element('span', { class: 'constant', 'data-jpath': joinPath(path, 'value') });
  if (catalog.info(field.type)?.abstract || value.type) {
    const select = element('select', { 'aria-label': `${field.name} class` });
    for (const name of constantClasses(catalog, field, ownerClass, context)) {
      select.append(element('option', { value: name, text: name, selected: name === keyClass }));
    }
    select.addEventListener('change', () => {
      const valueField = catalog.field(select.value, 'value');
      set({ type: select.value, value: valueField ? valueField.default : null });
    });
    box.append(select);
  }
  const valueField = catalog.field(keyClass, 'value');
  if (valueField) {
    const current = value.value === undefined ? valueField.default : value.value;
    box.append(valueEditor(context, keyClass, valueField, joinPath(path, 'value'), current,
                           (next) => set({ ...value, value: next }), value));
  }
  return box;
}

/** The class of the key that `owner`'s first key field holds, for the parts that read it. */
function ownerKeyClass(context, ownerClass, owner) {
  for (const field of context.catalog.info(ownerClass)?.fields || []) {
    if (field.kind !== 'ObjectRef' || !context.catalog.isA(field.type, 'Key')) continue;
    const value = owner ? owner[field.name] : undefined;
    if (typeof value === 'string') return context.keys.find((key) => key.name === value)?.type || null;
    if (value && typeof value === 'object') return value.type || field.type;
  }
  return null;
}

/** A part held by the object (a query, a receiver, an operation, a query part), an asset file,
 *  or, for classes the page does not know, the asset's path as text. */
function objectInput(context, ownerClass, field, path, value, set, owner) {
  const { catalog } = context;
  const required = (field.flags || []).includes('required');
  if (ASSET_KINDS.has(field.type) && !(value && typeof value === 'object')) {
    const select = element('select', { 'aria-label': field.name, onchange: (e) => set(e.target.value || null) });
    select.append(element('option', { value: '', text: '— none —', selected: !value }));
    for (const file of context.files.filter((f) => f.kind === field.type)) {
      select.append(element('option', { value: file.path, text: file.path, selected: file.path === value }));
    }
    if (typeof value === 'string' && !context.files.some((f) => f.path === value)) {
      select.append(element('option', { value, text: `${value} (missing)`, selected: true }));
    }
    return select;
  }
  if (!catalog.info(field.type)) {
    return element('input', { type: 'text', value: typeof value === 'string' ? value : '', placeholder: 'asset path',
                              onchange: (e) => set(e.target.value || null) });
  }
  let classes = catalog.concrete(field.type);
  if (catalog.isA(field.type, 'KeyQuery') || catalog.isA(field.type, 'KeyReceiver')) {
    // A query or receiver is chosen by the class of the key it reads or writes.
    const keyClass = ownerKeyClass(context, ownerClass, owner);
    if (keyClass) classes = classes.filter((name) => catalog.isA(keyClass, catalog.info(name).keyClass));
  }
  const current = value && typeof value === 'object' ? value.type : null;
  const box = element('div', { class: 'part' });
  const select = element('select', { 'aria-label': field.name });
  if (!required || !current) select.append(element('option', { value: '', text: '— none —', selected: !current }));
  for (const name of classes) {
    select.append(element('option', { value: name, text: labelOf(catalog, name), selected: name === current }));
  }
  if (current && !classes.includes(current)) {
    select.append(element('option', { value: current, text: `${labelOf(catalog, current)} (does not fit)`, selected: true }));
  }
  select.addEventListener('change', () => set(select.value ? catalog.create(select.value) : null));
  box.append(select);
  if (current && catalog.info(current)) {
    const nested = element('div', { class: 'nested' });
    renderFields({ ...context, owner: current }, current, path, value, nested);
    box.append(nested);
  }
  return box;
}

function labelOf(catalog, name) {
  const info = catalog.info(name);
  const label = info?.label || info?.partName;
  return label && label !== name ? `${label} (${name})` : name;
}

function structInput(context, field, path, value, set) {
  const box = element('div', { class: 'nested struct' });
  const current = value && typeof value === 'object' ? value : {};
  for (const member of field.fields || []) {
    const memberPath = joinPath(path, member.name);
    const memberValue = Object.prototype.hasOwnProperty.call(current, member.name) ? current[member.name] : member.default;
    const row = element('div', { class: `field kind-${member.kind}`, 'data-jpath': memberPath });
    row.append(element('label', { text: member.name }),
               valueEditor(context, null, member, memberPath, memberValue,
                           (next) => set({ ...current, [member.name]: next }), current));
    box.append(row);
  }
  return box;
}

function listInput(context, ownerClass, field, path, value, set, owner) {
  const items = Array.isArray(value) ? value : [];
  const box = element('div', { class: 'list' });
  const elementField = { ...field.element, name: field.name };
  items.forEach((item, index) => {
    const itemPath = joinPath(path, index);
    const row = element('div', { class: 'list-item', 'data-jpath': itemPath });
    const editor = valueEditor(context, ownerClass, elementField, itemPath, item, (next) => {
      const copy = items.slice();
      copy[index] = next;
      set(copy);
    }, owner);
    const controls = element('span', { class: 'list-controls' },
      element('button', { title: 'Move up', text: '↑', disabled: index === 0,
                          onclick: () => set(swap(items, index, index - 1), `Move ${field.name}`) }),
      element('button', { title: 'Move down', text: '↓', disabled: index === items.length - 1,
                          onclick: () => set(swap(items, index, index + 1), `Move ${field.name}`) }),
      element('button', { title: 'Remove', text: '✕',
                          onclick: () => set(items.filter((_, i) => i !== index), `Remove from ${field.name}`) }));
    row.append(element('span', { class: 'index', text: `${index}` }), editor, controls);
    box.append(row);
  });
  box.append(element('button', {
    class: 'add', text: `Add to ${field.name}`,
    onclick: () => set([...items, newElement(context.catalog, field.element)], `Add to ${field.name}`),
  }));
  return box;
}

function swap(items, a, b) {
  const copy = items.slice();
  [copy[a], copy[b]] = [copy[b], copy[a]];
  return copy;
}

function newElement(catalog, elementField) {
  if (elementField.kind === 'ObjectRef' && catalog.info(elementField.type) && !catalog.isA(elementField.type, 'Key')) {
    const classes = catalog.concrete(elementField.type);
    return classes.length ? catalog.create(classes[0]) : null;
  }
  return elementField.default ?? null;
}

function jsonInput(value, set) {
  const area = element('textarea', { rows: 3, spellcheck: 'false' });
  area.value = JSON.stringify(value ?? null);
  area.addEventListener('change', () => {
    try {
      set(JSON.parse(area.value));
      area.classList.remove('invalid');
    } catch {
      area.classList.add('invalid');
    }
  });
  return area;
}

// The editors of the files that are not drawn as graphs: a blackboard's keys as a table, and an
// environment query's generator, trace mode and tests as a form.

import { element, renderFields } from './forms.js';
import { joinPath, nearest } from './json-path.js';

/** Marks the row of `container` whose JSON path the problem lies within. */
export function markProblem(container, problem) {
  if (!problem) return;
  const rows = [...container.querySelectorAll('[data-jpath]')];
  const at = nearest(problem.jsonPath, rows.map((row) => row.dataset.jpath));
  const row = rows.filter((r) => r.dataset.jpath === at).pop();
  if (!row) return;
  row.classList.add('has-problem');
  row.append(element('div', { class: 'problem-note', text: problem.text }));
}

export function renderQuery(host, context, document, problem) {
  const form = element('div', { class: 'file-form query-form' },
    element('h2', { text: document.name || 'Environment query' }),
    element('p', { class: 'hint', text: 'The generator makes candidate points, the trace mode puts them on the ground or the navigation mesh, the tests drop and score them, in order.' }));
  renderFields({ ...context, owner: 'EnvironmentQuery' }, 'EnvironmentQuery', '$', document, form);
  host.replaceChildren(form);
  markProblem(form, problem);
}

export function renderBlackboard(host, context, document, problem, inherited) {
  const { catalog } = context;
  const keys = Array.isArray(document.keys) ? document.keys : [];
  const keyClasses = catalog.concrete('Key');
  const form = element('div', { class: 'file-form blackboard-form' },
    element('h2', { text: document.name || 'Blackboard' }));
  const settings = element('div', { class: 'settings' });
  renderFields({ ...context, owner: 'Blackboard' },
               'Blackboard', '$', document, settings);
  // The keys have their own table below.
  settings.querySelector('[data-field="keys"]')?.remove();
  form.append(settings);

  const table = element('table', { class: 'keys' });
  table.append(element('tr', {}, ...['Name', 'Class', 'Initial value', 'Synced', 'Category', 'Description', '']
    .map((text) => element('th', { text }))));
  keys.forEach((key, index) => {
    const path = joinPath('$.keys', index);
    const set = (member, value, label = `Set ${member} of ${key.name}`) =>
      context.edit(label, (d) => { d.keys[index][member] = value; });
    const name = element('input', { type: 'text', value: key.name ?? '', 'aria-label': 'Key name',
                                    onchange: (e) => set('name', e.target.value, `Rename ${key.name}`) });
    const type = element('select', { 'aria-label': 'Key class' });
    for (const name of keyClasses) type.append(element('option', { value: name, text: name, selected: name === key.type }));
    type.addEventListener('change', () => context.edit(`Make ${key.name} a ${type.value}`, (d) => {
      // The value's form depends on the class: a new class starts from its own default.
      const { value, type: _old, ...rest } = d.keys[index];
      void value;
      void _old;
      d.keys[index] = { type: type.value, ...rest };
    }));
    const valueCell = element('td', { class: 'value', 'data-jpath': joinPath(path, 'value') });
    const valueField = catalog.field(key.type, 'value');
    if (valueField && valueField.kind !== 'SceneRef') {
      const row = element('div', {});
      renderFields({ ...context, owner: key.type }, key.type, path, key, row);
      const editor = row.querySelector('[data-field="value"]');
      if (editor) {
        editor.querySelector('label')?.remove();
        valueCell.append(editor);
      }
    } else {
      valueCell.append(element('span', { class: 'hint', text: 'set at run time' }));
    }
    const sync = element('input', { type: 'checkbox', checked: key.sync === true, 'aria-label': 'Synced',
                                    onchange: (e) => set('sync', e.target.checked) });
    const category = element('input', { type: 'text', value: key.category ?? '', 'aria-label': 'Category',
                                        onchange: (e) => set('category', e.target.value) });
    const description = element('input', { type: 'text', value: key.description ?? '', 'aria-label': 'Description',
                                           onchange: (e) => set('description', e.target.value) });
    const move = (delta) => context.edit(`Move ${key.name}`, (d) => {
      const [moved] = d.keys.splice(index, 1);
      d.keys.splice(index + delta, 0, moved);
    });
    table.append(element('tr', { 'data-jpath': path },
      element('td', { 'data-jpath': joinPath(path, 'name') }, name),
      element('td', { 'data-jpath': joinPath(path, 'type') }, type),
      valueCell,
      element('td', { 'data-jpath': joinPath(path, 'sync') }, sync),
      element('td', {}, category),
      element('td', {}, description),
      element('td', { class: 'row-controls' },
        element('button', { title: 'Move up', text: '↑', disabled: index === 0, onclick: () => move(-1) }),
        element('button', { title: 'Move down', text: '↓', disabled: index === keys.length - 1, onclick: () => move(1) }),
        element('button', { title: 'Delete the key', text: '✕',
                            onclick: () => context.edit(`Delete ${key.name}`, (d) => d.keys.splice(index, 1)) }))));
  });
  form.append(table);
  form.append(element('button', {
    class: 'add', text: 'Add a key',
    onclick: () => context.edit('Add a key', (d) => {
      d.keys = Array.isArray(d.keys) ? d.keys : [];
      let n = d.keys.length + 1;
      while (d.keys.some((k) => k.name === `Key${n}`)) n++;
      d.keys.push({ type: 'BoolKey', name: `Key${n}` });
    }),
  }));
  if (inherited.length) {
    form.append(element('h3', { text: 'Inherited from the parent' }),
                element('ul', { class: 'inherited' }, ...inherited.map((key) => element('li', { text: `${key.name} (${key.type})` }))));
  }
  host.replaceChildren(form);
  markProblem(form, problem);
}

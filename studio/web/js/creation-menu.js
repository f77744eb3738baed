// The creation menu: the registered node classes by their menu paths, searchable by typing.

import { element } from './forms.js';

let open = null;

export function closeCreationMenu() {
  if (open) open.remove();
  open = null;
}

/**
 * Shows the menu at (x, y) in the page with `entries` (`{name, displayName, path}`); `choose(name)`
 * is called with the class picked. Typing filters by name and path; arrows and Enter pick.
 */
export function showCreationMenu(x, y, title, entries, choose) {
  closeCreationMenu();
  const search = element('input', { type: 'search', placeholder: 'Search nodes…', 'aria-label': 'Search nodes',
                                    class: 'menu-search' });
  const list = element('div', { class: 'menu-list', role: 'listbox' });
  const menu = element('div', { class: 'creation-menu', role: 'dialog', 'aria-label': title },
                       element('div', { class: 'menu-title', text: title }), search, list);
  let shown = [];
  let active = 0;

  const render = () => {
    const words = search.value.toLowerCase().split(/\s+/).filter(Boolean);
    shown = entries.filter((entry) => {
      const text = `${entry.displayName} ${entry.path} ${entry.name}`.toLowerCase();
      return words.every((word) => text.includes(word));
    });
    active = Math.min(active, Math.max(shown.length - 1, 0));
    list.replaceChildren();
    let group = null;
    shown.forEach((entry, index) => {
      const folder = entry.path.includes('/') ? entry.path.slice(0, entry.path.lastIndexOf('/')) : '';
      if (folder !== group) {
        group = folder;
        list.append(element('div', { class: 'menu-group', text: folder || 'Other' }));
      }
      list.append(element('div', {
        class: `menu-item${index === active ? ' active' : ''}`, role: 'option', 'data-class': entry.name,
        title: entry.name, onmousedown: (event) => { event.preventDefault(); pick(index); },
      }, element('span', { class: 'menu-name', text: entry.displayName }),
         element('span', { class: 'menu-class', text: entry.name })));
    });
    if (!shown.length) list.append(element('div', { class: 'menu-empty', text: 'No node matches' }));
    list.querySelector('.active')?.scrollIntoView({ block: 'nearest' });
  };
  const pick = (index) => {
    const entry = shown[index];
    closeCreationMenu();
    if (entry) choose(entry.name);
  };
  search.addEventListener('input', () => { active = 0; render(); });
  search.addEventListener('keydown', (event) => {
    if (event.key === 'ArrowDown') { active = Math.min(active + 1, shown.length - 1); render(); event.preventDefault(); }
    else if (event.key === 'ArrowUp') { active = Math.max(active - 1, 0); render(); event.preventDefault(); }
    else if (event.key === 'Enter') { pick(active); event.preventDefault(); }
    else if (event.key === 'Escape') { closeCreationMenu(); event.preventDefault(); }
    event.stopPropagation();
  });
  search.addEventListener('blur', () => setTimeout(() => { if (open === menu && !menu.contains(document.activeElement)) closeCreationMenu(); }, 150));

  document.body.append(menu);
  const width = 320;
  const height = Math.min(460, window.innerHeight - 20);
  menu.style.left = `${Math.max(8, Math.min(x, window.innerWidth - width - 8))}px`;
  menu.style.top = `${Math.max(8, Math.min(y, window.innerHeight - height - 8))}px`;
  menu.style.maxHeight = `${height}px`;
  open = menu;
  render();
  search.focus();
}

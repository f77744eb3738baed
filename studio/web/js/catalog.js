// The registered classes as the server describes them (api/catalog): what can be created, how each
// class is shown and which fields it has.

const STRUCTURE_FIELDS = new Set(['children', 'decorators', 'services', 'child']);

export class Catalog {
  constructor(description) {
    this.classes = description.classes;
    this.messages = description.messages || [];
  }

  info(name) {
    return this.classes[name] || null;
  }

  /** True when class `name` is `base` or derives from it. */
  isA(name, base) {
    for (let at = name, guard = 0; at && guard < 64; at = this.classes[at]?.base, guard++) {
      if (at === base) return true;
    }
    return false;
  }

  /** The concrete classes that are `base` or derive from it, by name. */
  concrete(base) {
    return Object.keys(this.classes).filter((name) => !this.classes[name].abstract && this.isA(name, base)).sort();
  }

  displayName(name) {
    const info = this.info(name);
    return info?.node?.displayName || info?.partName || info?.label || name;
  }

  /** What a node of class `name` is in a tree: root, composite, decorator, service or task. */
  role(name) {
    if (this.isA(name, 'RootNode')) return 'root';
    if (this.isA(name, 'CompositeNode')) return 'composite';
    if (this.isA(name, 'DecoratorNode')) return 'decorator';
    if (this.isA(name, 'ServiceNode')) return 'service';
    return 'task';
  }

  /** The fields a designer edits on an object of class `name` (structure and hidden fields
   *  are edited through the graph). */
  editableFields(name) {
    return (this.info(name)?.fields || []).filter(
      (field) => !(field.flags || []).includes('hidden') && !STRUCTURE_FIELDS.has(field.name));
  }

  field(className, fieldName) {
    return (this.info(className)?.fields || []).find((field) => field.name === fieldName) || null;
  }

  /** The node classes the creation menu offers for `roles` (hidden types left out). */
  menuEntries(roles) {
    const entries = [];
    for (const [name, info] of Object.entries(this.classes)) {
      if (!info.node || info.node.hidden || info.abstract) continue;
      if (!roles.includes(this.role(name))) continue;
      entries.push({ name, displayName: info.node.displayName, path: info.node.menuPath || name });
    }
    // By menu folder, then by name: a folder's own entries before its subfolders'.
    const folder = (entry) => (entry.path.includes('/') ? entry.path.slice(0, entry.path.lastIndexOf('/')) : '');
    return entries.sort((a, b) => folder(a).localeCompare(folder(b)) || a.displayName.localeCompare(b.displayName));
  }

  /** The value type of key class `name` (an opaque name), or null. */
  valueType(name) {
    return this.info(name)?.valueType || null;
  }

  /** Whether a key of class `keyClass` may be chosen for field `field` of node class `owner`:
   *  of the field's class, of a value type the field takes, and no self key where hidden. */
  acceptsKey(owner, field, keyClass) {
    if (!this.isA(keyClass, field.type)) return false;
    if ((field.flags || []).includes('hideSelfKey') && this.isA(keyClass, 'SelfKey')) return false;
    const types = this.keyTypes(owner, field.name);
    return !types || types.includes(this.valueType(keyClass));
  }

  keyTypes(owner, fieldName) {
    for (let at = owner, guard = 0; at && guard < 64; at = this.classes[at]?.base, guard++) {
      const types = this.classes[at]?.keyTypes?.[fieldName];
      if (types) return types;
    }
    return null;
  }

  /** A new object of class `name` as a file writes it: its class, nothing else (every field at
   *  its default). */
  create(name) {
    return { type: name };
  }
}

// One open file: its JSON document, the hash of the text it was read from (the server refuses to
// overwrite a file that changed on disk since), and the undo history.

const HISTORY_LIMIT = 200;

export class EditorDocument {
  constructor(path, kind, document, baseHash) {
    this.path = path;
    this.kind = kind;
    this.document = document;
    this.baseHash = baseHash;
    this.saved = JSON.stringify(document);
    this.undoStack = [];
    this.redoStack = [];
    this.listeners = [];
  }

  get dirty() {
    return JSON.stringify(this.document) !== this.saved;
  }

  onChange(listener) {
    this.listeners.push(listener);
  }

  notify(reason) {
    for (const listener of this.listeners) listener(reason);
  }

  /** Applies `change(document)` as one step that undo takes back. */
  edit(label, change) {
    const before = JSON.stringify(this.document);
    change(this.document);
    if (JSON.stringify(this.document) === before) return;
    this.undoStack.push({ label, text: before });
    if (this.undoStack.length > HISTORY_LIMIT) this.undoStack.shift();
    this.redoStack = [];
    this.notify('edit');
  }

  undo() {
    const step = this.undoStack.pop();
    if (!step) return false;
    this.redoStack.push({ label: step.label, text: JSON.stringify(this.document) });
    this.document = JSON.parse(step.text);
    this.notify('undo');
    return true;
  }

  redo() {
    const step = this.redoStack.pop();
    if (!step) return false;
    this.undoStack.push({ label: step.label, text: JSON.stringify(this.document) });
    this.document = JSON.parse(step.text);
    this.notify('redo');
    return true;
  }

  /** The file now holds `document` as text of hash `hash` (after a save or a reload). */
  markSaved(hash, document = this.document) {
    this.baseHash = hash;
    this.document = document;
    this.saved = JSON.stringify(document);
    this.notify('saved');
  }
}

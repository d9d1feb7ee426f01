// The user's world kept in the browser (IndexedDB), so that it is there
// again on the next visit: the files opened or saved, by name, and when.
const DATABASE = 'isoworld';
const STORE = 'world';

function open() {
  return new Promise((resolve, reject) => {
    const request = indexedDB.open(DATABASE, 1);
    request.onupgradeneeded = () => request.result.createObjectStore(STORE);
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

async function transact(mode, work) {
  const database = await open();
  try {
    return await new Promise((resolve, reject) => {
      const transaction = database.transaction(STORE, mode);
      const result = work(transaction.objectStore(STORE));
      transaction.oncomplete = () => resolve(result && 'result' in result ? result.result : undefined);
      transaction.onerror = () => reject(transaction.error);
      transaction.onabort = () => reject(transaction.error);
    });
  } finally {
    database.close();
  }
}

// { files: { name: bytes }, savedAt } or null when nothing is kept. A
// browser that keeps nothing (a private window, storage turned off) has
// nothing kept.
export async function keptWorld() {
  try {
    const kept = await transact('readonly', (store) => store.get('world'));
    return kept && kept.files && Object.keys(kept.files).length ? kept : null;
  } catch {
    return null;
  }
}

// Keeps `files` over what was kept; false when the browser refuses.
export async function keepWorld(files) {
  try {
    const kept = (await keptWorld()) || { files: {} };
    Object.assign(kept.files, files);
    kept.savedAt = Date.now();
    await transact('readwrite', (store) => store.put(kept, 'world'));
    return true;
  } catch {
    return false;
  }
}

export async function forgetWorld() {
  try {
    await transact('readwrite', (store) => store.delete('world'));
  } catch {
    // nothing kept that could be forgotten
  }
}

// The page's side of the web platform layer: the few browser calls the C++ side makes, linked into
// gremble.js (--js-library). Every function here is declared extern "C" in the .cpp that calls it.
mergeInto(LibraryManager.library, {
  // Mounts IndexedDB-backed storage at the folder and reads it in; answers through
  // gremble_storage_loaded(ok, reason) once done, never synchronously.
  gremble_mount_storage__deps: ['$FS', '$IDBFS'],
  gremble_mount_storage: function (folderPtr) {
    const folder = UTF8ToString(folderPtr);
    const answer = (ok, reason) =>
      ccall('gremble_storage_loaded', null, ['number', 'string'], [ok ? 1 : 0, String(reason || '')]);
    try {
      FS.mkdirTree(folder);
      if (typeof indexedDB === 'undefined' || !indexedDB) throw new Error('the browser has no IndexedDB');
      FS.mount(IDBFS, {}, folder);
    } catch (e) {
      setTimeout(() => answer(false, e.message || e), 0);
      return;
    }
    FS.syncfs(true, (error) => answer(!error, error && (error.message || error)));
  },

  // Writes the mounted folders back to IndexedDB; a call during a write runs one more after it.
  // A failure answers through gremble_storage_written(0, reason).
  gremble_persist_storage__deps: ['$FS'],
  gremble_persist_storage: function () {
    const store = Module.grembleStore || (Module.grembleStore = { busy: false, again: false });
    const write = () => {
      store.busy = true;
      FS.syncfs(false, (error) => {
        store.busy = false;
        if (error) ccall('gremble_storage_written', null, ['number', 'string'], [0, String(error.message || error)]);
        if (store.again) {
          store.again = false;
          write();
        }
      });
    };
    if (store.busy) store.again = true;
    else write();
  },

  // The value of the page address's query parameter, as a malloc'd UTF-8 string; 0 when absent.
  gremble_query_parameter: function (namePtr) {
    const value = new URLSearchParams(window.location.search).get(UTF8ToString(namePtr));
    return value === null ? 0 : allocateUTF8(value);
  },

  // Shows a line to the player on the page (index.html's notice), beside the log.
  gremble_notice: function (textPtr) {
    const text = UTF8ToString(textPtr);
    if (typeof window.grembleNotice === 'function') window.grembleNotice(text);
  },
});

// The private data folder kept in the browser's IndexedDB (emscripten's IDBFS), linked in with
// --pre-js: $XDG_DATA_HOME points into the mounted folder, its last stored state is loaded before
// main() runs (so before the settings store opens), and every change made under it (a write, a
// truncation, a rename, a removal, a new folder) is written back to IndexedDB once the browser
// task that made it ends, one sync at a time, so that a reload finds what was written.
Module['preRun'] = [].concat(Module['preRun'] || [], () => {
  const home = '/persistent';
  ENV['XDG_DATA_HOME'] = home;
  FS.mkdir(home);
  FS.mount(IDBFS, {}, home);

  const inside = (path) => typeof path !== 'string' || path === home || path.startsWith(home + '/');
  let syncing = false;
  let changed = false;

  function sync() {
    if (syncing || !changed) return;
    syncing = true;
    changed = false;
    FS.syncfs(false, (error) => {
      syncing = false;
      if (error) err('the data folder could not be stored in the browser: ' + error);
      if (changed) setTimeout(sync, 0);
    });
  }

  function noteChange(path) {
    if (!inside(path) || changed) return;
    changed = true;
    if (!syncing) setTimeout(sync, 0);
  }

  // Each wrapped call is what the C library's writes reach, from any thread (a worker's file
  // calls run here, on the page's thread).
  const watch = (name, pathOf) => {
    const original = FS[name];
    FS[name] = function (...args) {
      const result = original.apply(this, args);
      noteChange(pathOf(...args));
      return result;
    };
  };
  watch('write', (stream) => stream.path);
  watch('msync', (stream) => stream.path);
  watch('ftruncate', (fd) => {
    const stream = FS.getStream(fd);
    return stream ? stream.path : null;
  });
  watch('truncate', (path) => path);
  watch('rename', (from, to) => (inside(from) ? from : to));
  watch('unlink', (path) => path);
  watch('rmdir', (path) => path);
  watch('mkdir', (path) => path);

  addEventListener('pagehide', sync);
  addRunDependency('pianino-data');
  FS.syncfs(true, (error) => {
    if (error) err('the data folder stored in the browser could not be read: ' + error);
    removeRunDependency('pianino-data');
  });
});

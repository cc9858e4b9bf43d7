// The web build's song import, linked with --pre-js: Standard MIDI Files dropped on the page, or
// chosen with Module.pianinoPickSongFiles() (a file picker; call it from a click, as browsers
// open pickers only then), are copied into the program's file system under their own names and
// imported there (song_file_import.cpp).
Module['preRun'] = [].concat(Module['preRun'] || [], () => {
  const folder = '/tmp/song-import';

  function importFiles(files) {
    if (files.length === 0) return;
    Promise.all(files.map((file) => file.arrayBuffer())).then((contents) => {
      FS.mkdirTree(folder);
      files.forEach((file, i) => {
        // The name is the song's title when its first track has none; it stays one path level.
        const name = file.name.replace(/[/\0]/g, '_').replace(/^\.+$/, '_');
        FS.writeFile(folder + '/' + name, new Uint8Array(contents[i]));
      });
      Module['_pianino_import_song_files']();
    });
  }

  const picker = document.createElement('input');
  picker.type = 'file';
  picker.accept = '.mid,.midi,.kar,audio/midi,audio/x-midi';
  picker.multiple = true;
  picker.hidden = true;
  picker.addEventListener('change', () => {
    importFiles([...picker.files]);
    picker.value = '';
  });
  Module['pianinoPickSongFiles'] = () => picker.click();

  addEventListener('dragover', (event) => {
    if (!event.dataTransfer.types.includes('Files')) return;
    event.preventDefault();
    event.dataTransfer.dropEffect = 'copy';
  });
  addEventListener('drop', (event) => {
    if (event.dataTransfer.files.length === 0) return;
    event.preventDefault();
    importFiles([...event.dataTransfer.files]);
  });
});

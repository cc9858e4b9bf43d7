// The page's MIDI access, linked with --pre-js: asked for as the page starts, where the browser
// has Web MIDI (web_midi_ports.cpp reads the ports from it; none until the player grants it).
Module['preRun'] = [].concat(Module['preRun'] || [], () => {
  const midi = { access: null, open: new Map() };
  Module['pianinoMidi'] = midi;
  if (!navigator.requestMIDIAccess) {
    out('MIDI is unavailable (this browser has no Web MIDI): MIDI keyboards are not used');
    return;
  }
  navigator.requestMIDIAccess({ sysex: false }).then(
      (access) => { midi.access = access; },
      (error) => out('MIDI is unavailable (' + error.message + '): MIDI keyboards are not used'));
});

// Added to every page of a test before the page's own scripts: whatever the page connects to its
// sound's destination is also fed to a recorder, so that a test can take what was played as a
// WAV (window.pianinoAudioTap.takeWav() gives it base64-encoded). The recorder is a
// ScriptProcessorNode, which keeps every block on the page's own thread in order.
(() => {
  const recorders = new WeakMap();
  const connect = AudioNode.prototype.connect;

  function recorderOf(context) {
    let recorder = recorders.get(context);
    if (recorder) return recorder;
    const node = context.createScriptProcessor(2048, 2, 2);
    recorder = { node, rate: context.sampleRate, left: [], right: [], frames: 0 };
    node.onaudioprocess = (event) => {
      const input = event.inputBuffer;
      recorder.left.push(new Float32Array(input.getChannelData(0)));
      recorder.right.push(new Float32Array(input.getChannelData(input.numberOfChannels > 1 ? 1 : 0)));
      recorder.frames += input.length;
    };
    // The processor runs only while its output leads somewhere; it writes silence there.
    connect.call(node, context.destination);
    recorders.set(context, recorder);
    window.pianinoAudioTap.contexts.push(recorder);
    return recorder;
  }

  AudioNode.prototype.connect = function (target, ...rest) {
    const result = connect.call(this, target, ...rest);
    if (target instanceof AudioDestinationNode && !(this instanceof ScriptProcessorNode && recorders.get(this.context)?.node === this)) {
      connect.call(this, recorderOf(this.context).node);
    }
    return result;
  };

  function wavOf(recorder) {
    const frames = recorder.frames;
    const bytes = new ArrayBuffer(44 + frames * 4);
    const view = new DataView(bytes);
    const text = (offset, s) => [...s].forEach((c, i) => view.setUint8(offset + i, c.charCodeAt(0)));
    text(0, 'RIFF');
    view.setUint32(4, 36 + frames * 4, true);
    text(8, 'WAVE');
    text(12, 'fmt ');
    view.setUint32(16, 16, true);
    view.setUint16(20, 1, true);  // 16-bit PCM
    view.setUint16(22, 2, true);
    view.setUint32(24, recorder.rate, true);
    view.setUint32(28, recorder.rate * 4, true);
    view.setUint16(32, 4, true);
    view.setUint16(34, 16, true);
    text(36, 'data');
    view.setUint32(40, frames * 4, true);
    let offset = 44;
    const sample = (v) => Math.max(-32768, Math.min(32767, Math.round(v * 32767)));
    recorder.left.forEach((block, b) => {
      const right = recorder.right[b];
      for (let i = 0; i < block.length; ++i, offset += 4) {
        view.setInt16(offset, sample(block[i]), true);
        view.setInt16(offset + 2, sample(right[i]), true);
      }
    });
    let binary = '';
    const all = new Uint8Array(bytes);
    for (let i = 0; i < all.length; i += 0x8000) binary += String.fromCharCode(...all.subarray(i, i + 0x8000));
    return btoa(binary);
  }

  window.pianinoAudioTap = {
    contexts: [],
    // Forgets what was kept, so that the next take holds only what follows.
    clear() {
      for (const r of this.contexts) {
        r.left = [];
        r.right = [];
        r.frames = 0;
      }
    },
    // The first context's sound since the last clear(), or null when nothing was connected.
    takeWav() {
      return this.contexts.length ? wavOf(this.contexts[0]) : null;
    },
    states() {
      return this.contexts.map((r) => r.node.context.state);
    },
  };
})();
